/*
 * Gives the result views the date and time words of a prepared list's first and last items, with
 * the item count.
 */
#include "viewer/prepare/list_times.h"

#include "viewer/prepare/periodic_record.h"

namespace viewer {

std::optional<RecordStamp> stampAt(const lst::ListType& list, int position) {
    const size_t n = lst::ListNumItems(list);
    const size_t size = lst::ListGetItemSize(list);
    // The date and time words need 8 bytes, so a smaller item size gives no stamp.
    if (position < 1 || static_cast<size_t>(position) > n || size < 8) return std::nullopt;
    const auto bytes = lst::ListItemBytes(list).subspan((static_cast<size_t>(position) - 1) * size, size);
    return RecordStamp{periodicDate(bytes), periodicTime(bytes)};
}

ListTimes listTimes(const lst::ListType& list) {
    ListTimes t;
    t.count = lst::ListNumItems(list);
    t.first = stampAt(list, 1);
    // On an empty list the count is 0, so position 0 gives no last stamp, just as position 1 gives
    // no first.
    t.last = stampAt(list, static_cast<int>(t.count));
    return t;
}

}  // namespace viewer
