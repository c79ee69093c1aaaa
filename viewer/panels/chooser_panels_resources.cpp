// The panels that ask for one choice and are discarded afterwards, and the
// never-shown event lists of the sub-project extraction.
#include "viewer/panels/kdview_ids.h"
#include "viewer/panels/kdview_resources.h"
#include "viewer/panels/resource_builders.h"

namespace viewer {

using namespace res;

ui::PanelResource subProjectPanelResource() {
    using namespace subprojectpanel;
    ui::PanelResource p;
    p.id = kSubProjectPanelId;
    p.title = "Sub-project";
    p.controls = {
        listBox(kRmsEvents, "R.m.s. events", "", at(10, 10, 200, 300)),
        listBox(kWaveformEvents, "Waveform events", "", at(10, 320, 200, 300)),
        command(kExtract, "Create sub-project", "cbAddToSPrj", at(220, 10, 26, 150)),
    };
    return p;
}

ui::PanelResource copyContentsPanelResource() {
    using namespace copycontentspanel;
    ui::PanelResource p;
    p.id = kCopyContentsPanelId;
    p.title = "Contents to copy";
    p.controls = {
        command(kOk, "OK", "", at(150, 10, 26, 80)),
        checklist(kKinds, "Data", "cbEventsList", at(10, 10, 130, 300),
                  {{"R.m.s. values", 0},
                   {"Half-wave values", 1},
                   {"Events with r.m.s. values", 2},
                   {"Events with sample values", 3},
                   {"Signalling", 4}}),
    };
    p.acceptControl = kOk;
    return p;
}

ui::PanelResource languagePanelResource() {
    using namespace languagepanel;
    ui::PanelResource p;
    p.id = kLanguagePanelId;
    p.title = "Language";
    p.controls = {
        command(kOk, "OK", "", at(50, 10, 26, 80)),
        ring(kLanguage, "Language", "", at(10, 10, 22, 160), {{"English", 0}, {"Deutsch", 1}}),
    };
    p.acceptControl = kOk;
    return p;
}

ui::PanelResource subProjectChooserPanelResource() {
    using namespace chooserpanel;
    ui::PanelResource p;
    p.id = kSubProjectChooserPanelId;
    p.title = "Parent and child projects";
    p.controls = {
        listBox(kProjects, "Projects", "", at(10, 10, 300, 577)),
        command(kCancel, "Cancel", "", at(320, 10, 26, 80)),
        command(kChoose, "Open", "", at(320, 100, 26, 80)),
    };
    p.closeControl = kCancel;
    return p;
}

}  // namespace viewer
