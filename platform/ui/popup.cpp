/*
 * Wraps the host's message, confirm, generic, file and directory dialogs. Each dialog runs on the
 * UI thread through onUi and returns the host's result. MessagePopup called from a thread marked
 * by ScopedUnattendedPopups, while off the UI thread, is instead posted without waiting, and an
 * identical message still open is dropped. Paths registered with leaveOutOfFileSelection are
 * passed to the host as notOffered whenever their pattern matches defaultSpec. Selected paths are
 * then normalized: a file gets its required extension, and a directory loses trailing separators.
 */
#include "platform/ui/popup.h"

#include <cctype>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "platform/threads/ui_thread.h"

namespace ui {
namespace {

// Result is value-initialized, then assigned from the host call made through
// threads::runOnUiThread.
template <class Result, class Fn>
Result onUi(Fn fn) {
    Result result{};
    threads::runOnUiThread([&] { result = fn(host()); });
    return result;
}

// ASCII case-insensitive, with tolower applied to unsigned char; "run.HDR" ends with ".hdr".
bool endsWithNoCase(const std::string& text, const std::string& tail) {
    if (tail.size() > text.size()) return false;
    for (size_t i = 0; i < tail.size(); ++i) {
        auto a = static_cast<unsigned char>(text[text.size() - tail.size() + i]);
        auto b = static_cast<unsigned char>(tail[i]);
        if (std::tolower(a) != std::tolower(b)) return false;
    }
    return true;
}

// The extension a spec such as "*.hdr" asks for, or "" for "*.*" and "*".
std::string extensionOf(const std::string& spec) {
    // "*.hdr" gives ".hdr". "*.*" gives ".*", which contains a wildcard, so it becomes "". "*" has
    // no dot and also gives "".
    auto dot = spec.rfind('.');
    if (dot == std::string::npos) return "";
    std::string ext = spec.substr(dot);
    if (ext.find_first_of("*?") != std::string::npos) return "";
    return ext;
}

// Each thread has its own flag, set and restored by ScopedUnattendedPopups.
thread_local bool unattended = false;

// Messages posted by unattended threads and not yet dismissed.
struct OpenMessages {
    std::mutex mutex;
    std::set<std::pair<std::string, std::string>> open;
};

OpenMessages& openMessages() {
    static OpenMessages* m = new OpenMessages;
    return *m;
}

void postMessage(const std::string& title, const std::string& message) {
    OpenMessages& m = openMessages();
    {
        std::lock_guard lock(m.mutex);
        // An identical title and message pair that is still open is dropped. The pair is erased
        // only after the host popup returns on the UI thread, so the same message can be posted
        // again once it is dismissed.
        if (!m.open.insert({title, message}).second) return;
    }
    threads::postToUiThread([title, message] {
        host().messagePopup(title, message);
        OpenMessages& dismissed = openMessages();
        std::lock_guard lock(dismissed.mutex);
        dismissed.open.erase({title, message});
    });
}

// Because the sizes must be equal, the tail comparison covers the whole string.
bool equalNoCase(const std::string& a, const std::string& b) { return a.size() == b.size() && endsWithNoCase(a, b); }

struct LeftOut {
    std::string pattern, path;
};

// This list has no mutex; every access to it shown here runs inside a UI-thread call.
std::vector<LeftOut>& leftOut() {
    static std::vector<LeftOut> files;
    return files;
}

}  // namespace

// The previous value is saved so that nested scopes restore the outer setting.
ScopedUnattendedPopups::ScopedUnattendedPopups() : previous_(unattended) { unattended = true; }

ScopedUnattendedPopups::~ScopedUnattendedPopups() { unattended = previous_; }

void leaveOutOfFileSelection(const std::string& pattern, const std::string& path) {
    threads::runOnUiThread([&] {
        // Duplicates are matched on the pattern ignoring case and on the path exactly.
        for (const LeftOut& f : leftOut())
            if (equalNoCase(f.pattern, pattern) && f.path == path) return;
        leftOut().push_back({pattern, path});
    });
}

int MessagePopup(const std::string& title, const std::string& message) {
    // Posting happens only when all three conditions hold; in that case 1 is returned without
    // waiting for the user.
    if (unattended && threads::hasUiThread() && !threads::onUiThread()) {
        postMessage(title, message);
        return 1;
    }
    return onUi<int>([&](Host& h) { return h.messagePopup(title, message); });
}

int ConfirmPopup(const std::string& title, const std::string& message) {
    return onUi<int>([&](Host& h) { return h.confirmPopup(title, message); });
}

int GenericMessagePopup(const std::string& title, const std::string& message, const std::string& button1,
                        const std::string& button2, const std::string& button3) {
    GenericPopupRequest request{title, message, {button1, button2}};
    // The third button is added only when its text is non-empty.
    if (!button3.empty()) request.buttons.push_back(button3);
    return onUi<int>([&](Host& h) { return h.genericPopup(request); });
}

int FileSelectPopup(const FileSelectRequest& asked, std::string& path) {
    Selection s = onUi<Selection>([&](Host& h) {
        // A copy is made so that the caller's request is unchanged while notOffered is extended.
        FileSelectRequest request = asked;
        for (const LeftOut& f : leftOut())
            if (equalNoCase(f.pattern, request.defaultSpec)) request.notOffered.push_back(f.path);
        return h.fileSelectPopup(request);
    });
    const FileSelectRequest& request = asked;
    // A cancel or an empty path both clear path and return VAL_NO_FILE_SELECTED.
    if (s.status == VAL_NO_FILE_SELECTED || s.path.empty()) {
        path.clear();
        return VAL_NO_FILE_SELECTED;
    }
    std::string ext = extensionOf(request.defaultSpec);
    // With "*.hdr" and restrictExtension, a chosen "data/run" becomes "data/run.hdr", while
    // "run.HDR" is kept as it is.
    if (request.restrictExtension && !ext.empty() && !endsWithNoCase(s.path, ext)) s.path += ext;
    path = s.path;
    return s.status;
}

int FileSelectPopup(const std::string& defaultFolder, const std::string& defaultSpec, const std::string& typeList,
                    const std::string& title, FileButton button, bool restrictFolder, bool restrictExtension,
                    bool allowCancel, bool allowMakeFolder, std::string& path) {
    FileSelectRequest request{defaultFolder,  defaultSpec,       typeList,    title,           button,
                              restrictFolder, restrictExtension, allowCancel, allowMakeFolder, {}};
    return FileSelectPopup(request, path);
}

int DirSelectPopup(const std::string& defaultFolder, const std::string& title, bool allowCancel, bool allowMakeFolder,
                   std::string& path) {
    DirSelectRequest request{defaultFolder, title, allowCancel, allowMakeFolder};
    Selection s = onUi<Selection>([&](Host& h) { return h.dirSelectPopup(request); });
    // Any status other than VAL_DIRECTORY_SELECTED is reported as no directory.
    if (s.status != VAL_DIRECTORY_SELECTED || s.path.empty()) {
        path.clear();
        return VAL_NO_DIRECTORY_SELECTED;
    }
    while (s.path.size() > 1 && (s.path.back() == '/' || s.path.back() == '\\')) s.path.pop_back();
    path = s.path;
    return VAL_DIRECTORY_SELECTED;
}

}  // namespace ui
