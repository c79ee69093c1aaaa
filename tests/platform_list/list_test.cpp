#include "platform/list/list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace lst;

namespace {

std::vector<int32_t> contents(const ListType& l) {
    auto items = ListItemsAs<int32_t>(l);
    return {items.begin(), items.end()};
}

ListType listOf(std::vector<int32_t> values) {
    auto l = ListCreate(sizeof(int32_t));
    for (auto v : values) ListInsertItem(l, &v, END_OF_LIST);
    return l;
}

TEST(ItemList, InsertPositions) {
    struct Case {
        int position;
        int status;
        std::vector<int32_t> after;
    } cases[] = {
        {END_OF_LIST, LIST_OK, {1, 2, 3, 9}}, {FRONT_OF_LIST, LIST_OK, {9, 1, 2, 3}},
        {1, LIST_OK, {9, 1, 2, 3}},           {3, LIST_OK, {1, 2, 9, 3}},
        {4, LIST_OK, {1, 2, 3, 9}},           {5, LIST_ERR_POSITION, {1, 2, 3}},
        {-2, LIST_ERR_POSITION, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        auto l = listOf({1, 2, 3});
        int32_t nine = 9;
        EXPECT_EQ(ListInsertItem(l, &nine, c.position), c.status) << c.position;
        EXPECT_EQ(contents(l), c.after) << c.position;
    }
}

TEST(ItemList, ReadReplaceAndRemoveByPosition) {
    struct Case {
        int position;
        int status;
        int32_t read;
    } cases[] = {
        {1, LIST_OK, 10},  {3, LIST_OK, 30},           {0, LIST_OK, 30},
        {-1, LIST_OK, 10}, {4, LIST_ERR_POSITION, -7}, {-2, LIST_ERR_POSITION, -7},
    };
    for (const auto& c : cases) {
        auto l = listOf({10, 20, 30});
        int32_t out = -7;
        EXPECT_EQ(ListGetItem(l, &out, c.position), c.status) << c.position;
        EXPECT_EQ(out, c.read) << c.position;
        int32_t five = 5;
        EXPECT_EQ(ListReplaceItem(l, &five, c.position), c.status) << c.position;
        out = -7;
        EXPECT_EQ(ListRemoveItem(l, &out, c.position), c.status) << c.position;
        EXPECT_EQ(ListNumItems(l), c.status == LIST_OK ? 2u : 3u);
        EXPECT_EQ(out, c.status == LIST_OK ? 5 : -7) << c.position;
    }
}

TEST(ItemList, EmptyAndAbsentListsRefuseEveryAccess) {
    auto empty = ListCreate(8);
    char buf[8];
    EXPECT_EQ(ListGetItem(empty, buf, 0), LIST_ERR_POSITION);
    EXPECT_EQ(ListGetItem(empty, buf, -1), LIST_ERR_POSITION);
    EXPECT_EQ(ListRemoveItem(empty, nullptr, 1), LIST_ERR_POSITION);

    ListType absent = ListCreate(0);
    EXPECT_FALSE(absent);
    EXPECT_EQ(ListInsertItem(absent, buf, 0), LIST_ERR_ABSENT);
    EXPECT_EQ(ListGetItem(absent, buf, 1), LIST_ERR_ABSENT);
    EXPECT_EQ(ListNumItems(absent), 0u);
    EXPECT_EQ(ListGetItemSize(absent), 0u);
    EXPECT_TRUE(ListItemBytes(absent).empty());

    auto l = listOf({1, 2});
    EXPECT_EQ(ListGetItemSize(l), 4u);
    ListDispose(l);
    EXPECT_FALSE(l);
    EXPECT_EQ(ListGetItem(l, buf, 1), LIST_ERR_ABSENT);
}

TEST(ItemList, TypedAccessChecksTheItemSize) {
    struct Record {
        int32_t date, time;
        float values[3];
    };
    auto l = ListCreate(sizeof(Record));
    EXPECT_EQ(ListPreAllocate(l, 1000), LIST_OK);
    for (int i = 0; i < 5; ++i) ListInsert(l, Record{i, i * 2, {1.0f * static_cast<float>(i), 0, 0}});
    auto records = ListItemsAs<Record>(l);
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[4].time, 8);
    EXPECT_TRUE(ListItemsAs<int32_t>(l).empty());
    int32_t wrong = 0;
    EXPECT_EQ(ListInsert(l, wrong), LIST_ERR_ABSENT);
    EXPECT_EQ(ListPreAllocate(l, SIZE_MAX / 2), LIST_ERR_MEMORY);
    ListClear(l);
    EXPECT_EQ(ListNumItems(l), 0u);
}

}  // namespace

