// Cursor read-out texts, their differences and the rubber band's mapping of
// the mouse to graph units.
#include <gtest/gtest.h>

#include <array>

#include "platform/list/list.h"
#include "shared/datetime_words.h"
#include "viewer/graph/cursor_readouts.h"
#include "viewer/graph/zoom_geometry.h"

namespace {

using namespace viewer::graph;

// The element layout the list stores: a date word, a time word and a value. Each list element is
// sizeof(Rec) bytes.
struct Rec {
    int32_t date, time;
    float value;
};

// Each entry is a day in March 2024 and an hour, minute and second. Every value is 1.0f, since
// only the times matter here.
lst::ListType records(std::initializer_list<std::array<int, 4>> dayHms) {
    lst::ListType list = lst::ListCreate(sizeof(Rec));
    for (const auto& r : dayHms)
        lst::ListInsert(list, Rec{kd::makeDateWord(2024, 3, r[0]), kd::makeTimeWord(r[1], r[2], r[3]), 1.0f});
    return list;
}

// As the expectations show, 1.4 reads record 1 and 1.6 reads record 2, so a position reads the
// nearest record. 3 lies past the last index 2, and -0.7 lies before 0, so both give empty text.
// With the date flag false, the position itself is printed with six decimals.
TEST(CursorReadouts, XShowsTheDateAndTimeOfTheRecordDrawnThereOrTheNumber) {
    const lst::ListType list = records({{4, 23, 59, 59}, {5, 0, 0, 0}, {5, 0, 0, 1}});
    EXPECT_EQ(cursorXText(0, true, list), "04-03-2024 23:59:59");
    EXPECT_EQ(cursorXText(1.4, true, list), "05-03-2024 00:00:00");
    EXPECT_EQ(cursorXText(1.6, true, list), "05-03-2024 00:00:01");
    EXPECT_EQ(cursorXText(3, true, list), "");
    EXPECT_EQ(cursorXText(-0.7, true, list), "");
    EXPECT_EQ(cursorXText(1.5, false, list), "1.500000");
    EXPECT_EQ(numberText(-2.25), "-2.250000");
}

// 23:59:50 on the 4th to 00:00:10 on the 5th is 20 s, so the date counts. From 23:59:50 to
// 01:02:03 the next day is 1:02:13. Index 9 lies past the list, so the text is empty.
TEST(CursorReadouts, RecordTimeDifferenceHoldsAcrossMidnightAndEitherOrder) {
    const lst::ListType list = records({{4, 23, 59, 50}, {5, 0, 0, 10}, {5, 1, 2, 3}});
    EXPECT_EQ(recordTimeDifference(0, 1, list), "00:00:20");
    EXPECT_EQ(recordTimeDifference(1, 0, list), "00:00:20");
    EXPECT_EQ(recordTimeDifference(0, 2, list), "01:02:13");
    EXPECT_EQ(recordTimeDifference(0, 9, list), "");
}

// The area starts at left 40, top 10 and spans 300 × 200. Pixel 190 is 150 in, halfway, so X is
// 300 of 0..600. Pixel 110 is halfway down, so Y is 0, and the top pixel reads the Y maximum, 10.
// Points outside clamp to the range ends.
TEST(ZoomGeometry, MouseMapsToTheAxisRangesClampedToThem) {
    const PlotArea area{40, 10, 300, 200};
    const Range x{0, 600}, y{-10, 10};
    const GraphPoint centre = mouseToGraph(190, 110, area, x, y);
    EXPECT_DOUBLE_EQ(centre.x, 300);
    EXPECT_DOUBLE_EQ(centre.y, 0);
    const GraphPoint corner = mouseToGraph(40, 10, area, x, y);
    EXPECT_DOUBLE_EQ(corner.x, 0);
    EXPECT_DOUBLE_EQ(corner.y, 10);
    const GraphPoint outside = mouseToGraph(500, 400, area, x, y);
    EXPECT_DOUBLE_EQ(outside.x, 600);
    EXPECT_DOUBLE_EQ(outside.y, -10);
    const GraphPoint before = mouseToGraph(-20, -5, area, x, y);
    EXPECT_DOUBLE_EQ(before.x, 0);
    EXPECT_DOUBLE_EQ(before.y, 10);
}

TEST(ZoomGeometry, OrderedRangesDoNotDependOnTheDirection) {
    EXPECT_EQ(ordered(5, 2).min, 2);
    EXPECT_EQ(ordered(5, 2).max, 5);
    EXPECT_EQ(ordered(2, 5).min, 2);
}

}  // namespace
