#pragma once
// Reading one text reply and taking fields out of it, always in the C locale.
#include <optional>
#include <string>

#include "driver/rvtx.h"

namespace rvtx {

// The reply up to and including its line feed ("%t"); the VISA status.
ViStatus readReply(ViSession vi, std::string& reply);

// "%lf": a number after optional blanks.
std::optional<double> scanDouble(const std::string& text);
// "%hd": a 16-bit integer after optional blanks.
std::optional<ViInt16> scanInt16(const std::string& text);
// Field `index` (from 0) of a comma-separated reply; the last field ends at
// the line feed. Empty when the reply has fewer fields.
std::optional<std::string> commaField(const std::string& text, size_t index, size_t fieldCount);

}  // namespace rvtx
