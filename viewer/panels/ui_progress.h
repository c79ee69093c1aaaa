/*
 * Each object owns at most one dialog handle, released by close or the destructor, so copying is
 * deleted to keep two objects from discarding the same dialog.
 */
#pragma once
// A preparation's progress shown in the platform's modal progress dialog.
#include "platform/ui/progress.h"
#include "viewer/prepare/progress.h"

namespace viewer {

class UiProgress final : public Progress {
public:
    UiProgress() = default;
    ~UiProgress() override;
    UiProgress(const UiProgress&) = delete;
    UiProgress& operator=(const UiProgress&) = delete;

    void open(const std::string& title, const std::string& indicatorLabel, const std::string& cancelText) override;
    bool update(int percent) override;
    bool cancelled() override;
    void close() override;

private:
    // 0 while no dialog is open.
    int dialog_ = 0;
    ui::ProgressAsks asks_;
};

}  // namespace viewer
