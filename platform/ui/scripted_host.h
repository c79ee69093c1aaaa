#pragma once
// A host for headless runs: answers popups from a script, in order, and
// records every call. With the script used up it answers as a user pressing
// OK would: 1 for message, confirm and generic popups, no file or folder.
#include <deque>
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
};

class ScriptedHost : public Host {
public:
    // Queue the next answer. A path answer gives that path with status
    // VAL_EXISTING_FILE_SELECTED (files) or VAL_DIRECTORY_SELECTED (folders);
    // an empty path means cancel.
    void answer(int value);
    void answerPath(const std::string& path, int status = VAL_EXISTING_FILE_SELECTED);
    void answerCancel();

    std::vector<PopupCall> calls() const;
    std::optional<PopupCall> lastCall() const;
    size_t pendingAnswers() const;
    void clear();

    int messagePopup(const std::string& title, const std::string& message) override;
    int confirmPopup(const std::string& title, const std::string& message) override;
    int genericPopup(const GenericPopupRequest& request) override;
    Selection fileSelectPopup(const FileSelectRequest& request) override;
    Selection dirSelectPopup(const DirSelectRequest& request) override;

private:
    struct Answer {
        int value = 1;
        std::optional<std::string> path;
        bool cancel = false;
    };
    std::optional<Answer> next();
    int record(PopupCall call);

    mutable std::mutex mutex_;
    std::deque<Answer> script_;
    std::vector<PopupCall> calls_;
};

}  // namespace ui
