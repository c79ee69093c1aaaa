// Prints read back from their PDF files by poppler: a fixed-width report
// keeps every column on the page, a graph prints as drawings and text, both
// within margins a printer can print, a print that found no printer tells
// the user where its file went, and a link planted under a print's name is
// never written through.
#include <unistd.h>
#include <QApplication>
#include <QFileDialog>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include "gallery.h"
#include "platform/fileio/fileio.h"
#include "platform/ui/controls.h"
#include "platform/ui/output.h"
#include "platform/ui/popup.h"
#include "tests/support/temp_folder.h"

namespace guitest {
namespace {

// What a poppler tool prints for a file; "" when it fails.
std::string poppler(const QString& tool, QStringList arguments) {
    QProcess run;
    run.start(tool, arguments);
    if (!run.waitForFinished(20000) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0) return "";
    return run.readAllStandardOutput().toStdString();
}

struct Word {
    double xMin, yMin, xMax, yMax;
    std::string text;
};

struct PageSize {
    double width = 0, height = 0;
};

// The page size and every word of a PDF, as pdftotext -bbox finds them.
std::vector<Word> words(const std::string& pdf, PageSize& page) {
    const QString html = QString::fromStdString(poppler("pdftotext", {"-bbox", QString::fromStdString(pdf), "-"}));
    const auto size = QRegularExpression(R"re(<page width="([0-9.]+)" height="([0-9.]+)")re").match(html);
    page = {size.captured(1).toDouble(), size.captured(2).toDouble()};
    std::vector<Word> out;
    const QRegularExpression word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    for (auto m = word.globalMatch(html); m.hasNext();) {
        const auto w = m.next();
        out.push_back({w.captured(1).toDouble(), w.captured(2).toDouble(), w.captured(3).toDouble(),
                       w.captured(4).toDouble(), w.captured(5).toStdString()});
    }
    return out;
}

// Every word at least 15 mm inside the paper's edges, where printers print.
void expectWithinMargins(const std::vector<Word>& printed, const PageSize& page) {
    constexpr double kMargin = 15 / 25.4 * 72;
    for (const Word& w : printed) {
        EXPECT_GE(w.xMin, kMargin) << w.text;
        EXPECT_GE(w.yMin, kMargin) << w.text;
        EXPECT_LE(w.xMax, page.width - kMargin) << w.text;
        EXPECT_LE(w.yMax, page.height - kMargin) << w.text;
    }
}

// A three-phase verdict row and the column lines above it, as the EN 50160
// protocol writes them in its text box (the widest lines of its report).
std::string protocolText() {
    const std::string blanks68(68, ' ');
    std::string row =
        "R.M.S.value over 10 min" + std::string(24, ' ') + "207.00 - 253.00" + std::string(8, ' ') + "95%  ";
    for (const char* verdict : {"pass", "pass", "fail"}) row += std::string(" 99.00% ") + verdict + "  ";
    return "Wert" + std::string(41, ' ') + "Toleranzbereich, %" + std::string(7, ' ') +
           "Prozentanteil der Werte innerhalb des Toleranzbereiches\n" + blanks68 + "Required  UL1" +
           std::string(11, ' ') + "UL2" + std::string(11, ' ') + "UL3\n" + row + "\n";
}

using PrintedPages = GalleryFixture;

TEST_F(PrintedPages, AFixedWidthReportKeepsEveryColumnOnThePage) {
    kdtest::TempFolder folder;
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"protocol", protocolText()},
        {"a short text keeps its size", "EN 50160\nshort lines\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string pdf = folder.file(std::string(c.name) + ".pdf");
        ASSERT_EQ(ui::PrintTextBuffer(c.text, pdf), 0);
        PageSize page;
        const std::vector<Word> printed = words(pdf, page);
        ASSERT_GT(page.width, 500);
        expectWithinMargins(printed, page);
        std::vector<std::string> found;
        for (const Word& w : printed) found.push_back(w.text);
        std::vector<std::string> expected;
        for (const QString& w : QString::fromStdString(c.text).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
            expected.push_back(w.toStdString());
        std::sort(found.begin(), found.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected) << "every word whole";
    }
    const std::string layout =
        poppler("pdftotext", {"-layout", QString::fromStdString(folder.file("protocol.pdf")), "-"});
    EXPECT_NE(layout.find("99.00% pass"), std::string::npos) << layout;
    EXPECT_NE(layout.find("99.00% fail"), std::string::npos) << "the last column's verdict whole";
}

TEST_F(PrintedPages, AGraphPrintsAsDrawingsAndTextUnderItsTitleWithItsNotes) {
    kdtest::TempFolder folder;
    ui::SetCtrlAttribute(panel, GRAPH, ui::ATTR_LABEL_TEXT, std::string("THD of voltage"));
    ui::SetCtrlAttribute(panel, GRAPH, ui::ATTR_XNAME, std::string("Recorded time"));
    settle();
    const std::string pdf = folder.file("graph.pdf");
    ASSERT_EQ(ui::PrintCtrlWithText(panel, GRAPH, "Limits: 0% --- 8%\nUL1  Minimum: 3.22 %\n", pdf, 1, 0), 0);
    const std::string text = poppler("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    EXPECT_NE(text.find("THD of voltage"), std::string::npos) << text;
    EXPECT_NE(text.find("Recorded time"), std::string::npos) << "the graph's texts are text";
    const size_t notes = text.find("Limits: 0% --- 8%");
    ASSERT_NE(notes, std::string::npos) << "the notes under the graph";
    EXPECT_GT(notes, text.find("Recorded time"));
    EXPECT_NE(text.find("Minimum: 3.22 %", notes), std::string::npos) << text;
    PageSize page;
    const std::vector<Word> printed = words(pdf, page);
    ASSERT_FALSE(printed.empty());
    expectWithinMargins(printed, page);
    const std::string images = poppler("pdfimages", {"-list", QString::fromStdString(pdf)});
    ASSERT_FALSE(images.empty());
    EXPECT_EQ(QString::fromStdString(images).trimmed().split('\n').size(), 2) << "no raster, only the list's heading:\n"
                                                                              << images;
}

TEST_F(PrintedPages, APrintWithoutAPrinterTellsWhereItsFileWent) {
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a printer";
    kdtest::TempFolder folder;  // the current folder, where such prints go
    std::vector<std::string> told;
    ui::SetPrintedToFileNotice([&](const std::string& path) { told.push_back(path); });
    ASSERT_EQ(ui::PrintTextBuffer("first\n", ""), 0);
    ASSERT_EQ(ui::PrintTextBuffer("second\n", ""), 0);
    ASSERT_EQ(ui::PrintTextBuffer("named\n", folder.file("chosen.pdf")), 0);
    ui::SetPrintedToFileNotice(nullptr);
    const std::vector<std::string> expected{folder.file("print_1.pdf"), folder.file("print_2.pdf")};
    EXPECT_EQ(told, expected) << "a file the user named is not announced";
    for (const std::string& path : expected) EXPECT_TRUE(fileio::FileExists(path)) << path;
    EXPECT_NE(poppler("pdftotext", {QString::fromStdString(expected[1]), "-"}).find("second"), std::string::npos);
}

// Once the user chose a folder, a print without a printer goes there, not
// into the program's folder where nobody looks for it.
TEST_F(PrintedPages, APrintWithoutAPrinterGoesToTheFolderLastChosen) {
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a printer";
    kdtest::TempFolder program;  // the current folder
    const std::string chosen = program.file("reports");
    ASSERT_EQ(fileio::MakeDir(chosen), 0);
    // The folder dialog, once shown, is answered with the folder.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [chosen] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible()) {
                dialog->setDirectory(QString::fromStdString(chosen));
                QMetaObject::invokeMethod(dialog, "accept");
            }
    });
    poll.start(5);
    std::string folder;
    ASSERT_EQ(ui::DirSelectPopup(program.path(), "Select the target directory", true, true, folder),
              ui::VAL_DIRECTORY_SELECTED);
    poll.stop();
    ASSERT_EQ(folder, chosen);
    std::vector<std::string> told;
    ui::SetPrintedToFileNotice([&](const std::string& path) { told.push_back(path); });
    ASSERT_EQ(ui::PrintTextBuffer("report\n", ""), 0);
    ui::SetPrintedToFileNotice(nullptr);
    EXPECT_EQ(told, std::vector<std::string>{chosen + "/print_1.pdf"});
    EXPECT_TRUE(fileio::FileExists(chosen + "/print_1.pdf"));
    EXPECT_FALSE(fileio::FileExists(program.file("print_1.pdf")));
}

// A link planted under the file's name is replaced by the print, never
// written through.
TEST_F(PrintedPages, APrintToALinkedNameLeavesTheLinksTargetAlone) {
    kdtest::TempFolder folder;
    folder.write("victim", std::string("victim"));
    ASSERT_EQ(::symlink(folder.file("victim").c_str(), folder.file("linked.pdf").c_str()), 0);
    ASSERT_EQ(ui::PrintTextBuffer("linked\n", folder.file("linked.pdf")), 0);
    const std::vector<unsigned char> victim = folder.read("victim");
    EXPECT_EQ(std::string(victim.begin(), victim.end()), "victim");
    EXPECT_NE(poppler("pdftotext", {QString::fromStdString(folder.file("linked.pdf")), "-"}).find("linked"),
              std::string::npos);
    EXPECT_TRUE(fileio::ListFiles(folder.path(), "*.part").empty());
}

}  // namespace
}  // namespace guitest
