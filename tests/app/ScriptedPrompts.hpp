#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "BackgroundWork.hpp"
#include "Prompts.hpp"

namespace varnel::testing {

struct AwaitedWork {
    QString text;
    Cancel cancel;
};

struct ShownMessage {
    QString text;
    QString caption;
    MessageIcon icon;
};

// Answers the window's questions from a script and records its messages.
class ScriptedPrompts final : public Prompts {
public:
    std::optional<std::filesystem::path> askOpenFileName(const std::vector<FileFilter>& filters,
                                                         const QString& startFolder) override {
        openFilters.push_back(filters.front());
        openFilterLists.push_back(filters);
        openFolders.push_back(startFolder);
        return next(openAnswers);
    }
    std::optional<std::filesystem::path> askSaveFileName(const FileFilter& filter, const QString& defaultSuffix,
                                                         const QString& startFolder) override {
        saveFilters.push_back(filter);
        saveSuffixes.push_back(defaultSuffix);
        saveFolders.push_back(startFolder);
        return next(saveAnswers);
    }
    void showMessage(const QString& text, const QString& caption, MessageIcon icon) override {
        messages.push_back({text, caption, icon});
        if (onMessage) onMessage(messages.back());
    }
    // Without an answer the changes are kept.
    bool askToDiscard(const QString& question, const QString& discard, const QString& keep) override {
        discardQuestions.push_back({question, discard, keep});
        if (discardAnswers.empty()) return false;
        const bool answer = discardAnswers.front();
        discardAnswers.pop_front();
        return answer;
    }
    // Without an answer the options dialog counts as cancelled. An answer
    // of options alone comes with the initial method.
    std::optional<ConversionChoice> askConversionOptions(const Picture& picture) override {
        ++optionDialogs;
        if (answerChoice) return answerChoice(picture);
        if (!answerOptions) return std::nullopt;
        const std::optional<ConversionOptions> options = answerOptions(picture);
        if (!options) return std::nullopt;
        return ConversionChoice{*options, {}};
    }
    // Without an answer the editor counts as cancelled.
    std::optional<Doodle> editDoodle(const Doodle& doodle) override {
        ++editors;
        if (!answerEdit) return std::nullopt;
        return answerEdit(doodle);
    }
    // The work runs on its own thread as with the real prompts; whileWorking,
    // if set, acts for the user as soon as it has started - painting,
    // cancelling - before the wait for its end.
    bool waitForWork(const QString& text, Cancel cancel, const Work& work) override {
        waits.push_back({text, cancel});
        BackgroundWork background(work);
        if (whileWorking) whileWorking(background);
        background.waitWithoutInput(BackgroundWork::kForever);
        return background.finish();
    }

    std::deque<std::optional<std::filesystem::path>> openAnswers;  // nothing left: cancel
    std::deque<std::optional<std::filesystem::path>> saveAnswers;
    std::vector<FileFilter> openFilters;  // the first of each picker's filters
    std::vector<std::vector<FileFilter>> openFilterLists;
    std::vector<QString> openFolders;  // where each picker was to start
    std::vector<FileFilter> saveFilters;
    std::vector<QString> saveSuffixes;
    std::vector<QString> saveFolders;
    std::vector<ShownMessage> messages;
    std::vector<QStringList> discardQuestions;  // question, discard button, keep button
    std::deque<bool> discardAnswers;            // nothing left: keep
    std::function<void(const ShownMessage&)> onMessage;
    std::function<std::optional<ConversionOptions>(const Picture&)> answerOptions;
    std::function<std::optional<ConversionChoice>(const Picture&)> answerChoice;  // before answerOptions
    int optionDialogs = 0;
    std::function<std::optional<Doodle>(const Doodle&)> answerEdit;
    int editors = 0;
    std::vector<AwaitedWork> waits;
    std::function<void(BackgroundWork&)> whileWorking;

private:
    static std::optional<std::filesystem::path> next(std::deque<std::optional<std::filesystem::path>>& answers) {
        if (answers.empty()) return std::nullopt;
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

}  // namespace varnel::testing
