#include "QtPrompts.hpp"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "ConversionDialog.hpp"

namespace varnel {

namespace {

QString NameFilter(const FileFilter& filter) {
    return filter.name + QStringLiteral(" (") + filter.patterns.join(QLatin1Char(' ')) +
           QLatin1Char(')');
}

std::optional<std::filesystem::path> Chosen(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return PathFromQString(dialog.selectedFiles().constFirst());
}

}  // namespace

QString ApplicationNameFromPath(const QString& executablePath) {
    return QFileInfo(executablePath).completeBaseName();
}

QString ApplicationName() {
    return ApplicationNameFromPath(QCoreApplication::applicationFilePath());
}

std::optional<std::filesystem::path> QtPrompts::AskOpenFileName(const FileFilter& filter) {
    QFileDialog dialog(m_owner);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(NameFilter(filter));
    return Chosen(dialog);
}

std::optional<std::filesystem::path> QtPrompts::AskSaveFileName(const FileFilter& filter,
                                                                const QString& defaultSuffix) {
    QFileDialog dialog(m_owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(NameFilter(filter));
    dialog.setDefaultSuffix(defaultSuffix);
    return Chosen(dialog);
}

void QtPrompts::ShowMessage(const QString& text, const QString& caption, MessageIcon icon) {
    const QMessageBox::Icon shown = icon == MessageIcon::Warning ? QMessageBox::Warning
                                    : icon == MessageIcon::Error ? QMessageBox::Critical
                                                                 : QMessageBox::NoIcon;
    QMessageBox box(shown, caption.isEmpty() ? ApplicationName() : caption, text, QMessageBox::Ok,
                    m_owner);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

std::optional<ConversionOptions> QtPrompts::AskConversionOptions(const Picture& picture) {
    ConversionDialog dialog(picture, m_owner);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.options();
}

}  // namespace varnel
