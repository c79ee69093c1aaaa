// Bitmap files, the clipboard and printing use the painter of the screen.
#include <QClipboard>
#include <QDir>
#include <QProcess>
#include <cstdint>

#include "gallery.h"
#include "pixels.h"
#include "platform/ui/axes.h"
#include "platform/ui/controls.h"
#include "platform/ui/graph.h"
#include "platform/ui/lists.h"
#include "platform/ui/output.h"
#include "platform/ui/textbox.h"
#include "tests/support/temp_folder.h"

namespace guitest {
namespace {

// The gallery graph gets a 300 by 250 plot area at (50, 20) and both axes fixed to 0 through 10.
// One thick red line is drawn from (0, 0) to (10, 10), so value v lands at x 50 + 30v and y 270 -
// 25v; v = 4 gives (170, 170).
struct Output : GalleryFixture {
    kdtest::TempFolder folder;
    void SetUp() override {
        GalleryFixture::SetUp();
        ui::SetCtrlAttribute(panel, GRAPH, ui::ATTR_PLOT_AREA_LEFT, 50);
        ui::SetCtrlAttribute(panel, GRAPH, ui::ATTR_PLOT_AREA_TOP, 20);
        ui::SetCtrlAttribute(panel, GRAPH, ui::ATTR_PLOT_AREA_WIDTH, 300);
        ui::SetCtrlAttribute(panel, GRAPH, ui::ATTR_PLOT_AREA_HEIGHT, 250);
        ui::SetAxisRange(panel, GRAPH, ui::VAL_MANUAL, 0, 10, ui::VAL_MANUAL, 0, 10);
        double x[] = {0, 10}, y[] = {0, 10};
        ui::PlotXY(panel, GRAPH, x, y, 2, {.color = 0xFF0000, .plotStyle = ui::VAL_FAT_LINE});
    }
    // The diagonal's pixel at x = y = v, in the graph's own coordinates.
    static QPointF diagonal(double v) { return {50 + 30 * v, 270 - 25 * v}; }
};

// The four bytes at `at` are read as an unsigned little-endian number. The top byte is cast before
// its 24-bit shift so that it is not shifted as a signed int.
uint32_t le32(const std::vector<unsigned char>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// The page count pdfinfo reads from a file, or -1 when it is no valid PDF.
int pdfPages(const std::string& path) {
    QProcess info;
    info.start("pdfinfo", {QString::fromStdString(path)});
    // A run past 20 s, a crash or a non-zero exit gives -1, as does output without a "Pages:"
    // line. Otherwise the text after those six characters is trimmed and parsed, and toInt yields
    // 0 if it is no number.
    if (!info.waitForFinished(20000) || info.exitStatus() != QProcess::NormalExit || info.exitCode() != 0) return -1;
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
    return -1;
}

TEST_F(Output, ABitmapFileHasTheControlsSizeAndShowsThePlot) {
    // A BMP starts with a 14-byte file header and a 40-byte info header, hence the 54-byte
    // minimum. In that header width and height are little-endian 32-bit values at offsets 18 and
    // 22.
    ASSERT_EQ(ui::SaveCtrlDisplayToFile(panel, GRAPH, 1, 0, 0, folder.file("graph.bmp")), 0);
    auto bmp = folder.read("graph.bmp");
    ASSERT_GE(bmp.size(), 54u);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(le32(bmp, 18), static_cast<uint32_t>(GRAPH_W));
    EXPECT_EQ(le32(bmp, 22), static_cast<uint32_t>(GRAPH_H));
    QImage image(QString::fromStdString(folder.file("graph.bmp")));
    ASSERT_FALSE(image.isNull());
    // The red line must show in the file near its point for v = 4, (170, 170).
    EXPECT_GT(countNear(image, around(diagonal(4).x(), diagonal(4).y()), qRgb(255, 0, 0)), 3);

    // The list control is saved the same way and must keep the list's own size.
    ASSERT_EQ(ui::SaveCtrlDisplayToFile(panel, LIST, 0, 0, 0, folder.file("list.bmp")), 0);
    auto list = folder.read("list.bmp");
    ASSERT_GE(list.size(), 54u);
    EXPECT_EQ(le32(list, 18), static_cast<uint32_t>(LIST_W));
    EXPECT_EQ(le32(list, 22), static_cast<uint32_t>(LIST_H));
}

TEST_F(Output, TheClipboardGetsTheControlsImage) {
    int bitmap = 0;
    ASSERT_EQ(ui::GetCtrlDisplayBitmap(panel, GRAPH, 1, bitmap), 0);
    ASSERT_EQ(ui::ClipboardPutBitmap(bitmap), 0);
    // The handle is discarded before the clipboard is read, so the clipboard must hold its own
    // copy of the image.
    ui::DiscardBitmap(bitmap);
    QImage copied = QApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(GRAPH_W, GRAPH_H));
    // The image is checked for v = 6, at (230, 120).
    EXPECT_GT(countNear(copied.convertToFormat(QImage::Format_RGB32), around(diagonal(6).x(), diagonal(6).y()),
                        qRgb(255, 0, 0)),
              3);
}

TEST_F(Output, PrintingToAFileGivesAValidPdf) {
    ui::ResetTextBox(panel, TEXTBOX, "EN 50160\nline two\twith a tab");
    std::string text;
    ui::GetCtrlVal(panel, TEXTBOX, text);
    // The text is read back from the box, so its newline and tab go to the printer as the control
    // holds them. It must fit on one page.
    ASSERT_EQ(ui::PrintTextBuffer(text, folder.file("text.pdf")), 0);
    EXPECT_EQ(pdfPages(folder.file("text.pdf")), 1);

    std::string longText;
    // Two hundred lines of text must run onto a second page.
    for (int i = 0; i < 200; ++i) longText += "line " + std::to_string(i) + "\n";
    ASSERT_EQ(ui::PrintTextBuffer(longText, folder.file("long.pdf")), 0);
    EXPECT_GE(pdfPages(folder.file("long.pdf")), 2);

    ASSERT_EQ(ui::PrintCtrl(panel, GRAPH, folder.file("graph.pdf"), 1, 0), 0);
    EXPECT_GE(pdfPages(folder.file("graph.pdf")), 1);
    ASSERT_EQ(ui::PrintPanel(panel, folder.file("panel.pdf"), 1, 0, 0), 0);
    EXPECT_GE(pdfPages(folder.file("panel.pdf")), 1);
}

TEST_F(Output, ThePrintPathDrawnOnAnImageShowsTheGraphsLine) {
    ui::PrintJob job;
    job.kind = ui::PrintKind::ControlImage;
    job.panel = panel;
    job.control = GRAPH;
    QImage page(800, 1100, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        // The job is painted straight onto an 800 by 1100 image instead of a printer. The last
        // argument is an empty callable.
        host->paintPrintJob(painter, QRectF(0, 0, 800, 1100), job, [] {});
    }
    // Fitted to the page width: twice the control's size.
    for (double v : {2.0, 5.0, 8.0}) {
        // At twice the size, v = 2 gives (110, 220) doubled to (220, 440).
        QPointF at = diagonal(v) * 2;
        EXPECT_GT(countNear(page, around(at.x(), at.y(), 3), qRgb(255, 0, 0)), 3) << v;
    }
    // The point (220, 140) takes x from v = 2 and y from v = 8, so it lies beside the diagonal. It
    // must stay free of red, which shows the line was not drawn as a wider shape.
    EXPECT_EQ(countNear(page, around(diagonal(2).x() * 2, diagonal(8).y() * 2, 3), qRgb(255, 0, 0)), 0);

    ui::PrintJob text;
    text.kind = ui::PrintKind::Text;
    text.text = "MMMM";
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        host->paintPrintJob(painter, QRectF(100, 100, 600, 900), text, [] {});
    }
    // The "MMMM" must give dark pixels in the first 80 by 20 px of the page area, and none left of
    // x 100.
    EXPECT_GT(count(page, QRect(100, 100, 80, 20), dark), 10);
    EXPECT_EQ(count(page, QRect(0, 0, 100, 1100), dark), 0) << "nothing outside the page area";
}

// Where the test program started: the build folder.
const QString kPictures = QDir::current().filePath("graphs");

// A graph printed to a PDF file and rendered back by poppler: the graph is laid
// out for the page, with its texts at the page's scale.
struct PrintedGraph : GalleryFixture {
    kdtest::TempFolder folder;

