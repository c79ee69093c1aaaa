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
    const struct {
        const char* what;
        double advance;
        int asks;
        bool update;     // updates with the percentages base + 1, base + 2, ...
        bool runsLoop;   // the events posted so far were handled
        int shownValue;  // the percentage the dialog shows afterwards
    } steps[] = {
        {"the first update is served", 0, 1, true, true, 1},
        {"a thousand records at once are not", 0, 1000, true, false, 1},
        {"nor polls before the interval", 2 * step, 50, false, false, 1},
        {"a poll after it is", step, 50, false, true, 1},
        {"updates after the next interval show the first of them", ui::kServeInterval, 7, true, true, 41},
    };
    int base = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        const int before = served;
        QMetaObject::invokeMethod(
            qApp, [&served] { ++served; }, Qt::QueuedConnection);
        ++posted;
        clock.advance(s.advance);
        for (int i = 1; i <= s.asks; ++i)
            EXPECT_EQ(s.update ? ui::UpdateProgressDialog(dialog, base + i) : ui::PollProgressDialog(dialog), 0);
        EXPECT_EQ(served, s.runsLoop ? posted : before);
        EXPECT_EQ(shown->value(), s.shownValue);
        base += 10;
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
