#pragma once
// German texts of the viewer's panel and menu labels, by their English text.
#include <map>
#include <string>

namespace viewer {

const std::map<std::string, std::string>& germanTexts();

}  // namespace viewer
