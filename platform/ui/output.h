#pragma once
// Output sinks: control images (for the clipboard and ".bmp" files) and
// printing. The host renders and prints; the model keeps the bitmaps, writes
// the files and adds what the host does not know (print attributes, the
// controls visible at print time).
#include <functional>
#include <string>

#include "platform/ui/host.h"

namespace ui {

// An image of a control (its label included when withLabel), kept under a
// bitmap id > 0 until DiscardBitmap.
int GetCtrlDisplayBitmap(int panel, int control, int withLabel, int& bitmap);
int DiscardBitmap(int bitmap);
int ClipboardPutBitmap(int bitmap);
int liveBitmapCount();
int GetBitmapImage(int bitmap, Image& image);

// Writes the control's image as a 24-bit ".bmp"; height or width <= 0 take
// the control's own size.
int SaveCtrlDisplayToFile(int panel, int control, int withLabel, int height, int width, const std::string& path);

// ATTR_PRINT_AREA_WIDTH (1301) and ATTR_PRINT_AREA_HEIGHT (1302).
int SetPrintAttribute(int attribute, int value);
// file "" prints to the default printer. A cancelled print dialog gives a negative status.
int PrintCtrl(int panel, int control, const std::string& file, int scaling, int showDialog);
int PrintPanel(int panel, const std::string& file, int scaling, int area, int options);
// A control printed as PrintCtrl prints it, with lines of text under it.
int PrintCtrlWithText(int panel, int control, const std::string& text, const std::string& file, int scaling,
                      int showDialog);
int PrintTextBuffer(const std::string& text, const std::string& file);

// Tells the user where a print went that named no file and found no printer
// (the host wrote a PDF file instead). The program sets it to speak its
// language; without one the user is told in English. nullptr restores that.
void SetPrintedToFileNotice(std::function<void(const std::string& path)> notice);

// The ".bmp" bytes of an image (bottom-up rows, each padded to 4 bytes).
std::vector<unsigned char> encodeBmp(const Image& image);

}  // namespace ui
