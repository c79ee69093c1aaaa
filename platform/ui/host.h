#pragma once
// The front end behind the headless model. Popups, the progress dialog and the
// output sinks ask the installed Host; a Qt host shows real dialogs, the
// scripted host answers from a test script. Host calls always arrive on the
// UI thread (or on the caller's thread when no UI thread is declared).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/event_pacer.h"

namespace ui {

enum class PopupKind { Message, Confirm, Generic, FileSelect, DirSelect, Menu, CommitWait };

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
    std::vector<std::string> notOffered;  // paths of files left out of the choice
};

struct DirSelectRequest {
    std::string defaultFolder, title;
    bool allowCancel = true, allowMakeFolder = false;
};

struct Selection {
    int status = 0;  // VAL_... above
    std::string path;
};

struct MenuChoice {
    int id = 0;
    std::string name;
    bool dimmed = false, checked = false;
};

struct PopupMenuRequest {
    int menuBar = 0, menu = 0, panel = 0, top = 0, left = 0;
    std::vector<MenuChoice> items;
};

struct ProgressRequest {
    std::string title, label, cancelText;  // empty cancelText: no cancel button
    bool modal = true;
    int markerStyle = 0;
};

// A 24-bit RGB raster, rows top to bottom.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // width * height * 3
};

// What to draw: a control (with or without its label) or a whole panel.
struct RenderRequest {
    int panel = 0, control = 0;  // control 0: the whole panel
    bool withLabel = true;
    int width = 0, height = 0;  // 0: the object's own size
};

enum class PrintKind { ControlImage, PanelImage, Text };

struct PrintJob {
    PrintKind kind = PrintKind::Text;
    int panel = 0, control = 0;
    std::string file;  // "" = the default printer
    bool showDialog = false;
    int scaling = 1, areaWidth = -1, areaHeight = 0, area = 0, options = 0;
    std::string text;                  // Text jobs, and notes under a printed control
    Image image;                       // image jobs
    std::vector<int> visibleControls;  // the panel's controls shown when printed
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

    // The chosen item id, or 0 for none.
    virtual int popupMenu(const PopupMenuRequest& request) = 0;
    // A modal wait for the next commit on one of the given controls of a panel;
    // returns the control, or a negative value when the wait ends without one.
    virtual int waitForCommit(int panel, const std::vector<int>& controls) = 0;

    // Progress dialog. progressUpdate and progressPoll return true once the
    // cancel button has been pressed; they may handle that button only.
    virtual void progressCreate(int id, const ProgressRequest& request) = 0;
    virtual bool progressUpdate(int id, int percent) = 0;
    virtual bool progressPoll(int id) = 0;
    virtual void progressDiscard(int id) = 0;
    // How often work's asks of a progress dialog reach progressUpdate and
    // progressPoll; a host that serves its windows there keeps the default.
    virtual PacerRule progressPacing() const { return {}; }

    // Output sinks. render returns an image of the requested size.
    virtual Image render(const RenderRequest& request) = 0;
    // Returns 0, or a negative value when the user cancelled the print dialog.
    // A job that names no file and finds no printer goes to a PDF file of
    // the host's choosing, named in printedTo (left empty otherwise).
    virtual int print(const PrintJob& job, std::string& printedTo) = 0;
    virtual void clipboardImage(const Image& image) = 0;

    virtual void beep() {}
    // Lets the front end handle pending input (ProcessSystemEvents).
    virtual void processEvents() {}
    // Called on the UI thread, at most every few tens of milliseconds, while
    // it waits on a worker, the analyzer or a restart: the front end shows
    // what changed and repaints, taking no user input meanwhile.
    virtual void keepPainting() {}
    // Runs the event loop until done() is true; quitEventLoop wakes it.
    virtual void runEventLoop(const std::function<bool()>& done);
    virtual void quitEventLoop() {}
};

// The installed host; the unattended host (unattended_host.h) when none is set.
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
