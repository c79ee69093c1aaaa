// kdagent's list of the projects on a logger's drive, on the Qt host: a
// right click on a line deletes the project of that line, whatever line is
// selected.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QTest>

#include "agent/app/agent_app.h"
#include "agent/panels/agent_panels.h"
#include "agent/panels/app_panels.h"
#include "agent/params/agent_params.h"
#include "gui/list_label.h"
#include "gui/qt_host.h"
#include "platform/clock/clock.h"
#include "platform/fileio/fileio.h"
#include "platform/ui/lists.h"
#include "platform/ui/panels.h"
#include "platform/ui/user_input.h"
#include "shared/datetime_words.h"
#include "shared/project_files.h"
#include "shared/project_header.h"
#include "shared/records.h"
#include "tests/gui/pixels.h"
#include "tests/support/temp_folder.h"

namespace {

// Every popup answers at once: the directory chooser returns drive as selected, message popups
// return 1, and confirm popups return 1 after keeping their title. The test can then check which
// confirmations were asked and how many.
class AnsweringHost : public gui::QtHost {
public:
    // This is what the directory popup hands back, so it is set before the agent is started.
    std::string drive;
    std::vector<std::string> questions;
    ui::Selection dirSelectPopup(const ui::DirSelectRequest&) override { return {ui::VAL_DIRECTORY_SELECTED, drive}; }
    int messagePopup(const std::string&, const std::string&) override { return 1; }
    int confirmPopup(const std::string& title, const std::string&) override {
        questions.push_back(title);
        return 1;
    }
};

// A stopped project: its header and a first interval record with its start.
void writeStoppedProject(const std::string& base) {
    // The header starts from default measurement parameters and empty remaining arguments, and
    // runningStatus is then cleared.
    kd::ProjectHeader h = kd::makeProjectHeader(kd::MeasurementParameters{}, {}, {}, {}, {});
    h.runningStatus = 0;
    // A failed ASSERT here only returns from this helper, and the calling test goes on with one
    // project fewer.
    ASSERT_EQ(kd::createProjectHeader(kd::headerFile(base), h), 0);
    kd::IntervalRecord first;
    first.header.date = kd::makeDateWord(2024, 3, 1);
    first.header.time = kd::makeTimeWord(10, 0, 0);
    const std::vector<uint8_t> bytes = kd::toBytes(first);
    // The record's bytes become interval file 0 of the same base path as the header. That pairing
    // is how the deletion test later finds both files from one path.
    ASSERT_TRUE(fileio::WriteWholeFile(kd::numberedFile(base, 0, kd::kIntervalExt), bytes.data(), bytes.size()));
}

// A project line's columns never overlap: a header path longer than its
// column is shortened, and what stands right of it is drawn as on its own.
TEST(LoggerList, ALongPathStaysOutOfTheStartDateColumn) {
    // These are the column texts with their column markers, as they follow a path on a project
    // line. Drawn alone they give the reference picture, and the checks take x 95 and beyond as
    // the columns' side.
    const std::string columns = "\033p100l01.03.2024\033p180l10:00:00\033p300l02.03.2024\033p500lrunning";
    // Each label is painted black on a white 600 by 20 image, so two labels can be compared pixel
    // by pixel.
    const auto drawn = [](const std::string& label) {
        QImage image(600, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        gui::paintListLabel(painter, QRectF(0, 0, 600, 20), label, Qt::black);
        return image;
    };
    const struct {
        const char* path;
    } paths[] = {{"/media/user/MRL5 drive/projects/2024/substation north feeder 3.hdr"}, {"/a.hdr"}};
    const QImage alone = drawn(columns);
    for (const auto& c : paths) {
        const QImage line = drawn(c.path + columns);
        // Dark pixels in x 0 to 93 show that the path, shortened or not, was drawn at all.
        EXPECT_GT(guitest::count(line, QRect(0, 0, 94, 20), guitest::dark), 0) << c.path;
        // The 505 pixels from x 95 reach the image's right edge at 600. Any spill of the path
        // would change them.
        EXPECT_EQ(line.copy(95, 0, 505, 20), alone.copy(95, 0, 505, 20)) << c.path;
    }
}

TEST(LoggerList, ARightClickOnTheThirdLineDeletesThatProjectOnly) {
    kdtest::TempFolder tmp;
    // The clock is a fixed virtual one while the scope lives, so nothing the agent reads from the
    // time changes during the test.
    clk::VirtualClock clock{{2024, 3, 1, 12, 0, 0}};
    clk::ScopedClock useClock(clock);
    // The model and the agent's parameters are reset so that no other test's state reaches this
    // one.
    ui::resetModel();
    agent::para = kd::MeasurementParameters{};
    const std::string drive = tmp.file("mrl5");
    ASSERT_EQ(fileio::MakeDir(drive), 0);
    const std::vector<std::string> names = {"north", "east", "south", "west"};
    for (const std::string& name : names) writeStoppedProject(drive + "/" + name);

    AnsweringHost host;
    // The drive is set before startAgent, so the directory popup can answer with it.
    host.drive = drive;
    ASSERT_EQ(agent::startAgent(), 0);
    const int monitor = agent::agentPanels().panelHandle;
    ui::DisplayPanel(monitor);
    // The project-list menu item is chosen on the monitor panel as a user would. host.sync is
    // called after each user action before any widget is read.
    ui::userChooseMenuItem(agent::agentPanels().menuHandle, agent::menu::kLoggerProjectList, monitor);
    host.sync();
    auto* list = qobject_cast<QListWidget*>(host.controlWidget(monitor, agent::monitor::kLoggerProjects));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    // Four lines are expected, one per header written.
    ASSERT_EQ(list->count(), 4);
    auto centre = [&](int row) { return list->visualItemRect(list->item(row)).center(); };
    const std::string third = list->item(2)->text().toStdString();
    // The base path is the third line's text up to ".hdr", so the line's text has to begin with
    // the project's path. If ".hdr" were absent, find gives npos and the whole text is kept.
    const std::string doomed = third.substr(0, third.find(".hdr"));

    // The first line selected, as a listing leaves it; the click goes to the third.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre(0));
    // Row 0 stays selected, so deleting row 0's project here would fail the checks below.
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, centre(2));
    host.sync();

    // Exactly one confirmation must have been asked, and it must be the delete.
    EXPECT_EQ(host.questions, std::vector<std::string>{"Delete Project"});
    EXPECT_FALSE(fileio::FileExists(kd::headerFile(doomed)));
    EXPECT_FALSE(fileio::FileExists(kd::numberedFile(doomed, 0, kd::kIntervalExt)));
    // left counts the other projects whose headers remain. If doomed matched none of the names it
    // would reach 4 and fail.
    int left = 0;
    for (const std::string& name : names)
        if (drive + "/" + name != doomed) {
            EXPECT_TRUE(fileio::FileExists(kd::headerFile(drive + "/" + name))) << name;
            ++left;
        }
    EXPECT_EQ(left, 3);
    ASSERT_EQ(list->count(), 3);
    // None of the three remaining lines may still name the deleted header.
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(list->item(row)->text().toStdString().find(doomed + ".hdr"), std::string::npos) << row;

    // Beside the lines there is nothing to delete.
    host.questions.clear();
    // This point is 3 px above the viewport's bottom, below the three remaining lines. It must
    // raise no question and leave all three headers.
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, QPoint(20, list->viewport()->height() - 3));
    EXPECT_TRUE(host.questions.empty());
    EXPECT_EQ(fileio::ListFiles(drive, "*.hdr").size(), 3u);

    // The panels are discarded and the model reset, so the next test starts without this test's
    // panels.
    agent::discardAgentPanels();
    ui::resetModel();
}

}  // namespace
