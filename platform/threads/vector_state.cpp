#include "platform/threads/vector_state.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>

namespace threads {
namespace {

// Compiled for AVX on its own, so that the rest of the program stays on the
// baseline; called only where the processor has AVX.
__attribute__((target("avx"))) void zeroUpper() { _mm256_zeroupper(); }

bool hasAvx() {
    static const bool avx = __builtin_cpu_supports("avx");
    return avx;
}

}  // namespace

void clearUpperVectorState() {
    if (hasAvx()) zeroUpper();
}

}  // namespace threads
#else
namespace threads {
void clearUpperVectorState() {}
}  // namespace threads
#endif
