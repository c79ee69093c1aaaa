/*
 * Finds the VISA resources matching kSearchExpression and probes each one that opens. The probe
 * reads its interface type and number, sets the serial baud rate or reads the GPIB primary
 * address, clears the device, sends an identification query and reads the answer. Any failed step,
 * or an answer naming neither supported model, marks the entry unusable, but probing goes on. Each
 * entry gets a list line holding its instance name and answer; unusable lines get a grey prefix.
 * The line's value is the entry's index in the result.
 */
#include "agent/search/instrument_search.h"

#include "driver/rvtx.h"
#include "platform/fmt/fmt.h"

namespace agent {
namespace {

using namespace visa;

constexpr char kIdentify[] = "*IDN?;GTL\n";
constexpr ViUInt32 kAnswerBytes = 100;
constexpr size_t kInstanceNameChars = 255;

// Text from a device or the VISA table is shown in a list line: control
// characters would make escapes of it, so they become blanks.
std::string printable(std::string text) {
    // Only bytes below 0x20 and 0x7F become blanks; the unsigned cast keeps bytes of 0x80 and
    // above unchanged.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return text;
}

// Asks one opened resource; fills the entry and gives the text of its line.
std::string probe(ViSession vi, InstrumentSearchEntry& entry) {
    ViUInt16 type = 0, number = 0;
    viGetAttribute(vi, VI_ATTR_INTF_TYPE, &type);
    viGetAttribute(vi, VI_ATTR_INTF_NUM, &number);
    entry.interfaceType = type;
    entry.interfaceNumber = number;
    // For serial resources the interface number stays VI_ATTR_INTF_NUM; for others it is
    // overwritten by the GPIB primary address.
    if (type == VI_INTF_ASRL) {
        viSetAttribute(vi, VI_ATTR_ASRL_BAUD, kSearchBaudRate);
    } else {
        ViUInt16 address = 0;
        viGetAttribute(vi, VI_ATTR_GPIB_PRIMARY_ADDR, &address);
        entry.interfaceNumber = address;
    }
    // Failures only set unusable, so the write and read below still run on a resource that failed
    // its clear.
    if (rvtx::RVTX_DeviceClear(vi) < 0) entry.unusable = 1;
    // Line feed (10) is enabled as the terminator so the read ends with the answer's line.
    viSetAttribute(vi, VI_ATTR_TERMCHAR, 10);
    viSetAttribute(vi, VI_ATTR_TERMCHAR_EN, VI_TRUE);
    ViUInt32 count = 0;
    // sizeof counts the trailing NUL, so one is subtracted to send only the query text.
    if (viWrite(vi, kIdentify, sizeof kIdentify - 1, &count) < 0) entry.unusable = 1;

    std::string text;
    char answer[kAnswerBytes] = {};
    count = 0;
    // The failure text names no supported model, so searchInstruments also marks the entry
    // unusable.
    if (viRead(vi, answer, kAnswerBytes, &count) < 0) {
        entry.unusable = 1;
        text = "No response from the instrument";
    } else if (count > 0) {
        // Drops the last byte, the terminator: a 20-byte answer gives 19 characters. When count is
        // 0 the text stays empty.
        text.assign(answer, count - 1);
    }
    char instance[VI_FIND_BUFLEN] = {};
    viGetAttribute(vi, VI_ATTR_INTF_INST_NAME, instance);
    entry.instanceName = std::string(instance).substr(0, kInstanceNameChars);
    return text;
}

}  // namespace

// A function-local static: one vector for the whole program, built on the first call.
std::vector<InstrumentSearchEntry>& viparam() {
    static std::vector<InstrumentSearchEntry> entries;
    return entries;
}

bool isSupportedAnalyzer(const std::string& identification) {
    return identification.find("RVT320") != std::string::npos || identification.find("RVT340") != std::string::npos;
}

int analyzerModelOf(const std::string& identification) {
    // Any text without "RVT340" gives 1, even an empty or unsupported identification.
    return identification.find("RVT340") != std::string::npos ? 2 : 1;
}

SearchResult searchInstruments(int listWidth) {
    SearchResult result;
    ViSession rm = VI_NULL;
    result.status = viOpenDefaultRM(&rm);
    if (result.status < 0) return result;

    ViFindList list = VI_NULL;
    ViUInt32 found = 0;
    char desc[VI_FIND_BUFLEN] = {};
    // When the find fails, found stays 0 and the result has no entries; status keeps the resource
    // manager's open status.
    if (viFindRsrc(rm, kSearchExpression, &list, &found, desc) < 0) found = 0;
    for (ViUInt32 i = 0; i < found; ++i) {
        // The first descriptor comes from viFindRsrc and later ones from viFindNext. A failed step
        // or open skips that resource, so entries hold only opened resources and line values stay
        // dense indices.
        if (i > 0 && viFindNext(list, desc) < 0) continue;
        ViSession vi = VI_NULL;
        if (viOpen(rm, desc, VI_NULL, VI_NULL, &vi) < 0) continue;
        InstrumentSearchEntry entry;
        const std::string text = probe(vi, entry);
        if (!isSupportedAnalyzer(text)) entry.unusable = 1;
        entry.analyzerModel = analyzerModelOf(text);
        // firstModel comes from the first opened entry, even an unusable one.
        if (result.entries.empty()) result.firstModel = entry.analyzerModel;

        // The colour prefix is built from kGreyLine only for unusable entries.
        const std::string prefix = entry.unusable ? fmt::Fmt("\033fg%x", kGreyLine) : std::string();
        SearchLine line;
        line.value = static_cast<int>(result.entries.size());
        // The answer's column leaves room for a name with its address, "GPIB0 (127.0.0.1:5025)".
        line.label =
            fmt::Fmt("%s%s\033p%il%s", prefix, printable(entry.instanceName), listWidth * 200 / 600, printable(text));
        result.lines.push_back(line);
        result.entries.push_back(entry);
        viClose(vi);
    }
    // The find list is closed only when the find produced one; the manager session is always
    // closed.
    if (list != VI_NULL) viClose(list);
    viClose(rm);
    return result;
}

}  // namespace agent