// A large list's memory is kept when it is disposed and serves the next list
// of its size; that list starts empty, and two lists alive at once never share
// a block.
TEST(ItemList, LargeBlocksReusedOnlyOnceFreed) {
    constexpr size_t kItems = (32u << 20) / sizeof(int32_t);
    auto first = ListCreate(sizeof(int32_t));
    ASSERT_EQ(ListPreAllocate(first, kItems), LIST_OK);
    int32_t seven = 7;
    ListInsertItem(first, &seven, END_OF_LIST);
    const std::byte* block = ListItemBytes(first).data();
    ListDispose(first);

    auto second = ListCreate(sizeof(int32_t));
    ASSERT_EQ(ListPreAllocate(second, kItems), LIST_OK);
    EXPECT_EQ(ListNumItems(second), 0u);
    int32_t eight = 8;
    ListInsertItem(second, &eight, END_OF_LIST);
    EXPECT_EQ(ListItemBytes(second).data(), block);
    EXPECT_EQ(contents(second), std::vector<int32_t>{8});

    auto third = ListCreate(sizeof(int32_t));
    ASSERT_EQ(ListPreAllocate(third, kItems), LIST_OK);
    ListInsertItem(third, &seven, END_OF_LIST);
    EXPECT_NE(ListItemBytes(third).data(), ListItemBytes(second).data());
    EXPECT_EQ(contents(second), std::vector<int32_t>{8});
    EXPECT_EQ(contents(third), std::vector<int32_t>{7});
}

namespace {

// Appends 0, 1, 2, ... up to items in all.
void appendCounting(const ListType& l, size_t items) {
    for (auto i = static_cast<int32_t>(ListNumItems(l)); static_cast<size_t>(i) < items; ++i)
        ASSERT_EQ(ListInsert(l, i), LIST_OK);
}

bool holdsCounting(const ListType& l) {
    const auto items = ListItemsAs<int32_t>(l);
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] != static_cast<int32_t>(i)) return false;
    return true;
}

constexpr size_t kLargeItems = (16u << 20) / sizeof(int32_t);  // where a list's block is a large one

}  // namespace

// A list that grows by appending, through the ordinary heap into a large
// block and on through several doublings of that block, keeps every item in
// order, and items inserted in front afterwards move them all.
TEST(ItemList, GrowingListKeepsItsItems) {
    auto l = ListCreate(sizeof(int32_t));
    appendCounting(l, 5 * kLargeItems);
    ASSERT_EQ(ListNumItems(l), 5 * kLargeItems);
    EXPECT_TRUE(holdsCounting(l));

    int32_t front = -1;
    ASSERT_EQ(ListInsertItem(l, &front, FRONT_OF_LIST), LIST_OK);
    int32_t first = 0, last = 0;
    ListGet(l, first, FRONT_OF_LIST);
    ListGet(l, last, END_OF_LIST);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, static_cast<int32_t>(5 * kLargeItems - 1));
}

// The block of a disposed large list serves the next list that grows into a
// large block, whole: that list then grows no further until it fills it, and
// its items are its own. Lists of a few megabytes and of tens of them alike.
TEST(ItemList, GrowingListTakesTheSpareBlockWhole) {
    const struct {
        size_t first, second;  // items of the disposed list and of the next one
    } cases[] = {{3 * kLargeItems, kLargeItems + 1}, {kLargeItems / 5, kLargeItems / 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        auto first = ListCreate(sizeof(int32_t));
        appendCounting(first, c.first);
        const std::byte* block = ListItemBytes(first).data();
        const size_t capacity = ListCapacity(first);
        ASSERT_GE(capacity, c.first);
        ListDispose(first);

        auto second = ListCreate(sizeof(int32_t));
        appendCounting(second, c.second);
        EXPECT_EQ(ListItemBytes(second).data(), block);
        EXPECT_EQ(ListCapacity(second), capacity);
        EXPECT_TRUE(holdsCounting(second));

        auto third = ListCreate(sizeof(int32_t));
        appendCounting(third, c.second);
        EXPECT_NE(ListItemBytes(third).data(), block);
        EXPECT_TRUE(holdsCounting(third));
        EXPECT_TRUE(holdsCounting(second));
    }
}
