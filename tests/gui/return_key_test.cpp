// Return on the Qt host: a dialog's OK, after the field being typed in has
// committed its value; a text box and a list keep Return; a command button
// holding the keyboard is the one pressed.
#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "agent/panels/agent_panels.h"
#include "agent/resources/app_resources.h"
#include "dialog_buttons.h"
#include "gallery.h"
#include "platform/ui/controls.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/lists.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/panels/kdview_resources.h"

namespace guitest {
namespace {

// The dialog's resource id and its control numbers; the callback below tells OK apart from the
// other controls by these numbers.
constexpr int DIALOG = 32, NUMBER = 1, NAME = 2, NOTES = 3, CHOICES = 4, OK = 5, CANCEL = 6;

struct ReturnKey : GalleryFixture {
    // Each commit, and what OK found in the fields when it was pressed.
    std::vector<std::string> events;
    // Panel handle from LoadPanel, positive once SetUp succeeds.
    int dialog = 0;

    void SetUp() override {
        GalleryFixture::SetUp();
        // Records only commit events. OK's entry reads the number and name fields at the moment it
        // is pressed, so the order of commit and OK shows which value OK saw.
        ui::registerCallback("returnCb", [this](int p, int control, int event, void*, int, int) {
            if (event != ui::EVENT_COMMIT) return 0;
            if (control == OK) {
                double number = 0;
                ui::GetCtrlVal(p, NUMBER, number);
                // The number is cast to int for the text, so 42 reads "42", and an empty name
                // leaves a trailing space.
                events.push_back("OK " + std::to_string(static_cast<int>(number)) + " " + ui::ctrlText(p, NAME));
            } else {
                events.push_back("commit " + std::to_string(control));
            }
            return 0;
        });
        using ui::CtrlKind;
        ui::ResourceFile file;
        // acceptControl names OK as the button Return presses and closeControl names Cancel; every
        // control shares returnCb.
        file.panels.push_back(ui::PanelResource{.id = DIALOG,
                                                .title = "Dialog",
                                                .closeControl = CANCEL,
                                                .acceptControl = OK,
                                                .controls = {{.number = NUMBER,
                                                              .kind = CtrlKind::Numeric,
                                                              .label = "Number",
                                                              .callback = "returnCb",
                                                              .type = ui::DataType::Int,
                                                              .initial = 1,
                                                              .min = 0,
                                                              .max = 1000,
                                                              .rect = {10, 10, 22, 150}},
                                                             {.number = NAME,
                                                              .kind = CtrlKind::String,
                                                              .label = "Name",
                                                              .callback = "returnCb",
                                                              .type = ui::DataType::String,
                                                              .initial = std::string(),
                                                              .maxLength = 20,
                                                              .rect = {40, 10, 22, 150}},
                                                             {.number = NOTES,
                                                              .kind = CtrlKind::TextBox,
                                                              .label = "Notes",
                                                              .callback = "returnCb",
                                                              .type = ui::DataType::String,
                                                              .initial = std::string(),
                                                              .rect = {70, 10, 60, 150}},
                                                             {.number = CHOICES,
                                                              .kind = CtrlKind::ListBox,
                                                              .label = "Choices",
                                                              .callback = "returnCb",
                                                              .rect = {140, 10, 60, 150}},
                                                             {.number = OK,
                                                              .kind = CtrlKind::CommandButton,
                                                              .label = "OK",
                                                              .callback = "returnCb",
                                                              .rect = {210, 10, 26, 80}},
                                                             {.number = CANCEL,
                                                              .kind = CtrlKind::CommandButton,
                                                              .label = "Cancel",
                                                              .callback = "returnCb",
                                                              .rect = {210, 100, 26, 80}}}});
        ui::registerResourceFile("return.uir", file);
        // The resource is registered under its file name first, so LoadPanel can find panel DIALOG
        // in it.
        dialog = ui::LoadPanel(0, "return.uir", DIALOG);
        ASSERT_GT(dialog, 0);
        ui::InsertListItem(dialog, CHOICES, -1, "first", 1);
        ui::InsertListItem(dialog, CHOICES, -1, "second", 2);
        ui::DisplayPanel(dialog);
        settle();
        // Activating the dialog's window lets the simulated key presses reach its focused control.
        host->window(dialog)->activateWindow();
    }
    QWidget* control(int number) const { return host->controlWidget(dialog, number); }
    // Selecting the existing text first makes the typed text replace it, so typing 42 over the
    // initial 1 gives 42 rather than 142.
    void typeInto(QWidget* target, const QString& text) {
        target->setFocus();
        if (auto* line = qobject_cast<QLineEdit*>(target)) line->selectAll();
        if (auto* box = qobject_cast<QAbstractSpinBox*>(target)) box->selectAll();
        QTest::keyClicks(target, text);
    }
    // Settling after the key lets queued callbacks run before the events are checked.
    void pressReturn(QWidget* target) {
        QTest::keyClick(target, Qt::Key_Return);
        settle();
    }
};

// The value typed is committed first and is the one OK takes, from a number
// field and from a text field alike.
TEST_F(ReturnKey, CommitsTheTypedValueThenPressesOk) {
    typeInto(control(NUMBER), "42");
    pressReturn(control(NUMBER));
    // The field's commit arrives before OK, and OK already reads 42 while the name is still empty.
    EXPECT_EQ(events, (std::vector<std::string>{"commit 1", "OK 42 "}));

    events.clear();
    typeInto(control(NAME), "Feeder");
    pressReturn(control(NAME));
    // The number kept its 42 from the first press, so OK now reports both fields.
    EXPECT_EQ(events, (std::vector<std::string>{"commit 2", "OK 42 Feeder"}));

    // Enter on the keypad is Return too.
    events.clear();
    // With nothing typed since the last commit, keypad Enter reports only OK.
    QTest::keyClick(control(NAME), Qt::Key_Enter, Qt::KeypadModifier);
    settle();
    EXPECT_EQ(events, std::vector<std::string>{"OK 42 Feeder"});
}

// A multi-line text box and a list keep Return for themselves rather than pressing OK.
TEST_F(ReturnKey, LeavesATextBoxAndAListTheirOwnReturn) {
    auto* notes = qobject_cast<QPlainTextEdit*>(control(NOTES));
    ASSERT_NE(notes, nullptr);
    notes->setFocus();
    QTest::keyClicks(notes, "one");
    // In the text box Return inserts a line break and reports nothing, so the text ends up as one
    // and two on separate lines.
    pressReturn(notes);
    QTest::keyClicks(notes, "two");
    EXPECT_EQ(notes->toPlainText(), "one\ntwo");
    EXPECT_TRUE(events.empty()) << ::testing::PrintToString(events);

    auto* list = qobject_cast<QListWidget*>(control(CHOICES));
    ASSERT_NE(list, nullptr);
    list->setFocus();
    // settle lets the focus change deliver the text box's commit, the only event expected.
    settle();
    // The text box has committed its lines as the list took the keyboard.
    EXPECT_EQ(events, std::vector<std::string>{"commit 3"});
    events.clear();
    // Return in the list fires no callback at all, not even OK.
    pressReturn(list);
    EXPECT_TRUE(events.empty()) << ::testing::PrintToString(events);
}

TEST_F(ReturnKey, PressesTheButtonHoldingTheKeyboardAndNothingWhenOkIsDimmed) {
    QWidget* cancel = control(CANCEL);
    cancel->setFocus();
    // With Cancel holding the keyboard, Return presses Cancel instead of OK.
    pressReturn(cancel);
    EXPECT_EQ(events, std::vector<std::string>{"commit 6"});

    events.clear();
    // Once OK is dimmed, Return in the name field, with nothing typed, reports nothing.
    ui::SetCtrlAttribute(dialog, OK, ui::ATTR_DIMMED, 1);
    control(NAME)->setFocus();
    settle();
    pressReturn(control(NAME));
    EXPECT_TRUE(events.empty()) << ::testing::PrintToString(events);
}

// Every dialog of both programs with an OK button names it as the button
// Return presses.
TEST(ReturnOfEveryDialog, IsItsOkButton) {
    // For each OK button that forEveryDialogButton finds, checks that its panel names it as
    // acceptControl. The returned dialog count must be positive, so the check cannot pass over
    // nothing.
    const int dialogs = forEveryDialogButton(
        {"OK"}, [](const ui::PanelResource& p, const ui::ControlResource& c, const char* file, int id) {
            EXPECT_EQ(p.acceptControl, c.number) << file << " panel " << id << " " << p.title;
        });
    EXPECT_GT(dialogs, 0);
}

}  // namespace
}  // namespace guitest
