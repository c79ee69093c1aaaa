#pragma once
// Which record of recordList a result view's slider shows, and the texts of
// its date and time.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/list/list.h"

namespace viewer {

// Both views show the record at position value + 1, kept within 1..count, so
// that the slider's values 0..count - 1 reach every record; none for an empty list.
std::optional<int> viewRecordPosition(int sliderValue, size_t count);

// The record of type T at the slider's position; none when the list is absent,
// empty or holds records of another size.
template <class T>
std::optional<T> viewRecord(const lst::ListType& list, int sliderValue) {
    const std::optional<int> position = viewRecordPosition(sliderValue, lst::ListNumItems(list));
    T record{};
    if (!position || lst::ListGet(list, record, *position) != lst::LIST_OK) return std::nullopt;
    return record;
}

// "%s %s" of the viewer's date text and the time text.
std::string recordTimeText(int32_t date, int32_t time);

}  // namespace viewer
