/*
 * Shows the host's popups: plain messages, yes/no questions, questions with the program's own
 * buttons, file and folder selection, and progress dialogs. Each public method first requires the
 * UI thread, and the ones that open a window call sync() before building it. File and folder
 * selection share lastFolder_: each accepted choice sets it, and the next selection starts there
 * unless its request is bound to its own folder. A progress dialog is stored in progress_ under
 * its id by progressCreate; progressUpdate and progressPoll find it there to pump events and
 * report Cancel, and progressDiscard hides and drops it.
 */
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <algorithm>

#include "gui/qt_host.h"
#include "gui/text.h"
#include "gui/ui_thread.h"
#include "platform/ui/progress.h"

namespace gui {
namespace {

// "*.hdr" and a type list "*.par;*.txt" as dialog filters.
QStringList nameFilters(const ui::FileSelectRequest& r) {
    QStringList patterns;
    auto add = [&](const std::string& spec) {
        for (const QString& part : pathToQt(spec).split(';', Qt::SkipEmptyParts)) {
            QString pattern = part.trimmed();
            // Only parts with a '*' become filters, each once; a defaultSpec with no wildcard is a
            // plain name, which fileSelectPopup preselects instead.
            if (pattern.contains('*') && !patterns.contains(pattern)) patterns << pattern;
        }
    };
    add(r.defaultSpec);
    add(r.typeList);
    QStringList filters;
    for (const QString& p : patterns) filters << p;
    // The catch-all comes after the program's patterns, so "*.hdr" plus "*.par;*.txt" gives *.hdr,
    // *.par, *.txt, *. With restrictExtension set, or when a catch-all is already listed, none is
    // added.
    if (!r.restrictExtension && !patterns.contains("*") && !patterns.contains("*.*")) filters << "*";
    return filters;
}

// A question whose buttons are all answers: Esc closes it with none (0),
// which its callers take as Cancel.
class Question : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        // Calling reject() directly leaves clickedButton() null, so genericPopup's button search
        // matches nothing and returns 0.
        if (e->key() == Qt::Key_Escape) return reject();
        QMessageBox::keyPressEvent(e);
    }
};

// Hides the files a selection does not offer, by their paths: a file of the
// same name in another folder, folders and other files stay.
class LeaveOut : public QSortFilterProxyModel {
public:
    LeaveOut(QStringList paths, QObject* parent) : QSortFilterProxyModel(parent), paths_(std::move(paths)) {}

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        const QModelIndex index = sourceModel()->index(row, 0, parent);
        // A row with children, such as a folder, is always kept so that browsing still works.
        if (sourceModel()->hasChildren(index)) return true;
        const QFileInfo file(index.data(QFileSystemModel::FilePathRole).toString());
        // Compared as QFileInfo, which matches by path, not by name alone.
        for (const QString& hidden : paths_)
            if (file == QFileInfo(hidden)) return false;
        return true;
    }

private:
    QStringList paths_;
};

// A window manager shortens a title wider than its window's title bar, in
// its own (mostly bold) font: the width a window needs for its whole title
// and the frame's buttons beside it.
int widthForTitle(const QWidget& window, const QString& title) {
    // A fixed allowance for the frame's buttons: a bold title 240 px wide asks for 400 px.
    constexpr int kTitleFrameRoom = 160;
    QFont bold = window.font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(title) + kTitleFrameRoom;
}

