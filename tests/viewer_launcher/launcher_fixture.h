#pragma once
// The viewer started headless over a generated project: panels from the
// resource tables, popups answered by a script, waits on the virtual clock,
// files in a private folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/ui/controls.h"
#include "platform/ui/cursors.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/events.h"
#include "platform/ui/localize.h"
#include "platform/ui/panels.h"
#include "platform/ui/resources.h"
#include "platform/ui/scripted_host.h"
#include "sim/generator/project_generator.h"
#include "tests/support/fresh_viewer.h"
#include "viewer/app/start_viewer.h"
#include "viewer/open/projects_folder.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/prepare/analysis_kind.h"
#include "viewer/state/evaluation_state.h"
#include "viewer/state/viewer_panels.h"
#include "viewer/state/viewer_state.h"

namespace launchertest {

struct LauncherTest : kdtest::HeadlessViewerTest<> {
    // The window between these overview records, read out as a cursor move does.
    void setWindow(double first, double last) {
        ui::SetGraphCursor(analysis(), viewer::analysispanel::kOverview, 1, first, 0);
        ui::SetGraphCursor(analysis(), viewer::analysispanel::kOverview, 2, last, 0);
        fire(analysis(), viewer::analysispanel::kOverview, ui::EVENT_COMMIT);
    }
};

}  // namespace launchertest
