/*
 * Tests for the popup and dialog calls and the host they forward to. Without a host each call
 * gives a fixed default answer; with a ScriptedHost the answers come from a queue the test fills,
 * and every call is recorded for later checks. Path answers are adjusted by the popup calls before
 * they reach the caller: an extension is added, a trailing separator dropped. A popup raised on a
 * worker thread is served on the UI thread while that thread waits for the worker.
 */
#include "platform/ui/popup.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/threads/ui_thread.h"
#include "platform/ui/progress.h"
#include "platform/ui/scripted_host.h"

namespace {

// script is declared before scoped, so the host exists before ScopedHost installs it and outlives
// it at teardown, since members are destroyed in reverse order.
struct PopupTest : ::testing::Test {
    ui::ScriptedHost script;
    ui::ScopedHost scoped{script};
};

// With no host installed (a tool without a front end) every question is
// answered as a user pressing OK, no file or folder is chosen and no work is
// cancelled.
TEST(NoHostInstalled, EveryQuestionIsAnsweredOkAndNothingIsChosen) {
    EXPECT_EQ(ui::MessagePopup("Error", "Cannot clear device"), 1);
    EXPECT_EQ(ui::ConfirmPopup("Delete Project", "Would you like to remove this project?"), 1);
    EXPECT_EQ(ui::GenericMessagePopup("The system is running", "The measurement is already running",
                                      "Stop running and start a new measurement", "Cancel"),
              1);
    std::string path = "left over";
    EXPECT_EQ(ui::FileSelectPopup("/data", "*.hdr", "", "Select KD project", ui::FileButton::Load, false, true, true,
                                  false, path),
              ui::VAL_NO_FILE_SELECTED);
    EXPECT_EQ(ui::DirSelectPopup("/data", "Select MRL5 drive", true, false, path), ui::VAL_NO_DIRECTORY_SELECTED);
    // Without a host a progress dialog still gets a positive handle and never reports a cancel, so
    // a caller's loop runs to its end.
    const int dialog = ui::CreateProgressDialog("Copy", "Records", 1, 0, "Cancel");
    ASSERT_GT(dialog, 0);
    EXPECT_EQ(ui::UpdateProgressDialog(dialog, 50), 0);
    EXPECT_EQ(ui::PollProgressDialog(dialog), 0);
    EXPECT_EQ(ui::DiscardProgressDialog(dialog), 0);
}

TEST_F(PopupTest, AnswersComeFromTheScriptInOrderAndEveryCallIsRecorded) {
    // Answers are taken in call order whatever the popup kind: 0 goes to the first ConfirmPopup, 2
    // to GenericMessagePopup, and once the queue is empty each later question gets 1.
    script.answer(0);
    script.answer(2);
    EXPECT_EQ(ui::ConfirmPopup("Stop Project", "Do you want to stop the measurement?"), 0);
    EXPECT_EQ(ui::GenericMessagePopup("The system is running", "The measurement is already running",
                                      "Stop running and start a new measurement", "Cancel"),
              2);
    EXPECT_EQ(ui::MessagePopup("Error", "Cannot clear device"), 1);
    EXPECT_EQ(ui::ConfirmPopup("Delete Project", "Would you like to remove this project?"), 1)
        << "an exhausted script answers yes";

    // Each record keeps the kind, title, text, the buttons offered and the answer given.
    auto calls = script.calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, ui::PopupKind::Confirm);
    EXPECT_EQ(calls[0].title, "Stop Project");
    EXPECT_EQ(calls[0].answer, 0);
    EXPECT_EQ(calls[1].kind, ui::PopupKind::Generic);
    EXPECT_EQ(calls[1].buttons.size(), 2u);
    EXPECT_EQ(calls[2].kind, ui::PopupKind::Message);
    EXPECT_EQ(calls[2].text, "Cannot clear device");
}

