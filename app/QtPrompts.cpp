#include "QtPrompts.hpp"

#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

#include "ApplicationNames.hpp"
#include "BackgroundWork.hpp"
#include "ConversionDialog.hpp"
#include "DoodleEditor.hpp"
#include "ProgressWindow.hpp"
#include "QtPath.hpp"
#include "WindowTexts.hpp"

namespace varnel {

namespace {

QString nameFilter(const FileFilter& filter) {
    return filter.name + QStringLiteral(" (") + filter.patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

// Files of any name: saves of other emulators have other extensions.
QString allFiles() { return windowText(windowTexts::kAllFiles) + QStringLiteral(" (*)"); }

void startIn(QFileDialog& dialog, const QString& folder) {
    if (!folder.isEmpty() && QDir(folder).exists()) dialog.setDirectory(folder);
}

std::optional<std::filesystem::path> chosen(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return pathFromQString(dialog.selectedFiles().constFirst());
}

}  // namespace

std::optional<std::filesystem::path> QtPrompts::askOpenFileName(const std::vector<FileFilter>& filters,
                                                                const QString& startFolder) {
    QFileDialog dialog(m_owner);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    QStringList names;
    for (const FileFilter& filter : filters) names.append(nameFilter(filter));
    dialog.setNameFilters(names << allFiles());
    startIn(dialog, startFolder);
    return chosen(dialog);
}

std::optional<std::filesystem::path> QtPrompts::askSaveFileName(const FileFilter& filter, const QString& defaultSuffix,
                                                                const QString& startFolder) {
    QFileDialog dialog(m_owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(nameFilter(filter));
    dialog.setDefaultSuffix(defaultSuffix);
    startIn(dialog, startFolder);
    return chosen(dialog);
}

void QtPrompts::showMessage(const QString& text, const QString& caption, MessageIcon icon) {
    const QMessageBox::Icon shown = icon == MessageIcon::Warning ? QMessageBox::Warning
                                    : icon == MessageIcon::Error ? QMessageBox::Critical
                                                                 : QMessageBox::NoIcon;
    QMessageBox box(shown, caption.isEmpty() ? executableBaseName() : caption, text, QMessageBox::Ok, m_owner);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool askToDiscard(QWidget* owner, const QString& question, const QString& discard, const QString& keep) {
    QMessageBox box(QMessageBox::Question, executableBaseName(), question, QMessageBox::NoButton, owner);
    QPushButton* discardButton = box.addButton(discard, QMessageBox::DestructiveRole);
    QPushButton* keepButton = box.addButton(keep, QMessageBox::RejectRole);
    // Enter and Escape alike keep the changes: losing them takes a deliberate click.
    box.setDefaultButton(keepButton);
    box.setEscapeButton(keepButton);
    box.exec();
    return box.clickedButton() == discardButton;
}

bool QtPrompts::askToDiscard(const QString& question, const QString& discard, const QString& keep) {
    return varnel::askToDiscard(m_owner, question, discard, keep);
}

std::optional<ConversionChoice> QtPrompts::askConversionOptions(const Picture& picture) {
    ConversionDialog dialog(picture, m_owner);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return ConversionChoice{dialog.options(), dialog.methodOptions()};
}

std::optional<Doodle> QtPrompts::editDoodle(const Doodle& doodle) {
    DoodleEditor editor(doodle, m_owner);
    if (editor.exec() != QDialog::Accepted) return std::nullopt;
    return editor.doodle();
}

bool QtPrompts::waitForWork(const QString& text, Cancel cancel, const Work& work) {
    BackgroundWork background(work);
    if (!background.waitWithoutInput(m_progressDelay)) {
        ProgressWindow window(text, cancel == Cancel::Allowed, m_owner);
        QObject::connect(&window, &ProgressWindow::cancelled, &background, &BackgroundWork::stop);
        QObject::connect(&background, &BackgroundWork::ended, &window, &QDialog::accept);
        // Over the progress window the pointer may still click: an arrow
        // with the busy sign.
        QGuiApplication::changeOverrideCursor(Qt::BusyCursor);
        // Checked after connecting: an end from now on closes the window.
        if (!background.hasEnded()) window.exec();
    }
    return background.finish();
}

}  // namespace varnel
