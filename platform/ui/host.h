#pragma once
// The front end behind the headless model. Popups, the progress dialog and the
// output sinks ask the installed Host; a Qt host shows real dialogs, the
// scripted host answers from a test script. Host calls always arrive on the
// UI thread (or on the caller's thread when no UI thread is declared).
#include <string>
#include <vector>

namespace ui {

enum class PopupKind { Message, Confirm, Generic, FileSelect, DirSelect };

// File and folder selection results.
constexpr int VAL_NO_FILE_SELECTED = 0;
constexpr int VAL_EXISTING_FILE_SELECTED = 1;
constexpr int VAL_NEW_FILE_SELECTED = 2;
constexpr int VAL_NO_DIRECTORY_SELECTED = 0;
constexpr int VAL_DIRECTORY_SELECTED = 1;

// File-popup buttons.
enum class FileButton { Select, Load, Save, Ok };

struct GenericPopupRequest {
    std::string title, message;
    std::vector<std::string> buttons;  // 1 to 3 labels
};

struct FileSelectRequest {
    std::string defaultFolder, defaultSpec, typeList, title;
    FileButton button = FileButton::Load;
    bool restrictFolder = false, restrictExtension = false;
    bool allowCancel = true, allowMakeFolder = false;
};

struct DirSelectRequest {
    std::string defaultFolder, title;
    bool allowCancel = true, allowMakeFolder = false;
};

struct Selection {
    int status = 0;  // VAL_... above
    std::string path;
};

class Host {
public:
    virtual ~Host() = default;
    // Return 1 when dismissed (there is only an OK button).
    virtual int messagePopup(const std::string& title, const std::string& message) = 0;
    // 1 = yes, 0 = no.
    virtual int confirmPopup(const std::string& title, const std::string& message) = 0;
    // The number of the button pressed, 1 to buttons.size(); another value when closed.
    virtual int genericPopup(const GenericPopupRequest& request) = 0;
    virtual Selection fileSelectPopup(const FileSelectRequest& request) = 0;
    virtual Selection dirSelectPopup(const DirSelectRequest& request) = 0;
};

// The installed host; a ScriptedHost answering defaults when none is set.
Host& host();
void setHost(Host* h);  // nullptr restores the default

// Installs a host for the scope's life and restores the previous one.
class ScopedHost {
public:
    explicit ScopedHost(Host& h);
    ~ScopedHost();
    ScopedHost(const ScopedHost&) = delete;
    ScopedHost& operator=(const ScopedHost&) = delete;

private:
    Host* previous_;
};

}  // namespace ui
