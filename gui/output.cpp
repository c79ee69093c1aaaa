#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextOption>
#include <algorithm>
#include <memory>
#include <optional>

#include "gui/graph_frame.h"
#include "gui/graph_painter.h"
#include "gui/image_convert.h"
#include "gui/qt_host.h"
#include "gui/text.h"
#include "gui/ui_thread.h"
#include "platform/fileio/fileio.h"
#include "platform/fileio/part_file.h"
#include "platform/fileio/paths.h"
#include "platform/ui/status.h"
#include "platform/ui/view.h"

namespace gui {
namespace {

// An area of the content drawn by its widgets at a size (0: the area's own).
QImage grabArea(QWidget& content, const QRect& area, int width, int height) {
    QSize size(width > 0 ? width : area.width(), height > 0 ? height : area.height());
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(content.palette().window().color());
    QPainter painter(&image);
    painter.scale(static_cast<double>(size.width()) / std::max(area.width(), 1),
                  static_cast<double>(size.height()) / std::max(area.height(), 1));
    content.render(&painter, QPoint(), QRegion(area), QWidget::DrawChildren | QWidget::DrawWindowBackground);
    return image;
}

// Where to put a print when no printer is set up: a new PDF in the folder the
// user last chose a file or folder in, while it takes files, else in the
// current folder.
std::string fallbackPdf(const std::string& lastFolder) {
    const std::string folder =
        !lastFolder.empty() && fileio::IsWritable(lastFolder) ? lastFolder : fileio::currentFolder();
    for (int n = 1;; ++n) {
        std::string path = fileio::joinPath(folder, "print_" + std::to_string(n) + ".pdf");
        if (!fileio::FileExists(path)) return path;
    }
}

// The largest rectangle of the item's aspect ratio inside the page, at its top.
QRectF fitOnPage(const QRectF& page, QSizeF item) {
    if (item.width() <= 0 || item.height() <= 0) return page;
    double scale = std::min(page.width() / item.width(), page.height() / item.height());
    return QRectF(page.topLeft(), item * scale);
}

}  // namespace

QImage QtHost::renderImage(const ui::RenderRequest& r) {
    requireUiThread();
    sync();
    if (r.control != 0) {
        auto c = ui::snapshotControl(r.panel, r.control);
        if (!c) return {};
        if (c->kind == ui::CtrlKind::Graph) {
            QSize size(r.width > 0 ? r.width : c->rect.width, r.height > 0 ? r.height : c->rect.height);
            QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            paintGraph(painter, *c, QSizeF(size));
            return image;
        }
        PanelWindow* w = ensureWindow(r.panel);
        if (!w || !w->content()) return {};
        w->refreshControl(r.control);
        QWidget* target = w->controlWidget(r.control);
        if (!target) return {};
        QRect area = target->geometry();
        QLabel* label = w->labelWidget(r.control);
        if (r.withLabel && label && !label->text().isEmpty()) area |= label->geometry();
        return grabArea(*w->content(), area, r.width, r.height);
    }
    PanelWindow* w = ensureWindow(r.panel);
    if (!w || !w->content()) return {};
    w->refreshAll();
    QWidget& content = *w->content();
    content.adjustSize();
    return grabArea(content, QRect(QPoint(0, 0), content.size().expandedTo(content.minimumSize())), r.width, r.height);
}

ui::Image QtHost::render(const ui::RenderRequest& request) { return toModelImage(renderImage(request)); }

void QtHost::clipboardImage(const ui::Image& image) {
    requireUiThread();
    QApplication::clipboard()->setImage(toQImage(image));
}

namespace {

// The printer's fixed font at 10 points, or smaller where the widest line
// would run past the page: reports are fixed-width columns that must stay whole.
QFont fittedFixedFont(const QStringList& lines, double pageWidth, QPaintDevice* device) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(10);
    auto widest = [&] {
        QFontMetricsF fm(font, device);
        double w = 0;
        for (const QString& line : lines)
            w = std::max(w, fm.horizontalAdvance(QString(line).replace('\t', "        ")));
        return w;
    };
    // Glyph advances do not scale quite linearly with hinting: measure again.
    for (int tries = 0; tries < 8 && pageWidth > 0; ++tries) {
        const double w = widest();
        if (w <= pageWidth) break;
        font.setPointSizeF(font.pointSizeF() * std::min(pageWidth / w, 0.99));
    }
    return font;
}

// Text in the printer's fixed font from the height top of the first page
// (the page's top when not given), a new page when full.
void paintTextPages(QPainter& painter, const QRectF& page, const QString& text, const std::function<void()>& newPage,
                    std::optional<double> top = std::nullopt) {
    const QStringList lines = text.split('\n');
    QFont font = fittedFixedFont(lines, page.width(), painter.device());
    painter.setFont(font);
    painter.setPen(Qt::black);
    QFontMetricsF fm(font, painter.device());
    QTextOption option;
    option.setTabStopDistance(8 * fm.horizontalAdvance(' '));
    option.setWrapMode(QTextOption::NoWrap);
    double y = top.value_or(page.top());
    for (const QString& line : lines) {
        if (y + fm.lineSpacing() > page.bottom() && y > page.top()) {
            newPage();
            y = page.top();
        }
        painter.drawText(QRectF(page.left(), y, page.width(), fm.lineSpacing()), line, option);
        y += fm.lineSpacing();
    }
}

// A graph laid out anew over the page's width in the control's proportions.
// It is drawn in pixels of the screen's resolution scaled to the device, so
// its texts keep their size on paper as on screen and lines and text scale alike.
// Returns the height it took on the page.
double paintGraphPage(QPainter& painter, const QRectF& page, const ui::Control& c) {
    const double deviceDpi = painter.device() ? painter.device()->logicalDpiY() : graphDpi();
    const double scale = std::max(deviceDpi / graphDpi(), 1e-3);
    const double width = page.width() / scale;
    const double aspect = static_cast<double>(std::max(c.rect.height, 1)) / std::max(c.rect.width, 1);
    const QSizeF size(width, std::min(page.height() / scale, width * aspect));
    painter.save();
    painter.translate(page.topLeft());
    painter.scale(scale, scale);
    paintGraph(painter, c, size);
    painter.restore();
    return size.height() * scale;
}

}  // namespace

