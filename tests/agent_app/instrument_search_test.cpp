// The instrument search over the resources of the VISA table, the choice of
// an instrument and the task start, against the in-process simulator.
#include "shared/fixed_text.h"
#include "tests/agent_app/app_fixture.h"

namespace apptest {
namespace {

using namespace agent;

// Prefix that the instrument list puts at the very start of a line it greys; the cases only check
// whether each label begins with it.
const std::string kGrey = "\033fga0a0a0";

// One resource to place in the simulator: its VISA resource name, the model whose scenario it
// answers with, and whether the simulator's foreignId fault is set for it.
struct Resource {
    std::string name;
    std::string model;  // "" for a silent device
    bool foreign = false;
};

// One table row: the resources placed, then per list line the text expected after the column
// escape (empty leaves it unchecked), whether the line is greyed, the index expected to be
// selected, and the value expected in para.analyzerModel after the search.
struct SearchCase {
    const char* what;
    std::vector<Resource> resources;
    std::vector<std::string> lines;  // after the instance name's column escape
    std::vector<bool> grey;
    int selected;
    int firstModel;
};

class SearchTest : public AgentAppTest {
protected:
    // Attaches each resource under its own name before the search; a fault is set only where the
    // row asks for it.
    void place(const std::vector<Resource>& resources) {
        for (const Resource& r : resources) {
            // A silent device still needs a scenario, so the first model's is taken and the silent
            // fault is what sets it apart.
            sim::Scenario s = scenario(r.model.empty() ? "RVT320" : r.model);
            s.faults.silent = r.model.empty();
            s.faults.foreignId = r.foreign;
            analyzerOn(r.name, s);
        }
    }
};

TEST_F(SearchTest, ListsEveryResourceAndGreysThoseThatAreNoAnalyzer) {
    const std::string id320 = "VUK TEMBRA Rorereriri Systems GmbH,RVT320,0001234,2.10";
    const std::string id340 = "VUK TEMBRA Rorereriri Systems GmbH,RVT340,0001234,2.10";
    const SearchCase cases[] = {
        {"an analyzer behind a port with nothing attached",
         {{"ASRL1::INSTR", ""}, {"ASRL2::INSTR", "RVT320"}},
         {"No response from the instrument", id320},
         {true, false},
         1,
         1},
        {"a GPIB analyzer after a foreign instrument",
         {{"ASRL3::INSTR", "RVT320", true}, {"GPIB::7", "RVT340"}},
         {"", id340},
         {true, false},
         1,
         1},
        {"two analyzers: the last usable line is selected",
         {{"GPIB::5", "RVT340"}, {"GPIB::9", "RVT320"}},
         {id340, id320},
         {false, false},
         1,
         2},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts from a fresh UI model and a fresh start, so lines and selection from the
        // row before cannot carry over.
        ui::resetModel();
        start();
        place(c.resources);
        search();
        const std::vector<std::string> got = labels(startPanel(), start::kInstruments);
        ASSERT_EQ(got.size(), c.lines.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].rfind(kGrey, 0) == 0, c.grey[i]) << got[i];
            // Every line, greyed or not, carries the column escape after the instance name; a line
            // without it fails here before its text is read.
            const size_t column = got[i].find("\033p200l");
            ASSERT_NE(column, std::string::npos) << got[i];
            if (!c.lines[i].empty()) {
                // Adding 6 skips the six characters of the column escape, leaving the
                // identification or the error text.
                EXPECT_EQ(got[i].substr(column + 6), c.lines[i]);
            }
            int value = -1;
            // The value behind each line equals its position, so a chosen line's index is what the
            // task start receives.
            ui::GetValueFromIndex(startPanel(), start::kInstruments, static_cast<int>(i), value);
            EXPECT_EQ(value, static_cast<int>(i));
        }
        int index = -1;
        ui::GetCtrlIndex(startPanel(), start::kInstruments, index);
        EXPECT_EQ(index, c.selected);
        EXPECT_EQ(para.analyzerModel, c.firstModel);
        // After a search that found something, the list is enabled, the task list dimmed, the
        // logger toggle off, the searching indicator hidden and no "Search results" popup shown.
        EXPECT_FALSE(dimmed(startPanel(), start::kInstruments));
        EXPECT_TRUE(dimmed(startPanel(), start::kTasks));
        EXPECT_EQ(intValue(startPanel(), start::kLogger), 0);
        EXPECT_FALSE(visible(startPanel(), start::kSearching));
        EXPECT_TRUE(popupsTitled("Search results").empty());
        // Each placed resource gets an empty transport before the next row places its own.
        for (const Resource& r : c.resources) visa::registerTransport(r.name, {});
        discardAgentPanels();
    }
}

// With nothing placed the search finds no resource: the list stays empty and dimmed, and exactly
// one popup reports it.
TEST_F(SearchTest, NothingFoundLeavesAnEmptyDimmedListAndSaysSo) {
    start();
    search();
    EXPECT_TRUE(labels(startPanel(), start::kInstruments).empty());
    EXPECT_TRUE(dimmed(startPanel(), start::kInstruments));
    const auto popups = popupsTitled("Search results");
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].text, "No instrument found");
}

