// Esc on the Qt host: a dialog's Cancel (or Close), even while a text field
// has the focus; never on a main window; a question with answer buttons only
// closes with none.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "agent/app/agent_app.h"
#include "agent/panels/agent_panels.h"
#include "agent/resources/app_resources.h"
#include "dialog_buttons.h"
#include "gallery.h"
#include "platform/ui/controls.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/popup.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/panels/kdview_resources.h"

namespace guitest {
namespace {

// DIALOG is the resource id of the test dialog; FIELD, OK and CANCEL are its control numbers.
// CANCEL is also the panel's closeControl, the button Esc is expected to press.
constexpr int DIALOG = 30, FIELD = 1, OK = 2, CANCEL = 3;

// Adds a second panel to the gallery: a dialog with a text field, OK and Cancel. It records which
// of the dialog's buttons commit, so each test can check what Esc pressed.
struct Escape : GalleryFixture {
    // Control numbers of OK and Cancel, in the order their EVENT_COMMIT reached dialogCb; other
    // events are dropped, so a test compares button presses only.
    std::vector<int> commits;
    // Handle returned by LoadPanel for the dialog; it stays 0 until SetUp loads it.
    int dialog = 0;

    void SetUp() override {
        GalleryFixture::SetUp();
        // Registered under the name that both button resources give as their callback; it answers
        // 0 for every event.
        ui::registerCallback("dialogCb", [this](int, int control, int event, void*, int, int) {
            if (event == ui::EVENT_COMMIT) commits.push_back(control);
            return 0;
        });
        ui::ResourceFile file;
        // Setting closeControl to CANCEL is what ties Esc to Cancel; the formula dialog below
        // leaves it unset to show the other path.
        file.panels.push_back(ui::PanelResource{
            .id = DIALOG,
            .title = "Dialog",
            .closeControl = CANCEL,
            .controls = {{.number = FIELD, .kind = ui::CtrlKind::String, .label = "Text", .rect = {10, 10, 22, 150}},
                         {.number = OK,
                          .kind = ui::CtrlKind::CommandButton,
                          .label = "OK",
                          .callback = "dialogCb",
                          .rect = {40, 10, 26, 80}},
                         {.number = CANCEL,
                          .kind = ui::CtrlKind::CommandButton,
                          .label = "Cancel",
                          .callback = "dialogCb",
                          .rect = {40, 100, 26, 80}}}});
        ui::registerResourceFile("dialog.uir", file);
        dialog = ui::LoadPanel(0, "dialog.uir", DIALOG);
        // On failure the assertion leaves SetUp early, so the dialog is never displayed.
        ASSERT_GT(dialog, 0);
        ui::DisplayPanel(dialog);
        // Settling lets the dialog's window exist before tests look it up through
        // host->window(dialog).
        settle();
    }
    // Sends one Esc click to the target and settles, so any commit it causes is recorded before
    // the test checks.
    void pressEsc(QWidget* target) {
        QTest::keyClick(target, Qt::Key_Escape);
        settle();
    }
};

TEST_F(Escape, PressesTheDialogsCancelWhereverTheFocusIs) {
    auto* field = qobject_cast<QLineEdit*>(host->controlWidget(dialog, FIELD));
    ASSERT_NE(field, nullptr);
    // Activating the dialog's window first lets the focus set on the field land inside the dialog.
    host->window(dialog)->activateWindow();
    field->setFocus();
    pressEsc(field);
    EXPECT_EQ(commits, std::vector<int>{CANCEL});

    // A Cancel that is dimmed is not offered: Esc does nothing.
    ui::SetCtrlAttribute(dialog, CANCEL, ui::ATTR_DIMMED, 1);
    // Settling first lets the dimmed state reach the widget before Esc is pressed.
    settle();
    pressEsc(host->window(dialog));
    // Still only the earlier Cancel: the dimmed button took no press.
    EXPECT_EQ(commits, std::vector<int>{CANCEL});
}

TEST_F(Escape, AnswersAWaitForTheDialogsButtons) {
    // GetUserEvent blocks in its own wait, and this zero-delay timer fires inside that wait,
    // pressing Esc while the dialog is being waited on.
    QTimer::singleShot(0, [this] { QTest::keyClick(host->window(dialog), Qt::Key_Escape); });
    int control = 0;
    EXPECT_EQ(ui::GetUserEvent(dialog, {OK, CANCEL}, control), ui::EVENT_COMMIT);
    EXPECT_EQ(control, CANCEL);
}

// A dialog with neither a Cancel nor a close handler (the formula) is hidden,
// and a wait for its buttons ends without an answer.
TEST_F(Escape, HidesADialogWithoutCancelAndEndsItsWait) {
    ui::ResourceFile file;
    file.panels.push_back(ui::PanelResource{.id = DIALOG + 1,
                                            .title = "Formula",
                                            .controls = {{.number = OK,
                                                          .kind = ui::CtrlKind::CommandButton,
                                                          .label = "OK",
                                                          .callback = "dialogCb",
                                                          .rect = {40, 10, 26, 80}}}});
    ui::registerResourceFile("formula.uir", file);
    // This panel has no closeControl and no panel callback, so Esc has no button to press.
    const int formula = ui::LoadPanel(0, "formula.uir", DIALOG + 1);
    ui::DisplayPanel(formula);
    settle();
    // Captured by reference; the timer fires during the wait below, while formula is still in
    // scope.
    QTimer::singleShot(0, [&] { QTest::keyClick(host->window(formula), Qt::Key_Escape); });
    int control = 0;
    // A negative result means the wait ended without any button as its answer.
    EXPECT_LT(ui::GetUserEvent(formula, {OK}, control), 0);
    // Starts at 1 so the check below fails unless the read really reports the panel hidden.
    int visible = 1;
    ui::GetPanelAttribute(formula, ui::ATTR_PANEL_VISIBLE, visible);
    EXPECT_EQ(visible, 0);
    EXPECT_TRUE(commits.empty());
}

TEST_F(Escape, LeavesAMainWindowOpen) {
    int closes = 0;
    // Counts close events reaching the gallery panel's callback "panelCb"; the comparison adds 1
    // for each EVENT_CLOSE.
    ui::registerPanelCallback("panelCb", [&](int, int event, void*, int, int) {
        closes += event == ui::EVENT_CLOSE;
        return 0;
    });
    pressEsc(host->window(panel));
    EXPECT_EQ(closes, 0);
    // Starts at 0 so only the attribute read can make the check pass.
    int visible = 0;
    ui::GetPanelAttribute(panel, ui::ATTR_PANEL_VISIBLE, visible);
    EXPECT_EQ(visible, 1);
}

TEST_F(Escape, ClosesAQuestionOfAnswerButtonsWithNone) {
    // The popup is modal, so the lambda finds it through activeModalWidget; if none is up yet, it
    // does nothing.
    QTimer::singleShot(0, [] {
        if (QWidget* box = QApplication::activeModalWidget()) QTest::keyClick(box, Qt::Key_Escape);
    });
    // 0 is the result of closing the question with none of its answer buttons.
    EXPECT_EQ(
        ui::GenericMessagePopup("Load measured data", "text", "Load and format measured data", "Load compiled data"),
        0);
}

// Every dialog of both programs with a Cancel or Close button names it as the
// button Esc presses.
TEST(EscapeOfEveryDialog, IsItsCancelOrCloseButton) {
    // The lambda runs for each control labelled Cancel or Close, receiving the resource file and
    // panel id to name the failing dialog in the message.
    const int dialogs = forEveryDialogButton(
        {"Cancel", "Close"}, [](const ui::PanelResource& p, const ui::ControlResource& c, const char* file, int id) {
            EXPECT_EQ(p.closeControl, c.number) << file << " panel " << id << " " << p.title;
        });
    // A positive count shows dialogs were found at all, so the checks in the loop were not
    // vacuous.
    EXPECT_GT(dialogs, 0);
}

}  // namespace
}  // namespace guitest
