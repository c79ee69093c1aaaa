#pragma once
// Handles of the viewer's panels and menu bars. The start-up panels and both
// menu bars live from start-up to exit; the others are loaded anew by each
// run of their view. 0 means not loaded.
namespace viewer {

struct ViewerPanels {
    // Loaded at start-up. graphPanel always equals mainPanel: the routines
    // that draw on or read the main graph use graphPanel.
    int mainPanel = 0, graphPanel = 0;
    int formatGraphPanel = 0, analysisPanel = 0, descriptionPanel = 0;
    int signalFeaturesPanel = 0, statisticsPanel = 0;
    // Loaded per run.
    int enProtocolPanel = 0, enDetailPanel = 0, harmonicsPanel = 0, vectorPanel = 0;
    int dipsPanel = 0, subProjectPanel = 0;
    // The main panel's menu bar and the context menu bar.
    int mainMenuBar = 0, popupMenuBar = 0;
};

inline ViewerPanels& viewerPanels() {
    static ViewerPanels panels;
    return panels;
}

}  // namespace viewer
