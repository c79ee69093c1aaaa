/*
 * Checks the list-like controls of the UI model. It covers list items inserted, replaced, deleted
 * and selected by index or value, and labels stored with their escape sequences and parsed into
 * runs. It also covers rings, checklist marks, and simulated clicks, keys and right clicks on a
 * list whose callback may veto them. The labels helper reads every label back, so each case can
 * compare the whole list at once. The event tests record what the callback sees at each event,
 * such as the current index and the right-clicked item, which pins down when the selection moves
 * relative to the event.
 */
#include <gtest/gtest.h>

#include "platform/ui/controls.h"
#include "platform/ui/label_escapes.h"
#include "platform/ui/lists.h"
#include "platform/ui/status.h"
#include "platform/ui/user_input.h"
#include "test_panel.h"

using namespace ui;
using namespace uitest;

namespace {

using ListTest = UiFixture;

// Collects each item's label in index order; returns an empty vector when the list has no items.
std::vector<std::string> labels(int panel, int control) {
    int n = 0;
    GetNumListItems(panel, control, n);
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
        std::string s;
        GetLabelFromIndex(panel, control, i, s);
        out.push_back(s);
    }
    return out;
}

TEST_F(ListTest, Operations) {
    // Each case runs on a fresh LIST holding "a"=1, "b"=2, "c"=3 with "b" current.
    struct Case {
        const char* name;
        // op returns the value compared with status, which is usually a status code; a few cases
        // return a value read after the step instead.
        std::function<int(int)> op;
        int status;
        std::vector<std::string> labels;
        int index;
    } cases[] = {
        {"append", [](int p) { return InsertListItem(p, LIST, -1, "d", 4); }, 0, {"a", "b", "c", "d"}, 1},
        {"insert front", [](int p) { return InsertListItem(p, LIST, 0, "z", 0); }, 0, {"z", "a", "b", "c"}, 2},
        {"insert past end",
         [](int p) { return InsertListItem(p, LIST, 4, "d", 4); },
         UIE_INDEX_RANGE,
         {"a", "b", "c"},
         1},
        {"replace label keeps value",
         [](int p) {
             // Replacing only the label keeps the value 3, and the lambda returns that value as
             // its result.
             ReplaceListItemLabel(p, LIST, 2, "C");
             int v = 0;
             GetValueFromIndex(p, LIST, 2, v);
             return v;
         },
         3,
         {"a", "b", "C"},
         1},
        {"replace out of range",
         [](int p) { return ReplaceListItem(p, LIST, 3, "x", 1); },
         UIE_INDEX_RANGE,
         {"a", "b", "c"},
         1},
        {"delete current", [](int p) { return DeleteListItem(p, LIST, 1, 1); }, 0, {"a", "c"}, 1},
        {"delete before current", [](int p) { return DeleteListItem(p, LIST, 0, 1); }, 0, {"b", "c"}, 0},
        {"delete to end", [](int p) { return DeleteListItem(p, LIST, 1, -1); }, 0, {"a"}, 0},
        {"delete out of range",
         [](int p) { return DeleteListItem(p, LIST, 3, 1); },
         UIE_INDEX_RANGE,
         {"a", "b", "c"},
         1},
        {"clear", [](int p) { return ClearListCtrl(p, LIST); }, 0, {}, -1},
        {"select by value", [](int p) { return SetCtrlVal(p, LIST, 3); }, 0, {"a", "b", "c"}, 2},
        {"select absent value", [](int p) { return SetCtrlVal(p, LIST, 9); }, UIE_VALUE_NOT_FOUND, {"a", "b", "c"}, 1},
        {"set index", [](int p) { return SetCtrlIndex(p, LIST, 0); }, 0, {"a", "b", "c"}, 0},
        {"set index out of range", [](int p) { return SetCtrlIndex(p, LIST, 3); }, UIE_INDEX_RANGE, {"a", "b", "c"}, 1},
        {"index from value",
         [](int p) {
             // Starting at -5 shows that GetIndexFromValue writes the found index 2.
             int i = -5;
             GetIndexFromValue(p, LIST, i, 3);
             return i;
         },
         2,
         {"a", "b", "c"},
         1},
        {"index from absent value",
         [](int p) {
             int i;
             return GetIndexFromValue(p, LIST, i, 7);
         },
         UIE_VALUE_NOT_FOUND,
         {"a", "b", "c"},
         1},
        {"malformed escape refused",
         [](int p) { return InsertListItem(p, LIST, -1, "x\033q", 4); },
         UIE_BAD_FORMAT,
         {"a", "b", "c"},
         1},
        {"label of wrong kind",
         [](int p) { return InsertListItem(p, NUM_INT, -1, "x", 4); },
         UIE_WRONG_KIND,
         {"a", "b", "c"},
         1},
    };
    // Current index after each step: deleting the current "b" leaves "c" current at 1. Deleting
    // "a" before it shifts "b" to 0. Deleting from 1 to the end (count -1) leaves "a" at 0.
    // Clearing gives -1, and a refused step leaves 1.
    for (const auto& c : cases) {
        ClearListCtrl(panel, LIST);
        InsertListItem(panel, LIST, -1, "a", 1);
        InsertListItem(panel, LIST, -1, "b", 2);
        InsertListItem(panel, LIST, -1, "c", 3);
        SetCtrlIndex(panel, LIST, 1);
        EXPECT_EQ(c.op(panel), c.status) << c.name;
        EXPECT_EQ(labels(panel, LIST), c.labels) << c.name;
        int index = -9;
        GetCtrlIndex(panel, LIST, index);
        EXPECT_EQ(index, c.index) << c.name;
    }
}

