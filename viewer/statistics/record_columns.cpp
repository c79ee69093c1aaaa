#include "viewer/statistics/record_columns.h"

#include <cstring>

namespace viewer {

size_t recordWordCount(const lst::ListType& list) { return lst::ListGetItemSize(list) / 4; }

void readColumn(const lst::ListType& list, size_t word, std::vector<double>& out) {
    out.clear();
    const size_t size = lst::ListGetItemSize(list);
    if (size == 0 || 4 * (word + 1) > size) return;
    const auto bytes = lst::ListItemBytes(list);
    const size_t n = bytes.size() / size;
    out.resize(n);
    for (size_t i = 0; i < n; ++i) {
        float x;
        std::memcpy(&x, bytes.data() + i * size + 4 * word, 4);
        out[i] = x;
    }
}

}  // namespace viewer
