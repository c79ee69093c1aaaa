// x11_places: where a menu item or a control of one of the programs' windows
// lies, so the roads can click it by its label. The panel is laid out by the
// front end itself on the display the program runs on (same fonts, style and
// window size), without being shown there.
//
//   x11_places kdagent|kdview menu TITLE MENU ITEM
//       "X Y DX DY": the menu's title in the window, the item in its popup
//   x11_places kdagent|kdview control TITLE LABEL WIDTH HEIGHT [ROW]
//       "X Y": the control (or its list's row ROW) in a window of that size
//   x11_places kdagent|kdview item TITLE LABEL TEXT
//       the row of TEXT in the ring's list (Home and Down that many times
//       choose it, however slowly the keys arrive)
//   x11_places selection
//       the text of the display's primary selection (what a field holds
//       once all its text is selected), so a road can check what it typed
#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "agent/panels/agent_panels.h"
#include "agent/resources/app_resources.h"
#include "gui/panel_window.h"
#include "gui/qt_host.h"
#include "gui/text.h"
#include "platform/ui/lists.h"
#include "platform/ui/panels.h"
#include "platform/ui/resources.h"
#include "platform/ui/view.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/panels/kdview_resources.h"

namespace {

// Panel ids of both programs are small numbers.
constexpr int kHighestPanelId = 1000;

int usage() {
    std::fprintf(stderr,
                 "usage: x11_places kdagent|kdview menu TITLE MENU ITEM\n"
                 "       x11_places kdagent|kdview control TITLE LABEL WIDTH HEIGHT [ROW]\n"
                 "       x11_places kdagent|kdview item TITLE LABEL TEXT\n"
                 "       x11_places selection\n");
    return 2;
}

int fail(const std::string& what) {
    std::fprintf(stderr, "x11_places: %s\n", what.c_str());
    return 1;
}

bool hasControlLabelled(const ui::PanelResource& p, const std::string& label) {
    for (const ui::ControlResource& c : p.controls)
        if (c.label == label) return true;
    return false;
}

// Windows may share a title (the agent's main window and its start panel):
// the one with a menu bar, or with a control of that label, is meant.
std::optional<int> panelIdOf(const std::string& file, const std::string& title, bool menu, const std::string& label) {
    for (int id = 1; id <= kHighestPanelId; ++id) {
        ui::PanelResource p;
        if (ui::findPanelResource(file, id, p) != 0 || p.title != title) continue;
        if (menu ? p.menuBar != 0 : hasControlLabelled(p, label)) return id;
    }
    return std::nullopt;
}

QAction* actionByText(const QList<QAction*>& actions, const std::string& text) {
    for (QAction* a : actions)
        if (a->text() == gui::toQt(text)) return a;
    return nullptr;
}

void printCenter(const QRect& r) { std::printf("%d %d", r.center().x(), r.center().y()); }

int menuPlace(gui::PanelWindow& w, const std::string& menuName, const std::string& itemName) {
    QMenuBar* bar = w.menuBar();
    if (!bar) return fail("the window has no menu bar");
    QAction* menuAction = actionByText(bar->actions(), menuName);
    if (!menuAction || !menuAction->menu()) return fail("no menu \"" + menuName + "\"");
    QAction* item = actionByText(menuAction->menu()->actions(), itemName);
    if (!item) return fail("no item \"" + itemName + "\" in menu \"" + menuName + "\"");
    const QRect title = bar->actionGeometry(menuAction);
    printCenter(title.translated(bar->mapTo(&w, QPoint(0, 0))));
    std::printf(" ");
    printCenter(menuAction->menu()->actionGeometry(item));
    std::printf("\n");
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int controlPlace(gui::QtHost& host, gui::PanelWindow& w, int panel, const std::string& label, std::optional<int> row) {
    auto snapshot = ui::snapshotPanel(panel);
    int number = 0;
    for (const auto& [n, c] : snapshot->controls)
        if (c.label == label) number = n;
    if (number == 0) return fail("no control \"" + label + "\"");
    if (row) {
        for (int i = 0; i <= *row; ++i) ui::InsertListItem(panel, number, -1, "row", i);
        host.sync();
        QCoreApplication::processEvents();
    }
    QWidget* control = w.controlWidget(number);
    if (!control) return fail("control \"" + label + "\" has no widget");
    QRect place = control->rect().translated(control->mapTo(&w, QPoint(0, 0)));
    if (row) {
        auto* list = qobject_cast<QListWidget*>(control);
        if (!list) list = control->findChild<QListWidget*>();
        if (!list || list->count() <= *row) return fail("control \"" + label + "\" is not a list");
        const QRect r = list->visualItemRect(list->item(*row));
        place = r.translated(list->viewport()->mapTo(&w, QPoint(0, 0)));
    }
    printCenter(place);
    std::printf("\n");
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int itemRow(const ui::PanelResource& p, const std::string& label, const std::string& text) {
    for (const ui::ControlResource& c : p.controls) {
        if (c.label != label) continue;
        for (size_t row = 0; row < c.items.size(); ++row) {
            if (c.items[row].label != text) continue;
            std::printf("%zu\n", row);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
        return fail("no item \"" + text + "\" in \"" + label + "\"");
    }
    return fail("no control \"" + label + "\"");
}

int printSelection() {
    const QByteArray text = QGuiApplication::clipboard()->text(QClipboard::Selection).toUtf8();
    std::printf("%s\n", text.constData());
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "selection") {
        int qtArgc = 1;
        QApplication app(qtArgc, argv);
        return printSelection();
    }
    if (argc < 6) return usage();
    const std::string program = argv[1], mode = argv[2], title = argv[3];
    const bool agentWindow = program == "kdagent";
    if (!agentWindow && program != "kdview") return usage();
    const bool menu = mode == "menu";
    if (!menu && mode != "item" && (mode != "control" || argc < 7)) return usage();

    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    gui::QtHost host;
    if (agentWindow)
        agent::registerAppResources();
    else
        viewer::registerViewerResources();
    const std::string file = agentWindow ? agent::kAgentResourceFile : viewer::kViewerResourceFile;
    const std::optional<int> id = panelIdOf(file, title, menu, argv[4]);
    if (!id)
        return fail("no window \"" + title + "\" in " + program +
                    (menu ? " with a menu bar" : " with \"" + std::string(argv[4]) + "\""));
    if (mode == "item") {
        ui::PanelResource p;
        if (ui::findPanelResource(file, *id, p) != 0) return fail("window \"" + title + "\" does not load");
        return itemRow(p, argv[4], argv[5]);
    }
    const int panel = ui::LoadPanel(0, file, *id);
    if (panel < 0) return fail("window \"" + title + "\" does not load");
    host.sync();
    gui::PanelWindow* w = host.window(panel);
    if (!w) return fail("window \"" + title + "\" has no window");
    // Laid out as on the screen, yet never mapped there.
    w->setAttribute(Qt::WA_DontShowOnScreen);
    w->show();
    QCoreApplication::processEvents();
    if (menu) return menuPlace(*w, argv[4], argv[5]);
    w->resize(std::atoi(argv[5]), std::atoi(argv[6]));
    QCoreApplication::processEvents();
    const std::optional<int> row = argc > 7 ? std::optional<int>(std::atoi(argv[7])) : std::nullopt;
    return controlPlace(host, *w, panel, argv[4], row);
}
