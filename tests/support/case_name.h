#pragma once
// The test name of a parameterised case from its description: the letters and
// digits GoogleTest accepts in a name.
#include <cctype>
#include <string>
#include <string_view>

namespace kdtest {

struct CaseName {
    template <class Info>
    std::string operator()(const Info& info) const {
        std::string name;
        for (const char c : std::string_view(info.param.name))
            if (std::isalnum(static_cast<unsigned char>(c))) name += c;
        return name;
    }
};

}  // namespace kdtest
