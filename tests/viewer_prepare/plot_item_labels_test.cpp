/*
 * Checks the plot-item labels each analysis kind offers and how filling the main panel's plot list
 * treats them. The parameterised test ties each kind's label count to the size of its prepared
 * record and spot-checks chosen positions. Kinds without a plot list must give no labels. The
 * panel test feeds several kinds in turn to one list to see which replace it and which append to
 * it.
 */
#include "viewer/quantities/plot_item_labels.h"

#include <gtest/gtest.h>

#include "panel_fixture.h"
#include "platform/ui/lists.h"
#include "viewer/prepare/analysis_kind.h"
#include "viewer/prepare/custom_record.h"
#include "viewer/prepare/flicker_record.h"
#include "viewer/prepare/harmonic_record.h"
#include "viewer/prepare/io_record.h"
#include "viewer/prepare/signal_record.h"
#include "viewer/prepare/unbalance_record.h"
#include "viewer/quantities/insert_plot_items.h"

namespace prep2test {
namespace {

using namespace viewer;

// Spots need not be in order, but each position must lie below the label count.
struct KindCase {
    int kind;
    size_t recordSize;                                  // bytes of the kind's prepared record
    std::vector<std::pair<size_t, std::string>> spots;  // position and label
};

// Names each parameter case by its kind number in the test output.
void PrintTo(const KindCase& c, std::ostream* os) { *os << "kind " << c.kind; }

class PlotItemLabels : public ::testing::TestWithParam<KindCase> {};

TEST_P(PlotItemLabels, OneItemPerValueWordInTheRecordsOrder) {
    const KindCase& c = GetParam();
    const auto labels = plotItemLabels(c.kind);
    // A record of 4-byte words gives one label per word, less two: the 152-byte flicker record
    // gives 152 / 4 - 2 = 36 labels, the count the panel test expects.
    EXPECT_EQ(labels.size(), c.recordSize / 4 - 2);
    for (const auto& [position, label] : c.spots) {
        // ASSERT stops the case before it indexes past the end of the labels.
        ASSERT_LT(position, labels.size());
        EXPECT_EQ(labels[position], label) << "position " << position;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PlotItemLabels,
    ::testing::Values(
        KindCase{AnalysisHarmonics,
                 sizeof(HarmonicRecord),
                 {{0, "Utrms1 / V"},
                  {7, "Itrms4 / A"},
                  {8, "Uthd1 / %"},
                  {13, "Ithd3 / %"},
                  {14, "f / Hz"},
                  {15, "Uharm1 1 / V"},
                  {54, "Uharm40 1 / V"},
                  {55, "Uharm1 2 / V"},
                  {134, "Uharm40 3 / V"},
                  {135, "Iharm1 1 / A"},
                  {254, "Iharm40 3 / A"}}},
        KindCase{AnalysisUnbalance,
                 sizeof(UnbalanceRecord),
                 {{0, "Utrms 1 / V"},
                  {5, "Itrms 3 / A"},
                  {6, "Phi(U) 1 / deg."},
                  {11, "Phi(I) 3 / deg"},
                  {12, "Upos / V"},
                  {13, "Uneg / V"},
                  {15, "Unbalance / %"},
                  {16, "f / Hz"},
                  {19, "U23 / V"}}},
        KindCase{AnalysisFlicker,
                 sizeof(FlickerRecord),
                 {{0, "Utrms 1 / V"},
                  {3, "Itrms 1 / A"},
                  {8, "dU 3"},
                  {9, "dI 1"},
                  {12, "P 1 / W"},
                  {15, "Q 1 / VAr"},
                  {18, "S 1 / VA"},
                  {21, "dP 1"},
                  {29, "dS 3"},
                  {30, "Pst 1"},
                  {35, "PF 3"}}},
        KindCase{AnalysisSignalling, sizeof(SignalRecord), {{0, "Usign 1 / V"}, {2, "Usign 3 / V"}}},
        KindCase{AnalysisInputs, sizeof(IORecord), {{0, "AInp. 1"}, {7, "AInp. 8"}, {8, "DInp. 1"}, {15, "DInp. 8"}}},
        KindCase{AnalysisCustom,
                 sizeof(CustomRecord),
                 {{0, "Utrms 1 / V"},
                  {8, "f 1 / Hz"},
                  {9, "f 2 / Hz"},
                  {22, "PF 3"},
                  {23, "Uthd 1 / %"},
                  {29, "Pst 1"},
                  {32, "Pst 4"},
                  {33, "Phi U 1 / deg."},
                  {38, "Phi I 3 / deg."},
                  {39, "Uharm1 1 / V"},
                  {79, "Uharm1 2 / V"},
                  {159, "Iharm1 1 / A"},
                  {278, "Iharm40 3 / A"}}}));

TEST(PlotItemLabelsOther, KindsWithoutAPlotList) {
    // Includes values outside the listed kinds, such as -1 and 10, which must also give an empty
    // list rather than fail.
    for (int kind : {0, 5, 6, 7, -1, 10}) EXPECT_TRUE(plotItemLabels(kind).empty()) << kind;
}

struct PlotItemList : PanelTest {
    // Fills the main panel's plot-items control with the labels for that kind.
    void insert(int kind) { fillPlotItemList(mainPanel(), mainpanel::kPlotItems, kind); }
    std::vector<std::string> items() const { return labels(mainPanel(), mainpanel::kPlotItems); }
};

TEST_F(PlotItemList, PeriodicKindsReplaceTheListSignallingAndInputsAppend) {
    // A stale item shows whether the first fill replaces the list or adds to it.
    ui::InsertListItem(mainPanel(), mainpanel::kPlotItems, -1, "left over", 0);
    insert(AnalysisFlicker);
    EXPECT_EQ(items().size(), 36u);
    EXPECT_EQ(items().front(), "Utrms 1 / V");
    int value = -1;
    // Each item's value is its position, so the last of the 36 holds 35.
    ui::GetValueFromIndex(mainPanel(), mainpanel::kPlotItems, 35, value);
    EXPECT_EQ(value, 35);

    // Inputs add their 16 labels after the flicker items already in the list.
    insert(AnalysisInputs);
    EXPECT_EQ(items().size(), 36u + 16u) << "appended to the list as it is";
    // Signalling's labels also go to the end, so the last item is its third voltage.
    insert(AnalysisSignalling);
    EXPECT_EQ(items().back(), "Usign 3 / V");

    // Unbalance replaces everything before it, leaving only its 20 labels.
    insert(AnalysisUnbalance);
    EXPECT_EQ(items().size(), 20u);
    insert(AnalysisEN50160);
    EXPECT_EQ(items().size(), 20u) << "no plot list: the list stays";
}

}  // namespace
}  // namespace prep2test
