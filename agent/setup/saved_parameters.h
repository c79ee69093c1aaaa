#pragma once
// Pushes `para` into the setup panels, so they show the stored settings
// again (after a load, at start-up, and on every Cancel).
namespace agent {

// The condition lists are left as they are (they come back with the sheets'
// panel states), and the run flag of a running recording is not touched.
void SetSavedParameters();

}  // namespace agent
