#include "platform/ui/unattended_host.h"

#include <cstddef>

namespace ui {
namespace {

class UnattendedHost : public Host {
public:
    int messagePopup(const std::string&, const std::string&) override { return 1; }
    int confirmPopup(const std::string&, const std::string&) override { return 1; }
    int genericPopup(const GenericPopupRequest&) override { return 1; }
    Selection fileSelectPopup(const FileSelectRequest&) override { return {}; }
    Selection dirSelectPopup(const DirSelectRequest&) override { return {}; }
    int popupMenu(const PopupMenuRequest&) override { return 0; }
    // OK pressed: the first of the controls the wait ends on.
    int waitForCommit(int, const std::vector<int>& controls) override {
        return controls.empty() ? -1 : controls.front();
    }
    void progressCreate(int, const ProgressRequest&) override {}
    bool progressUpdate(int, int) override { return false; }
    bool progressPoll(int) override { return false; }
    void progressDiscard(int) override {}
    // Nothing is on a screen: a white raster of the size asked (at least one pixel).
    Image render(const RenderRequest& request) override {
        Image image;
        image.width = request.width > 0 ? request.width : 1;
        image.height = request.height > 0 ? request.height : 1;
        image.rgb.assign(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3, 0xFF);
        return image;
    }
    // Printed without a dialog; a job for the printer names no file it went to.
    int print(const PrintJob&, std::string&) override { return 0; }
    void clipboardImage(const Image&) override {}
};

}  // namespace

Host& unattendedHost() {
    static UnattendedHost h;
    return h;
}

}  // namespace ui
