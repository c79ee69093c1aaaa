#pragma once
// What the result views show of a prepared list: the date and time words of its
// first and last records and how many there are. The view formats each pair as
// "%s %s" of LongRVT2Date and LongRVT2Time and sets its slider to 0..count - 1.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/list/list.h"

namespace viewer {

struct RecordStamp {
    int32_t date = 0, time = 0;
    bool operator==(const RecordStamp&) const = default;
};

struct ListTimes {
    size_t count = 0;
    std::optional<RecordStamp> first, last;
};

ListTimes listTimes(const lst::ListType& list);

// The stamp of the item at a 1-based position, none when the list does not hold it.
std::optional<RecordStamp> stampAt(const lst::ListType& list, int position);

}  // namespace viewer
