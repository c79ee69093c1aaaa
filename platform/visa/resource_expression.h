#pragma once
// The VISA resource expression of viFindRsrc, turned into a matcher.
#include <memory>
#include <optional>
#include <regex>
#include <string>

namespace visa {

class ResourceExpression {
public:
    // Empty when the expression is not well formed.
    static std::optional<ResourceExpression> compile(const std::string& expression);
    // The whole name must match; case does not count.
    bool matches(const std::string& name) const;

private:
    std::shared_ptr<const std::regex> regex_;
};

}  // namespace visa
