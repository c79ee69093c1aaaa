#pragma once
// The labels of an analysis's plot items: one per value word of its prepared
// record, in the record's order (item i stands for word i + 2).
#include <string>
#include <vector>

namespace viewer {

// Empty for kinds without a plot list (EN 50160, waveform events, dips and
// any number that is no analysis).
std::vector<std::string> plotItemLabels(int kind);

// Kinds whose list is emptied before their items go in; the signalling and
// inputs items are appended to the list as it is.
bool plotItemsReplaceList(int kind);

}  // namespace viewer
