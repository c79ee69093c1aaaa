/*
 * Runs a preparation under UiProgress and checks the dialog events the scripted host records: a
 * modal dialog is created with the loading title, an empty cancel text and marker style 2, and it
 * is discarded when the preparation ends. A cancel at the third check must stop the unbalance
 * preparation with two records kept.
 */
#include "viewer/panels/ui_progress.h"

#include <gtest/gtest.h>

#include "tests/support/project_fixture.h"
#include "viewer/prepare/harmonic_preparation.h"
#include "viewer/prepare/unbalance_preparation.h"

namespace {

struct UiProgressTest : viewertest::ProjectTest {};

TEST_F(UiProgressTest, PreparationRunsUnderTheModalDialogAndSeesItsCancel) {
    writeIntervalParts({viewertest::steadyRecords(8, 1.0f, 600)});
    {
        // The inner scope destroys the first dialog before the events are read.
        viewer::UiProgress dialog;
        viewer::PrepareHarmonicBuffer(input, dialog);
    }
    auto events = popups.progressEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().kind, ui::ProgressEvent::Create);
    EXPECT_EQ(events.front().request.title, "Loading and formating the measured data");
    EXPECT_EQ(events.front().request.cancelText, "");
    EXPECT_TRUE(events.front().request.modal);
    EXPECT_EQ(events.front().request.markerStyle, 2);
    EXPECT_EQ(events.back().kind, ui::ProgressEvent::Discard);

    // The host reports a cancel at its third progress check, and the preparation must stop there
    // with two records.
    popups.cancelProgressAt(3);
    viewer::UiProgress dialog;
    const auto r = viewer::PrepareUnbalanceBuffer(input, dialog);
    EXPECT_EQ(r.status, viewer::PrepareStatus::Cancelled);
    EXPECT_EQ(lst::ListNumItems(r.recordList), 2u);
    events = popups.progressEvents();
    EXPECT_EQ(events.back().kind, ui::ProgressEvent::Discard) << "discarded when the preparation ends";
}

}  // namespace
