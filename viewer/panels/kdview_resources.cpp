#include "viewer/panels/kdview_resources.h"

#include "viewer/panels/kdview_ids.h"

namespace viewer {

ui::ResourceFile kdviewResourceFile() {
    ui::ResourceFile f;
    f.panels = {dipsPanelResource(),       enProtocolPanelResource(),     enDetailPanelResource(),
                subProjectPanelResource(), copyContentsPanelResource(),   formatGraphPanelResource(),
                harmonicsPanelResource(),  languagePanelResource(),       mainPanelResource(),
                analysisPanelResource(),   descriptionPanelResource(),    subProjectChooserPanelResource(),
                statisticsPanelResource(), signalFeaturesPanelResource(), vectorPanelResource()};
    f.menuBars = {mainMenuBarResource(), popupMenuBarResource()};
    return f;
}

void registerViewerResources() { ui::registerResourceFile(kViewerResourceFile, kdviewResourceFile()); }

}  // namespace viewer
