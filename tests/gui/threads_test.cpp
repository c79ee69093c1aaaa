// Worker threads: their popups appear on the GUI thread and the answer goes
// back to them; their model changes are shown; modal waits keep Qt running.
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <thread>

#include "gallery.h"
#include "platform/threads/ui_thread.h"
#include "platform/ui/controls.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/popup.h"
#include "platform/ui/progress.h"
#include "recorder.h"

namespace guitest {
namespace {

using Threads = GalleryFixture;

// Spins the Qt loop until done or a generous deadline.
bool spinUntil(const std::function<bool()>& done) {
    // Runs for up to 20000 ms. qWait keeps processing events, so the GUI thread can serve the
    // worker's requests meanwhile.
    QDeadlineTimer deadline(20000);
    while (!done() && !deadline.hasExpired()) QTest::qWait(2);
    // done() is read again after the loop, so a condition that became true at the deadline still
    // counts.
    return done();
}

// Gives null when no modal widget is active or the active one is not a message box.
QMessageBox* shownBox() { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }

TEST_F(Threads, AWorkersPopupIsShownAndItsAnswerReachesTheWorker) {
    // Each case describes a popup raised on a worker, the button a user would press in it, and the
    // value the worker must get back.
    struct Case {
        const char* name;
        std::function<int()> popup;
        std::function<QAbstractButton*(QMessageBox&)> press;
        int answer;
    };
    std::vector<Case> cases{
        {"message", [] { return ui::MessagePopup("Error", "Unable to init device "); },
         [](QMessageBox& b) { return b.button(QMessageBox::Ok); }, 1},
        {"confirm yes", [] { return ui::ConfirmPopup("Start", "Overwrite?"); },
         [](QMessageBox& b) { return b.button(QMessageBox::Yes); }, 1},
        {"confirm no", [] { return ui::ConfirmPopup("Start", "Overwrite?"); },
         [](QMessageBox& b) { return b.button(QMessageBox::No); }, 0},
        {"generic", [] { return ui::GenericMessagePopup("Choose", "Which?", "One", "Two", "Three"); },
         [](QMessageBox& b) { return b.buttons().value(1); }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The sentinel -100 cannot be a popup's answer, so any change shows the worker has
        // returned.
        std::atomic<int> answer{-100};
        // The box runs its own loop inside the GUI thread's; answer it from there.
        QString pressed;
        QTimer answerer;
        // Polls every 5 ms on the GUI thread. Once a box is active, the timer stops itself before
        // clicking so it acts only once. If the wanted button is missing, it closes the box so the
        // worker is not left waiting.
        QObject::connect(&answerer, &QTimer::timeout, [&] {
            QMessageBox* box = shownBox();
            if (!box) return;
            answerer.stop();
            QAbstractButton* button = c.press(*box);
            if (!button) {
                box->close();
                return;
            }
            pressed = button->text();
            QTest::mouseClick(button, Qt::LeftButton);
        });
        answerer.start(5);
        // The worker blocks in the popup call while spinUntil keeps the GUI loop running, which is
        // what lets the box appear and the timer answer it.
        std::thread worker([&] { answer = c.popup(); });
        EXPECT_TRUE(spinUntil([&] { return answer != -100; }));
        if (std::string(c.name) == "generic") {
            EXPECT_EQ(pressed, "Two");
        }
        // The join comes after the spin, because joining first would block the GUI thread the
        // popup needs.
        worker.join();
        EXPECT_EQ(answer, c.answer);
    }
}

TEST_F(Threads, AWorkersModelChangesAppearOnTheGuiThread) {
    auto* edit = qobject_cast<QLineEdit*>(widget(STRING));
    std::thread worker([&] { ui::SetCtrlVal(panel, STRING, std::string("from the worker")); });
    // The worker has finished, but the line edit changes only when the GUI loop runs, which is why
    // the check spins rather than reading the text at once.
    worker.join();
    EXPECT_TRUE(spinUntil([&] { return edit->text() == "from the worker"; }));
}

// The UI thread waiting on a worker (a stop waiting for the analyzer) keeps
// the window current: the wait ends only once the window shows the worker's
// change, which the wait itself must paint.
TEST_F(Threads, AWaitOnTheUiThreadShowsWhatAWorkerChanges) {
    auto* edit = qobject_cast<QLineEdit*>(widget(STRING));
    std::thread worker([&] { ui::SetCtrlVal(panel, STRING, std::string("during the wait")); });
    // The predicate becomes true only once the line edit shows the worker's text, so this returns
    // only if the wait itself processes the events that apply the change.
    threads::waitServingUi([&] { return edit->text() == "during the wait"; });
    worker.join();
    EXPECT_EQ(edit->text(), "during the wait");
}

TEST_F(Threads, AModalWaitKeepsTheEventLoopRunning) {
    Recorder rec;
    rec.install();
    // Installing the panel as a popup makes its window application modal, as the next check
    // confirms.
    ui::InstallPopup(panel);
    settle();
    EXPECT_EQ(host->window(panel)->windowModality(), Qt::ApplicationModal);

    auto* edit = qobject_cast<QLineEdit*>(widget(STRING));
    std::thread worker;
    // A zero timeout fires only once an event loop runs, so the worker starts after GetUserEvent
    // has begun waiting.
    QTimer::singleShot(
        0, [&] { worker = std::thread([&] { ui::SetCtrlVal(panel, STRING, std::string("shown while waiting")); }); });
    QTimer clicker;
    // The clicker waits until the worker's text is on screen, proving the modal wait kept
    // painting, then clicks BUTTON to end the wait.
    QObject::connect(&clicker, &QTimer::timeout, [&] {
        if (edit->text() != "shown while waiting") return;
        clicker.stop();
        QTest::mouseClick(widget(BUTTON), Qt::LeftButton);
    });
    clicker.start(5);
    int control = 0;
    // GetUserEvent blocks until a control in its list is committed, then reports the event and
    // stores that control in control.
    EXPECT_EQ(ui::GetUserEvent(panel, {BUTTON}, control), ui::EVENT_COMMIT);
    EXPECT_EQ(control, BUTTON);
    // The recorder must see exactly one commit on BUTTON; a second or missing event would fail
    // here.
    EXPECT_EQ(rec.eventsOf(BUTTON), std::vector<int>{ui::EVENT_COMMIT});
    worker.join();

    // Removing the popup must return the window to non-modal.
    ui::RemovePopup(0);
    settle();
    EXPECT_EQ(host->window(panel)->windowModality(), Qt::NonModal);
}

TEST_F(Threads, TheProgressDialogReportsItsCancelButton) {
    int dialog = ui::CreateProgressDialog("Preparation", "Working", 1, 0, "Cancel");
    ASSERT_GT(dialog, 0);
    // UpdateProgressDialog returns 0 while the dialog has not been cancelled, and 1 after the
    // click below.
    EXPECT_EQ(ui::UpdateProgressDialog(dialog, 40), 0);
    QProgressDialog* shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<QProgressDialog*>(w); p && p->isVisible()) shown = p;
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->value(), 40);
    auto buttons = shown->findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->text(), "Cancel");
    QTest::mouseClick(buttons[0], Qt::LeftButton);
    EXPECT_EQ(ui::UpdateProgressDialog(dialog, 50), 1);
    EXPECT_EQ(ui::PollProgressDialog(dialog), 1);
    ui::DiscardProgressDialog(dialog);

    // An empty cancel label must give a dialog with no push button at all.
    int plain = ui::CreateProgressDialog("Harmonics", "Working", 1, 0, "");
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<QProgressDialog*>(w); p && p->isVisible()) {
            EXPECT_TRUE(p->findChildren<QPushButton*>().isEmpty());
        }
    ui::DiscardProgressDialog(plain);
}

TEST_F(Threads, TheWaitCursorFollowsTheModel) {
    // SetWaitCursor(1) sets a wait override cursor once the host syncs, and SetWaitCursor(0)
    // removes the override entirely rather than replacing it.
    ui::SetWaitCursor(1);
    settle();
    ASSERT_TRUE(QApplication::overrideCursor());
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    ui::SetWaitCursor(0);
    settle();
    EXPECT_FALSE(QApplication::overrideCursor());
}

}  // namespace
}  // namespace guitest
