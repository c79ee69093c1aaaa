// The run-time's Scan and Fmt with hostile formats: the input is a format, a
// line feed and the source text.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/fmt/fmt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input = fuzz::text(data, size);
    const size_t split = input.find('\n');
    const std::string format = input.substr(0, split);
    const std::string source = split == std::string::npos ? std::string() : input.substr(split + 1);
    int i = 0;
    double d = 0;
    float f = 0;
    std::string s;
    fmt::Scan(source, format, &i, &d, &s);
    fmt::Scan(source, format, &s, &f);
    fmt::Scan(source, format, &i);
    fmt::TryFmt(format, i, d, s);
    fmt::TryFmt(format, source);
    return 0;
}
