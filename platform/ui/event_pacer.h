#pragma once
// How often long work on the user-interface thread lets the front end serve
// its windows: often enough that they repaint and a Cancel press is seen at
// once, seldom enough that serving them costs the work next to nothing.
namespace ui {

// The pause between two servings of the front end's event loop.
inline constexpr double kServeInterval = 0.03;

// due() is true at most once per interval of the injectable clock; the
// first call is due.
class EventPacer {
public:
    explicit EventPacer(double interval = kServeInterval) : interval_(interval) {}
    bool due();

private:
    double interval_;
    double last_ = 0;
    bool started_ = false;
};

// A wait of the given seconds on the injectable clock. On the UI thread the
// queued work and the front end's events are served every kServeInterval
// meanwhile, so the windows repaint; elsewhere it is a plain Delay.
void DelayServingEvents(double seconds);

}  // namespace ui
