#pragma once
// The progress dialog a preparation runs under. The user-interface layer
// implements it over its progress dialog; NullProgress never cancels.
#include <climits>
#include <string>

#include "platform/threads/vector_state.h"

namespace viewer {

class Progress {
public:
    virtual ~Progress() = default;
    // An empty cancelText gives a dialog without a cancel button.
    virtual void open(const std::string& title, const std::string& indicatorLabel, const std::string& cancelText) = 0;
    // Shows the percentage; true once the user has cancelled (it stays true).
    virtual bool update(int percent) = 0;
    // The cancel state without a new percentage, for the steps in between.
    virtual bool cancelled() = 0;
    virtual void close() = 0;
};

class NullProgress final : public Progress {
public:
    void open(const std::string&, const std::string&, const std::string&) override {}
    bool update(int) override { return false; }
    bool cancelled() override { return false; }
    void close() override {}
};

// Opens a progress dialog and closes it on every way out.
class ProgressScope {
public:
    ProgressScope(Progress& p, const std::string& title, const std::string& indicatorLabel,
                  const std::string& cancelText)
        : p_(p) {
        p_.open(title, indicatorLabel, cancelText);
        // The work that follows calls the maths library per record; whatever
        // thread runs it and whatever ran on it before, it starts without
        // the cost of vector registers left half in use.
        threads::clearUpperVectorState();
    }
    ~ProgressScope() { p_.close(); }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

    // Shows a new percentage only when it changed; a cancel is seen at every step.
    bool show(int percent) {
        const bool c = percent != shown_ ? p_.update(percent) : p_.cancelled();
        shown_ = percent;
        return c;
    }
    bool update(int percent) { return p_.update(percent); }
    bool cancelled() { return p_.cancelled(); }

private:
    Progress& p_;
    int shown_ = INT_MIN;
};

}  // namespace viewer
