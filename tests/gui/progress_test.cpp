// The progress dialog during long work: the windows are served at the
// pacer's rate on the injectable clock, not at every record, and a Cancel
// press is reported at the next ask.
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>

#include "gallery.h"
#include "platform/clock/clock.h"
#include "platform/ui/event_pacer.h"
#include "platform/ui/progress.h"

namespace guitest {
namespace {

using Progress = GalleryFixture;

QProgressDialog* shownProgress() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<QProgressDialog*>(w); p && p->isVisible()) return p;
    return nullptr;
}

TEST_F(Progress, RecordsAskOftenTheEventLoopRunsAtThePacersRate) {
    clk::VirtualClock clock;
    clk::ScopedClock use(clock);
    const int dialog = ui::CreateProgressDialog("EN 50160", "Working", 1, 0, "Cancel");
    QProgressDialog* shown = shownProgress();
    ASSERT_TRUE(shown);

    int posted = 0, served = 0;
    const double step = ui::kServeInterval / 3;
    const int look = ui::kAsksPerLook;  // asks that share a look at the clock
    const struct {
        const char* what;
        double advance;
        int asks;
        int percent;    // updates with this percentage; 0: polls
        bool runsLoop;  // the events posted so far were handled
        int shown;      // the percentage the dialog shows afterwards
    } steps[] = {
        {"the first update is served", 0, 1, 10, true, 10},
        {"a thousand records at once are not", 0, 1000, 20, false, 10},
        {"nor polls before the interval", 2 * step, 5 * look, 0, false, 10},
        {"polls after it are, within a look's asks", step, look, 0, true, 10},
        {"and updates after the next interval", ui::kServeInterval, look, 50, true, 50},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        const int before = served;
        QMetaObject::invokeMethod(
            qApp, [&served] { ++served; }, Qt::QueuedConnection);
        ++posted;
        clock.advance(s.advance);
        for (int i = 0; i < s.asks; ++i)
            EXPECT_EQ(s.percent ? ui::UpdateProgressDialog(dialog, s.percent) : ui::PollProgressDialog(dialog), 0);
        EXPECT_EQ(served, s.runsLoop ? posted : before);
        EXPECT_EQ(shown->value(), s.shown);
    }

    auto buttons = shown->findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    QTest::mouseClick(buttons[0], Qt::LeftButton);
    EXPECT_EQ(ui::PollProgressDialog(dialog), 1) << "seen without waiting for the next serving";
    EXPECT_EQ(ui::UpdateProgressDialog(dialog, 60), 1);
    ui::DiscardProgressDialog(dialog);
}

}  // namespace
}  // namespace guitest
