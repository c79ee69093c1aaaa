/*
 * Turns controls into images, bitmap handles, ".bmp" files and print jobs. requestFor resolves the
 * control and its size inside a model transaction. Rendering, printing and clipboard calls to the
 * host go through threads::runOnUiThread. One process-wide Sinks record, guarded by its mutex,
 * holds the stored bitmaps, the print area and the printed-to-file notice. Print functions fill a
 * PrintJob and pass it to submit, which adds the print area, hands the job to the host and then
 * reports any file the host wrote instead.
 */
#include "platform/ui/output.h"

#include <array>
#include <map>
#include <mutex>

#include "platform/fileio/fileio.h"
#include "platform/threads/ui_thread.h"
#include "platform/ui/attributes.h"
#include "platform/ui/model.h"
#include "platform/ui/popup.h"
#include "platform/ui/status.h"

namespace ui {
namespace {

// Every member is read or written only while mutex is held. Bitmap ids come from nextBitmap, which
// starts at 1 and only ever increments, so an id is never handed out twice. submit copies the
// print area into each job exactly as stored.
struct Sinks {
    std::mutex mutex;
    std::map<int, Image> bitmaps;
    int nextBitmap = 1;
    int areaWidth = -1, areaHeight = 0;
    std::function<void(const std::string&)> printedToFile;
};

// Built on first use as a function-local static, so every caller shares one instance.
Sinks& sinks() {
    static Sinks s;
    return s;
}

// The request for a control at the size asked, or its own.
int requestFor(int panel, int control, bool withLabel, int height, int width, RenderRequest& r) {
    detail::Txn t;
    int status;
    Control* c = t.control(panel, control, status);
    if (!c) return status;
    r = {panel, control, withLabel, width > 0 ? width : c->rect.width, height > 0 ? height : c->rect.height};
    return UIE_NO_ERROR;
}

Image render(const RenderRequest& r) {
    Image image;
    // The host's render is called through threads::runOnUiThread rather than on the calling
    // thread.
    threads::runOnUiThread([&] { image = host().render(r); });
    return image;
}

// Writes the low byte first and drops bits above 16; for example, 0x1234 becomes 0x34 then 0x12.
void le16(std::vector<unsigned char>& out, size_t at, uint32_t v) {
    out[at] = static_cast<unsigned char>(v);
    out[at + 1] = static_cast<unsigned char>(v >> 8);
}

void le32(std::vector<unsigned char>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
}

}  // namespace

// The fixed 54-byte header is followed by pixel rows, each padded to a multiple of 4 bytes. For
// width 5, 15 bytes round up to (15+3)/4*4 = 16. A negative width or height is treated as 0, which
// gives a header-only file.
std::vector<unsigned char> encodeBmp(const Image& image) {
    constexpr size_t kFileHeader = 14, kInfoHeader = 40;
    static_assert(kFileHeader + kInfoHeader == 54);
    const size_t w = static_cast<size_t>(image.width > 0 ? image.width : 0);
    const size_t h = static_cast<size_t>(image.height > 0 ? image.height : 0);
    const size_t rowBytes = (w * 3 + 3) / 4 * 4;
    std::vector<unsigned char> out(kFileHeader + kInfoHeader + rowBytes * h, 0);
    out[0] = 'B';
    out[1] = 'M';
    le32(out, 2, static_cast<uint32_t>(out.size()));
    le32(out, 10, kFileHeader + kInfoHeader);
    le32(out, 14, kInfoHeader);
    le32(out, 18, static_cast<uint32_t>(w));
    le32(out, 22, static_cast<uint32_t>(h));
    le16(out, 26, 1);   // planes
    le16(out, 28, 24);  // bits per pixel
    // The size of the pixel data alone, padding included.
    le32(out, 34, static_cast<uint32_t>(rowBytes * h));
    le32(out, 38, 2835);  // 72 dpi
    le32(out, 42, 2835);
    // Pixels are copied only when rgb holds at least w*h*3 bytes. Otherwise the header is still
    // complete, but all pixel bytes stay zero.
    const bool whole = image.rgb.size() >= w * h * 3;
    for (size_t y = 0; y < h && whole; ++y) {
        // BMP rows are stored bottom-up, so source row y lands in file row h-1-y; with h = 3, row
        // 0 is written last.
        size_t row = kFileHeader + kInfoHeader + (h - 1 - y) * rowBytes;
        for (size_t x = 0; x < w; ++x) {
            const unsigned char* px = &image.rgb[(y * w + x) * 3];
            // The source is R,G,B, and BMP stores B,G,R, so the channels are swapped.
            out[row + x * 3] = px[2];
            out[row + x * 3 + 1] = px[1];
            out[row + x * 3 + 2] = px[0];
        }
    }
    return out;
}

// Renders at the control's own size, since 0,0 is passed, and keeps the image until DiscardBitmap;
// every call consumes a new id.
int GetCtrlDisplayBitmap(int panel, int control, int withLabel, int& bitmap) {
    RenderRequest r;
    int status = requestFor(panel, control, withLabel != 0, 0, 0, r);
    if (status < 0) return status;
    Image image = render(r);
    auto& s = sinks();
    std::lock_guard lock(s.mutex);
    bitmap = s.nextBitmap++;
    s.bitmaps[bitmap] = std::move(image);
    return UIE_NO_ERROR;
}

// An unknown or already-discarded id gives UIE_BAD_HANDLE.
int DiscardBitmap(int bitmap) {
    auto& s = sinks();
    std::lock_guard lock(s.mutex);
    return s.bitmaps.erase(bitmap) ? UIE_NO_ERROR : UIE_BAD_HANDLE;
}

int GetBitmapImage(int bitmap, Image& image) {
    auto& s = sinks();
    std::lock_guard lock(s.mutex);
    auto it = s.bitmaps.find(bitmap);
    if (it == s.bitmaps.end()) return UIE_BAD_HANDLE;
    // The caller receives its own copy, taken under the lock, so a later DiscardBitmap does not
    // affect it.
    image = it->second;
    return UIE_NO_ERROR;
}

int ClipboardPutBitmap(int bitmap) {
    Image image;
    // The image is fetched first so that the mutex is no longer held during the UI-thread
    // clipboard call.
    int status = GetBitmapImage(bitmap, image);
    if (status < 0) return status;
    threads::runOnUiThread([&] { host().clipboardImage(image); });
    return UIE_NO_ERROR;
}

int liveBitmapCount() {
    auto& s = sinks();
    std::lock_guard lock(s.mutex);
    return static_cast<int>(s.bitmaps.size());
}

int SaveCtrlDisplayToFile(int panel, int control, int withLabel, int height, int width, const std::string& path) {
    RenderRequest r;
    int status = requestFor(panel, control, withLabel != 0, height, width, r);
    if (status < 0) return status;
    Image image = render(r);
    // If the host returns a size other than the one requested (say 200x100 asked, 120x80
    // returned), nothing is written and UIE_FILE_ERROR is returned.
    if (image.width != r.width || image.height != r.height) return UIE_FILE_ERROR;
    auto bytes = encodeBmp(image);
    return fileio::WriteWholeFile(path, bytes.data(), bytes.size()) ? UIE_NO_ERROR : UIE_FILE_ERROR;
}

// Only the two print-area attributes are accepted. New values affect only jobs submitted
// afterwards.
int SetPrintAttribute(int attribute, int value) {
    auto& s = sinks();
    std::lock_guard lock(s.mutex);
    if (attribute == ATTR_PRINT_AREA_WIDTH)
        s.areaWidth = value;
    else if (attribute == ATTR_PRINT_AREA_HEIGHT)
        s.areaHeight = value;
    else
        return UIE_BAD_ATTRIBUTE;
    return UIE_NO_ERROR;
}

namespace {

// The callback is copied under the lock and invoked after the lock is released, so the notice can
// itself call SetPrintedToFileNotice or other functions that take the mutex.
void tellPrintedTo(const std::string& path) {
    std::function<void(const std::string&)> notice;
    {
        auto& s = sinks();
        std::lock_guard lock(s.mutex);
        notice = s.printedToFile;
    }
    if (notice)
        notice(path);
    else
        MessagePopup("Print", "No printer is set up: the print was written to the file " + path);
}

int submit(PrintJob job) {
    {
        auto& s = sinks();
        std::lock_guard lock(s.mutex);
        job.areaWidth = s.areaWidth;
        job.areaHeight = s.areaHeight;
    }
    int status = 0;
    std::string printedTo;
    // The host fills printedTo; a non-empty value means the output went to that file and the user
    // must be told.
    threads::runOnUiThread([&] { status = host().print(job, printedTo); });
    if (status < 0) return status;
    if (!printedTo.empty()) tellPrintedTo(printedTo);
    return UIE_NO_ERROR;
}

}  // namespace

// Identical to PrintCtrlWithText with empty text.
int PrintCtrl(int panel, int control, const std::string& file, int scaling, int showDialog) {
    return PrintCtrlWithText(panel, control, "", file, scaling, showDialog);
}

int PrintCtrlWithText(int panel, int control, const std::string& text, const std::string& file, int scaling,
                      int showDialog) {
    RenderRequest r;
    // Printing always includes the control's label and uses the control's own size.
    int status = requestFor(panel, control, true, 0, 0, r);
    if (status < 0) return status;
    PrintJob job;
    job.kind = PrintKind::ControlImage;
    job.panel = panel;
    job.control = control;
    job.file = file;
    job.scaling = scaling;
    job.showDialog = showDialog != 0;
    job.text = text;
    job.image = render(r);
    return submit(std::move(job));
}

// The image size is the far edge of every control, visible or not. Controls at left 10 width 50
// and left 100 width 20 give width 120; a panel with no controls gives 0x0. Only visible controls
// are listed in visibleControls.
int PrintPanel(int panel, const std::string& file, int scaling, int area, int options) {
    PrintJob job;
    job.kind = PrintKind::PanelImage;
    job.panel = panel;
    job.file = file;
    job.scaling = scaling;
    job.options = options;
    RenderRequest r{panel, 0, true, 0, 0};
    {
        detail::Txn t;
        Panel* p = t.panel(panel);
        if (!p) return UIE_BAD_HANDLE;
        for (const auto& [n, c] : p->controls) {
            if (c.visible) job.visibleControls.push_back(n);
            r.width = std::max(r.width, c.rect.left + c.rect.width);
            r.height = std::max(r.height, c.rect.top + c.rect.height);
        }
    }
    job.area = area;
    job.image = render(r);
    return submit(std::move(job));
}

void SetPrintedToFileNotice(std::function<void(const std::string& path)> notice) {
    auto& s = sinks();
    std::lock_guard lock(s.mutex);
    s.printedToFile = std::move(notice);
}

// Nothing is rendered; the job carries only the text, the file and the print area added by submit.
int PrintTextBuffer(const std::string& text, const std::string& file) {
    PrintJob job;
    job.kind = PrintKind::Text;
    job.text = text;
    job.file = file;
    return submit(std::move(job));
}

}  // namespace ui
