/*
 * Checks measured-value queries of the short language against a table of specs and writes their
 * answers. parseDataQuery looks up the command's base name, validates its channel suffix and
 * optional element range, and fills a DataQuery. appendAnswer then reads that DataQuery together
 * with one cycle's CycleWords, whose values pointer must be set, and appends one word per element
 * to the Reply.
 */
#include "sim/queries.h"

#include <string_view>

namespace sim {
namespace {

struct Spec {
    std::string_view name;
    Quantity quantity;
    int channels;  // 0: none
    // kNone and kNoneHi give lo 1 > hi 0, which marks a quantity that takes no element range.
    long lo, hi;   // element bounds; lo > hi: no elements
    long defFirst, defLast;
};

constexpr long kNone = 1, kNoneHi = 0;

// Searched in order by exact name. Harmonic rows allow elements 0 to kOrders but default to 1 to
// kOrders, so element 0 is answered only when asked for.
constexpr Spec kSpecs[] = {
    {"DATE", Quantity::Date, 0, kNone, kNoneHi, 0, 0},
    {"TIME", Quantity::Time, 0, kNone, kNoneHi, 0, 0},
    {"COUNT", Quantity::Count, 0, kNone, kNoneHi, 0, 0},
    {"CYCR", Quantity::Cycr, 0, kNone, kNoneHi, 0, 0},
    {"FSTA", Quantity::Fsta, 0, kNone, kNoneHi, 0, 0},
    {"FLTR", Quantity::Fltr, 0, kNone, kNoneHi, 0, 0},
    {"FSTR", Quantity::Fstr, 0, kNone, kNoneHi, 0, 0},
    {"DIST", Quantity::Dist, 2, kNone, kNoneHi, 0, 0},
    {"AIVA", Quantity::Aiva, 8, kNone, kNoneHi, 0, 0},
    {"DIFQ", Quantity::Difq, 2, kNone, kNoneHi, 0, 0},
    {"SCTC", Quantity::Sctc, 0, kNone, kNoneHi, 0, 0},
    {"UTRMS", Quantity::Utrms, 4, kNone, kNoneHi, 0, 0},
    {"ITRMS", Quantity::Itrms, 4, kNone, kNoneHi, 0, 0},
    {"FREQ", Quantity::Freq, 3, kNone, kNoneHi, 0, 0},
    {"P", Quantity::P, 3, kNone, kNoneHi, 0, 0},
    {"Q", Quantity::Q, 3, kNone, kNoneHi, 0, 0},
    {"S", Quantity::S, 3, kNone, kNoneHi, 0, 0},
    {"PF", Quantity::Pf, 3, kNone, kNoneHi, 0, 0},
    {"HUHD", Quantity::Huhd, 3, kNone, kNoneHi, 0, 0},
    {"HIHD", Quantity::Hihd, 3, kNone, kNoneHi, 0, 0},
    {"FLST", Quantity::Flst, 4, kNone, kNoneHi, 0, 0},
    {"HUPH", Quantity::Huph, 3, 0, kOrders, 1, kOrders},
    {"HIPH", Quantity::Hiph, 3, 0, kOrders, 1, kOrders},
    {"HUAM", Quantity::Huam, 3, 0, kOrders, 1, kOrders},
    {"HIAM", Quantity::Hiam, 3, 0, kOrders, 1, kOrders},
    {"HUZA", Quantity::Huza, 3, 0, 2, 0, 2},
    {"FLRM", Quantity::Flrm, 3, 0, kHalfWaves - 1, 0, kHalfWaves - 1},
};

const Spec* find(const std::string& base) {
    for (const Spec& s : kSpecs)
        if (s.name == base) return &s;
    return nullptr;
}

}  // namespace

bool isDataQuery(const Command& c) { return c.query && find(c.base) != nullptr; }

int parseDataQuery(const Command& c, DataQuery& out) {
    const Spec* s = c.query ? find(c.base) : nullptr;
    // An unknown header and a command that is no query both give the undefined-header error, the
    // same error a bad suffix gives.
    if (!s) return kUndefinedHeader;
    out = DataQuery{};
    out.quantity = s->quantity;
    if (s->channels == 0) {
        // A quantity without channels refuses any suffix. One with channels needs a suffix from 1
        // to channels, so "UTRMS5?" against 4 channels gives kUndefinedHeader.
        if (c.suffix >= 0) return kUndefinedHeader;
    } else {
        if (c.suffix < 1 || c.suffix > s->channels) return kUndefinedHeader;
        out.channel = c.suffix;
    }
    const bool elements = s->lo <= s->hi;
    if (!elements) {
        if (!c.params.empty()) return kParameterNotAllowed;
        return 0;
    }
    out.first = s->defFirst;
    out.last = s->defLast;
    if (!c.params.empty()) {
        if (!parseRange(c.params, out.first, out.last)) return kParameterNotAllowed;
        // The range must lie within the spec's bounds and be ordered. For HUZA, first 1 and last 3
        // exceed hi 2, and first 2 with last 1 is reversed; both give kDataOutOfRange.
        if (out.first < s->lo || out.last > s->hi || out.first > out.last) return kDataOutOfRange;
    }
    return 0;
}

void appendAnswer(const DataQuery& q, const CycleWords& w, Reply& r) {
    const CycleValues& v = *w.values;
    // Zero-based channel index; it is -1 for quantities without channels, which never read it.
    const int c = q.channel - 1;
    auto one = [&](auto x) {
        r.beginWords(1);
        r.word(x);
        r.endWords();
    };
    auto range = [&](const float* row) {
        // Writes last - first + 1 words, reading row[first] through row[last]; the indices are
        // only as sound as the bounds parseDataQuery checked.
        r.beginWords(static_cast<size_t>(q.last - q.first + 1));
        for (long e = q.first; e <= q.last; ++e) r.word(row[e]);
        r.endWords();
    };
    switch (q.quantity) {
    case Quantity::Date:
        return one(w.date);
    case Quantity::Time:
        return one(w.time);
    case Quantity::Count:
        return one(w.count);
    case Quantity::Cycr:
        return one(w.cycr);
    case Quantity::Fsta:
        return one(w.fsta);
    case Quantity::Fltr:
        return one(w.fltr);
    case Quantity::Fstr:
        return one(w.fstr);
    case Quantity::Dist:
        // Channel 1 answers dist1; any other channel answers dist2.
        return one(c == 0 ? v.dist1 : v.dist2);
    case Quantity::Aiva:
        return one(v.aiva[c]);
    case Quantity::Difq:
        // DIFQ answers a constant zero word whatever the cycle holds.
        return one(int32_t{0});
    case Quantity::Sctc:
        return one(w.sctc);
    case Quantity::Utrms:
        return one(v.utrms[c]);
    case Quantity::Itrms:
        return one(v.itrms[c]);
    case Quantity::Freq:
        return one(v.freq[c]);
    case Quantity::P:
        return one(v.p[c]);
    case Quantity::Q:
        return one(v.q[c]);
    case Quantity::S:
        return one(v.s[c]);
    case Quantity::Pf:
        return one(v.pf[c]);
    case Quantity::Huhd:
        return one(v.huhd[c]);
    case Quantity::Hihd:
        return one(v.hihd[c]);
    case Quantity::Flst:
        return one(v.flst[c]);
    case Quantity::Huph:
        return range(v.huph[c]);
    case Quantity::Hiph:
        return range(v.hiph[c]);
    case Quantity::Huam:
        return range(v.huam[c]);
    case Quantity::Hiam:
        return range(v.hiam[c]);
    case Quantity::Huza:
        return range(v.huza[c]);
    case Quantity::Flrm:
        return range(v.flrm[c]);
    }
}

}  // namespace sim
