/*
 * Reads and charts projects in the older header form. decodeLegacyHeader checks the section layout
 * and keeps the four channel counts. legacyOverview counts the consecutive numbered files of each
 * of nine kinds, and SetTimeValuesInPlot uses those counts for the overview graph's time labels
 * and red availability lines.
 */
#include "viewer/open/legacy_project.h"

#include <cmath>

#include "platform/fileio/fileio.h"
#include "platform/fileio/open_plain.h"
#include "platform/fileio/paths.h"
#include "platform/fmt/fmt.h"
#include "platform/ui/attributes.h"
#include "platform/ui/axes.h"
#include "platform/ui/controls.h"
#include "platform/ui/graph.h"
#include "shared/byte_order.h"
#include "shared/time_text.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/state/viewer_panels.h"

namespace viewer {
namespace {

constexpr const char* kKindExtensions[9] = {"kd0", "kd1", "kd2", "kd2", "ev0", "ev1", "ev2", "ev3", "evn"};

std::string legacyBase(const std::string& path) {
    const size_t n = path.size();
    if (n >= 4 && fileio::findPatternNoCase(path.substr(n - 4), ".hed") == 0) return path.substr(0, n - 4);
    return path;
}

std::string legacyFile(const std::string& base, int i, int kind) {
    return fmt::Fmt("%s_%i.%s", base, i, kKindExtensions[kind]);
}

}  // namespace

bool decodeLegacyHeader(std::span<const uint8_t> bytes, LegacyProjectHeader& header, std::string& error) {
    LegacyProjectHeader h;
    size_t at = 0;
    for (int section = 0; section < 4; ++section) {
        // at never passes the size, because each step is checked before it advances, so the
        // subtraction cannot wrap; the smallest accepted header is 32 bytes of four empty
        // sections, and bytes after the fourth are ignored.
        if (bytes.size() - at < 8) {
            error = "the header ends inside section " + std::to_string(section + 1);
            return false;
        }
        h.channelCounts[static_cast<size_t>(section)] = kd::getI32(bytes.data() + at);
        const int32_t length = kd::getI32(bytes.data() + at + 4);
        at += 8;
        if (length < 0 || length > kLegacyTextLimit || bytes.size() - at < static_cast<size_t>(length)) {
            error = "the text of section " + std::to_string(section + 1) + " does not fit the header";
            return false;
        }
        at += static_cast<size_t>(length);
    }
    // The output is written only after all four sections pass, so a failed decode leaves header as
    // it was.
    header = h;
    return true;
}

LegacyOverview legacyOverview(const std::string& legacyHeaderPath) {
    const std::string base = legacyBase(legacyHeaderPath);
    LegacyOverview o;
    for (int k = 0; k < 9; ++k) {
        int count = 0;
        while (fileio::FileExists(legacyFile(base, count, k))) ++count;
        o.counts[static_cast<size_t>(k)] = count;
        // The first of kinds 0 to 3 with any file gives its count to itself and each later data
        // kind, and setting k to 3 continues at kind 4, so those later kinds are never probed:
        // with no kind-0 file and 7 kind-1 files, kinds 1 to 3 all get 7.
        if (k < 4 && count > 0) {
            for (int later = k; later < 4; ++later) {
                o.counts[static_cast<size_t>(later)] = count;
                o.shortcut[static_cast<size_t>(later)] = true;
            }
            k = 3;
        }
    }
    for (int k = 0; k < 9; ++k)
        if (o.counts[static_cast<size_t>(k)] > o.maxCount) {
            o.maxCount = o.counts[static_cast<size_t>(k)];
            o.referenceKind = k;
        }
    return o;
}

int SetTimeValuesInPlot(const std::string& legacyHeaderPath) {
    const int panel = viewerPanels().analysisPanel;
    const int graph = analysispanel::kOverview;
    const std::string base = legacyBase(legacyHeaderPath);
    const LegacyOverview o = legacyOverview(legacyHeaderPath);
    // The availability lines replace everything the overview showed, the window bar included.
    ui::DeleteGraphPlot(panel, graph, -1);
    ui::SetAxisScalingMode(panel, graph, ui::VAL_XAXIS, ui::VAL_MANUAL, 1, o.maxCount);
    ui::ClearAxisItems(panel, graph, ui::VAL_XAXIS);
    // For 23 files the step is 4, so files 0, 4, 8, 12, 16 and 20 are read and labelled at X 1, 5,
    // 9, 13, 17 and 21.
    const int step = o.maxCount > 5 ? o.maxCount / 5 : 1;
    for (int i = 0; i < o.maxCount; i += step) {
        const int h = fileio::OpenPlainFile(legacyFile(base, i, o.referenceKind));
        if (h < 0) continue;
        uint8_t first[8];
        const long n = fileio::ReadFile(h, first, sizeof first);
        fileio::ReleaseFile(h);
        const float word = n == 8 ? kd::getF32(first + 4) : NAN;
        // A time stored as a float; one that is no 32-bit number shows no label.
        if (!std::isfinite(word) || std::fabs(word) >= 2147483648.0f) continue;
        ui::InsertAxisItem(panel, graph, ui::VAL_XAXIS, -1, kd::LongRVT2Time(static_cast<int32_t>(word)), i + 1);
    }
    for (int k = 0; k < 9; ++k) {
        const int count = o.counts[static_cast<size_t>(k)];
        if (o.shortcut[static_cast<size_t>(k)]) {
            // A shortcut kind was counted from another kind's files, so it gets one line up to its
            // count instead of a check of each file.
            ui::PlotLine(panel, graph, 0, k, count, k, ui::VAL_RED);
            continue;
        }
        for (int i = 0; i < o.maxCount; ++i)
            if (fileio::FileExists(legacyFile(base, i, k))) ui::PlotLine(panel, graph, i, k, i + 1, k, ui::VAL_RED);
    }
    return 0;
}

}  // namespace viewer
