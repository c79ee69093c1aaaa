#pragma once
// Plain loops of the preparations' rules, for the rules floors
// (preparation_floor.h): record by record over the bytes read, written apart
// from the preparations' code. Each puts an output record (the date and time
// words of the record that ends the step, then its values) at the end of each
// step; the benchmark holds the whole list against the preparation's.
// The steps are those of an even clock at one record a second: a step ends
// where the seconds since the one before reach the resolution, so the first,
// counted from the first record, takes one record more (above 1 s).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

#include "shared/records.h"

namespace kdbench {

// Records in the step being filled, and whether it ended with this one.
class PlainSteps {
public:
    explicit PlainSteps(int recordsPerStep)
        : perStep_(recordsPerStep), stepEnd_(recordsPerStep == 1 ? 1 : recordsPerStep + 1) {}
    int taken() const { return c_; }
    // Counts the record in; true when it ends its step (and the next begins).
    bool take() {
        if (++c_ < stepEnd_) return false;
        c_ = 0;
        stepEnd_ = perStep_;
        ++ended_;
        return true;
    }
    long ended() const { return ended_; }

private:
    int perStep_, stepEnd_;
    int c_ = 0;
    long ended_ = 0;
};

inline float plainFloat(const uint8_t* values, int n) {
    float x;
    std::memcpy(&x, values + 4 * n, 4);
    return x;
}

// Puts an output record of the values' words after the date and time words
// of the record that ends the step.
template <class Output>
void putPlainRecord(Output& output, const uint8_t* record, const float* values, size_t words) {
    if (uint8_t* at = output.append(8 + 4 * words)) {
        std::memcpy(at, record, 8);
        std::memcpy(at + 8, values, 4 * words);
    }
}

// m * c / (c + 1) + x / (c + 1) in double precision, the first value as it is.
inline float plainMeanStep(float m, float x, int c) {
    if (c == 0) return x + 0.0f;
    const double cd = c, d = c + 1.0;
    return static_cast<float>(static_cast<double>(m) * cd / d + static_cast<double>(x) / d);
}

// The harmonics: each of a record's 255 value words (U and I, the THDs, f,
// the voltage and current harmonics) enters the running mean of its step.
class PlainHarmonicMeans {
public:
    static constexpr int kWords = 255;

    explicit PlainHarmonicMeans(int recordsPerStep) : steps_(recordsPerStep) {}

    template <class Output>
    void operator()(const uint8_t* record, Output& output) {
        float x[kWords];
        const uint8_t* values = record + kd::kCycleHeaderSize;
        std::memcpy(x, values + 4 * kd::kVoltageRms, 4 * 8);
        std::memcpy(x + 8, values + 4 * kd::kVoltageThd, 4 * 6);
        std::memcpy(x + 14, values + 4 * kd::kLineFrequency, 4);
        std::memcpy(x + 15, values + 4 * kd::kVoltageHarmonics, 4 * 240);
        const int c = steps_.taken();
        if (c == 0) {
            for (int i = 0; i < kWords; ++i) mean_[i] = x[i] + 0.0f;
        } else {
            const double cd = c, d = c + 1.0;
            for (int i = 0; i < kWords; ++i)
                mean_[i] = static_cast<float>(static_cast<double>(mean_[i]) * cd / d + static_cast<double>(x[i]) / d);
        }
        if (steps_.take()) putPlainRecord(output, record, mean_, kWords);
    }

private:
    PlainSteps steps_;
    float mean_[kWords] = {};
};

// The unbalance: the running means of U, I, their angles and the frequency
// (ten periods per cycle duration), and the mean over the step of each
// record's symmetrical components and line voltages, phases 2 and 3 taken in
// recorded order exchanged. The trigonometry is computed again only when
// the angle differences change from the record before.
class PlainUnbalanceMeans {
public:
    static constexpr int kWords = 20;

    explicit PlainUnbalanceMeans(int recordsPerStep) : steps_(recordsPerStep) {}

