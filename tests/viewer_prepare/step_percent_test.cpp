// The preparation loop's percentage, taken at every step of a window, is the
// plain 100 * done / span: over windows shorter than a hundred steps (a step
// moves it by several points), at the edges of the points and past the span
// (gap steps may count beyond the window's records).
#include <gtest/gtest.h>

#include <cstdint>

#include "viewer/prepare/preparation_skeleton.h"

namespace prep2test {
namespace {

TEST(StepPercent, IsTheQuotientAtEveryStep) {
    for (const int64_t span :
         {int64_t{1}, int64_t{3}, int64_t{99}, int64_t{100}, int64_t{101}, int64_t{7919}, int64_t{604800}}) {
        SCOPED_TRACE(span);
        viewer::detail::StepPercent percent(span);
        for (int64_t done = 0; done <= 2 * span + 3; ++done) {
            ASSERT_EQ(percent.at(done), 100 * done / span) << "at step " << done;
            ASSERT_EQ(percent.at(done), 100 * done / span) << "asked twice at step " << done;
        }
    }
}

}  // namespace
}  // namespace prep2test
