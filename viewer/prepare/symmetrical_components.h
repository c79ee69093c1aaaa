#pragma once
// Line voltages, symmetrical components and the voltage unbalance factor of one
// interval record.
#include <cstdint>
#include <cstring>
#include <vector>

#include "shared/records.h"
#include "viewer/prepare/unbalance_record.h"

namespace viewer {

// Works on the phases in the order given: phase 1 is the reference and the
// positive sequence is phase 2 at -120 degrees and phase 3 at +120 degrees.
// Writes Upos, Uneg, Uzero, unbalance, U12, U13 and U23 of out, nothing else.
void CalculateUnbalance(UnbalanceRecord& out, kd::IntervalRecord record);

// The analyzer reports phase 2 at +120 degrees and phase 3 at -120 degrees of
// phase 1, so every caller with a record as recorded goes through this one
// helper, which exchanges phases 2 and 3 before the computation.
void CalculateRecordedUnbalance(UnbalanceRecord& out, const kd::IntervalRecord& recorded);

// The cosines and sines of the angle differences met last, by their float
// bits. A steady supply repeats its differences from record to record, and
// these take no trigonometry then; the values are the ones computed afresh.
class AngleTermCache {
public:
    AngleTermCache();

    // cos and sin of rad(d), rad(d + 120) and rad(d + 240).
    struct Terms {
        double cos0, sin0, cos120, sin120, cos240, sin240;
    };
    // The trigonometry of one record's angles, by the angles' bits (radians,
    // phases in the order of computation): the angles met last are kept with
    // their terms, so that a record that repeats them looks nothing up.
    struct RecordTerms {
        bool cached;  // false: the angles lie beyond the cached range
        Terms phase2, phase3;
        double lineCos;
    };
    template <class Compute>
    const RecordTerms& recordTerms(const float phi[3], Compute compute) {
        uint32_t key[3];
        std::memcpy(key, phi, sizeof key);
        if (!lastKnown_ || key[0] != lastKey_[0] || key[1] != lastKey_[1] || key[2] != lastKey_[2]) {
            last_ = compute(*this);
            std::memcpy(lastKey_, key, sizeof key);
            lastKnown_ = true;
        }
        return last_;
    }

    const Terms& phase2Terms(float d12) { return terms(phase2_, d12); }
    const Terms& phase3Terms(float d13) { return terms(phase3_, d13); }
    double lineCos(float d23);  // cos(rad(d23))

private:
    struct TermSlot {
        uint32_t key;
        Terms terms;
    };
    struct CosSlot {
        uint32_t key;
        double cos;
    };
    static const Terms& terms(std::vector<TermSlot>& slots, float d);

    // Apart, since d12 and d13 lie mirrored about 0 and would share slots.
    std::vector<TermSlot> phase2_, phase3_;
    std::vector<CosSlot> line_;
    uint32_t lastKey_[3] = {};
    bool lastKnown_ = false;
    RecordTerms last_{};
};

// The same as the helper above, bit for bit, with the trigonometry of angle
// differences met before taken from cache.
void CalculateRecordedUnbalance(UnbalanceRecord& out, const kd::IntervalRecord& recorded, AngleTermCache& cache);

// The same from the record's voltages and voltage angles (radians) alone, of
// phases 1, 2 and 3 as recorded.
void CalculateRecordedUnbalance(UnbalanceRecord& out, const float u[3], const float phi[3], AngleTermCache& cache);

}  // namespace viewer