TEST_F(ListTest, LabelsKeepTheirEscapesVerbatim) {
    // The label mixes escape sequences with text; it is stored and read back byte for byte, and
    // its length counts the escape bytes too.
    const std::string label = "\033fgFF0000GPIB::7\033p120lRVT340\033p300c  ok";
    ASSERT_EQ(InsertListItem(panel, LIST, -1, label, 7), 0);
    std::string back;
    GetLabelFromIndex(panel, LIST, 0, back);
    EXPECT_EQ(back, label);
    int length = 0;
    GetLabelLengthFromIndex(panel, LIST, 0, length);
    EXPECT_EQ(length, static_cast<int>(label.size()));

    // parseLabel splits the label into three runs at its escapes. A colour set in the first run
    // carries into later runs, as run 2's colour shows, and plainLabel keeps only the text.
    std::vector<LabelRun> runs;
    ASSERT_EQ(parseLabel(label, runs), 0);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "GPIB::7");
    EXPECT_EQ(runs[0].color, 0xFF0000);
    EXPECT_EQ(runs[1].column, 120);
    EXPECT_EQ(runs[1].align, 'l');
    EXPECT_EQ(runs[2].column, 300);
    EXPECT_EQ(runs[2].align, 'c');
    EXPECT_EQ(runs[2].color, 0xFF0000);
    EXPECT_EQ(plainLabel(label), "GPIB::7RVT340  ok");

    // Truncated escapes, a trailing lone escape byte and an unknown escape letter make a label
    // malformed; plain and empty text pass.
    struct Case {
        std::string label;
        bool ok;
    } cases[] = {
        {"\033fg  ff00x", true},  // blank-padded hex from a width-6 format
        {"\033fg00ff0", false},  {"\033p12", false}, {"\033pl", false}, {"\033p12r", false},
        {"end\033", false},      {"\033x", false},   {"plain", true},   {"", true},
    };
    for (const auto& c : cases) EXPECT_EQ(labelIsWellFormed(c.label), c.ok) << c.label;
}

