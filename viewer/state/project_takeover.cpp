/*
 * Moves an opened project's header into ProjectState and builds the trigger-condition text that
 * follows its description. takeOverProject copies values one for one, adjusting only the part
 * count and the storage interval. conditionLines reads the trigger tables and input mask that
 * takeOverProject stored.
 */
#include "viewer/state/project_takeover.h"

#include <algorithm>

#include "shared/event_text.h"
#include "shared/fixed_text.h"

namespace viewer {

void dropLoggerPrefix(kd::MeasurementParameters& parameters) {
    const std::string name = kd::textOf(parameters.projectBaseName);
    constexpr size_t kPrefixLength = 15;  // "/home/operator/"
    // Any name that contains "/operator/" anywhere and has at least 15 characters loses its first
    // 15, e.g. "/home/operator/site1" becomes "site1"; a shorter name is kept.
    if (name.find("/operator/") == std::string::npos || name.size() < kPrefixLength) return;
    kd::setText(parameters.projectBaseName, name.substr(kPrefixLength));
}

void takeOverProject(const kd::ProjectHeader& header, ProjectState& project) {
    const kd::MeasurementParameters& p = header.parameters;
    // A negative lastPartIndex still gives one entry; lastPartIndex 3 gives four zeros, one per
    // part file.
    project.recordsPerFile.assign(static_cast<size_t>(std::max(header.lastPartIndex, 0)) + 1, 0);
    project.projectSource = p.interfaceType;
    // A header without a storage interval was recorded at every cycle.
    project.storageInterval = p.storageInterval > 0.0f ? p.storageInterval : 0.2f;
    project.referenceVoltage = p.referenceVoltage;
    project.signallingFrequency = p.signallingFrequency;
    project.flickerInterval = p.flickerInterval;
    project.signallingThreshold = p.signallingThreshold;
    project.samplingInputMask = p.samplingInputMask;
    project.samplingFrequency = p.samplingFrequency;
    project.waveformChannels = p.waveformChannels;
    project.measurementPlace = kd::textOf(p.measurementPlace);
    project.projectTitle = kd::textOf(p.projectTitle);
    for (int i = 0; i < kd::kDescriptionLines; ++i)
        project.descriptionLines[static_cast<size_t>(i)] = kd::textOf(p.descriptionLines[i]);
    project.samplingTriggers = header.samplingConditions;
    project.rmsTriggers = header.rmsConditions;
}

std::vector<std::string> conditionLines(const ProjectState& project, int language) {
    // Any other language gets no lines at all, not even the blank separator.
    if (language != 0 && language != 1) return {};
    const char* samplingHeading = language == 0 ? "Conditions for recording of sampling values:"
                                                : "Bedingungen  f\xFCr die Aufzeichnung der Abtastwerte:";
    const char* rmsHeading = language == 0 ? "Conditions for recording of r.m.s. values:"
                                           : "Bedingungen  f\xFCr die Aufzeichnung der Effektivwerte:";
    std::vector<std::string> lines;
    auto addTable = [&](const char* heading, const std::vector<kd::TriggerCondition>& table) {
        if (table.empty()) return;
        lines.emplace_back(heading);
        for (size_t i = 0; i < table.size(); ++i)
            lines.push_back(kd::DecodeEventsID(table, static_cast<int32_t>(i), project.samplingInputMask));
    };
    addTable(samplingHeading, project.samplingTriggers);
    // Added even when a table is empty, so two empty tables give one blank line.
    lines.emplace_back();
    addTable(rmsHeading, project.rmsTriggers);
    return lines;
}

}  // namespace viewer