void QtHost::paintPrintJob(QPainter& painter, const QRectF& page, const ui::PrintJob& job,
                           const std::function<void()>& newPage) {
    requireUiThread();
    if (job.kind == ui::PrintKind::Text) {
        paintTextPages(painter, page, toQt(job.text), newPage);
        return;
    }
    if (job.kind == ui::PrintKind::ControlImage) {
        auto c = ui::snapshotControl(job.panel, job.control);
        if (c && c->kind == ui::CtrlKind::Graph) {
            const double height = paintGraphPage(painter, page, *c);
            // Notes under the graph, a line's height below it.
            if (!job.text.empty())
                paintTextPages(painter, page, toQt(job.text), newPage,
                               page.top() + height + QFontMetricsF(painter.font(), painter.device()).lineSpacing());
            return;
        }
        if (c && c->kind == ui::CtrlKind::TextBox) {
            QStringList lines;
            for (const std::string& line : c->lines) lines << toQt(line);
            paintTextPages(painter, page, lines.join('\n'), newPage);
            return;
        }
    }
    QImage image = toQImage(job.image);
    if (image.isNull())
        image = renderImage({job.panel, job.kind == ui::PrintKind::ControlImage ? job.control : 0, true, 0, 0});
    if (image.isNull()) return;
    painter.drawImage(fitOnPage(page, QSizeF(image.size())), image);
}

int QtHost::print(const ui::PrintJob& job, std::string& printedTo) {
    requireUiThread();
    sync();
    QPrinter printer(QPrinter::HighResolution);
    // Real printers cannot print to the paper's edge.
    constexpr double kMarginMm = 15;
    printer.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
    std::string file = job.file;
    const bool noPrinter = file.empty() && QPrinterInfo::defaultPrinter().isNull();
    if (noPrinter) file = fallbackPdf(lastFolder_.isEmpty() ? std::string() : pathFromQt(lastFolder_));
    // Printed under a temporary name created new and renamed when whole, so a
    // link planted at the name is never written through and a failed print
    // leaves no cut file.
    std::unique_ptr<fileio::PartFile> target;
    if (!file.empty()) {
        target = std::make_unique<fileio::PartFile>(file, fileio::VAL_BINARY);
        if (!target->isOpen()) return ui::UIE_FILE_ERROR;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pathToQt(target->temporaryPath()));
    }
    if (job.showDialog) {
        QPrintDialog dialog(&printer, dialogParent());
        if (dialog.exec() != QDialog::Accepted) return -1;
    }
    QPainter painter;
    if (!painter.begin(&printer)) return ui::UIE_FILE_ERROR;
    QRectF page(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    paintPrintJob(painter, page, job, [&] { printer.newPage(); });
    if (!painter.end()) return ui::UIE_FILE_ERROR;
    // Unless the user chose another output in the dialog.
    const bool toTarget = target && printer.outputFormat() == QPrinter::PdfFormat &&
                          printer.outputFileName() == pathToQt(target->temporaryPath());
    if (toTarget && !target->commit()) return ui::UIE_FILE_ERROR;
    if (noPrinter && toTarget) printedTo = file;
    return 0;
}

}  // namespace gui
