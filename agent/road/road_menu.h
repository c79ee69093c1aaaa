#pragma once
// The main window's menu as the road uses it.

namespace agent {

// The item of the main window's menu bar, chosen as by a click.
void chooseMainMenuItem(int item);

}  // namespace agent
