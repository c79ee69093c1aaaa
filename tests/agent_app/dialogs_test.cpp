// The measuring, script and saving dialogs.
#include "agent/panels/setup_panels.h"
#include "agent/recording/instrument_config.h"
#include "platform/ui/textbox.h"
#include "shared/byte_order.h"
#include "shared/fixed_text.h"
#include "tests/agent_app/app_fixture.h"

namespace apptest {
namespace {

using namespace agent;

// Starts the agent before each test, so every test finds the panels built and only has to open
// them.
class DialogTest : public AgentAppTest {
protected:
    void SetUp() override {
        AgentAppTest::SetUp();
        start();
    }
    int meas() const { return agentPanels().setupMeas; }
    int save() const { return agentPanels().setupSave; }
    int script() const { return appPanels().panelScript; }
    // OK and Cancel hide a dialog, and a refused OK leaves it visible, so visibility tells which
    // happened.
    bool shown(int panel) const {
        int v = 0;
        ui::GetPanelAttribute(panel, ui::ATTR_PANEL_VISIBLE, v);
        return v != 0;
    }
};

// Adds v in the byte order kd::putI32 writes, the order the expected temp.hdr bytes are compared
// in.
void appendI32(std::vector<unsigned char>& out, int32_t v) {
    uint8_t b[4];
    kd::putI32(b, v);
    out.insert(out.end(), b, b + 4);
}

// A text as a 32-bit length and then its bytes with no terminator: "ab" gives four length bytes,
// then two.
void appendText(std::vector<unsigned char>& out, const std::string& text) {
    appendI32(out, static_cast<int32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

TEST_F(DialogTest, MeasuringOkTakesTheValuesAndWritesTheSummary) {
    para.referenceVoltage = 230.0f;
    para.signallingFrequency = 183.3f;
    para.durationIntervals = 12;
    chooseMenu(9);
    ASSERT_TRUE(shown(meas()));
    ui::SetCtrlVal(meas(), measuring::kTitle, std::string("ab"));
    ui::SetCtrlVal(meas(), measuring::kPlace, std::string("Feeder"));
    // The empty second line counts as a description line of its own, which is why "third line"
    // lands at index 2.
    ui::ResetTextBox(meas(), measuring::kDescription, "first line\n\nthird line");
    ui::SetCtrlVal(meas(), measuring::kStorageInterval, 3.0);
    ui::SetCtrlVal(meas(), measuring::kFlickerInterval, 60);
    ui::SetCtrlVal(meas(), measuring::kFileSetLength, 1500);
    ui::userPressButton(meas(), measuringButtons::kOk);

    EXPECT_FALSE(shown(meas()));
    EXPECT_EQ(kd::textOf(para.projectTitle), "ab");
    EXPECT_EQ(kd::textOf(para.measurementPlace), "Feeder");
    EXPECT_FLOAT_EQ(para.storageInterval, 3.0f);
    EXPECT_EQ(para.flickerInterval, 60);
    EXPECT_EQ(para.fileSetLength, 1500);
    // OK is expected to leave 9999 here, whatever was set before (12 in this test).
    EXPECT_EQ(para.durationIntervals, 9999);
    EXPECT_EQ(kd::textOf(para.descriptionLines[2]), "third line");

    // temp.hdr should hold the reference voltage and signalling frequency as floats, the flicker
    // interval, place and title, then six description lines, the last three written as empty
    // texts.
    std::vector<unsigned char> expected;
    uint8_t f[4];
    kd::putF32(f, 230.0f);
    expected.insert(expected.end(), f, f + 4);
    kd::putF32(f, 183.3f);
    expected.insert(expected.end(), f, f + 4);
    appendI32(expected, 60);
    appendText(expected, "Feeder");
    appendText(expected, "ab");
    for (const char* line : {"first line", "", "third line", "", "", ""}) appendText(expected, line);
    EXPECT_EQ(folder.read("temp.hdr"), expected);
}

// 40 title characters keep 29, and an 80-character line keeps 69; the line "5" is the sixth line,
// index 5.
TEST_F(DialogTest, OverlongTextsAreCutToTheirFields) {
    ui::SetCtrlVal(meas(), measuring::kTitle, std::string(40, 't'));
    ui::ResetTextBox(meas(), measuring::kDescription, std::string(80, 'd') + "\n1\n2\n3\n4\n5\n6\n7");
    ui::userPressButton(meas(), measuringButtons::kOk);
    EXPECT_EQ(kd::textOf(para.projectTitle).size(), 29u);
    EXPECT_EQ(kd::textOf(para.descriptionLines[0]).size(), 69u);
    EXPECT_EQ(kd::textOf(para.descriptionLines[5]), "5");
}

TEST_F(DialogTest, MeasuringOkRefusesWhileRecordingAndOutOfRangeNumbers) {
    kd::setText(para.projectTitle, "kept");
    para.fileSetLength = 3000;
    chooseMenu(9);
    ui::SetCtrlVal(meas(), measuring::kTitle, std::string("changed"));

    // While RVTstatus is 1 the OK changes nothing and the dialog stays open; the flag is cleared
    // again before the next check.
    runState().RVTstatus = 1;
    ui::userPressButton(meas(), measuringButtons::kOk);
    EXPECT_EQ(kd::textOf(para.projectTitle), "kept");
    EXPECT_TRUE(shown(meas()));
    runState().RVTstatus = 0;

    ui::SetCtrlVal(meas(), measuring::kFileSetLength, 0);
    // Clears earlier popups so lastCall can only be one raised by this OK.
    host.clear();
    ui::userPressButton(meas(), measuringButtons::kOk);
    EXPECT_EQ(para.fileSetLength, 3000);
    EXPECT_EQ(kd::textOf(para.projectTitle), "kept");
    ASSERT_TRUE(host.lastCall().has_value());
    EXPECT_EQ(host.lastCall()->title, "Error");
    // A refused OK writes no summary file.
    EXPECT_FALSE(fileio::FileExists(folder.file("temp.hdr")));
}

TEST_F(DialogTest, MeasuringCancelShowsTheStoredValuesAgain) {
    kd::setText(para.projectTitle, "stored");
    chooseMenu(9);
    ui::SetCtrlVal(meas(), measuring::kTitle, std::string("typed"));
    // Cancel drops the typed title and shows para's stored value again.
    ui::userPressButton(meas(), measuringButtons::kCancel);
    EXPECT_FALSE(shown(meas()));
    EXPECT_EQ(textValue(meas(), measuring::kTitle), "stored");
}

TEST_F(DialogTest, TheFormulaKeepsEveryLineForTheFormulaCommand) {
    chooseMenu(11);
    ASSERT_TRUE(shown(script()));
    ui::ResetTextBox(script(), script::kFormula, "U1 = A\nU2 = B");
    ui::userPressButton(script(), script::kOk);
    EXPECT_FALSE(shown(script()));
    // Each line is kept and a final newline added; the command quotes the text without that last
    // newline.
    EXPECT_EQ(formula, "U1 = A\nU2 = B\n");
    EXPECT_EQ(formulaCommand(formula), "FORM \"U1 = A\nU2 = B\"\n");
}

TEST_F(DialogTest, SavingOkNamesTheProjectAfterTheFolderslastPart) {
    struct Case {
        const char* folder;
        const char* name;  // "" when the text holds no separator
    };
    // The text after the last "/" or "\" becomes the base name and the monitor title; "plain" has
    // no separator, so the OK is refused and the panel stays open.
    for (const Case c : {Case{"/data/grid", "grid"}, Case{"C:\\kd\\west", "west"}, Case{"plain", ""}}) {
        SCOPED_TRACE(c.folder);
        kd::setText(para.projectBaseName, "before");
        ui::DisplayPanel(save());
        ui::SetCtrlVal(save(), saving::kFolder, std::string(c.folder));
        ui::userPressButton(save(), savingButtons::kOk);
        EXPECT_EQ(kd::textOf(para.projectFolder), c.folder);
        std::string title;
        ui::GetPanelAttribute(monitor(), ui::ATTR_TITLE, title);
        if (*c.name) {
            EXPECT_EQ(kd::textOf(para.projectBaseName), c.name);
            EXPECT_EQ(title, std::string("KD Agent Project: ") + c.name);
            EXPECT_FALSE(shown(save()));
        } else {
            EXPECT_EQ(kd::textOf(para.projectBaseName), "before");
            EXPECT_TRUE(shown(save()));
        }
    }
    // A cancelled folder browse is expected to leave the folder field empty.
    host.answerCancel();
    ui::userPressButton(save(), savingButtons::kBrowse);
    EXPECT_EQ(textValue(save(), saving::kFolder), "");
}

TEST_F(DialogTest, TheSavingCommandChoosesTheHeaderWithItsExtensionInTheGlobalName) {
    // The chosen file gives the folder with a trailing "/" and the base name without ".hdr", while
    // global_name keeps the extension.
    host.answerPath(folder.file("west.hdr"), ui::VAL_NEW_FILE_SELECTED);
    chooseMenu(12);
    EXPECT_EQ(kd::textOf(para.projectFolder), folder.path() + "/");
    EXPECT_EQ(kd::textOf(para.projectBaseName), "west");
    EXPECT_EQ(runState().global_name, "west.hdr");
    EXPECT_EQ(textValue(monitor(), monitor::kHeaderPath), folder.file("west.hdr"));
    const auto call = host.calls().back();
    EXPECT_EQ(call.title, "Select KD project");
    EXPECT_TRUE(call.file.restrictExtension);
    EXPECT_TRUE(call.file.allowMakeFolder);
}

}  // namespace
}  // namespace apptest
