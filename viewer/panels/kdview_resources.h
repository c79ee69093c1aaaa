#pragma once
// The resource tables of "kdview.uir", one function per panel and menu bar.
#include <vector>

#include "platform/ui/resources.h"
#include "viewer/prepare/analysis_kind.h"

namespace viewer {

// Items shared by the analysis-kind rings of the main and the analysis panel.
std::vector<ui::ItemResource> analysisKindItems();
// The resolutions offered by the analysis panel (seconds as double values).
std::vector<ui::ItemResource> resolutionItems();

ui::PanelResource mainPanelResource();
ui::PanelResource analysisPanelResource();
ui::PanelResource formatGraphPanelResource();
ui::PanelResource descriptionPanelResource();
ui::PanelResource signalFeaturesPanelResource();
ui::PanelResource statisticsPanelResource();
ui::PanelResource enProtocolPanelResource();
ui::PanelResource enDetailPanelResource();
ui::PanelResource harmonicsPanelResource();
ui::PanelResource vectorPanelResource();
ui::PanelResource dipsPanelResource();
ui::PanelResource subProjectPanelResource();
ui::PanelResource copyContentsPanelResource();
ui::PanelResource languagePanelResource();
ui::PanelResource subProjectChooserPanelResource();
ui::MenuBarResource mainMenuBarResource();
ui::MenuBarResource popupMenuBarResource();

// All of them as one resource file.
ui::ResourceFile kdviewResourceFile();

// Registers the file under kViewerResourceFile.
void registerViewerResources();

}  // namespace viewer
