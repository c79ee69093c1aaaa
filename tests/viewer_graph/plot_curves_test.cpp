// Histogram curves, normalisation, combinations and the graph's texts,
// against values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numeric>
#include <vector>

#include "viewer/graph/graph_kinds.h"
#include "viewer/graph/plot_curves.h"
#include "viewer/graph/plot_texts.h"
#include "viewer/prepare/missing_value.h"

namespace {

using namespace viewer::graph;

// The missing-value marker as a double, so the curve and normalise functions can be shown to skip
// it.
const double kMarker = static_cast<double>(viewer::MissingValueMarker());

// Three of the four values are valid, so each filled bin holds 100/3 percent, and the percents add
// up to 100 over the 256 bins.
TEST(HistogramCurve, CountsOnlyValidValuesInPercent) {
    const HistogramCurve h = histogramCurve({1, 2, kMarker, 3}, false);
    ASSERT_EQ(h.percent.size(), 256u);
    EXPECT_EQ(h.validValues, 3);
    EXPECT_NEAR(std::accumulate(h.percent.begin(), h.percent.end(), 0.0), 100.0, 1e-9);
    // 256 bins of width 2/256 from 1 to 3: 1 in bin 0, 2 in bin 128, 3 in bin 255.
    EXPECT_NEAR(h.percent[0], 100.0 / 3, 1e-9);
    EXPECT_NEAR(h.percent[128], 100.0 / 3, 1e-9);
    EXPECT_NEAR(h.percent[255], 100.0 / 3, 1e-9);
    // Centres are bin midpoints: the width is 2/256 = 1/128, so bin 0 is centred at 1 + 1/256 and
    // bin 255 at 3 - 1/256.
    EXPECT_DOUBLE_EQ(h.centres[0], 1 + 1.0 / 256);
    EXPECT_DOUBLE_EQ(h.centres[255], 3 - 1.0 / 256);
}

// With the second argument true the percents are running sums, so they never fall from bin to bin
// and the last bin reaches 100.
TEST(HistogramCurve, CumulativeRisesToOneHundredPercent) {
    std::vector<double> v;
    // 1000 sine samples scaled by 230 spread the values over about -230 to 230, so many bins are
    // filled.
    for (int i = 0; i < 1000; ++i) v.push_back(std::sin(i * 0.1) * 230);
    const HistogramCurve h = histogramCurve(v, true);
    ASSERT_EQ(h.percent.size(), 256u);
    for (size_t k = 1; k < h.percent.size(); ++k) EXPECT_GE(h.percent[k], h.percent[k - 1]);
    EXPECT_NEAR(h.percent[255], 100.0, 1e-9);
}

// Valid values that are all equal collapse into a single bin centred on that value, holding 100
// percent; input with no valid value, or no input at all, gives an empty curve.
TEST(HistogramCurve, EqualValuesFillOneBinAndNoValidValueDrawsNothing) {
    const HistogramCurve same = histogramCurve({230, kMarker, 230}, false);
    EXPECT_EQ(same.centres, std::vector<double>{230});
    EXPECT_EQ(same.percent, std::vector<double>{100});
    EXPECT_TRUE(histogramCurve({kMarker, kMarker}, true).percent.empty());
    EXPECT_TRUE(histogramCurve({}, false).percent.empty());
}

// normalise rewrites the vector in place as (v - min) / (max - min) over the valid values: 230
// becomes (230 - 210) / 40 = 0.5, and the marker becomes NaN.
TEST(Normalise, MapsMinimumToZeroAndMaximumToOne) {
    std::vector<double> v{230, 210, kMarker, 250};
    const RatedRange r = normalise(v);
    ASSERT_TRUE(r.valid);
    EXPECT_EQ(r.min, 210);
    EXPECT_EQ(r.max, 250);
    EXPECT_DOUBLE_EQ(v[0], 0.5);
    EXPECT_DOUBLE_EQ(v[1], 0);
    EXPECT_TRUE(std::isnan(v[2]));
    EXPECT_DOUBLE_EQ(v[3], 1);

    // When max equals min every value maps to 0 and the range still counts as valid; only when no
    // value is valid does it come back invalid.
    std::vector<double> flat{5, 5};
    EXPECT_TRUE(normalise(flat).valid);
    EXPECT_EQ(flat, (std::vector<double>{0, 0}));
    std::vector<double> none{kMarker};
    EXPECT_FALSE(normalise(none).valid);
}

// Each operation is applied index by index, for example the quotient gives 6/3 = 2 and 2/4 = 0.5;
// CombineXY, or inputs of different lengths, give an empty result.
TEST(Combine, AppliesTheOperationPerPoint) {
    const std::vector<double> a{6, 2}, b{3, 4};
    EXPECT_EQ(combine(a, b, CombineSum), (std::vector<double>{9, 6}));
    EXPECT_EQ(combine(a, b, CombineDifference), (std::vector<double>{3, -2}));
    EXPECT_EQ(combine(a, b, CombineProduct), (std::vector<double>{18, 8}));
    EXPECT_EQ(combine(a, b, CombineQuotient), (std::vector<double>{2, 0.5}));
    EXPECT_TRUE(combine(a, b, CombineXY).empty());
    EXPECT_TRUE(combine(a, {1}, CombineSum).empty());
}

// A legend row is the escape prefix "fg", then the colour as six lower-case hex digits, then the
// label, and legendLabel strips that prefix off again. cutAtSlash keeps the text before the slash,
// including the space in front of it. ratedRow places its two columns at width*100/223 and
// width*180/223, truncated (130 gives 58 and 104), and prints four decimals, so 210.123456 becomes
// 210.1235.
TEST(PlotTexts, LegendAndRatedRows) {
    EXPECT_EQ(legendRow(0x00FF00, "U2 / V"), "\033fg00ff00U2 / V");
    EXPECT_EQ(legendLabel("\033fg00ff00U2 / V"), "U2 / V");
    EXPECT_EQ(cutAtSlash("Utrms1 / V"), "Utrms1 ");
    EXPECT_EQ(cutAtSlash("Pst1"), "Pst1");
    EXPECT_EQ(ratedRow("U1 ", 223, 210.123456, 250), "U1 \033p100c210.1235\033p180c250.0000");
    EXPECT_EQ(ratedRow("I1 ", 130, -1, 2), "I1 \033p58c-1.0000\033p104c2.0000");
}

// At 40 characters the item names give way to the plot kind's name in the chosen language, while
// the 22-character and shorter texts are kept whole.
TEST(PlotTexts, AnAxisNamesItsItemsWholeOrTheKindWhenTheyAreTooMany) {
    const std::string forty = " Utrms1 / V Utrms2 / V Utrms3 / V Itrms1";
    ASSERT_EQ(forty.size(), 40u);
    EXPECT_EQ(timePlotYName(forty, false), "Time plot");
    EXPECT_EQ(timePlotYName(forty, true), "Zeitplot");
    EXPECT_EQ(timePlotYName(" Utrms1 / V Utrms2 / V", false), " Utrms1 / V Utrms2 / V");
    EXPECT_EQ(timePlotYName(" U1 / V", false), " U1 / V");
    EXPECT_EQ(histogramXName(forty, false), "Measured values");
    EXPECT_EQ(histogramXName(forty, true), "Gemessene Werte");
    EXPECT_EQ(histogramXName(" U1 / V", false), " U1 / V");
}

// The averaging sentence comes after the given label with one more space added and the seconds
// printed to six decimals; the sampling frequency is printed to two decimals.
TEST(PlotTexts, TitlesAndAxisNames) {
    EXPECT_EQ(periodicTitle("Time plot  ", 1.0f, false),
              "Time plot   Presented values were averaged over 1.000000 seconds");
    EXPECT_EQ(waveformTitle("Waveform  ", "12:00:00 U1>250 V", false),
              "Waveform   Waveforms measured at 12:00:00 U1>250 V");
    EXPECT_EQ(waveformTitle("Abtastwerte  ", "x", true), "Abtastwerte   Abtastwerte gemessen am x");
    EXPECT_EQ(samplesXName(5000, false), "Samples, fs=5000.00 Hz");
    EXPECT_EQ(samplesXName(5000, true), "Abtastwerte, fs=5000.00 Hz");
}

// graphTextIn is expected to translate every generated text in both directions using the labels
// map, and to leave alone a text that is already in the target language or that contains no known
// phrase.
TEST(PlotTexts, AGraphsTextsFollowTheLanguageSwitch) {
    const std::map<std::string, std::string> labels = {
        {"Time plot", "Zeitplot"}, {"Rated plot", "Normierte Darstellung"}, {"Histogram", "Histogramm"}};
    const struct {
        std::string english, german;
    } cases[] = {
        {periodicTitle("Time plot  ", 1.0f, false), periodicTitle("Zeitplot  ", 1.0f, true)},
        {periodicTitle("Rated plot  ", 600.0f, false), periodicTitle("Normierte Darstellung  ", 600.0f, true)},
        {waveformTitle("Waveform  ", "12:00:00 U1>250 V", false),
         waveformTitle("Waveform  ", "12:00:00 U1>250 V", true)},
        {timeXName(false), timeXName(true)},
        {"Time, s", "Zeit, s"},
        {probabilityYName(false), probabilityYName(true)},
        {combinedYName(false), combinedYName(true)},
        {histogramXName(std::string(40, 'x'), false), histogramXName(std::string(40, 'x'), true)},
        {samplesXName(5000, false), samplesXName(5000, true)},
        // Names of the plotted quantities and the user's own texts read the same in both.
        {" Utrms1 / V Utrms2 / V", " Utrms1 / V Utrms2 / V"},
        {"Time plot  of my own", "Time plot  of my own"},
        {"U / V", "U / V"},
    };
    // Four checks for each pair: translating to the other language, and passing through unchanged
    // a text that is already in the target language.
    for (const auto& c : cases) {
        EXPECT_EQ(graphTextIn(c.english, true, labels), c.german) << c.english;
        EXPECT_EQ(graphTextIn(c.german, false, labels), c.english) << c.german;
        EXPECT_EQ(graphTextIn(c.german, true, labels), c.german) << "already German: " << c.german;
        EXPECT_EQ(graphTextIn(c.english, false, labels), c.english) << "already English: " << c.english;
    }
}

}  // namespace
