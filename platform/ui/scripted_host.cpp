#include "platform/ui/scripted_host.h"

namespace ui {

void ScriptedHost::answer(int value) {
    std::lock_guard lock(mutex_);
    script_.push_back({value, std::nullopt, false});
}

void ScriptedHost::answerPath(const std::string& path, int status) {
    std::lock_guard lock(mutex_);
    if (path.empty())
        script_.push_back({0, std::nullopt, true});
    else
        script_.push_back({status, path, false});
}

void ScriptedHost::answerCancel() {
    std::lock_guard lock(mutex_);
    script_.push_back({0, std::nullopt, true});
}

std::vector<PopupCall> ScriptedHost::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::optional<PopupCall> ScriptedHost::lastCall() const {
    std::lock_guard lock(mutex_);
    if (calls_.empty()) return std::nullopt;
    return calls_.back();
}

size_t ScriptedHost::pendingAnswers() const {
    std::lock_guard lock(mutex_);
    return script_.size();
}

void ScriptedHost::clear() {
    std::lock_guard lock(mutex_);
    script_.clear();
    calls_.clear();
}

std::optional<ScriptedHost::Answer> ScriptedHost::next() {
    std::lock_guard lock(mutex_);
    if (script_.empty()) return std::nullopt;
    Answer a = script_.front();
    script_.pop_front();
    return a;
}

int ScriptedHost::record(PopupCall call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
    return calls_.back().answer;
}

int ScriptedHost::messagePopup(const std::string& title, const std::string& message) {
    next();
    return record({PopupKind::Message, title, message, 1, {}, {}, {}, {}});
}

int ScriptedHost::confirmPopup(const std::string& title, const std::string& message) {
    auto a = next();
    int value = a ? (a->cancel ? 0 : a->value) : 1;
    return record({PopupKind::Confirm, title, message, value, {}, {}, {}, {}});
}

int ScriptedHost::genericPopup(const GenericPopupRequest& request) {
    auto a = next();
    int value = a ? (a->cancel ? 0 : a->value) : 1;
    return record({PopupKind::Generic, request.title, request.message, value, {}, request.buttons,
                   {}, {}});
}

Selection ScriptedHost::fileSelectPopup(const FileSelectRequest& request) {
    auto a = next();
    Selection s;
    if (a && a->path) s = {a->value, *a->path};
    record({PopupKind::FileSelect, request.title, request.defaultSpec, s.status, s.path, {},
            request, {}});
    return s;
}

Selection ScriptedHost::dirSelectPopup(const DirSelectRequest& request) {
    auto a = next();
    Selection s;
    if (a && a->path) s = {VAL_DIRECTORY_SELECTED, *a->path};
    record({PopupKind::DirSelect, request.title, request.defaultFolder, s.status, s.path, {}, {},
            request});
    return s;
}

}  // namespace ui
