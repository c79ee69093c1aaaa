#include "sim/generator/cycle_source.h"

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "shared/datetime_words.h"
#include "sim/command_line.h"
#include "sim/reply.h"

namespace sim {
namespace {

// The queries of the agent's output list, in its order.
std::vector<DataQuery> agentOutputList() {
    std::string line = kd::outputListCommand();
    std::vector<DataQuery> list;
    for (const Command& c : splitCommandLine(line)) {
        if (!isDataQuery(c)) continue;
        DataQuery q;
        if (parseDataQuery(c, q) != 0) throw std::logic_error("output list query not understood: " + c.text);
        list.push_back(q);
    }
    return list;
}

// The data of a packed reply: each block's bytes, back to back.
size_t blockData(const std::string& reply, uint8_t* out, size_t capacity) {
    size_t at = 0, written = 0;
    while (at < reply.size() && reply[at] == '#') {
        const size_t digits = static_cast<size_t>(reply[at + 1] - '0');
        const size_t length = std::stoul(reply.substr(at + 2, digits));
        at += 2 + digits;
        if (written + length > capacity) break;
        std::memcpy(out + written, reply.data() + at, length);
        written += length;
        at += length;
    }
    return written;
}

}  // namespace

CycleSource::CycleSource(const Scenario& scenario, const CycleClock& clock)
    : scenario_(scenario), clock_(clock), supply_(scenario), outputList_(agentOutputList()),
      startEpoch_(clk::toEpochSeconds(clock.start)) {}

const kd::InstrumentCycleRecord& CycleSource::next() {
    const double duration = supply_.cycleDuration(t_);
    supply_.cycle(t_, duration, clock_.hnrz, ChannelScales{}, values_);
    CycleWords w;
    w.values = &values_;
    const long e = static_cast<long>(std::floor(t_ + 1e-9));
    const clk::DateTime dt = clk::fromEpochSeconds(startEpoch_ + e);
    w.date = kd::makeDateWord(dt.year, dt.month, dt.day);
    w.time = kd::makeTimeWord(dt.hour, dt.minute, dt.second);
    const double n = scenario_.firstCount + static_cast<double>(index_);
    w.count = static_cast<float>(std::fmod(n, 65536.0));
    w.cycr = static_cast<float>(duration);
    w.fsta = clock_.fsta;
    const long total = static_cast<long>(clock_.flps) * clock_.ftim;
    w.fstr = static_cast<int32_t>(clock_.ftim - e % clock_.ftim);
    w.fltr = static_cast<int32_t>(total - e % total);
    w.sctc = static_cast<int32_t>(n);

    Reply reply(true);
    for (const DataQuery& q : outputList_) appendAnswer(q, w, reply);
    uint8_t bytes[kd::kInstrumentCycleRecordSize];
    const size_t got = blockData(reply.bytes(), bytes, sizeof bytes);
    if (got != sizeof bytes || !kd::decode({bytes, got}, record_))
        throw std::logic_error("the output list does not fill a cycle record");
    t_ += duration;
    ++index_;
    return record_;
}

}  // namespace sim
