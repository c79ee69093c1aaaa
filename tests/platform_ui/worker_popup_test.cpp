#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/threads/thread_pool.h"
#include "platform/threads/ui_thread.h"
#include "platform/ui/controls.h"
#include "platform/ui/lists.h"
#include "platform/ui/popup.h"
#include "test_panel.h"

using namespace ui;
using namespace uitest;

namespace {

using WorkerTest = UiFixture;

// The recording worker raises popups and writes lists while the UI thread
// waits for it in the thread-pool wait: the wait serves the popups.
TEST_F(WorkerTest, PopupsFromAWorkerAreServedWhileTheUiThreadWaitsForIt) {
    threads::ScopedUiThread uiThread;
    const auto uiId = std::this_thread::get_id();
    std::atomic<bool> popupOnUiThread{true};
    struct Recorder : ScriptedHost {
        std::thread::id ui;
        std::atomic<bool>* ok;
        int confirmPopup(const std::string& t, const std::string& m) override {
            if (std::this_thread::get_id() != ui) *ok = false;
            return ScriptedHost::confirmPopup(t, m);
        }
        int messagePopup(const std::string& t, const std::string& m) override {
            if (std::this_thread::get_id() != ui) *ok = false;
            return ScriptedHost::messagePopup(t, m);
        }
    } recorder;
    recorder.ui = uiId;
    recorder.ok = &popupOnUiThread;
    ScopedHost scopedRecorder(recorder);
    recorder.answer(1);  // the message
    recorder.answer(0);  // the confirmation

    int confirm = -1;
    int id = 0;
    ASSERT_EQ(threads::CmtScheduleThreadPoolFunction(
                  [&] {
                      for (int i = 0; i < 20; ++i) InsertListItem(panel, LIST, -1, "line", i);
                      MessagePopup("Error", "Cannot clear device");
                      confirm = ConfirmPopup("Stop Project", "Do you want to stop the measurement?");
                      return 0;
                  },
                  &id),
              threads::POOL_OK);
    EXPECT_EQ(threads::CmtWaitForThreadPoolFunctionCompletion(id), threads::POOL_OK);
    threads::CmtReleaseThreadPoolFunctionID(id);

    EXPECT_TRUE(popupOnUiThread);
    EXPECT_EQ(confirm, 0);
    ASSERT_EQ(recorder.calls().size(), 2u);
    EXPECT_EQ(recorder.calls()[0].text, "Cannot clear device");
    int n = 0;
    GetNumListItems(panel, LIST, n);
    EXPECT_EQ(n, 20);
}

TEST_F(WorkerTest, ControlUpdatesFromManyThreadsAreAllKept) {
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w)
        workers.emplace_back([&, w] {
            for (int i = 0; i < 50; ++i) {
                InsertListItem(panel, LIST, -1, "w", w * 100 + i);
                SetCtrlVal(panel, NUM_DBL, static_cast<double>(i));
            }
        });
    for (auto& t : workers) t.join();
    int n = 0;
    GetNumListItems(panel, LIST, n);
    EXPECT_EQ(n, 200);
}

// Work that goes on with nobody at the screen: its messages neither wait for
// an OK nor pile up while the same one is still open.
TEST_F(WorkerTest, AnUnattendedWorkerGoesOnPastItsMessages) {
    threads::ScopedUiThread uiThread;
    ScriptedHost recorder;
    ScopedHost scopedRecorder(recorder);
    auto unattendedWorker = [](std::vector<std::string> messages) {
        // The join below hangs if a message waits: this thread serves nothing meanwhile.
        std::thread([messages] {
            ScopedUnattendedPopups unattended;
            for (const std::string& m : messages) EXPECT_EQ(MessagePopup("Error", m), 1) << m;
        }).join();
    };
    unattendedWorker({"Cannot clear device", "Cannot clear device", "Unable to init device ", "Cannot clear device"});
    EXPECT_TRUE(recorder.calls().empty()) << "shown by the UI thread, not by the worker";
    threads::serveUiQueue();
    ASSERT_EQ(recorder.calls().size(), 2u);
    EXPECT_EQ(recorder.calls()[0].text, "Cannot clear device");
    EXPECT_EQ(recorder.calls()[1].text, "Unable to init device ");
    // Once dismissed, the same message shows again.
    unattendedWorker({"Cannot clear device"});
    threads::serveUiQueue();
    ASSERT_EQ(recorder.calls().size(), 3u);
    EXPECT_EQ(recorder.calls()[2].text, "Cannot clear device");
}

}  // namespace
