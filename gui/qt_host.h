#pragma once
// The Qt host: every panel of the model as a window, kept current from the
// model's change queue (changes made on any thread are shown on the GUI
// thread), with real dialogs, progress, printing, clipboard and rendering.
// Create it on the GUI thread once a QApplication exists; it declares that
// thread the UI thread and installs itself as the model's host.
#include <QEventLoop>
#include <QImage>
#include <QObject>
#include <QPainter>
#include <QPointer>
#include <QProgressDialog>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "gui/control_view.h"
#include "gui/panel_window.h"
#include "platform/ui/host.h"

namespace gui {

class QtHost : public QObject, public ui::Host, public ViewContext {
public:
    QtHost();
    ~QtHost() override;
    QtHost(const QtHost&) = delete;
    QtHost& operator=(const QtHost&) = delete;

    // Shows what changed in the model since the last look. Runs by itself
    // on the GUI thread whenever the model changes; tests may call it.
    void sync();

    PanelWindow* window(int panel) const;
    QWidget* controlWidget(int panel, int control) const;
    // The image render() returns, as a QImage.
    QImage renderImage(const ui::RenderRequest& request);
    // Draws a print job on a page (a printer's or an image's); newPage
    // starts the next page of a long text.
    void paintPrintJob(QPainter& painter, const QRectF& page, const ui::PrintJob& job,
                       const std::function<void()>& newPage);

    // ui::Host
    int messagePopup(const std::string& title, const std::string& message) override;
    int confirmPopup(const std::string& title, const std::string& message) override;
    int genericPopup(const ui::GenericPopupRequest& request) override;
    ui::Selection fileSelectPopup(const ui::FileSelectRequest& request) override;
    ui::Selection dirSelectPopup(const ui::DirSelectRequest& request) override;
    int popupMenu(const ui::PopupMenuRequest& request) override;
    int waitForCommit(int panel, const std::vector<int>& controls) override;
    void progressCreate(int id, const ui::ProgressRequest& request) override;
    bool progressUpdate(int id, int percent) override;
    bool progressPoll(int id) override;
    void progressDiscard(int id) override;
    ui::Image render(const ui::RenderRequest& request) override;
    int print(const ui::PrintJob& job, std::string& printedTo) override;
    void clipboardImage(const ui::Image& image) override;
    void beep() override;
    void processEvents() override;
    void keepPainting() override;
    void runEventLoop(const std::function<bool()>& done) override;
    void quitEventLoop() override;

    // ViewContext
    void noteCommit(int panel, int control) override;
    void noteRightClick(int panel, int top, int left, QPoint global) override;
    QWidget* sheetContent(int sheetPanel) override;
    void beginInput() override;
    void endInput() override;
    void retire(QObject* object) override;

private:
    struct CommitWait {
        int panel;
        std::vector<int> controls;
        QEventLoop* loop = nullptr;
        int result = -1;
        bool done = false;
    };
    struct RightClick {
        int panel = 0, top = 0, left = 0;
        QPoint global;
    };

    PanelWindow* ensureWindow(int panel);
    void retireWindow(int panel);
    // A panel hidden or discarded can no longer answer: its waits end with -1.
    void endWaits(int panel);
    void showPanel(int panel);
    void applyModality();
    // The top popup, or without one the active panel (else the window that
    // was active before the popups), is raised and gets the keyboard.
    void giveInputToTop();
    void applyPointer();
    bool isSheet(int panel) const;
    QWidget* dialogParent() const;

    std::map<int, std::unique_ptr<PanelWindow>> windows_;
    std::vector<std::unique_ptr<PanelWindow>> retired_;
    std::vector<QPointer<QObject>> retiredObjects_;
    std::map<int, std::unique_ptr<QProgressDialog>> progress_;
    QString lastFolder_;  // where the user last chose a file or folder: the next file dialog starts there
    std::vector<CommitWait*> waits_;
    std::vector<QEventLoop*> loops_;
    RightClick lastRightClick_;
    int inputDepth_ = 0;
    bool waitCursorShown_ = false;
    bool popupsUp_ = false;
    QPointer<QWidget> belowPopups_;
    bool declaredUiThread_ = false;
    std::unique_ptr<ui::ScopedHost> installed_;
};

}  // namespace gui
