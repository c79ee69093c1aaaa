#pragma once
// The viewer started headless with no project; each test gives the main
// graph a record list and plot items of its own, then drives the main
// panel's controls as a user would and reads the graph back.
#include <string>
#include <vector>

#include "tests/support/fresh_viewer.h"

namespace graphtest {

// A periodic record of three values (dataKind 1).
struct Record3 {
    int32_t date, time;
    float v[3];
};

// A waveform record of three channels (dataKind -1): sample index, samples.
struct Sample3 {
    float index;
    float v[3];
};

struct GraphTest : kdtest::HeadlessViewerTest<> {
    GraphTest();

    int main() const;
    static constexpr int kGraph = 2;

    // n records from 04-03-2024 12:00:00, one every resolution seconds;
    // value c of record j is value(c, j).
    void periodic(int n, float resolution, float (*value)(int c, int j));
    // Records from sample index first on at the sampling frequency.
    void waveform(int n, int first, float samplingFrequency, float (*value)(int c, int j));
    // The plot items, labelled as the quantity lists label them.
    void giveItems(const std::vector<std::string>& labels);

    void check(int item);       // a click on the item's check mark
    void chooseKind(int kind);  // the plot-kind ring
    void press(int control);    // a commit on a main-panel control
    void toggle(int control, int on);

    std::vector<int> plots();  // data plots (not rectangles), back to front
    std::vector<double> ys(int plot);
    std::vector<double> xs(int plot);
    std::string text(int control);
    std::string graphText(int attribute);
    int dimmed(int control);
    int intValueOf(int control);
    std::vector<std::string> rows(int control);
    struct Range {
        int mode;
        double min, max;
    };
    Range axis(int axis);
    std::vector<std::pair<std::string, double>> xLabels();
};

}  // namespace graphtest
