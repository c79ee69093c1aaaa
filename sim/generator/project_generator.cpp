#include "sim/generator/project_generator.h"

#include <cmath>

#include "platform/fileio/create_file.h"
#include "platform/fileio/fileio.h"
#include "shared/fixed_text.h"
#include "shared/project_files.h"
#include "shared/project_header.h"
#include "sim/generator/cycle_source.h"
#include "writer/project_writer.h"

namespace sim {
namespace {

constexpr double kHalfCycleSeconds = 0.1;

kd::MeasurementParameters parametersOf(const GeneratorOptions& o, const std::string& baseName, int flps) {
    kd::MeasurementParameters p;
    p.interfaceType = o.logger ? 2 : 0;
    for (int ch = 0; ch < 4; ++ch) {
        p.voltageRange[ch] = 600;
        p.currentRange[ch] = 16;
        p.voltageScale[ch] = 1;
        p.currentScale[ch] = 1;
    }
    p.flickerInterval = o.flickerInterval;
    kd::setText(p.projectFolder, o.folder);
    kd::setText(p.projectBaseName, baseName);
    p.storageInterval = o.storageInterval;
    p.referenceVoltage = 230;
    p.signallingFrequency = 180;
    p.signallingThreshold = 1;
    kd::setText(p.projectTitle, o.name);
    kd::setText(p.measurementPlace, "Generated");
    kd::setText(p.descriptionLines[0], "Generated project");
    p.samplingFrequency = 10000;
    p.fileSetLength = o.fileSetLength;
    p.dipThreshold = 90;
    p.durationIntervals = flps;
    p.saveFlags = 0x3;  // half-waves and frequencies
    return p;
}

bool inGap(const std::vector<GeneratorGap>& gaps, double t) {
    for (const GeneratorGap& g : gaps)
        if (t >= g.start && t < g.start + g.duration) return true;
    return false;
}

// What the clock words lag the recording time at t: the set-backs of the
// gaps that ended before it.
long clockSetBackAt(const std::vector<GeneratorGap>& gaps, double t) {
    long back = 0;
    for (const GeneratorGap& g : gaps)
        if (t >= g.start + g.duration) back += g.clockSetBack;
    return back;
}

}  // namespace

std::string generateProject(const Scenario& scenario, const GeneratorOptions& o, GeneratedProject& out) {
    if (o.hours <= 0 || !std::isfinite(o.hours)) return "the length must be a positive number of hours";
    if (!(o.storageInterval >= 0.2f)) return "the storage interval must be at least 0.2 s";
    if (o.fileSetLength <= 0) return "a part set must hold at least one cycle";
    if (o.flickerInterval <= 0) return "the flicker interval must be positive";
    if (!fileio::FileExists(o.folder)) fileio::MakeDir(o.folder);

    const double seconds = o.hours * 3600.0;
    CycleClock clock;
    clock.start = scenario.powerOn.value_or(o.start);
    clock.ftim = o.flickerInterval;
    // The long-term countdown spans the recording, as the agent sets it.
    clock.flps = static_cast<int>(std::ceil(seconds / o.flickerInterval));
    clock.fsta = o.logger ? 30 : 2;

    const std::string baseName = kd::recordingBaseName(o.name, 0);
    const std::string base = kd::projectBase(o.folder, baseName);
    const kd::MeasurementParameters para = parametersOf(o, baseName, clock.flps);
    kd::ProjectHeader header = kd::makeProjectHeader(para, {}, {}, {}, {});
    header.runningStatus = 1;
    out.header = kd::headerFile(base);
    // A generated project has no events and no snapshots.
    writer::ProjectWriter projectWriter;
    if (!projectWriter.createHeader(out.header, header)) return writer::describe(*projectWriter.failure());
    const std::string activity = kd::activityFile(base);
    const int act = fileio::CreateNewFile(activity, fileio::VAL_BINARY);
    if (act < 0 || fileio::CloseFile(act) != 0) return writer::describe(writer::lastFailureOf(activity));

    CycleSource source(scenario, clock);
    kd::InstrumentCycleRecord last{};
    bool first = true;
    // Cycles of their real length until the clock has run the hours asked, as
    // an analyzer's: off 50 Hz there are fewer or more of them, and the clock
    // and both countdowns stay within the long-term interval. A cycle is the
    // recording's when it begins more than half a cycle before the end, so
    // the drift of a long sum of 0.2-s steps adds none.
    while (source.time() + kHalfCycleSeconds < seconds) {
        const double t = source.time();
        source.setClockShift(-clockSetBackAt(o.gaps, t));
        const kd::InstrumentCycleRecord& c = source.next();
        if (inGap(o.gaps, t)) continue;
        const writer::CycleOutcome outcome = projectWriter.CollectValuesMod(
            o.folder, baseName, first ? 0 : 1, o.storageInterval, para, c, para.rmsEventFileSeconds, {});
        if (outcome.failed) break;
        first = false;
        last = c;
        ++out.cycles;
    }
    if (!projectWriter.CloseRecordingFiles()) {
        std::string failure = writer::describe(*projectWriter.failure());
        // What was written whole stays a stopped project.
        if (!(o.logger && o.running) && kd::updateHeaderCounter(out.header, kd::HeaderCounter::RunningStatus, 0) != 0)
            failure += "; the header still says running";
        return failure;
    }

    if (o.logger && out.cycles > 0) {
        const std::vector<uint8_t> record = kd::toBytes(kd::toIntervalRecord(last));
        if (!fileio::WriteWholeFile(activity, record.data(), record.size()))
            return writer::describe(writer::lastFailureOf(activity));
    }
    if (!(o.logger && o.running) && kd::updateHeaderCounter(out.header, kd::HeaderCounter::RunningStatus, 0) != 0)
        return writer::describe(writer::lastFailureOf(out.header)) + "; the header still says running";
    return {};
}

}  // namespace sim
