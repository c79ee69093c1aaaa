/*
 * Saves and restores every control's value, index, list items and text lines of a panel in a
 * little-endian binary file. The file holds the magic, the version, a count, and then one record
 * per state index. Writer appends fields. Reader reads them with bounds checks and a failure flag
 * that stays set once tripped. SavePanelState re-reads the existing file so other indexes survive,
 * then rewrites the whole file. RecallPanelState touches the panel only after the entire file has
 * parsed. DefaultPanel instead takes values from the panel's resource.
 */
#include "platform/ui/panel_state.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <map>

#include "platform/fileio/fileio.h"
#include "platform/ui/model.h"
#include "platform/ui/resources.h"
#include "platform/ui/status.h"

namespace ui {
namespace {

// The first four bytes of the file must match this exactly.
constexpr char kMagic[4] = {'K', 'D', 'P', 'S'};
// readFile rejects any other version as unreadable.
constexpr uint32_t kVersion = 1;

// One record per control. kind holds the CtrlKind as a byte so that Recall can skip controls whose
// kind has changed.
struct ControlState {
    int32_t number = 0;
    uint8_t kind = 0;
    Value value = 0;
    int32_t index = -1;
    std::vector<ListItem> items;
    std::vector<std::string> lines;
};
using PanelState = std::vector<ControlState>;

class Writer {
public:
    std::vector<unsigned char> bytes;
    void u8(uint8_t v) { bytes.push_back(v); }
    void u32(uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void u64(uint64_t v) {
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
    // A u32 byte count followed by the raw bytes, with no terminator; "ab" becomes 02 00 00 00 'a'
    // 'b'.
    void str(const std::string& s) {
        u32(static_cast<uint32_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    // Each value is a one-byte tag (0 int, 1 double, 2 string) followed by the payload. A double
    // is stored as its exact bit pattern, and int 5 becomes 00 05 00 00 00.
    void value(const Value& v) {
        if (auto* i = std::get_if<int>(&v)) {
            u8(0);
            i32(*i);
        } else if (auto* d = std::get_if<double>(&v)) {
            u8(1);
            u64(std::bit_cast<uint64_t>(*d));
        } else {
            u8(2);
            str(std::get<std::string>(v));
        }
    }
};

// Every read checks the bytes left; ok() turns false for good on a short or bad field.
class Reader {
public:
    // Keeps a reference, so the vector must outlive the Reader.
    explicit Reader(const std::vector<unsigned char>& b) : b_(b) {}
    bool ok() const { return ok_; }
    bool atEnd() const { return pos_ == b_.size(); }
    size_t left() const { return b_.size() - pos_; }
    // Every read returns 0 or empty after a failure, so callers can keep reading and check ok()
    // once at the end.
    uint8_t u8() { return need(1) ? b_[pos_++] : 0; }
    uint32_t u32() {
        if (!need(4)) return 0;
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(b_[pos_++]) << (8 * i);
        return v;
    }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    uint64_t u64() {
        if (!need(8)) return 0;
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(b_[pos_++]) << (8 * i);
        return v;
    }
    // If the declared length is more than what remains, the read fails instead of reading past the
    // end.
    std::string str() {
        uint32_t n = u32();
        if (!need(n)) return {};
        std::string s(b_.begin() + static_cast<long>(pos_), b_.begin() + static_cast<long>(pos_ + n));
        pos_ += n;
        return s;
    }
    // An unknown tag fails the whole read.
    Value value() {
        switch (u8()) {
        case 0:
            return i32();
        case 1:
            return std::bit_cast<double>(u64());
        case 2:
            return str();
        default:
            ok_ = false;
            return 0;
        }
    }
    // A count of records at least minSize bytes each must fit in what is left.
    uint32_t count(size_t minSize) {
        // The product is computed in 64 bits so a huge count cannot wrap. For example, n =
        // 1,000,000,000 records of 18 bytes against 100 remaining bytes fails before any loop or
        // allocation.
        uint32_t n = u32();
        if (ok_ && static_cast<uint64_t>(n) * minSize > left()) ok_ = false;
        return ok_ ? n : 0;
    }

private:
    bool need(size_t n) {
        if (!ok_ || n > left()) ok_ = false;
        return ok_;
    }
    const std::vector<unsigned char>& b_;
    size_t pos_ = 0;
    bool ok_ = true;
};

void writeState(Writer& w, const PanelState& state) {
    w.u32(static_cast<uint32_t>(state.size()));
    for (const auto& c : state) {
        w.i32(c.number);
        w.u8(c.kind);
        w.value(c.value);
        w.i32(c.index);
        w.u32(static_cast<uint32_t>(c.items.size()));
        for (const auto& item : c.items) {
            w.str(item.label);
            w.value(item.value);
            w.u8(item.checked ? 1 : 0);
        }
        w.u32(static_cast<uint32_t>(c.lines.size()));
        for (const auto& line : c.lines) w.str(line);
    }
}

bool readState(Reader& r, PanelState& state) {
    // 18 bytes is the minimum assumed for each control record.
    uint32_t n = r.count(18);
    for (uint32_t k = 0; k < n && r.ok(); ++k) {
        ControlState c;
        c.number = r.i32();
        c.kind = r.u8();
        // A kind numerically above CtrlKind::Tab fails the entire read at once.
        if (c.kind > static_cast<uint8_t>(CtrlKind::Tab)) return false;
        c.value = r.value();
        c.index = r.i32();
        // The smallest item is 10 bytes: a 4-byte label length, a 5-byte int value and the check
        // byte.
        uint32_t items = r.count(10);
        for (uint32_t i = 0; i < items && r.ok(); ++i) {
            ListItem item;
            item.label = r.str();
            item.value = r.value();
            item.checked = r.u8() != 0;
            c.items.push_back(std::move(item));
        }
        uint32_t lines = r.count(4);
        for (uint32_t i = 0; i < lines && r.ok(); ++i) c.lines.push_back(r.str());
        // A partly read control is still pushed, but the false return from r.ok() makes the caller
        // discard the whole result.
        state.push_back(std::move(c));
    }
    return r.ok();
}

// All states of a file; false when it exists but does not read whole.
bool readFile(const std::string& path, std::map<int32_t, PanelState>& states, bool& exists) {
    std::vector<unsigned char> bytes;
    // A missing file is not an error: it returns true with exists false and states empty.
    exists = fileio::FileExists(path);
    if (!exists) return true;
    if (!fileio::ReadWholeFile(path, bytes)) return false;
    Reader r(bytes);
    // The magic is compared on the raw bytes. The four u8 reads that follow only move the reader
    // past them.
    if (bytes.size() < 4 || std::memcmp(bytes.data(), kMagic, 4) != 0) return false;
    for (int i = 0; i < 4; ++i) r.u8();
    if (r.u32() != kVersion) return false;
    uint32_t n = r.count(8);
    for (uint32_t k = 0; k < n && r.ok(); ++k) {
        int32_t index = r.i32();
        PanelState state;
        if (!readState(r, state)) return false;
        states[index] = std::move(state);
    }
    // Trailing bytes after the last state also make the file count as bad.
    return r.ok() && r.atEnd();
}

}  // namespace

// The snapshot is taken inside one transaction, which ends before any file is read or written.
int SavePanelState(int panel, const std::string& path, int stateIndex) {
    PanelState state;
    {
        detail::Txn t;
        Panel* p = t.panel(panel);
        if (!p) return UIE_BAD_HANDLE;
        for (const auto& [number, c] : p->controls)
            state.push_back({number, static_cast<uint8_t>(c.kind), c.value, c.index, c.items, c.lines});
    }
    std::map<int32_t, PanelState> states;
    bool exists;
    if (!readFile(path, states, exists)) states.clear();  // an unreadable old file is replaced
    // Saving to an existing index replaces that state; other indexes are kept as they were read.
    states[stateIndex] = std::move(state);
    Writer w;
    for (char c : kMagic) w.u8(static_cast<uint8_t>(c));
    w.u32(kVersion);
    w.u32(static_cast<uint32_t>(states.size()));
    // std::map iterates in ascending index order, so the file is sorted whatever order states were
    // saved in.
    for (const auto& [index, s] : states) {
        w.i32(index);
        writeState(w, s);
    }
    return fileio::WriteWholeFile(path, w.bytes.data(), w.bytes.size()) ? UIE_NO_ERROR : UIE_FILE_ERROR;
}

// The order of checks matters. An unreadable file returns UIE_BAD_FORMAT; a missing file reads as
// true with exists false and returns UIE_FILE_ERROR; an absent index returns UIE_BAD_VALUE.
int RecallPanelState(int panel, const std::string& path, int stateIndex) {
    std::map<int32_t, PanelState> states;
    bool exists;
    if (!readFile(path, states, exists)) return UIE_BAD_FORMAT;
    if (!exists) return UIE_FILE_ERROR;
    auto it = states.find(stateIndex);
    if (it == states.end()) return UIE_BAD_VALUE;
    detail::Txn t;
    Panel* p = t.panel(panel);
    if (!p) return UIE_BAD_HANDLE;
    for (const auto& s : it->second) {
        auto c = p->controls.find(s.number);
        if (c == p->controls.end() || static_cast<uint8_t>(c->second.kind) != s.kind) continue;
        c->second.value = s.value;
        c->second.items = s.items;
        // The index is clamped to the restored items: -1 when there are none, otherwise 0..size-1.
        // For example, a saved 7 with 3 items becomes 2, and -1 with items becomes 0.
        c->second.index =
            s.items.empty() ? -1 : std::min<int>(std::max(s.index, 0), static_cast<int>(s.items.size()) - 1);
        c->second.lines = s.lines;
        // One ControlValue change is recorded per restored control.
        t.changed(ChangeKind::ControlValue, panel, s.number);
    }
    return UIE_NO_ERROR;
}

// The file and resource id are read in one transaction, and the resource is looked up outside it.
// The handle is then looked up again in a new transaction, so a panel discarded in between gives
// UIE_BAD_HANDLE. Unlike Recall, control kinds are not compared.
int DefaultPanel(int panel) {
    std::string file;
    int id;
    {
        detail::Txn t;
        Panel* p = t.panel(panel);
        if (!p) return UIE_BAD_HANDLE;
        file = p->file;
        id = p->resourceId;
    }
    PanelResource r;
    int status = findPanelResource(file, id, r);
    if (status < 0) return status;
    detail::Txn t;
    Panel* p = t.panel(panel);
    if (!p) return UIE_BAD_HANDLE;
    for (const auto& cr : r.controls) {
        auto c = p->controls.find(cr.number);
        if (c == p->controls.end()) continue;
        Control fresh = controlFromResource(cr);
        c->second.value = fresh.value;
        c->second.items = fresh.items;
        c->second.index = fresh.index;
        c->second.lines = fresh.lines;
        t.changed(ChangeKind::ControlValue, panel, cr.number);
    }
    return UIE_NO_ERROR;
}

}  // namespace ui
