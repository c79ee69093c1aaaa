/*
 * Helpers that build hand-made records and part files for the preparation tests, plus the bodies
 * of the scripted progress dialog and fixture declared in the header. steadyIntervals stamps each
 * record through header and timeWord, all on the fixed date word. writeIntervalParts writes one
 * numbered part per vector and sets the input window over every record written. ScriptedProgress
 * counts updates and cancel polls in one shared counter that decides when it cancels.
 */
#include "prep_fixture.h"

#include "shared/project_files.h"

namespace prep2test {

int32_t timeWord(int secondOfDay) {
    // The double modulo wraps any second, negative or past midnight, into 0..86399: -1 becomes
    // 86399 and 86400 becomes 0.
    const int s = ((secondOfDay % 86400) + 86400) % 86400;
    return kd::makeTimeWord(s / 3600, s / 60 % 60, s % 60);
}

kd::CycleHeader header(int secondOfDay, float count, int32_t fsta, int32_t fstr) {
    kd::CycleHeader h;
    h.date = dateWord();
    h.time = timeWord(secondOfDay);
    h.count = count;
    h.cycr = 0.2f;
    h.fsta = fsta;
    h.fstr = fstr;
    return h;
}

std::vector<kd::IntervalRecord> steadyIntervals(int n, float si, int secondOfDay, float base) {
    std::vector<kd::IntervalRecord> out;
    for (int r = 0; r < n; ++r) {
        // Record r lies r × si seconds later, truncated; the counter is 5 × si × r truncated and
        // wrapped at 65536, and FSTR counts down as 599 - t % 600, so t = 36000 gives 599 and t =
        // 36001 gives 598.
        const int t = secondOfDay + static_cast<int>(static_cast<float>(r) * si);
        kd::IntervalRecord rec;
        rec.header = header(t, static_cast<float>(static_cast<int>(5 * si * static_cast<float>(r)) % 65536), 2,
                            599 - t % 600);
        for (float& v : rec.values.v) v = base + static_cast<float>(r);
        out.push_back(rec);
    }
    return out;
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(fileio::WriteWholeFile(path, bytes.data(), bytes.size())) << path;
}

std::vector<uint8_t> readBytes(const std::string& path) {
    std::vector<unsigned char> bytes;
    fileio::ReadWholeFile(path, bytes);
    return {bytes.begin(), bytes.end()};
}

long long fileSize(const std::string& path) {
    long long n = -1;
    // The size comes from FileExists; a missing file gives -1.
    return fileio::FileExists(path, &n) ? n : -1;
}

void ScriptedProgress::open(const std::string& t, const std::string& l, const std::string& c) {
    title = t;
    label = l;
    cancelText = c;
    ++opened;
}

bool ScriptedProgress::check() {
    ++checks;
    // From the cancelAt_-th check on, every check cancels; 0 never cancels. update and cancelled
    // both pass through here, so both count.
    return cancelAt_ > 0 && checks >= cancelAt_;
}

bool ScriptedProgress::update(int percent) {
    percents.push_back(percent);
    return check();
}

bool ScriptedProgress::cancelled() { return check(); }

void PrepTest::writeIntervalParts(const std::vector<std::vector<kd::IntervalRecord>>& parts) {
    input.recordsPerFile.clear();
    int32_t n = 0;
    for (size_t k = 0; k < parts.size(); ++k) {
        writeBytes(kd::numberedFile(base, static_cast<int>(k), kd::kIntervalExt), bytesOf(parts[k]));
        input.recordsPerFile.push_back(static_cast<int32_t>(parts[k].size()));
        n += static_cast<int32_t>(parts[k].size());
    }
    // Records are numbered across all parts from 0; with no parts rangeEnd becomes -1.
    input.rangeStart = 0;
    input.rangeEnd = n - 1;
}

std::vector<std::string> PrepTest::messages() const {
    std::vector<std::string> out;
    for (const ui::PopupCall& c : popups.calls())
        if (c.kind == ui::PopupKind::Message) out.push_back(c.title + ": " + c.text);
    return out;
}

}  // namespace prep2test
