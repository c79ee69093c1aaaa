/*
 * Holds the single RunState, created on the first call and shared by every caller.
 */
#include "agent/recording/run_state.h"

namespace agent {

RunState& runState() {
    static RunState state;
    return state;
}

}  // namespace agent
