#pragma once
// Projects on a logger's drive, written by hand: a header with its status
// word, a first interval record with its start, an activity record.
#include <string>

#include "shared/datetime_words.h"
#include "shared/project_files.h"
#include "shared/project_header.h"
#include "shared/records.h"
#include "tests/agent_app/app_fixture.h"

namespace apptest {

inline kd::IntervalRecord stampRecord(int day, int hour, int minute, int second) {
    kd::IntervalRecord r;
    r.header.date = kd::makeDateWord(2024, 3, day);
    r.header.time = kd::makeTimeWord(hour, minute, second);
    return r;
}

inline void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(fileio::WriteWholeFile(path, bytes.data(), bytes.size())) << path;
}

// <base>.hdr with the status, and "<base>_0.kdr" starting on 1 March at 10:00:00.
inline void writeProject(const std::string& base, int status, bool withFirstPart = true) {
    kd::ProjectHeader h = kd::makeProjectHeader(kd::MeasurementParameters{}, {}, {}, {}, {});
    h.runningStatus = status;
    ASSERT_EQ(kd::createProjectHeader(kd::headerFile(base), h), 0);
    if (withFirstPart) writeBytes(kd::numberedFile(base, 0, kd::kIntervalExt), kd::toBytes(stampRecord(1, 10, 0, 0)));
}

inline int32_t statusOf(const std::string& base) {
    kd::ProjectHeader h;
    std::string error;
    return kd::readProjectHeader(kd::headerFile(base), h, error) ? h.runningStatus : -1;
}

}  // namespace apptest
