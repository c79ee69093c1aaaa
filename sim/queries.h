#pragma once
// The measured-value queries of the short language ("UTRMS1?", "HUAM2? (1:40)",
// "DATE?", ...), each answering one word per element; the output list is a
// sequence of them.
#include <cstdint>

#include "sim/command_line.h"
#include "sim/error_codes.h"
#include "sim/reply.h"
#include "sim/supply.h"

namespace sim {

enum class Quantity : uint8_t {
    Date,
    Time,
    Count,
    Cycr,
    Fsta,
    Fltr,
    Fstr,
    Dist,
    Aiva,
    Difq,
    Sctc,
    Utrms,
    Itrms,
    Freq,
    P,
    Q,
    S,
    Pf,
    Huhd,
    Hihd,
    Flst,
    Huph,
    Hiph,
    Huam,
    Hiam,
    Huza,
    Flrm
};

struct DataQuery {
    Quantity quantity = Quantity::Date;
    int channel = 0;           // 1-based where the quantity has channels
    long first = 0, last = 0;  // element range (0, 0 for single values)
};

// The cycle a query is answered from.
struct CycleWords {
    int32_t date = 0, time = 0;
    float count = 0, cycr = 0;
    int32_t fsta = 2, fltr = 0, fstr = 0, sctc = 0;
    const CycleValues* values = nullptr;
};

// 0, or the error number when the command is no data query or its channel or
// range is outside what the quantity has. isDataQuery tells the two apart.
bool isDataQuery(const Command& c);
int parseDataQuery(const Command& c, DataQuery& out);
void appendAnswer(const DataQuery& q, const CycleWords& w, Reply& reply);

}  // namespace sim
