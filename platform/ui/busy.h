#pragma once
// Which callbacks are running because of user input or a timer, so that
// input is never delivered into a callback that has not returned yet.
namespace ui::detail {

class Busy {
public:
    // entered() is false when that control's callback is already running.
    Busy(int panel, int control, bool timer = false);
    ~Busy();
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    bool entered() const { return entered_; }

private:
    int panel_, control_;
    bool timer_, entered_;
};

// True while a timer-tick callback runs on this thread.
bool inTimerCallback();

}  // namespace ui::detail