// With restrict set and a spec such as "*.hdr", a path without that extension gets it appended, so
// "/data/p1" becomes "/data/p1.hdr". An existing extension that differs only in case is kept, and
// a "*.*" spec or restrict off leaves the path as answered.
TEST_F(PopupTest, FileSelectionGuaranteesTheRestrictedExtension) {
    struct Case {
        std::string answered, spec;
        bool restrict;
        std::string expected;
    } cases[] = {
        {"/data/p1", "*.hdr", true, "/data/p1.hdr"},
        {"/data/p1.HDR", "*.hdr", true, "/data/p1.HDR"},
        {"/data/p1", "*.hdr", false, "/data/p1"},
        {"/data/p1", "*.*", true, "/data/p1"},
    };
    for (const auto& c : cases) {
        script.answerPath(c.answered, ui::VAL_NEW_FILE_SELECTED);
        std::string path;
        int status = ui::FileSelectPopup("/data", c.spec, "", "Select KD project", ui::FileButton::Save, false,
                                         c.restrict, true, true, path);
        EXPECT_EQ(status, ui::VAL_NEW_FILE_SELECTED);
        EXPECT_EQ(path, c.expected) << c.answered << " " << c.spec;
    }
    // A cancelled selection clears the output path, so the "left over" text must be gone
    // afterwards.
    script.answerCancel();
    std::string path = "left over";
    EXPECT_EQ(ui::FileSelectPopup("/data", "*.hdr", "", "Select KD project", ui::FileButton::Save, false, true, true,
                                  true, path),
              ui::VAL_NO_FILE_SELECTED);
    EXPECT_EQ(path, "");
    EXPECT_EQ(script.lastCall()->title, "Select KD project");
}

// Queued paths feed successive DirSelectPopup calls; once they run out, the call reports that no
// directory was selected.
TEST_F(PopupTest, FolderSelectionDropsTheTrailingSeparatorExceptAtARoot) {
    script.answerPath("/media/mrl5/");
    script.answerPath("/");
    std::string path;
    EXPECT_EQ(ui::DirSelectPopup("", "Select MRL5 drive", true, false, path), ui::VAL_DIRECTORY_SELECTED);
    EXPECT_EQ(path, "/media/mrl5");
    EXPECT_EQ(ui::DirSelectPopup("", "Select MRL5 drive", true, false, path), ui::VAL_DIRECTORY_SELECTED);
    EXPECT_EQ(path, "/");
    EXPECT_EQ(ui::DirSelectPopup("", "Select MRL5 drive", true, false, path), ui::VAL_NO_DIRECTORY_SELECTED);
}

TEST_F(PopupTest, AWorkerPopupIsServedOnTheUiThreadWhileItWaitsForTheWorker) {
    // The constructing thread becomes the UI thread, so uiId is the id the popup must be served
    // on.
    threads::ScopedUiThread uiThread;
    const auto uiId = std::this_thread::get_id();
    struct OnWhichThread : ui::ScriptedHost {
        std::thread::id seen;
        int messagePopup(const std::string& t, const std::string& m) override {
            seen = std::this_thread::get_id();
            return ScriptedHost::messagePopup(t, m);
        }
    } recorder;
    // This second ScopedHost is created after the fixture's, and the test expects the recorder,
    // not the fixture's script, to receive the call.
    ui::ScopedHost scopedRecorder(recorder);
    std::atomic<bool> finished{false};
    int answer = 0;
    // The worker sets finished before waking the waiters, so a waiter woken by that call finds its
    // predicate true.
    std::thread worker([&] {
        answer = ui::MessagePopup("Error", "Cannot clear device");
        finished = true;
        threads::wakeUiWaiters();
    });
    // The main thread serves popups from other threads until the predicate holds. answer is read
    // only after join, which orders the worker's write before the read.
    threads::waitServingUi([&] { return finished.load(); });
    worker.join();
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(recorder.seen, uiId);
    EXPECT_EQ(recorder.calls().size(), 1u);
}

}  // namespace
