// The popups loaded at start-up besides the main window and the launcher:
// graph texts, the project description, plot-item styles and statistics.
#include "viewer/analysis/statistics_lines.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/panels/kdview_resources.h"
#include "viewer/panels/resource_builders.h"

namespace viewer {

using namespace res;

ui::PanelResource formatGraphPanelResource() {
    using namespace formatgraphpanel;
    ui::PanelResource p;
    p.id = kFormatGraphPanelId;
    p.title = "Graph texts";
    p.controls = {
        string(kYName, "Y-axis name", at(70, 10, 22, 300), 255),
        string(kTitle, "Title", at(10, 10, 22, 300), 255),
        string(kXName, "X-axis name", at(40, 10, 22, 300), 255),
        command(kOk, "OK", "cbFormatGraphOK", at(110, 10, 26, 80)),
        command(kCancel, "Cancel", "cbFormatGraphCancel", at(110, 100, 26, 80)),
    };
    p.closeControl = kCancel;
    p.acceptControl = kOk;
    return p;
}

ui::PanelResource descriptionPanelResource() {
    using namespace descriptionpanel;
    ui::PanelResource p;
    p.id = kDescriptionPanelId;
    p.title = "Project description";
    p.callback = "cbPanelDescription";
    p.controls = {
        hidden(listBox(kConditions, "Conditions", "", at(10, 10, 100, 560))),
        fixedWidth(textBox(kText, "Description", "cbPrDescr", at(120, 10, 400, 640))),
        command(kClose, "Close", "cbDescrClose", at(530, 10, 26, 80)),
    };
    p.closeControl = kClose;
    return p;
}

ui::PanelResource signalFeaturesPanelResource() {
    using namespace signalfeaturespanel;
    ui::PanelResource p;
    p.id = kSignalFeaturesPanelId;
    p.title = "Plot style";
    p.controls = {
        ring(kLineStyle, "Line style", "", at(100, 10, 22, 160), {{"Solid", 0}, {"Dashed", 1}, {"Dotted", 2}}),
        ring(kColor, "Colour", "", at(40, 10, 22, 160),
             {{"Red", 0xFF0000},
              {"Green", 0x00FF00},
              {"Blue", 0x0000FF},
              {"Cyan", 0x00FFFF},
              {"Magenta", 0xFF00FF},
              {"Yellow", 0xFFFF00},
              {"Dark red", 0x800000},
              {"Dark blue", 0x000080},
              {"Dark green", 0x008000},
              {"Dark cyan", 0x008080},
              {"Dark magenta", 0x800080},
              {"Dark yellow", 0x808000},
              {"Light grey", 0xC0C0C0},
              {"Grey", 0x808080},
              {"Black", 0x000000}}),
        ring(kPlotStyle, "Plot style", "", at(70, 10, 22, 160),
             {{"Thin line", 0}, {"Connected points", 1}, {"Scatter", 2}, {"Vertical bars", 3}, {"Fat line", 4}}),
        ring(kPointStyle, "Point style", "", at(130, 10, 22, 160),
             {{"None", 0},
              {"Solid circle", 1},
              {"Empty circle", 2},
              {"Small cross", 3},
              {"Dotted empty square", 4},
              {"Solid square", 5},
              {"Empty square", 6}}),
        text(kLabel, "Item", at(10, 10, 20, 300)),
        command(kOk, "OK", "cbSignalFeaturesOK", at(170, 10, 26, 80)),
        command(kCancel, "Cancel", "cbKDValueCancel", at(170, 100, 26, 80)),
    };
    p.closeControl = kCancel;
    p.acceptControl = kOk;
    return p;
}

ui::PanelResource statisticsPanelResource() {
    ui::PanelResource p;
    p.id = kStatisticsPanelId;
    p.title = "Statistics";
    p.callback = "cbResults";
    p.controls = {checklist(statisticspanel::kTable, statisticsTableHeading(), "cbStatResults", at(10, 10, 400, 760))};
    return p;
}

}  // namespace viewer
