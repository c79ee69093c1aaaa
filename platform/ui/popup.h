#pragma once
// Popups, callable from any thread: on a worker the call is handed to the UI
// thread and blocks until the user (or the test script) has answered.
#include <string>
#include <vector>

#include "platform/ui/host.h"

namespace ui {

// Returns 1 once dismissed. On a thread that runs unattended (below) it
// returns 1 at once: the message is shown on the UI thread, once while the
// same message is still open.
int MessagePopup(const std::string& title, const std::string& message);

// For the scope's life, message popups raised on this thread do not wait for
// a user: work that must go on with nobody at the screen (the restart of a
// recording after a lost instrument) is never held by an OK.
class ScopedUnattendedPopups {
public:
    ScopedUnattendedPopups();
    ~ScopedUnattendedPopups();
    ScopedUnattendedPopups(const ScopedUnattendedPopups&) = delete;
    ScopedUnattendedPopups& operator=(const ScopedUnattendedPopups&) = delete;

private:
    bool previous_;
};
// 1 = yes, 0 = no.
int ConfirmPopup(const std::string& title, const std::string& message);
// Two or three buttons; returns the number of the button pressed (1..3), or 0
// when the user closed the question with Esc.
int GenericMessagePopup(const std::string& title, const std::string& message, const std::string& button1,
                        const std::string& button2, const std::string& button3 = "");

// Returns VAL_NO_FILE_SELECTED, VAL_EXISTING_FILE_SELECTED or
// VAL_NEW_FILE_SELECTED; path gets the choice. With restrictExtension the
// returned path always ends in the extension of defaultSpec.
int FileSelectPopup(const FileSelectRequest& request, std::string& path);
// The one file (its absolute path) that file selections for this pattern
// ("*.hdr") never offer, for the rest of the run: a file of that extension
// that is no project. A file of its name in another folder is offered.
void leaveOutOfFileSelection(const std::string& pattern, const std::string& path);
int FileSelectPopup(const std::string& defaultFolder, const std::string& defaultSpec, const std::string& typeList,
                    const std::string& title, FileButton button, bool restrictFolder, bool restrictExtension,
                    bool allowCancel, bool allowMakeFolder, std::string& path);

// Returns VAL_NO_DIRECTORY_SELECTED or VAL_DIRECTORY_SELECTED; the folder has
// no trailing separator except for a root.
int DirSelectPopup(const std::string& defaultFolder, const std::string& title, bool allowCancel, bool allowMakeFolder,
                   std::string& path);

}  // namespace ui
