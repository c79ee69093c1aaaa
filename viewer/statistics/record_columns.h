#pragma once
// The value columns of a list of prepared periodic records: word w (w >= 2)
// of every item, read as a float.
#include <cstddef>

#include "platform/list/list.h"

namespace viewer {

// The first value column is word 2; an absent list has none.
inline constexpr size_t kFirstValueWord = 2;
size_t recordWordCount(const lst::ListType& list);

}  // namespace viewer
