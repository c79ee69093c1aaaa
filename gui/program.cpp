/*
 * Starts a program on a Qt host, and shows a placeholder notice panel built in memory rather than
 * read from a file.
 */
#include "gui/program.h"

#include <QApplication>

#include "gui/qt_host.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/events.h"
#include "platform/ui/panels.h"
#include "platform/ui/resources.h"

namespace gui {

int runProgram(int argc, char** argv, const std::function<int()>& start) {
    // QApplication keeps a reference to this count, so it must outlive the app; it is 0 when argv
    // holds no program name.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication app(qtArgc, argv);
    QtHost host;
    // The host exists before start runs, so panels loaded there get their windows.
    if (start() < 0) return 1;
    return ui::RunUserInterface();
}

int showNotice(const std::string& title, const std::string& text) {
    // The notice panel lives in a resource file registered under this name, which LoadPanel then
    // reads back; the callback is found by the name given here.
    ui::PanelResource notice{.id = 1, .title = title, .callback = "noticeClosed"};
    notice.controls = {{.number = 1, .kind = ui::CtrlKind::TextMessage, .initial = text, .rect = {20, 20, 24, 420}}};
    ui::registerResourceFile("notice.uir", {{notice}, {}});
    ui::registerPanelCallback("noticeClosed", [](int, int event, void*, int, int) {
        if (event == ui::EVENT_CLOSE) ui::QuitUserInterface(0);
        return 0;
    });
    int panel = ui::LoadPanel(0, "notice.uir", 1);
    // A failed load returns LoadPanel's negative code unchanged.
    if (panel < 0) return panel;
    return ui::DisplayPanel(panel);
}

}  // namespace gui