// A message box sizes itself from its text and buttons: a row of the title's
// width under them keeps it as wide as its title.
void widenForTitle(QMessageBox& box) {
    // Only a grid layout can take the spacer; any other layout leaves the box at its own size.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    // The new last row spans every column. Its Minimum width policy keeps the box from getting
    // narrower than the title, and its fixed zero height adds no height.
    grid->addItem(new QSpacerItem(widthForTitle(box, box.windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

// When cancel is not allowed, closing or Esc only reopens the dialog, so the only way out is to
// accept.
int runDialog(QFileDialog& dialog, bool allowCancel) {
    for (;;) {
        int result = dialog.exec();
        if (result == QDialog::Accepted || allowCancel) return result;
    }
}

}  // namespace

int QtHost::messagePopup(const std::string& title, const std::string& message) {
    requireUiThread();
    sync();
    QMessageBox box(QMessageBox::Information, toQt(title), toQt(message), QMessageBox::Ok, dialogParent());
    widenForTitle(box);
    box.exec();
    // Returns 1 whichever way the box is closed.
    return 1;
}

int QtHost::confirmPopup(const std::string& title, const std::string& message) {
    requireUiThread();
    sync();
    QMessageBox box(QMessageBox::Question, toQt(title), toQt(message), QMessageBox::Yes | QMessageBox::No,
                    dialogParent());
    widenForTitle(box);
    // Yes gives 1. No, Esc or closing the window gives 0.
    return box.exec() == QMessageBox::Yes ? 1 : 0;
}

int QtHost::genericPopup(const ui::GenericPopupRequest& request) {
    requireUiThread();
    sync();
    Question box(QMessageBox::NoIcon, toQt(request.title), toQt(request.message), QMessageBox::NoButton,
                 dialogParent());
    std::vector<QPushButton*> buttons;
    // Buttons keep the request's order, so the first label answers 1.
    for (const auto& label : request.buttons) buttons.push_back(box.addButton(toQt(label), QMessageBox::ActionRole));
    widenForTitle(box);
    box.exec();
    for (size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i]) return static_cast<int>(i + 1);
    return 0;
}

ui::Selection QtHost::fileSelectPopup(const ui::FileSelectRequest& r) {
    requireUiThread();
    sync();
    QString folder = pathToQt(r.defaultFolder);
    // The folder last used, unless the selection is bound to its own.
    const QString start = r.restrictFolder || lastFolder_.isEmpty() ? folder : lastFolder_;
    QFileDialog dialog(dialogParent(), toQt(r.title), start);
    // Qt's own dialog is needed for the proxy model and for the directoryEntered signal used
    // below.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(r.button == ui::FileButton::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Only Load requires an existing file; any other button accepts a new name too.
    dialog.setFileMode(r.button == ui::FileButton::Load ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::ReadOnly, !r.allowMakeFolder);
    dialog.setNameFilters(nameFilters(r));
    if (!r.notOffered.empty()) {
        QStringList paths;
        for (const std::string& path : r.notOffered) paths << pathToQt(path);
        // Parented to the dialog, so it is deleted along with it.
        dialog.setProxyModel(new LeaveOut(paths, &dialog));
    }
    // A spec with a wildcard acts only as a filter, through nameFilters, and selects nothing.
    if (!r.defaultSpec.empty() && r.defaultSpec.find_first_of("*?") == std::string::npos)
        dialog.selectFile(pathToQt(r.defaultSpec));
    if (r.restrictFolder)
        QObject::connect(&dialog, &QFileDialog::directoryEntered, &dialog, [&dialog, folder](const QString& entered) {
            if (QFileInfo(entered) != QFileInfo(folder)) dialog.setDirectory(folder);
        });
    if (runDialog(dialog, r.allowCancel) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {ui::VAL_NO_FILE_SELECTED, ""};
    QString path = dialog.selectedFiles().front();
    // Remembered only when a file is accepted: the folder that holds it, not the file.
    lastFolder_ = QFileInfo(path).absolutePath();
    // Checked after the dialog closes: a Save to a name that already exists reports an existing
    // file.
    int status = QFileInfo::exists(path) ? ui::VAL_EXISTING_FILE_SELECTED : ui::VAL_NEW_FILE_SELECTED;
    return {status, pathFromQt(path)};
}

ui::Selection QtHost::dirSelectPopup(const ui::DirSelectRequest& r) {
    requireUiThread();
    sync();
    // There is no folder binding here: the last folder used wins over the request's default.
    QFileDialog dialog(dialogParent(), toQt(r.title), lastFolder_.isEmpty() ? pathToQt(r.defaultFolder) : lastFolder_);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setOption(QFileDialog::ReadOnly, !r.allowMakeFolder);
    if (runDialog(dialog, r.allowCancel) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {ui::VAL_NO_DIRECTORY_SELECTED, ""};
    // The chosen folder itself, not its parent, becomes the start of the next selection.
    lastFolder_ = dialog.selectedFiles().front();
    return {ui::VAL_DIRECTORY_SELECTED, pathFromQt(lastFolder_)};
}

void QtHost::progressCreate(int id, const ui::ProgressRequest& request) {
    requireUiThread();
    sync();
    auto dialog =
        std::make_unique<QProgressDialog>(toQt(request.label), toQt(request.cancelText), 0, 100, dialogParent());
    // An empty cancel text removes the button, so only the program can end the dialog.
    if (request.cancelText.empty()) dialog->setCancelButton(nullptr);
    dialog->setWindowTitle(toQt(request.title));
    dialog->setMinimumWidth(std::max(dialog->sizeHint().width(), widthForTitle(*dialog, toQt(request.title))));
    dialog->setWindowModality(request.modal ? Qt::ApplicationModal : Qt::NonModal);
    // Duration 0 shows the dialog at once. With auto-reset and auto-close off, reaching 100
    // neither hides it nor clears its cancel state.
    dialog->setMinimumDuration(0);
    dialog->setAutoReset(false);
    dialog->setAutoClose(false);
    dialog->setValue(0);
    // A press is handed to the model at once: work asks it at every record
    // but the dialog is served only at the pacer's rate.
    QObject::connect(dialog.get(), &QProgressDialog::canceled, [id] { ui::PressProgressCancel(id); });
    dialog->show();
    progress_[id] = std::move(dialog);
}

bool QtHost::progressUpdate(int id, int percent) {
    requireUiThread();
    auto it = progress_.find(id);
    // An unknown id reads as "not cancelled".
    if (it == progress_.end()) return false;
    // Out-of-range values are pinned: 130 shows 100, and -5 shows 0.
    it->second->setValue(std::clamp(percent, 0, 100));
    // Pumping events here lets the dialog repaint and receive a Cancel click while the work runs
    // on this thread.
    QCoreApplication::processEvents();
    return it->second->wasCanceled();
}

bool QtHost::progressPoll(int id) {
    requireUiThread();
    auto it = progress_.find(id);
    if (it == progress_.end()) return false;
    // Same as progressUpdate, without moving the bar.
    QCoreApplication::processEvents();
    return it->second->wasCanceled();
}

void QtHost::progressDiscard(int id) {
    requireUiThread();
    auto it = progress_.find(id);
    if (it == progress_.end()) return;
    // Hidden first, then removed from progress_; an unknown id does nothing.
    it->second->hide();
    progress_.erase(it);
}

}  // namespace gui
