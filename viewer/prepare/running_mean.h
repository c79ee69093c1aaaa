#pragma once
// One step of a running mean: the mean m of c values takes one more value x
// as m * c / (c + 1) + x / (c + 1), in double precision in that order, stored
// as float32. The roundings are part of the result: the cheaper
// m * (c / (c + 1)) + x * (1 / (c + 1)) lands one float step away in some cells.
namespace viewer {

class RunningMeanStep {
public:
    explicit RunningMeanStep(int c) : c_(static_cast<double>(c)), d_(c + 1.0) {}

    float operator()(float m, float x) const {
        return static_cast<float>(static_cast<double>(m) * c_ / d_ + static_cast<double>(x) / d_);
    }

private:
    double c_, d_;
};

// The same step for the first value of a mean (c = 0): m * 0 / 1 + x / 1
// without the two divisions by 1, which change no bit (nor a NaN's).
struct FirstMeanStep {
    float operator()(float m, float x) const {
        return static_cast<float>(static_cast<double>(m) * 0.0 + static_cast<double>(x));
    }
};

}  // namespace viewer
