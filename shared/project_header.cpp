/*
 * Encodes, decodes, writes and patches the project header. Its layout is four int32 counters, the
 * parameter block, length-prefixed condition texts, then the sampling and r.m.s. condition tables,
 * each a count followed by fixed-size records, and a reserved byte. decodeHeader reads through
 * Cursor and refuses any count larger than the remaining bytes can hold. createProjectHeader
 * writes a whole new file through PartFile, while updateHeaderCounter and readHeaderCounter touch
 * one 4-byte counter in place.
 */
#include "shared/project_header.h"

#include "platform/fileio/bounded_read.h"
#include "platform/fileio/fileio.h"
#include "platform/fileio/open_plain.h"
#include "platform/fileio/part_file.h"
#include "platform/fileio/paths.h"
#include "platform/fmt/fmt.h"
#include "shared/byte_order.h"
#include "shared/parameter_limits.h"

namespace kd {

namespace {

void appendI32(std::vector<uint8_t>& out, int32_t v) {
    const size_t at = out.size();
    out.resize(at + 4);
    putI32(out.data() + at, v);
}

void appendConditions(std::vector<uint8_t>& out, const std::vector<TriggerCondition>& table) {
    // The count precedes the records so that a reader can check it against the bytes left before
    // reading any of them.
    appendI32(out, static_cast<int32_t>(table.size()));
    for (const TriggerCondition& c : table) {
        const size_t at = out.size();
        out.resize(at + kTriggerConditionSize);
        encode(c, out.data() + at);
    }
}

// Sequential reader that refuses to step past the bytes it has.
class Cursor {
public:
    explicit Cursor(std::span<const uint8_t> in) : in_(in) {}
    size_t position() const { return pos_; }
    size_t left() const { return in_.size() - pos_; }
    bool i32(int32_t& v) {
        if (left() < 4) return false;
        v = getI32(in_.data() + pos_);
        pos_ += 4;
        return true;
    }
    // take does no length check of its own; callers first make sure n bytes remain, as readCount
    // and the text-length test in decodeHeader do.
    std::span<const uint8_t> take(size_t n) {
        const auto s = in_.subspan(pos_, n);
        pos_ += n;
        return s;
    }

private:
    std::span<const uint8_t> in_;
    size_t pos_ = 0;
};

bool readCount(Cursor& c, size_t minBytesEach, const char* what, int32_t& n, std::string& error) {
    const size_t at = c.position();
    if (!c.i32(n)) {
        error = fmt::Fmt("header ends at byte %i before the number of %s", static_cast<long long>(at), what);
        return false;
    }
    // Dividing the bytes left by the least size of one item bounds n without overflow: with 100
    // bytes left and 4 bytes each, at most 25 are accepted.
    if (n < 0 || static_cast<size_t>(n) > c.left() / minBytesEach) {
        error = fmt::Fmt("header announces %i %s at byte %i, more than its %i remaining bytes hold", n, what,
                         static_cast<long long>(at), static_cast<long long>(c.left()));
        return false;
    }
    return true;
}

bool readTable(Cursor& c, const char* what, std::vector<TriggerCondition>& table, std::string& error) {
    int32_t n = 0;
    if (!readCount(c, kTriggerConditionSize, what, n, error)) return false;
    // After readCount, n records of kTriggerConditionSize bytes fit in the remaining bytes, so
    // every take below stays inside the input.
    table.resize(static_cast<size_t>(n));
    for (TriggerCondition& t : table) decode(c.take(kTriggerConditionSize), t);
    return true;
}

}  // namespace

ProjectHeader makeProjectHeader(const MeasurementParameters& para, const std::vector<ConditionText>& samplingLabels,
                                const std::vector<ConditionText>& rmsLabels,
                                const std::vector<TriggerCondition>& samplingTable,
                                const std::vector<TriggerCondition>& rmsTable) {
    ProjectHeader h;
    h.parameters = para;
    h.conditionTexts = samplingLabels;
    h.conditionTexts.insert(h.conditionTexts.end(), rmsLabels.begin(), rmsLabels.end());
    h.samplingConditions = samplingTable;
    h.rmsConditions = rmsTable;
    return h;
}

std::vector<uint8_t> encodeHeader(const ProjectHeader& h) {
    // The vector starts at the size of the fixed part, so the counters and the parameter block can
    // be written at their offsets; everything after that is appended.
    std::vector<uint8_t> out(kHeaderTextsOffset);
    putI32(out.data() + 0, h.runningStatus);
    putI32(out.data() + 4, h.lastPartIndex);
    putI32(out.data() + 8, h.lastRmsEventIndex);
    putI32(out.data() + 12, h.lastWaveformEventIndex);
    encode(h.parameters, out.data() + kHeaderParametersOffset);
    appendI32(out, static_cast<int32_t>(h.conditionTexts.size()));
    for (const ConditionText& t : h.conditionTexts) {
        appendI32(out, static_cast<int32_t>(t.size()));
        out.insert(out.end(), t.begin(), t.end());
    }
    appendConditions(out, h.samplingConditions);
    appendConditions(out, h.rmsConditions);
    out.push_back(0);  // reserved
    return out;
}

bool decodeHeader(std::span<const uint8_t> in, ProjectHeader& h, std::string& error) {
    if (in.size() < kHeaderTextsOffset + 4) {
        error = fmt::Fmt("header too short: %i bytes, at least %i needed", static_cast<long long>(in.size()),
                         static_cast<long long>(kHeaderTextsOffset + 4));
        return false;
    }
    // Fields are read into r and moved into h only at the end, so a refused header leaves h as it
    // was.
    ProjectHeader r;
    Cursor c(in);
    c.i32(r.runningStatus);
    c.i32(r.lastPartIndex);
    c.i32(r.lastRmsEventIndex);
    c.i32(r.lastWaveformEventIndex);
    decode(c.take(kMeasurementParametersSize), r.parameters);
    std::string fault;
    // Parameters outside their limits reject the whole header before the texts and tables are
    // read.
    if (!parametersWithinLimits(r.parameters, fault)) {
        error = "the header's parameters are damaged: " + fault;
        return false;
    }

    int32_t n = 0;
    if (!readCount(c, 4, "condition texts", n, error)) return false;
    r.conditionTexts.resize(static_cast<size_t>(n));
    for (ConditionText& t : r.conditionTexts) {
        int32_t len = 0;
        const size_t at = c.position();
        if (!c.i32(len)) {
            error = fmt::Fmt("header ends at byte %i inside the condition texts", static_cast<long long>(at));
            return false;
        }
        // A length longer than the bytes left is refused, so the take below stays within the
        // input.
        if (len < 0 || static_cast<size_t>(len) > c.left()) {
            error = fmt::Fmt("condition text at byte %i claims %i characters, %i bytes remain",
                             static_cast<long long>(at), len, static_cast<long long>(c.left()));
            return false;
        }
        const auto chars = c.take(static_cast<size_t>(len));
        t.assign(chars.begin(), chars.end());
    }
    if (!readTable(c, "sampling-value conditions", r.samplingConditions, error)) return false;
    if (!readTable(c, "r.m.s.-value conditions", r.rmsConditions, error)) return false;
    h = std::move(r);
    error.clear();
    return true;
}

int createProjectHeader(const std::string& path, const ProjectHeader& h) {
    // Written whole under another name and renamed over the old one, so that a
    // crash or a power cut leaves either header, never a truncated one.
    const std::vector<uint8_t> bytes = encodeHeader(h);
    // PartFile writes under the temporary ".part" name. commit puts the file in place, and discard
    // drops the temporary file after a failed write or sync.
    fileio::PartFile file(path, fileio::VAL_BINARY);
    if (!file.isOpen()) return -1;
    if (fileio::WriteFile(file.handle(), bytes.data(), static_cast<long>(bytes.size())) !=
            static_cast<long>(bytes.size()) ||
        fileio::SyncFile(file.handle()) != 0) {
        file.discard();
        return -1;
    }
    if (!file.commit()) return -1;
    // The new name is on the disk only with its folder.
    return fileio::SyncPath(fileio::folderOf(path)) == 0 ? 0 : -1;
}

bool readProjectHeader(const std::string& path, ProjectHeader& h, std::string& error) {
    std::vector<unsigned char> bytes;
    if (!fileio::ReadFileAtMost(path, kMaxHeaderSize, bytes)) {
        error = "cannot read the header " + path + ": " + fileio::LastErrorReason();
        return false;
    }
    return decodeHeader(bytes, h, error);
}

int updateHeaderCounter(const std::string& path, HeaderCounter counter, int32_t value) {
    const auto offset = static_cast<long long>(counter);
    long long size = 0;
    // A file shorter than offset + 4 is left alone rather than extended by the write.
    if (!fileio::FileExists(path, &size) || size < offset + 4) return -1;
    // Only the four bytes at offset are replaced, in place, without the temporary-file step that
    // createProjectHeader uses.
    const int file = fileio::OpenFile(path, fileio::VAL_READ_WRITE, fileio::VAL_OPEN_AS_IS, fileio::VAL_BINARY);
    if (file < 0) return -1;
    uint8_t word[4];
    putI32(word, value);
    const bool ok =
        fileio::SetFilePtr(file, offset, fileio::VAL_FROM_START) == offset && fileio::WriteFile(file, word, 4) == 4;
    // The file is closed even after a failed seek or write, and a failed close also counts as
    // failure.
    const int closed = fileio::CloseFile(file);
    return ok && closed >= 0 ? 0 : -1;
}

std::optional<int32_t> readHeaderCounter(const std::string& path, HeaderCounter counter) {
    const auto offset = static_cast<long long>(counter);
    const int file = fileio::OpenPlainFile(path);
    if (file < 0) return std::nullopt;
    uint8_t word[4] = {};
    const bool ok =
        fileio::SetFilePtr(file, offset, fileio::VAL_FROM_START) == offset && fileio::ReadFile(file, word, 4) == 4;
    // The handle is released before ok is checked, so every path gives it back.
    fileio::ReleaseFile(file);
    // A failed seek or a short read gives nothing rather than a partial value.
    if (!ok) return std::nullopt;
    return getI32(word);
}

}  // namespace kd
