/*
 * Reads back the kept dip and swell files of a project and turns them into list rows, graph
 * scatter points and a tab-separated report. AnalyseDips runs evaluateKind for dips and then for
 * swells on one result, so rows hold dips before swells, and the Un and threshold left in it come
 * from swell file 0 whenever that file was read.
 */
#include "viewer/dips/dip_evaluation.h"

#include <algorithm>
#include <cmath>

#include "platform/fileio/fileio.h"
#include "platform/fileio/paths.h"
#include "platform/fmt/fmt.h"
#include "platform/ui/popup.h"
#include "shared/time_text.h"
#include "viewer/dips/dip_swell_file.h"
#include "viewer/prepare/reference_voltage.h"
#include "viewer/prepare/report_file.h"

namespace viewer {
namespace {

// The lowest (dip) or highest (swell) value of any phase over the event.
float extremeOf(const std::vector<Triplet>& events, bool isDip) {
    // Seeding with the first phase value of the first triplet needs no sentinel; with no event
    // triplets the result is NaN.
    float e = events.empty() ? NAN : events.front().u[0];
    for (const Triplet& t : events)
        for (float u : t.u) e = isDip ? std::min(e, u) : std::max(e, u);
    return e;
}

void evaluateKind(const std::string& base, bool isDip, DipsEvaluation& out) {
    float un = 0;
    auto& points = isDip ? out.dipPoints : out.swellPoints;
    // Numbers run from 0 with no gaps: the first missing file ends the kind, and an unreadable one
    // is recorded and ends it too, so later files are never read.
    for (int n = 0;; ++n) {
        const std::string path = DipSwellFileName(base, n, isDip);
        if (!fileio::FileExists(path)) break;
        DipSwellEvent event;
        if (!readDipSwellFile(path, event)) {
            (isDip ? out.unreadableDip : out.unreadableSwell) = n;
            break;
        }
        // Un is taken from file 0 only and used for every later file of the same kind.
        if (n == 0) {
            un = event.head.referenceVoltage;
            out.referenceVoltage = un;
            out.dipThreshold = event.head.dipThreshold;
        }
        DipRow row;
        row.isDip = isDip;
        row.number = n;
        row.date = kd::LongRVT2Date(event.head.date, kd::kViewerDateSeparator);
        row.time = kd::LongRVT2Time(event.head.time);
        // Half-waves are 10 ms, so half-wave 37 of its second starts at 370 ms; reading refuses
        // half-wave numbers whose tenfold would overflow.
        row.milliseconds = 10 * event.head.halfWaveNumber;
        row.duration = event.head.duration;
        // Without a usable Un there is no residual voltage to give.
        row.residual = validReferenceVoltage(un) ? extremeOf(event.events, isDip) * 100.0f / un : NAN;
        // x is seconds and y the deviation from Un: 150 ms at 80 % gives (0.15, -20); a NaN
        // residual gives a NaN y.
        points.push_back({static_cast<double>(row.duration) / 1000.0, static_cast<double>(row.residual) - 100.0});
        out.rows.push_back(std::move(row));
    }
    // Also reached when file 0 exists but cannot be read.
    if (points.empty())
        ui::MessagePopup(isDip ? "Analysis of voltage dips" : "Analysis of voltage swells",
                         isDip ? "There was no dip detected" : "There was no swell detected");
}

}  // namespace

std::string DipRow::dipsPanelLabel(int listWidth) const {
    // The kind is one short word; the last column keeps room for a duration
    // of seconds to a tenth of a millisecond.
    const int c1 = listWidth * 60 / 477, c2 = listWidth * 150 / 477, c3 = listWidth * 260 / 477,
              c4 = listWidth * 350 / 477;
    return fmt::Fmt(isDip ? "dip\033p%il%s\033p%il%s:%i[w3p0]\033p%il%f[p2] %%\033p%il%f[p1] ms"
                          : "swell\033p%il%s\033p%il%s:%i[w3p0]\033p%il%f[p2] %%\033p%il%f[p1] ms",
                    c1, date, c2, time, milliseconds, c3, residual, c4, duration);
}

std::string DipRow::mainListLabel() const {
    return fmt::Fmt(isDip ? "Voltage dip: %s %s:%i[w3p0] Depth %f[p2] %% Duration %f[p1] ms"
                          : "Voltage swell: %s %s:%i[w3p0] Depth: %f[p2] %% Duration: %f[p1] ms",
                    date, time, milliseconds, residual, duration);
}

std::string DipRow::reportLine() const {
    return fmt::Fmt(isDip ? "dip\t%s\t%s:%i[w3p0]\t%f %%\t%f ms" : "swell\t%s\t%s:%i[w3p0]\t%f %%\t%f ms", date, time,
                    milliseconds, residual, duration);
}

DipsEvaluation AnalyseDips(const std::string& projectPath) {
    DipsEvaluation out;
    const std::string base = fileio::headerBaseName(projectPath);
    evaluateKind(base, true, out);
    evaluateKind(base, false, out);
    // The report is written even with no rows, holding the header alone; reportWritten keeps
    // whether that write succeeded.
    std::vector<std::string> lines{kDipReportHeader};
    for (const DipRow& row : out.rows) lines.push_back(row.reportLine());
    out.reportPath = ReportFileName(projectPath, kDipsReport.panel, kDipsReport.control);
    out.reportWritten = WriteReportFile(out.reportPath, lines);
    return out;
}

}  // namespace viewer
