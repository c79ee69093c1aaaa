#pragma once
// List-item labels carry escapes that lists keep verbatim and front ends draw:
// "\033p<px>l" / "\033p<px>c" start a column at a pixel position, left or
// centre aligned; "\033fg<6 hex digits>" sets the text colour (the digits may
// be padded with leading blanks; either letter case).
#include <string>
#include <vector>

namespace ui {

struct LabelRun {
    std::string text;
    int column = -1;   // pixel position of the column stop, -1 = none
    char align = 'l';  // 'l' or 'c'
    int color = -1;    // 0xRRGGBB, -1 = default
};

// Splits a label into runs; UIE_BAD_FORMAT for a malformed escape.
int parseLabel(const std::string& label, std::vector<LabelRun>& runs);
bool labelIsWellFormed(const std::string& label);
// The label without its escapes.
std::string plainLabel(const std::string& label);

}  // namespace ui
