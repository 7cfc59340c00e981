// Numbers as text: decimal with a thousands separator, and back.
#pragma once

#include "text_string.h"

namespace qv {

// Decimal digits, "-" in front when negative, and separator (null: none) between groups of
// three digits counted from the right when there are 4 or more digits: 1234 -> "1,234".
TextString NumberToText(int value, const char* separator = ",");
TextString NumberToText(long value, const char* separator = ",");

// Removes all blanks and every occurrence of separator, then reads an optional sign and the
// digits up to the first other character; 0 when there are none. Saturates at the limits of long.
long TextToNumber(const char* text, const char* separator = ",");

}  // namespace qv