TEST_F(SearchTest, TheModeTogglesBehaveAsAPairOfRadioButtons) {
    start();
    // A user setting the logger toggle to 0 leaves it at 1: clicking an active radio button does
    // not switch it off.
    ui::userSetValue(startPanel(), start::kLogger, 0);
    EXPECT_EQ(intValue(startPanel(), start::kLogger), 1);
    search();
    ui::userSetValue(startPanel(), start::kDirect, 0);
    EXPECT_EQ(intValue(startPanel(), start::kDirect), 1);
    // Switching the logger on clears the direct toggle, and in logger mode the instrument list is
    // dimmed while the task list is enabled.
    ui::userSetValue(startPanel(), start::kLogger, 1);
    EXPECT_EQ(intValue(startPanel(), start::kDirect), 0);
    EXPECT_TRUE(dimmed(startPanel(), start::kInstruments));
    EXPECT_FALSE(dimmed(startPanel(), start::kTasks));
}

TEST_F(SearchTest, GreyLinesCannotBeChosenByClickArrowOrDoubleClick) {
    start();
    // The only usable line sits between two silent ones, so every move away from it lands on a
    // grey line.
    place({{"ASRL1::INSTR", ""}, {"ASRL2::INSTR", "RVT320"}, {"ASRL3::INSTR", ""}});
    search();
    ASSERT_EQ(labels(startPanel(), start::kInstruments).size(), 3u);
    ui::SetCtrlIndex(startPanel(), start::kInstruments, 1);
    EXPECT_EQ(ui::userClickItem(startPanel(), start::kInstruments, 0), 1);
    EXPECT_EQ(ui::userPressKey(startPanel(), start::kInstruments, ui::VAL_UP_ARROW_VKEY), 1);
    EXPECT_EQ(ui::userPressKey(startPanel(), start::kInstruments, ui::VAL_DOWN_ARROW_VKEY), 1);
    // A double click on a grey line starts nothing: no project dialog appears and the quit flag
    // keeps its value 1.
    EXPECT_EQ(ui::userDoubleClickItem(startPanel(), start::kInstruments, 2), 1);
    int index = -1;
    ui::GetCtrlIndex(startPanel(), start::kInstruments, index);
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(popupsTitled("Select KD project").empty());
    EXPECT_EQ(appState().quit.load(), 1);
}

// The chosen entry's own address opens the recording session, not its
// position in the list, and its identification names the model.
TEST_F(SearchTest, ADoubleClickStartsTheDirectTaskOnTheChosenInstrument) {
    start();
    place({{"GPIB::5", "RVT320"}, {"GPIB::12", "RVT340"}});
    search();
    // The header dialog is answered in advance with a new file, so the double click runs through
    // the whole task start and returns 0.
    host.answerPath(folder.file("grid.hdr"), ui::VAL_NEW_FILE_SELECTED);
    EXPECT_EQ(ui::userDoubleClickItem(startPanel(), start::kInstruments, 1), 0);
    EXPECT_EQ(para.interfaceType, 1);
    EXPECT_EQ(para.gpibAddress, 12);
    EXPECT_EQ(para.baudRate, 115200);
    EXPECT_EQ(para.analyzerModel, 2);
    // The project folder is stored with a trailing slash, and the base name is the header file's
    // name without ".hdr".
    EXPECT_EQ(kd::textOf(para.projectFolder), folder.path() + "/");
    EXPECT_EQ(kd::textOf(para.projectBaseName), "grid");
    EXPECT_EQ(runState().global_name, "grid");
    EXPECT_EQ(textValue(monitor(), monitor::kHeaderPath), folder.file("grid.hdr"));
    EXPECT_EQ(appState().quit.load(), 0);
    // After the start the start panel is no longer active, the monitor shows the RMS event list
    // and the logger menu is dimmed.
    EXPECT_NE(ui::GetActivePanel(), startPanel());
    EXPECT_TRUE(visible(monitor(), monitor::kRmsEventList));
    EXPECT_TRUE(menuDimmed(menu::kLoggerMenu));
}

TEST_F(SearchTest, ASerialEntryGivesItsPortNumber) {
    start();
    // "ASRL6::INSTR" gives interface 0 and port 6, and the first model gives analyzerModel 1.
    place({{"ASRL6::INSTR", "RVT320"}});
    search();
    host.answerPath(folder.file("a.hdr"), ui::VAL_NEW_FILE_SELECTED);
    ui::userDoubleClickItem(startPanel(), start::kInstruments, 0);
    EXPECT_EQ(para.interfaceType, 0);
    EXPECT_EQ(para.portNumber, 6);
    EXPECT_EQ(para.analyzerModel, 1);
}

