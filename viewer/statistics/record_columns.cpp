/*
 * Counts 4-byte words per list item; a 20-byte item has five.
 */
#include "viewer/statistics/record_columns.h"

namespace viewer {

size_t recordWordCount(const lst::ListType& list) { return lst::ListGetItemSize(list) / 4; }

}  // namespace viewer