    template <class Output>
    void operator()(const uint8_t* record, Output& output) {
        const uint8_t* v = record + kd::kCycleHeaderSize;
        float x[13];
        for (int p = 0; p < 3; ++p) {
            x[p] = plainFloat(v, kd::kVoltageRms + p);
            x[3 + p] = plainFloat(v, kd::kCurrentRms + p);
            x[6 + p] = plainFloat(v, kd::kVoltageAngle + p);
            x[9 + p] = plainFloat(v, kd::kCurrentAngle + p);
        }
        float cycr;
        std::memcpy(&cycr, record + 12, 4);
        x[12] = cycr != 0.0f ? 10.0f / cycr : plainFloat(v, kd::kLineFrequency);

        const double u1 = x[0], u2 = x[2], u3 = x[1];
        const float d1 = degrees(x[6]), d2 = degrees(x[8]), d3 = degrees(x[7]);
        const float d12 = d2 - d1, d13 = d3 - d1;
        if (!(std::memcmp(&d12, &last12_, 4) == 0 && std::memcmp(&d13, &last13_, 4) == 0)) {
            last12_ = d12;
            last13_ = d13;
            trig(d12, t12_);
            trig(d13, t13_);
            cos23_ = std::cos(rad(d13 - d12));
        }
        const float upos = static_cast<float>(sum(u1, u2, u3, t12_[2], t12_[3], t13_[4], t13_[5]) / 3.0);
        const float uneg = static_cast<float>(sum(u1, u2, u3, t12_[4], t12_[5], t13_[2], t13_[3]) / 3.0);
        const float uzero = static_cast<float>(sum(u1, u2, u3, t12_[0], t12_[1], t13_[0], t13_[1]) / 3.0);
        const float components[7] = {upos,
                                     uneg,
                                     uzero,
                                     uneg * 100.0f / upos,
                                     static_cast<float>(line(u1, u2, t12_[0])),
                                     static_cast<float>(line(u1, u3, t13_[0])),
                                     static_cast<float>(line(u2, u3, cos23_))};

        const int c = steps_.taken();
        if (c == 0)
            for (double& s : sums_) s = 0.0;
        for (int i = 0; i < 13; ++i) mean_[i] = plainMeanStep(mean_[i], x[i], c);
        for (int i = 0; i < 7; ++i) sums_[i] += components[i];
        if (steps_.take()) {
            float out[kWords];
            outputWords(out, c + 1);
            putPlainRecord(output, record, out, kWords);
        }
    }

private:
    static double rad(double degrees) { return degrees * 2.0 * std::numbers::pi / 360.0; }
    static float degrees(float radians) {
        return static_cast<float>(static_cast<double>(radians) * 360.0 / 2.0 / std::numbers::pi);
    }
    // cos and sin of d, d + 120 and d + 240 degrees.
    static void trig(float d, double t[6]) {
        for (int k = 0; k < 3; ++k) {
            const double a = rad(d + 120.0 * k);
            t[2 * k] = std::cos(a);
            t[2 * k + 1] = std::sin(a);
        }
    }
    static double sum(double u1, double u2, double u3, double cosA, double sinA, double cosB, double sinB) {
        return std::hypot(u1 + u2 * cosA + u3 * cosB, u2 * sinA + u3 * sinB);
    }
    static double line(double ua, double ub, double cosBetween) {
        return std::sqrt(ua * ua + ub * ub - 2.0 * ua * ub * cosBetween);
    }
    // The output record's words after date and time: U, I, the angles in
    // degrees, the components, f, the line voltages.
    void outputWords(float out[kWords], int c) const {
        for (int i = 0; i < 6; ++i) out[i] = mean_[i];
        for (int i = 6; i < 12; ++i) {
            const volatile float stored = mean_[i];
            out[i] = degrees(stored);
        }
        float results[7];
        for (int i = 0; i < 7; ++i) results[i] = static_cast<float>(sums_[i] / c);
        std::memcpy(out + 12, results, 4 * 4);
        out[16] = mean_[12];
        std::memcpy(out + 17, results + 4, 3 * 4);
    }

    PlainSteps steps_;
    float mean_[13] = {};
    double sums_[7] = {};
    float last12_ = NAN, last13_ = NAN;
    double t12_[6] = {}, t13_[6] = {};
    double cos23_ = 0;
};

// The flicker: the running means of U, I, P, Q, S and the power factor, the
// change of the first five from the output record before (the first from the
// first record read), and the Pst of the record that ends the step.
class PlainFlickerMeans {
public:
    static constexpr int kWords = 36;

    explicit PlainFlickerMeans(int recordsPerStep) : steps_(recordsPerStep) {}

    template <class Output>
    void operator()(const uint8_t* record, Output& output) {
        const uint8_t* v = record + kd::kCycleHeaderSize;
        constexpr int kSources[6] = {kd::kVoltageRms,    kd::kCurrentRms,    kd::kActivePower,
                                     kd::kReactivePower, kd::kApparentPower, kd::kPowerFactor};
        float x[18];
        for (int g = 0; g < 6; ++g)
            for (int p = 0; p < 3; ++p) x[3 * g + p] = plainFloat(v, kSources[g] + p);
        if (!started_) {
            started_ = true;
            std::memcpy(before_, x, sizeof before_);
        }
        const int c = steps_.taken();
        for (int i = 0; i < 18; ++i) mean_[i] = plainMeanStep(mean_[i], x[i], c);
        if (steps_.take()) {
            // The output words after date and time: U, I, dU, dI, P, Q, S,
            // dP, dQ, dS, Pst, PF.
            float out[kWords];
            const int at[6] = {0, 3, 12, 15, 18, 33};
            for (int g = 0; g < 6; ++g)
                for (int p = 0; p < 3; ++p) out[at[g] + p] = mean_[3 * g + p];
            const int change[5] = {6, 9, 21, 24, 27};
            for (int g = 0; g < 5; ++g)
                for (int p = 0; p < 3; ++p) out[change[g] + p] = mean_[3 * g + p] - before_[3 * g + p];
            for (int p = 0; p < 3; ++p) out[30 + p] = plainFloat(v, kd::kFlicker + p);
            std::memcpy(before_, mean_, sizeof before_);
            putPlainRecord(output, record, out, kWords);
        }
    }

private:
    PlainSteps steps_;
    bool started_ = false;
    float mean_[18] = {};
    float before_[18] = {};  // the means of the output record before
};

}  // namespace kdbench
