// The smallest Qt Widgets program that shows Chinese text: a dialog with one
// label. Varnel's start-up is measured beside it, both as whole processes
// that end after their first paint.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

#include "CloseAfterFirstPaint.hpp"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const varnel::CloseAfterFirstPaint closeForMeasuring;
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("如果你已经备份完毕，请按确定"), &dialog));
    dialog.exec();
    return 0;
}
