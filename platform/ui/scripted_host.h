#pragma once
// A host for headless runs: answers popups from a script, in order, and
// records every call. With the script used up it answers as a user pressing
// OK would: 1 for message, confirm and generic popups, no file or folder, no
// menu item, the first control of a commit wait; progress is never cancelled.
// A host for a long run keeps the popups only: its progress, render, print and
// clipboard calls come with every step of the work and would pile up with it,
// and its progress dialogs are paced as a window's are; a host that records
// everything sees every update and poll.
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/host.h"

namespace ui {

struct PopupCall {
    PopupKind kind;
    std::string title, text;
    int answer = 0;
    std::string path;                  // the file or folder answered
    std::vector<std::string> buttons;  // generic popups
    FileSelectRequest file;            // file popups
    DirSelectRequest dir;              // folder popups
    PopupMenuRequest menu;             // popup menus
};

struct ProgressEvent {
    enum Kind { Create, Update, Poll, Discard } kind;
    int id = 0;
    int percent = 0;
    bool cancelled = false;
    ProgressRequest request;  // Create
};

enum class CallHistory { Everything, PopupsOnly };

class ScriptedHost : public Host {
public:
    explicit ScriptedHost(CallHistory history = CallHistory::Everything)
        : keepsEverything_(history == CallHistory::Everything) {}

    // Popup answers, taken in order by message, confirm, generic, file and
    // folder popups. A path answer gives that path with the status given
    // (files) or VAL_DIRECTORY_SELECTED (folders); an empty path means cancel.
    void answer(int value);
    void answerPath(const std::string& path, int status = VAL_EXISTING_FILE_SELECTED);
    void answerCancel();
    // The next popup menu chooses this item (0 = none).
    void answerMenu(int item);
    // The next commit wait ends on this control, after userActions ran (on
    // the waiting thread, as a user setting controls before pressing OK).
    void answerCommit(int control, std::function<void()> userActions = {});
    // The n-th update or poll (from 1) that reaches the host of the next
    // progress dialog created finds the cancel button pressed; it stays pressed.
    void cancelProgressAt(int n);
    // The next print dialog is cancelled.
    void cancelNextPrint();
    // Prints that name no file go to this file, as on a machine without a
    // printer ("" again: to the printer).
    void printWithoutPrinterTo(const std::string& file);

    std::vector<PopupCall> calls() const;
    std::optional<PopupCall> lastCall() const;
    size_t pendingAnswers() const;
    std::vector<ProgressEvent> progressEvents() const;
    std::vector<RenderRequest> renders() const;
    std::vector<PrintJob> printJobs() const;
    std::vector<Image> clipboard() const;  // every image put there, oldest first
    int beeps() const;
    void clear();

    int messagePopup(const std::string& title, const std::string& message) override;
    int confirmPopup(const std::string& title, const std::string& message) override;
    int genericPopup(const GenericPopupRequest& request) override;
    Selection fileSelectPopup(const FileSelectRequest& request) override;
    Selection dirSelectPopup(const DirSelectRequest& request) override;
    int popupMenu(const PopupMenuRequest& request) override;
    int waitForCommit(int panel, const std::vector<int>& controls) override;
    void progressCreate(int id, const ProgressRequest& request) override;
    bool progressUpdate(int id, int percent) override;
    bool progressPoll(int id) override;
    void progressDiscard(int id) override;
    PacerRule progressPacing() const override;
    Image render(const RenderRequest& request) override;
    int print(const PrintJob& job, std::string& printedTo) override;
    void clipboardImage(const Image& image) override;
    void beep() override;

    // The deterministic raster render() draws: a pattern of panel, control and size.
    static Image testImage(const RenderRequest& request);

private:
    struct Answer {
        int value = 1;
        std::optional<std::string> path;
        bool cancel = false;
    };
    struct Commit {
        int control;
        std::function<void()> userActions;
    };
    struct Progress {
        int id = 0, calls = 0, cancelAt = 0;
        bool cancelled = false;
    };
    std::optional<Answer> next();
    int record(PopupCall call);
    bool progressStep(int id, int percent, ProgressEvent::Kind kind);

    const bool keepsEverything_;
    mutable std::mutex mutex_;
    std::deque<Answer> script_;
    std::deque<int> menus_;
    std::deque<Commit> commits_;
    std::deque<int> progressCancels_;
    int printCancels_ = 0;
    std::string printerlessFile_;
    std::vector<Progress> progress_;
    std::vector<PopupCall> calls_;
    std::vector<ProgressEvent> progressEvents_;
    std::vector<RenderRequest> renders_;
    std::vector<PrintJob> printJobs_;
    std::vector<Image> clipboard_;
    int beeps_ = 0;
};

}  // namespace ui
