#pragma once
// The value columns of a list of prepared periodic records: word w (w >= 2)
// of every item, read as a float.
#include <cstddef>
#include <vector>

#include "platform/list/list.h"

namespace viewer {

// The first value column is word 2; an absent list has none.
inline constexpr size_t kFirstValueWord = 2;
size_t recordWordCount(const lst::ListType& list);

// Word w of every item, in list order, into out (resized to the item count).
void readColumn(const lst::ListType& list, size_t word, std::vector<double>& out);

}  // namespace viewer