// The interface panel starts at port 1 and address 1; after a task start it
// shows the chosen instrument, and its test finds that one.
TEST_F(SearchTest, TheInterfacePanelShowsAndTestsTheChosenInstrument) {
    // interfaceType is the VISA interface used to find the line to start; the other fields are the
    // panel values expected afterwards and which of the address and port controls are dimmed.
    struct Case {
        uint16_t interfaceType;
        int type, address, port;
        bool addressDimmed, portDimmed;
    };
    start();
    place({{"ASRL3::INSTR", "RVT320"}, {"GPIB::12", "RVT320"}});
    search();
    // Both rows follow one search; the GPIB row still expects port 3, the value the serial start
    // before it left on the panel.
    for (const Case c :
         {Case{visa::VI_INTF_ASRL, 0, 1, 3, true, false}, Case{visa::VI_INTF_GPIB, 1, 12, 3, false, true}}) {
        SCOPED_TRACE(c.type);
        int line = -1;
        // The line is the index of the viparam entry with the wanted interface, matching the
        // list's value-equals-index rule.
        for (size_t i = 0; i < viparam().size(); ++i)
            if (viparam()[i].interfaceType == c.interfaceType) line = static_cast<int>(i);
        ASSERT_GE(line, 0);
        host.answerPath(folder.file("grid.hdr"), ui::VAL_NEW_FILE_SELECTED);
        ASSERT_EQ(ui::userDoubleClickItem(startPanel(), start::kInstruments, line), 0);

        chooseMenu(8);  // Setup, Interface
        EXPECT_EQ(intValue(interfacePanel(), iface::kType), c.type);
        EXPECT_EQ(intValue(interfacePanel(), iface::kGpibAddress), c.address);
        EXPECT_EQ(intValue(interfacePanel(), iface::kPort), c.port);
        EXPECT_EQ(intValue(interfacePanel(), iface::kBaudRate), 115200);
        EXPECT_EQ(dimmed(interfacePanel(), iface::kGpibAddress), c.addressDimmed);
        EXPECT_EQ(dimmed(interfacePanel(), iface::kPort), c.portDimmed);
        EXPECT_FALSE(dimmed(interfacePanel(), iface::kTest));
        // Clearing the host first makes lastCall the popup of the test button alone.
        host.clear();
        ui::userPressButton(interfacePanel(), iface::kTest);
        ASSERT_TRUE(host.lastCall().has_value());
        EXPECT_EQ(host.lastCall()->text, "Measuring instrument is ready");
        // OK closes the panel and the configuration change brings the start panel back for the
        // next row's double click.
        ui::userPressButton(interfacePanel(), iface::kOk);
        chooseMenu(menu::kChangeConfig);
    }
}

TEST_F(SearchTest, ALoggerTaskShowsTheLoggerInTheInterfacePanel) {
    start();
    host.answerPath(folder.file("log.hdr"), ui::VAL_NEW_FILE_SELECTED);
    ui::userDoubleClickItem(startPanel(), start::kTasks, 0);
    EXPECT_EQ(intValue(interfacePanel(), iface::kType), 2);
    EXPECT_TRUE(dimmed(interfacePanel(), iface::kTest));
}

TEST_F(SearchTest, CancellingTheHeaderDialogChangesNothingButTheQuitFlag) {
    start();
    place({{"GPIB::12", "RVT340"}});
    search();
    // The model is set to 1 beforehand, so its survival shows the cancelled start did not take the
    // second model's value 2.
    para.analyzerModel = 1;
    const kd::MeasurementParameters before = para;
    host.answerCancel();
    ui::userDoubleClickItem(startPanel(), start::kInstruments, 0);
    EXPECT_EQ(appState().quit.load(), 0);
    EXPECT_EQ(para.interfaceType, before.interfaceType);
    EXPECT_EQ(para.gpibAddress, before.gpibAddress);
    EXPECT_EQ(para.analyzerModel, 1);
    EXPECT_EQ(ui::GetActivePanel(), startPanel());
    // A cancelled header dialog leaves the header path empty and the start panel active.
    EXPECT_EQ(textValue(monitor(), monitor::kHeaderPath), "");
}

TEST_F(SearchTest, ChangingTheConfigurationShowsTheStartPanelAgain) {
    start();
    host.answerPath(folder.file("log.hdr"), ui::VAL_NEW_FILE_SELECTED);
    ui::userDoubleClickItem(startPanel(), start::kTasks, 0);
    // The logger task sets interface 2, hides the RMS event list, enables the logger menu and dims
    // Stop.
    EXPECT_EQ(para.interfaceType, 2);
    EXPECT_FALSE(visible(monitor(), monitor::kRmsEventList));
    EXPECT_FALSE(menuDimmed(menu::kLoggerMenu));
    EXPECT_TRUE(menuDimmed(menu::kStop));
    EXPECT_NE(ui::GetActivePanel(), startPanel());
    chooseMenu(menu::kChangeConfig);
    EXPECT_EQ(ui::GetActivePanel(), startPanel());
    // Closing it now only hides it.
    ui::userClosePanel(startPanel());
    EXPECT_NE(ui::GetActivePanel(), startPanel());
}

}  // namespace
}  // namespace apptest
