// The result views loaded anew by each run: the EN 50160 protocol and its
// detail view, the harmonic spectrum, the vector diagrams and the dips table.
#include "viewer/en50160/en_criteria.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/panels/kdview_resources.h"
#include "viewer/panels/resource_builders.h"

namespace viewer {

using namespace res;
using ui::DataType;

ui::PanelResource enProtocolPanelResource() {
    using namespace enprotocolpanel;
    ui::PanelResource p;
    p.id = kENProtocolPanelId;
    p.title = "EN 50160 protocol";
    // The protocol's lines are wide columns of text, whole in both
    // languages; the lamps and the bars under them, so that the window fits
    // a laptop's screen.
    p.controls.push_back(fixedWidth(textBox(kText, "Protocol", "cbENDescription", at(10, 10, 300, 940))));
    // The lamps (green for pass, red for fail) stand a row per criterion, a
    // column per phase; the criteria's rows give their numbers, labels and
    // places, so a verdict always finds its lamp.
    for (const ENCriterion& c : enCriteria())
        for (int phase = 0; phase < 3; ++phase)
            if (c.leds[phase] != 0)
                p.controls.push_back(
                    verdictLamp(led(c.leds[phase], c.lampLabels[phase],
                                    at(330 + 30 * c.lampRow, 10 + 150 * (c.lampColumn + phase), 20, 140))));
    p.controls.push_back(graph(kBars, "Results", "cbENPicture", at(320, 480, 190, 440)));
    for (int b = kFirstDetail; b <= kLastDetail; ++b)
        if (const ENCriterion* c = enCriterionOfButton(b))
            p.controls.push_back(command(b, c->detailLabel, "cbDet", at(530, 10 + 170 * (b - kFirstDetail), 26, 160)));
    p.controls.push_back(command(kClose, "Close", "cbClose", at(570, 10, 26, 80)));
    p.controls.push_back(command(kPrint, "Print", "cbPrintDescr", at(570, 100, 26, 80)));
    p.closeControl = kClose;
    return p;
}

ui::PanelResource enDetailPanelResource() {
    using namespace endetailpanel;
    ui::PanelResource p;
    p.id = kENDetailPanelId;
    p.title = "EN 50160 detail";
    // Read-outs per phase: minimum, its time, maximum, its time (phase 1, 2, 3 in rows).
    const int readouts[3][4] = {{8, 13, 11, 14}, {4, 9, 7, 10}, {2, 5, 3, 6}};
    const char* names[4] = {"Minimum", "Time of minimum", "Maximum", "Time of maximum"};
    for (int phase = 0; phase < 3; ++phase)
        for (int k = 0; k < 4; ++k)
            p.controls.push_back(text(readouts[phase][k], names[k], at(360 + 30 * phase, 60 + 170 * k, 20, 160)));
    p.controls.push_back(text(12, "Values", at(460, 10, 20, 250)));
    p.controls.push_back(text(16, "First record", at(460, 270, 20, 200)));
    p.controls.push_back(text(15, "Last record", at(460, 480, 20, 200)));
    p.controls.push_back(text(17, "Limits", at(40, 10, 20, 300)));
    p.controls.push_back(text(18, "", at(10, 10, 20, 500)));
    p.controls.push_back(graph(kGraph, "", "cbDetGraph", at(70, 10, 280, 700)));
    p.controls.push_back(command(kPrint, "Print", "cbENDetPrint", at(500, 10, 26, 80)));
    p.controls.push_back(command(kClose, "Close", "cbENDetOK", at(500, 100, 26, 80)));
    p.controls.push_back(
        hidden(numeric(kOrder, "Order", "cbChangeOrder", at(40, 400, 22, 80), DataType::Int, 2, 1, 40)));
    p.controls.push_back(text(24, "UL2", at(390, 10, 20, 45)));
    p.controls.push_back(text(25, "UL3", at(420, 10, 20, 45)));
    p.controls.push_back(text(26, "UL1", at(360, 10, 20, 45)));
    p.controls.push_back(picture(kPicture, "", at(10, 600, 50, 100)));
    p.closeControl = kClose;
    return p;
}

ui::PanelResource harmonicsPanelResource() {
    using namespace harmonicspanel;
    ui::PanelResource p;
    p.id = kHarmonicsPanelId;
    p.title = "Harmonics spectrum";
    p.callback = "cbHarmPlot";
    p.controls = {
        binarySwitch(kCurrent, "Voltage / current", "cbHarmSwitch", at(360, 10, 22, 140)),
        slider(kSlider, "Record", "cbHarmSlider", at(320, 10, 30, 680)),
        text(kLastTime, "Last record", at(290, 520, 20, 170)),
        text(kShownTime, "Record shown", at(290, 260, 20, 170)),
        text(kFirstTime, "First record", at(290, 10, 20, 170)),
        ring(kPhase, "Phase", "cbPhase", at(360, 170, 22, 120), {{"L1", 1}, {"L2", 2}, {"L3", 3}, {"All phases", 4}}),
        command(kInsertPlot, "Insert", "cbInsertHarmPlot", at(360, 310, 22, 80)),
        graph(kGraph, "", "cbHarmGraph", at(10, 10, 270, 680)),
    };
    return p;
}

ui::PanelResource vectorPanelResource() {
    using namespace vectorpanel;
    ui::PanelResource p;
    p.id = kVectorPanelId;
    p.title = "Vector diagrams";
    p.callback = "cbHarmPlot";
    p.controls = {
        slider(kSlider, "Record", "cbUnbalanceSlider", at(320, 10, 30, 680)),
        text(kLastTime, "Last record", at(290, 520, 20, 170)),
        text(kShownTime, "Record shown", at(290, 260, 20, 170)),
        text(kFirstTime, "First record", at(290, 10, 20, 170)),
        graph(kCurrentGraph, "Currents", "cbVectorI", at(10, 350, 270, 330)),
        graph(kVoltageGraph, "Voltages", "cbVector_U", at(10, 10, 270, 330)),
        command(kInsertVoltage, "Insert voltages", "cbInsertVectU", at(470, 10, 22, 120)),
        command(kInsertCurrent, "Insert currents", "cbInsertVectI", at(470, 350, 22, 120)),
    };
    struct Value {
        int number;
        const char* label;
        int row, column, decimals;
    };
    const Value values[] = {
        {19, "U1 / V", 0, 0, 2}, {18, "phi U1 / deg", 0, 1, 1}, {13, "I1 / A", 0, 2, 3}, {12, "phi I1 / deg", 0, 3, 1},
        {15, "U2 / V", 1, 0, 2}, {17, "phi U2 / deg", 1, 1, 1}, {9, "I2 / A", 1, 2, 3},  {11, "phi I2 / deg", 1, 3, 1},
        {14, "U3 / V", 2, 0, 2}, {16, "phi U3 / deg", 2, 1, 1}, {8, "I3 / A", 2, 2, 3},  {10, "phi I3 / deg", 2, 3, 1},
    };
    for (const Value& v : values)
        p.controls.push_back(decimals(numeric(v.number, v.label, "", at(360 + 35 * v.row, 10 + 170 * v.column, 22, 100),
                                              DataType::Double, 0.0, -1e9, 1e9),
                                      v.decimals));
    return p;
}

ui::PanelResource dipsPanelResource() {
    using namespace dipspanel;
    ui::PanelResource p;
    p.id = kDipsPanelId;
    p.title = "Dips and swells";
    p.callback = "cbDips";
    p.controls = {
        listBox(kTable, "Dips and swells", "cbDipDescr", at(10, 10, 250, 680)),
        snapping(graph(kGraph, "Residual voltage against duration", "cbDipsGraph", at(270, 10, 250, 680), 1)),
        numeric(kPostTime, "After the event / ms", "", at(530, 180, 22, 100), DataType::Int, 100, 0, 10000),
        numeric(kPreTime, "Before the event / ms", "", at(530, 10, 22, 100), DataType::Int, 100, 0, 10000),
        command(kClose, "Close", "cbDipClose", at(530, 600, 26, 80)),
        command(kDescription, "Description", "cbViewDescr", at(530, 480, 26, 100)),
    };
    p.closeControl = kClose;
    return p;
}

}  // namespace viewer
