// The Qt host's file selections: each starts in the folder last used, and a
// file left out of a pattern's selection is not offered, while a file of its
// name in another folder is.
#include <gtest/gtest.h>

#include <QAbstractProxyModel>
#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTest>
#include <QTimer>
#include <functional>

#include "gui/qt_host.h"
#include "platform/fileio/fileio.h"
#include "platform/ui/popup.h"
#include "tests/support/temp_folder.h"

namespace {

// Runs `look` on the file dialog once it is shown, then answers it with `choice`
// (a path) or cancels it (empty).
void answerDialog(std::function<void(QFileDialog&)> look, QString choice) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, look, choice] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        poll->stop();
        poll->deleteLater();
        look(*dialog);
        if (choice.isEmpty()) return dialog->reject();
        dialog->selectFile(choice);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    poll->start(5);
}

// The names the dialog's list offers in its current folder, once it has read it.
QStringList offered(QFileDialog& dialog) {
    auto* proxy = dialog.proxyModel();
    auto* files = dialog.findChild<QFileSystemModel*>();
    if (!files) return {};
    const QModelIndex root = files->index(dialog.directory().absolutePath());
    for (int i = 0; i < 200 && files->rowCount(root) == 0; ++i) QTest::qWait(10);
    QStringList names;
    const QModelIndex shown = proxy ? proxy->mapFromSource(root) : root;
    const QAbstractItemModel* model = proxy ? static_cast<QAbstractItemModel*>(proxy) : files;
    for (int row = 0; row < model->rowCount(shown); ++row) names << model->index(row, 0, shown).data().toString();
    return names;
}

TEST(FileDialog, StartsInTheFolderLastUsedAndLeavesOutWhatIsNoProject) {
    kdtest::TempFolder tmp;
    const std::string a = tmp.file("a"), b = tmp.file("b");
    ASSERT_EQ(fileio::MakeDir(a), 0);
    ASSERT_EQ(fileio::MakeDir(b), 0);
    // The summary in b is no project; a project named "temp" in a is one.
    for (const std::string& path : {b + "/site.hdr", b + "/temp.hdr", b + "/notes.txt", a + "/temp.hdr"})
        ASSERT_TRUE(fileio::WriteWholeFile(path, "x", 1));
    ui::leaveOutOfFileSelection("*.hdr", b + "/temp.hdr");
    gui::QtHost host;
    const auto select = [](const std::string& folder) {
        std::string path;
        ui::FileSelectPopup(folder, "*.hdr", "*.hdr", "Select KD project", ui::FileButton::Load, false, true, true,
                            false, path);
        return path;
    };

    QString firstStart;
    QStringList names;
    answerDialog(
        [&](QFileDialog& d) {
            firstStart = d.directory().absolutePath();
            names = offered(d);
        },
        QString::fromStdString(b + "/site.hdr"));
    EXPECT_EQ(select(a), b + "/site.hdr");
    EXPECT_EQ(firstStart, QString::fromStdString(a)) << "the first one starts where it is asked to";
    EXPECT_TRUE(names.contains("temp.hdr")) << names.join(",").toStdString();

    QString secondStart;
    answerDialog(
        [&](QFileDialog& d) {
            secondStart = d.directory().absolutePath();
            names = offered(d);
        },
        QString());
    EXPECT_EQ(select(""), "");
    EXPECT_EQ(secondStart, QString::fromStdString(b));
    EXPECT_TRUE(names.contains("site.hdr")) << names.join(",").toStdString();
    EXPECT_FALSE(names.contains("temp.hdr")) << names.join(",").toStdString();

    // A folder chosen is the next start too.
    answerDialog([](QFileDialog&) {}, QString::fromStdString(a));
    std::string folder;
    EXPECT_EQ(ui::DirSelectPopup("", "Select MRL5 drive", true, false, folder), ui::VAL_DIRECTORY_SELECTED);
    answerDialog([&](QFileDialog& d) { secondStart = d.directory().absolutePath(); }, QString());
    select(b);
    EXPECT_EQ(secondStart, QString::fromStdString(folder));
}

}  // namespace
