/*
 * Implements the scripted host: the test fills queues of canned answers (popup answers, menu
 * items, commits, progress cancel points, print cancels), and each host call takes the front one
 * under mutex_. Every popup ends in record, which appends the call to calls_ and returns the
 * answer stored in it. Progress, render, print and clipboard calls are logged only when
 * keepsEverything_ is set, while progress bookkeeping itself always runs. clear empties every
 * queue and log but keeps printerlessFile_.
 */
#include "platform/ui/scripted_host.h"

namespace ui {

void ScriptedHost::answer(int value) {
    std::lock_guard lock(mutex_);
    script_.push_back({value, std::nullopt, false});
}

void ScriptedHost::answerPath(const std::string& path, int status) {
    std::lock_guard lock(mutex_);
    // An empty path queues the same answer as answerCancel.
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

std::vector<ProgressEvent> ScriptedHost::progressEvents() const {
    std::lock_guard lock(mutex_);
    return progressEvents_;
}

std::vector<RenderRequest> ScriptedHost::renders() const {
    std::lock_guard lock(mutex_);
    return renders_;
}

std::vector<PrintJob> ScriptedHost::printJobs() const {
    std::lock_guard lock(mutex_);
    return printJobs_;
}

std::vector<Image> ScriptedHost::clipboard() const {
    std::lock_guard lock(mutex_);
    return clipboard_;
}

int ScriptedHost::beeps() const {
    std::lock_guard lock(mutex_);
    return beeps_;
}

void ScriptedHost::clear() {
    std::lock_guard lock(mutex_);
    script_.clear();
    menus_.clear();
    commits_.clear();
    progressCancels_.clear();
    printCancels_ = 0;
    progress_.clear();
    calls_.clear();
    progressEvents_.clear();
    renders_.clear();
    printJobs_.clear();
    clipboard_.clear();
    beeps_ = 0;
}

void ScriptedHost::answerMenu(int item) {
    std::lock_guard lock(mutex_);
    menus_.push_back(item);
}

void ScriptedHost::answerCommit(int control, std::function<void()> userActions) {
    std::lock_guard lock(mutex_);
    commits_.push_back({control, std::move(userActions)});
}

void ScriptedHost::cancelProgressAt(int n) {
    std::lock_guard lock(mutex_);
    progressCancels_.push_back(n);
}

void ScriptedHost::cancelNextPrint() {
    std::lock_guard lock(mutex_);
    ++printCancels_;
}

int ScriptedHost::popupMenu(const PopupMenuRequest& request) {
    // Stays 0, no item chosen, when no menu answer is queued.
    int item = 0;
    {
        std::lock_guard lock(mutex_);
        if (!menus_.empty()) {
            item = menus_.front();
            menus_.pop_front();
        }
    }
    PopupCall call{PopupKind::Menu, "", "", item, {}, {}, {}, {}, request};
    return record(call);
}

int ScriptedHost::waitForCommit(int panel, const std::vector<int>& controls) {
    std::optional<Commit> c;
    {
        std::lock_guard lock(mutex_);
        if (!commits_.empty()) {
            c = std::move(commits_.front());
            commits_.pop_front();
        }
    }
    // With no queued commit the wait ends on the first control offered, or -1 when none was.
    int control = c ? c->control : (controls.empty() ? -1 : controls.front());
    // Runs outside the lock, so actions that call back into this host do not deadlock on mutex_.
    if (c && c->userActions) c->userActions();
    // The panel number goes into the text field as a string.
    PopupCall call{PopupKind::CommitWait, "", std::to_string(panel), control, {}, {}, {}, {}, {}};
    return record(call);
}

void ScriptedHost::progressCreate(int id, const ProgressRequest& request) {
    std::lock_guard lock(mutex_);
    Progress p;
    p.id = id;
    // Each dialog created takes the next queued cancel point; dialogs created once the queue is
    // empty keep cancelAt 0 and are never cancelled.
    if (!progressCancels_.empty()) {
        p.cancelAt = progressCancels_.front();
        progressCancels_.pop_front();
    }
    progress_.push_back(p);
    if (keepsEverything_) progressEvents_.push_back({ProgressEvent::Create, id, 0, false, request});
}

bool ScriptedHost::progressStep(int id, int percent, ProgressEvent::Kind kind) {
    std::lock_guard lock(mutex_);
    bool cancelled = false;
    for (auto& p : progress_)
        if (p.id == id) {
            ++p.calls;
            // With cancelAt 3 the first two asks answer false and the third and every later one
            // true, since cancelled is never reset.
            if (p.cancelAt > 0 && p.calls >= p.cancelAt) p.cancelled = true;
            cancelled = p.cancelled;
        }
    // An id with no open dialog still answers false and is still logged.
    if (keepsEverything_) progressEvents_.push_back({kind, id, percent, cancelled, {}});
    return cancelled;
}

bool ScriptedHost::progressUpdate(int id, int percent) { return progressStep(id, percent, ProgressEvent::Update); }

// Polls are logged with percent -1 to tell them from updates.
bool ScriptedHost::progressPoll(int id) { return progressStep(id, -1, ProgressEvent::Poll); }

void ScriptedHost::progressDiscard(int id) {
    std::lock_guard lock(mutex_);
    std::erase_if(progress_, [&](auto& p) { return p.id == id; });
    if (keepsEverything_) progressEvents_.push_back({ProgressEvent::Discard, id, 0, false, {}});
}

PacerRule ScriptedHost::progressPacing() const {
    // A recording host gives its own rule, so progress.cpp's pacer lets each ask through; a
    // long-run host takes PacerRule's defaults.
    if (keepsEverything_) return {0, 1};
    return {};
}

Image ScriptedHost::testImage(const RenderRequest& r) {
    Image img;
    // A width or height of zero or less becomes 1, so the image always has at least one pixel.
    img.width = r.width > 0 ? r.width : 1;
    img.height = r.height > 0 ? r.height : 1;
    img.rgb.resize(static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 3);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            size_t at = (static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 3;
            // Channels wrap at 8 bits: for panel 2 and control 5, pixel (1, 0) is red 3 and green
            // 5, and panel 300 gives red 44 at x = 0.
            img.rgb[at] = static_cast<uint8_t>(r.panel + x);
            img.rgb[at + 1] = static_cast<uint8_t>(r.control + y);
            img.rgb[at + 2] = static_cast<uint8_t>(r.withLabel ? 0xFF : 0x00);
        }
    return img;
}

Image ScriptedHost::render(const RenderRequest& request) {
    {
        std::lock_guard lock(mutex_);
        // Only the logging needs the lock; testImage reads nothing shared.
        if (keepsEverything_) renders_.push_back(request);
    }
    return testImage(request);
}

int ScriptedHost::print(const PrintJob& job, std::string& printedTo) {
    std::lock_guard lock(mutex_);
    if (keepsEverything_) printJobs_.push_back(job);
    // Only a job that shows a dialog uses up a queued cancel, and it answers -1.
    if (job.showDialog && printCancels_ > 0) {
        --printCancels_;
        return -1;
    }
    // printedTo changes only for a job without a file, and then it may become "" when no
    // printerless file is set.
    if (job.file.empty()) printedTo = printerlessFile_;
    return 0;
}

void ScriptedHost::printWithoutPrinterTo(const std::string& file) {
    std::lock_guard lock(mutex_);
    printerlessFile_ = file;
}

void ScriptedHost::clipboardImage(const Image& image) {
    std::lock_guard lock(mutex_);
    if (keepsEverything_) clipboard_.push_back(image);
}

void ScriptedHost::beep() {
    std::lock_guard lock(mutex_);
    ++beeps_;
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
    // A message popup uses up one scripted answer but always answers 1.
    next();
    return record({PopupKind::Message, title, message, 1, {}, {}, {}, {}, {}});
}

int ScriptedHost::confirmPopup(const std::string& title, const std::string& message) {
    auto a = next();
    // No answer left gives 1, a cancel gives 0, and otherwise the scripted value.
    int value = a ? (a->cancel ? 0 : a->value) : 1;
    return record({PopupKind::Confirm, title, message, value, {}, {}, {}, {}, {}});
}

int ScriptedHost::genericPopup(const GenericPopupRequest& request) {
    auto a = next();
    int value = a ? (a->cancel ? 0 : a->value) : 1;
    return record({PopupKind::Generic, request.title, request.message, value, {}, request.buttons, {}, {}, {}});
}

Selection ScriptedHost::fileSelectPopup(const FileSelectRequest& request) {
    auto a = next();
    Selection s;
    // A queued answer without a path (from answer) is used up here and leaves the selection
    // default-constructed.
    if (a && a->path) s = {a->value, *a->path};
    record({PopupKind::FileSelect, request.title, request.defaultSpec, s.status, s.path, {}, request, {}, {}});
    return s;
}

Selection ScriptedHost::dirSelectPopup(const DirSelectRequest& request) {
    auto a = next();
    Selection s;
    // The folder status is always VAL_DIRECTORY_SELECTED, whatever status answerPath was given.
    if (a && a->path) s = {VAL_DIRECTORY_SELECTED, *a->path};
    record({PopupKind::DirSelect, request.title, request.defaultFolder, s.status, s.path, {}, {}, request, {}});
    return s;
}

}  // namespace ui
