#pragma once
// A panel as a window: its controls (one view each), their labels and its
// menu bar. Controls go where the model puts them, adjusted so that labels
// and texts fit (panel_layout.h); a panel whose controls carry no positions
// gets an automatic flow in control order.
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>
#include <map>
#include <memory>
#include <vector>

#include "gui/control_view.h"
#include "gui/panel_layout.h"
#include "platform/ui/model_types.h"

namespace gui {

class PanelWindow : public QWidget {
public:
    PanelWindow(ViewContext& context, const ui::Panel& panel);
    ~PanelWindow() override;

    int handle() const { return handle_; }
    // Re-reads the whole panel, one control or several from the model; the
    // panel is laid out once afterwards.
    void refreshAll();
    void refreshControl(int control);
    void refreshControls(const std::vector<int>& controls);
    void rebuildMenuBar();

    ControlView* view(int control) const;
    QWidget* controlWidget(int control) const;
    QLabel* labelWidget(int control) const;
    QWidget* content() const { return content_; }
    // The content handed to a tab page that shows this panel as a sheet.
    QWidget* takeContentAsSheet();
    QMenuBar* menuBar() const { return menuBar_; }
    // Where the model's panel coordinates lie on the screen.
    QPoint panelToGlobal(int top, int left) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Return that the control holding the keyboard left alone.
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showControl(const ui::Control& c);
    // Lays the controls out anew (layoutPanel) and arranges them in the content's size.
    void place();
    void arrange();
    // The window's size for its content as laid out, within the screen;
    // a content larger than the screen scrolls.
    QSize fittingSize() const;

    ViewContext& context_;
    int handle_;
    QVBoxLayout* layout_;
    QScrollArea* scroll_;
    QPointer<QWidget> content_;
    bool sheet_ = false;
    bool sized_ = false;  // given its first size on screen
    QSize natural_;       // the content size that shows everything
    QMenuBar* menuBar_ = nullptr;
    std::map<int, std::unique_ptr<ControlView>> views_;
    std::map<int, QLabel*> labels_;
    std::map<int, ui::Rect> rects_;
    std::map<int, bool> hasLabel_, shown_, fixedWidth_;
    std::map<int, ui::CtrlKind> kinds_;
    bool automatic_ = false;
    // The controls laid out (visible ones, by number) and where they went.
    std::vector<LayoutItem> items_;
    std::vector<int> placed_;
    PanelLayout placement_;
};

}  // namespace gui