TEST_F(ListTest, RingsSelectByIndexOrValueAndRelabelItems) {
    int index = -1;
    // The ring starts on index 1; value 0.5 sits at index 2 and value 1 at index 0, so setting by
    // value moves the index to 2.
    GetCtrlIndex(panel, RING, index);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(SetCtrlVal(panel, RING, 0.5), 0);
    GetCtrlIndex(panel, RING, index);
    EXPECT_EQ(index, 2);
    double d = 0;
    GetValueFromIndex(panel, RING, 0, d);
    EXPECT_EQ(d, 1);
    EXPECT_EQ(ReplaceListItemLabel(panel, RING, 0, "eins"), 0);
    std::string s;
    GetLabelFromIndex(panel, RING, 0, s);
    EXPECT_EQ(s, "eins");
    // After clearing, the one inserted item becomes current, so the ring reads back its value, 10.
    ClearListCtrl(panel, RING);
    EXPECT_EQ(InsertListItem(panel, RING, -1, "10 A", 10.0), 0);
    GetCtrlVal(panel, RING, d);
    EXPECT_EQ(d, 10.0);
}

TEST_F(ListTest, ChecklistMarks) {
    int checked = -1, count = -1;
    // CHECKLIST holds two items, so index 2 is out of range, and a ring has no marks at all; a
    // user check on item 0 adds a second mark.
    EXPECT_EQ(CheckListItem(panel, CHECKLIST, 1, 1), 0);
    IsListItemChecked(panel, CHECKLIST, 1, checked);
    EXPECT_EQ(checked, 1);
    GetNumCheckedItems(panel, CHECKLIST, count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(CheckListItem(panel, CHECKLIST, 2, 1), UIE_INDEX_RANGE);
    EXPECT_EQ(IsListItemChecked(panel, RING, 0, checked), UIE_WRONG_KIND);
    userCheckItem(panel, CHECKLIST, 0);
    GetNumCheckedItems(panel, CHECKLIST, count);
    EXPECT_EQ(count, 2);
}

// The instrument list: line 1 is unusable; its callback vetoes every way onto it.
TEST_F(ListTest, AVetoedClickOrKeyLeavesTheSelection) {
    std::vector<int> events;
    registerCallback("listCb", [&](int p, int c, int event, void*, int d1, int) {
        events.push_back(event);
        int current = 0;
        GetCtrlIndex(p, c, current);
        bool ontoUnusable = ((event == EVENT_LEFT_CLICK || event == EVENT_LEFT_DOUBLE_CLICK) && d1 == 1) ||
                            (event == EVENT_KEYPRESS && d1 == VAL_DOWN_ARROW_VKEY && current == 0) ||
                            (event == EVENT_KEYPRESS && d1 == VAL_UP_ARROW_VKEY && current == 2);
        return ontoUnusable ? 1 : 0;
    });
    // Three lines, the middle one with a colour escape in its label, all with value 0.
    for (const char* l : {"usable 0", "\033fg808080unusable", "usable 2"}) InsertListItem(panel, LIST, -1, l, 0);

    struct Case {
        const char* name;
        int start;
        std::function<int(int)> act;
        int vetoed, index;
        std::vector<int> events;
    } cases[] = {
        {"click unusable", 0, [](int p) { return userClickItem(p, LIST, 1); }, 1, 0, {EVENT_LEFT_CLICK}},
        {"double click unusable", 2, [](int p) { return userDoubleClickItem(p, LIST, 1); }, 1, 2, {EVENT_LEFT_CLICK}},
        {"down arrow onto unusable",
         0,
         [](int p) { return userPressKey(p, LIST, VAL_DOWN_ARROW_VKEY); },
         1,
         0,
         {EVENT_KEYPRESS}},
        {"up arrow onto unusable",
         2,
         [](int p) { return userPressKey(p, LIST, VAL_UP_ARROW_VKEY); },
         1,
         2,
         {EVENT_KEYPRESS}},
        {"click usable",
         0,
         [](int p) { return userClickItem(p, LIST, 2); },
         0,
         2,
         {EVENT_LEFT_CLICK, EVENT_VAL_CHANGED, EVENT_COMMIT}},
        {"double click usable",
         0,
         [](int p) { return userDoubleClickItem(p, LIST, 2); },
         0,
         2,
         {EVENT_LEFT_CLICK, EVENT_VAL_CHANGED, EVENT_COMMIT, EVENT_LEFT_DOUBLE_CLICK}},
        {"up arrow from usable",
         1,
         [](int p) { return userPressKey(p, LIST, VAL_UP_ARROW_VKEY); },
         0,
         0,
         {EVENT_KEYPRESS, EVENT_VAL_CHANGED, EVENT_COMMIT}},
        {"up arrow at the top",
         0,
         [](int p) { return userPressKey(p, LIST, VAL_UP_ARROW_VKEY); },
         0,
         0,
         {EVENT_KEYPRESS}},
    };
    for (const auto& c : cases) {
        SetCtrlIndex(panel, LIST, c.start);
        events.clear();
        EXPECT_EQ(c.act(panel), c.vetoed) << c.name;
        int index = -1;
        GetCtrlIndex(panel, LIST, index);
        EXPECT_EQ(index, c.index) << c.name;
        EXPECT_EQ(events, c.events) << c.name;
    }
    // With three lines, index 3 is out of range.
    EXPECT_EQ(userClickItem(panel, LIST, 3), UIE_INDEX_RANGE);
}

// A right click on a line makes that line current and the one the callback
// asks for; a right click beside the lines, or a change of the lines, leaves
// no line pointed at.
TEST_F(ListTest, ARightClickPointsAtTheLineUnderThePointer) {
    struct Seen {
        // Fields that the calls should fill start at -2, so a value left unwritten stands apart
        // from -1.
        int event = 0, top = 0, left = 0, current = -2, pointed = -2;
    };
    std::vector<Seen> seen;
    registerCallback("listCb", [&](int p, int c, int event, void*, int d1, int d2) {
        // d1 and d2 carry the click's top and left coordinates.
        Seen s{event, d1, d2};
        GetCtrlIndex(p, c, s.current);
        GetRightClickedItem(p, c, s.pointed);
        seen.push_back(s);
        return 0;
    });
    for (const char* l : {"first", "second", "third", "fourth"}) InsertListItem(panel, LIST, -1, l, 0);
    SetCtrlIndex(panel, LIST, 0);

    EXPECT_EQ(userRightClickItem(panel, LIST, 2, 55, 70), 0);
    ASSERT_EQ(seen.size(), 1u) << "the right click alone";
    EXPECT_EQ(seen[0].event, EVENT_RIGHT_CLICK);
    EXPECT_EQ(seen[0].top, 55);
    EXPECT_EQ(seen[0].left, 70);
    EXPECT_EQ(seen[0].current, 2);
    EXPECT_EQ(seen[0].pointed, 2);

    seen.clear();
    // A right click at a point beside the lines leaves the selection as it was.
    EXPECT_EQ(userRightClick(panel, LIST, 105, 70), 0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].current, 2) << "the selection stays";
    EXPECT_EQ(seen[0].pointed, -1) << "beside the lines";

    userRightClickItem(panel, LIST, 1, 40, 70);
    int pointed = 0;
    DeleteListItem(panel, LIST, 0, 1);
    GetRightClickedItem(panel, LIST, pointed);
    EXPECT_EQ(pointed, -1) << "the lines moved under it";

    // After the deletion three lines remain, so index 3 is out of range, and a ring refuses right
    // clicks as the wrong kind.
    EXPECT_EQ(userRightClickItem(panel, LIST, 3, 0, 0), UIE_INDEX_RANGE);
    EXPECT_EQ(userRightClickItem(panel, RING, 0, 0, 0), UIE_WRONG_KIND);
}

}  // namespace
