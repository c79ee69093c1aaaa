/*
 * Shows a Tab control as a QTabWidget whose pages are the sheet panels' contents, taken through
 * the context. Picking a tab tells the model which sheet is active, and refresh rebuilds the pages
 * when the sheet list changes.
 */
#include <QSignalBlocker>

#include "gui/text.h"
#include "gui/ui_thread.h"
#include "gui/views.h"
#include "platform/ui/panels.h"
#include "platform/ui/view.h"

namespace gui {

TabView::TabView(ViewContext& context, int panel, const ui::Control& c, QWidget* parent)
    : ControlView(context, panel, c.number), tabs_(new QTabWidget(parent)) {
    QObject::connect(tabs_, &QTabWidget::currentChanged, tabs_, [this](int index) {
        // A user's change of tab is input, so it runs inside an InputScope.
        InputScope scope(context_);
        ui::EasyTab_SetActiveSheet(panel_, control_, index);
    });
    watchCommonInput(*this, tabs_);
}

void TabView::refresh(const ui::Control& c) {
    requireUiThread();
    // With signals blocked, rebuilding pages and setting the current index are not sent back to
    // the model as sheet changes.
    QSignalBlocker block(tabs_);
    if (c.sheets != sheets_) {
        while (tabs_->count()) tabs_->removeTab(0);
        sheets_ = c.sheets;
        for (int sheet : sheets_)
            if (QWidget* content = context_.sheetContent(sheet)) tabs_->addTab(content, QString());
    }
    for (int i = 0; i < tabs_->count() && i < static_cast<int>(sheets_.size()); ++i)
        if (auto p = ui::snapshotPanel(sheets_[static_cast<size_t>(i)])) tabs_->setTabText(i, toQt(p->title));
    // An activeSheet at or past the page count leaves the current page as it is.
    if (c.activeSheet < tabs_->count()) tabs_->setCurrentIndex(c.activeSheet);
}

}  // namespace gui
