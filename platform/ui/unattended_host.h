#pragma once
// The host that answers while none is installed (a command-line tool, a test
// that sets up no host of its own): a user who presses OK to every question
// and cancels every choice of a file, folder or menu item, with no window to
// draw. It keeps nothing, so a long run without a front end does not grow.
#include "platform/ui/host.h"

namespace ui {

Host& unattendedHost();

}  // namespace ui