    // The graph is given a title, axis names, a 220 to 240 V range and a line from 222 to 238. It
    // is then printed and the PDF rendered by pdftoppm at 60 dpi. With -singlefile the PNG gets no
    // page number, so it is page.png; if the render fails, the image loaded is null.
    QImage printAndRender() {
        ui::SetCtrlAttribute(panel, GRAPH, ui::ATTR_LABEL_TEXT, std::string("Substation. Printed graph"));
        ui::SetCtrlAttribute(panel, GRAPH, ui::ATTR_XNAME, std::string("Time"));
        ui::SetCtrlAttribute(panel, GRAPH, ui::ATTR_YNAME, std::string("U / V"));
        ui::SetAxisRange(panel, GRAPH, ui::VAL_MANUAL, 0, 10, ui::VAL_MANUAL, 220, 240);
        double x[] = {0, 10}, y[] = {222, 238};
        ui::PlotXY(panel, GRAPH, x, y, 2, {.color = 0xFF0000, .plotStyle = ui::VAL_FAT_LINE});
        settle();
        const std::string pdf = folder.file("graph.pdf");
        EXPECT_EQ(ui::PrintCtrl(panel, GRAPH, pdf, 1, 0), 0);
        QProcess render;
        render.start("pdftoppm", {"-r", "60", "-png", "-singlefile", QString::fromStdString(pdf),
                                  QString::fromStdString(folder.file("page"))});
        EXPECT_TRUE(render.waitForFinished(20000));
        EXPECT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
        QImage page = QImage(QString::fromStdString(folder.file("page.png"))).convertToFormat(QImage::Format_RGB32);
        // Kept under the build folder for a look.
        QDir().mkpath(kPictures);
        // A copy of each rendered page is written to the graphs folder.
        page.save(QDir(kPictures).filePath("printed_graph_page.png"));
        return page;
    }
};

// A pixel counts as grey when it is near the graph's light grey background and not near white.
bool graphGrey(QRgb p) { return near(p, qRgb(236, 236, 236), 6) && !near(p, qRgb(255, 255, 255), 8); }
bool white(QRgb p) { return near(p, qRgb(255, 255, 255), 8); }

TEST_F(PrintedGraph, ItsLineCrossesThePlotAndItsTitleIsSmall) {
    const QImage page = printAndRender();
    ASSERT_FALSE(page.isNull());
    // The graph's grey background: its extent on the page.
    QRect graph;
    // The graph's extent is the bounding box of every grey pixel on the page, scanned row by row.
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (graphGrey(page.pixel(x, y))) graph |= QRect(x, y, 1, 1);
    ASSERT_FALSE(graph.isEmpty());
    EXPECT_GT(graph.width(), page.width() * 0.7) << "laid out over the page's width";

    // The white plot area inside it, found along a row and a column through it.
    const int row = graph.top() + graph.height() * 3 / 4, column = graph.left() + graph.width() / 2;
    int left = graph.left(), right = graph.right(), top = graph.top();
    while (left < right && !white(page.pixel(left, row))) ++left;
    while (right > left && !white(page.pixel(right, row))) --right;
    while (top < graph.bottom() && !white(page.pixel(column, top))) ++top;
    const int plotWidth = right - left;
    EXPECT_GT(plotWidth, graph.width() * 0.75);

    // The red extent is taken only from the plot's top down, so red in texts above it cannot
    // count. A tolerance of 70 takes in pixels that are only close to pure red.
    int redLeft = page.width(), redRight = -1;
    for (int y = top; y <= graph.bottom(); ++y)
        for (int x = graph.left(); x <= graph.right(); ++x)
            if (near(page.pixel(x, y), qRgb(255, 0, 0), 70)) {
                redLeft = std::min(redLeft, x);
                redRight = std::max(redRight, x);
            }
    EXPECT_GT(redRight - redLeft, plotWidth * 0.9) << "the plot line across the plot";

    // A title row is one with dark pixels in the middle half of the graph's width, between the
    // graph's top and the plot's top. The first and last such rows bound the title.
    int titleTop = -1, titleBottom = -1;
    for (int y = graph.top(); y < top; ++y)
        if (count(page, QRect(graph.left() + graph.width() / 4, y, graph.width() / 2, 1), dark) > 0) {
            if (titleTop < 0) titleTop = y;
            titleBottom = y;
        }
    ASSERT_GE(titleTop, 0) << "a title above the plot";
    // On a 600-pixel-tall graph the title would have to stay under 75 px.
    EXPECT_LT(titleBottom - titleTop + 1, page.height() / 10);
    EXPECT_LT(titleBottom - titleTop + 1, graph.height() / 8);
    // No text lies over the plot.
    int bottom = graph.bottom();
    while (bottom > top && !white(page.pixel(column, bottom))) --bottom;
    // The plot area, inset by 3 px on each side to keep its edge out, must hold no dark pixels.
    EXPECT_EQ(count(page, QRect(left, top, plotWidth, bottom - top).adjusted(3, 3, -3, -3), dark), 0);
}

}  // namespace
}  // namespace guitest
