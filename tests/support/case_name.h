#pragma once
// The test name of a parameterised case from its description: the letters and
// digits GoogleTest accepts in a name.
#include <cctype>
#include <string>

namespace kdtest {

struct CaseName {
    template <class Info>
    std::string operator()(const Info& info) const {
        std::string name;
        for (const char* p = info.param.name; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    }
};

}  // namespace kdtest
