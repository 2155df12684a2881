#pragma once

#include <chrono>

#include "Prompts.hpp"

class QWidget;

namespace varnel {

// The real pickers and message boxes, modal over their owner window.
class QtPrompts final : public Prompts {
public:
    explicit QtPrompts(QWidget* owner) : m_owner(owner) {}

    std::optional<std::filesystem::path> askOpenFileName(const std::vector<FileFilter>& filters,
                                                         const QString& startFolder) override;
    std::optional<std::filesystem::path> askSaveFileName(const FileFilter& filter, const QString& defaultSuffix,
                                                         const QString& startFolder) override;
    void showMessage(const QString& text, const QString& caption, MessageIcon icon) override;
    bool askToDiscard(const QString& question, const QString& discard, const QString& keep) override;
    std::optional<ConversionChoice> askConversionOptions(const Picture& picture) override;
    std::optional<Doodle> editDoodle(const Doodle& doodle) override;
    bool waitForWork(const QString& text, Cancel cancel, const Work& work) override;

    // How long work goes on before its progress window shows; a moment
    // unless set.
    void setProgressDelay(std::chrono::milliseconds delay) { m_progressDelay = delay; }

private:
    QWidget* m_owner;
    std::chrono::milliseconds m_progressDelay{300};
};

// The question of Prompts::askToDiscard in a message box over owner.
bool askToDiscard(QWidget* owner, const QString& question, const QString& discard, const QString& keep);

}  // namespace varnel
