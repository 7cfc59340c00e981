// The numbered texts of the program (command help texts and messages), compiled in.
#pragma once

#include "text_string.h"

namespace qv {

// Text id with "%1".."%9" replaced by the arguments in one pass (argument text is not
// expanded again); a placeholder whose argument is null stays as it is. A missing id gives
// the empty text.
TextString LoadText(int id, const char* a1 = nullptr, const char* a2 = nullptr,
                    const char* a3 = nullptr, const char* a4 = nullptr, const char* a5 = nullptr,
                    const char* a6 = nullptr, const char* a7 = nullptr, const char* a8 = nullptr,
                    const char* a9 = nullptr);

bool HasText(int id);

// The replacement LoadText applies, on any text (null gives the empty text).
TextString FormatText(const char* text, const char* a1 = nullptr, const char* a2 = nullptr,
                      const char* a3 = nullptr, const char* a4 = nullptr, const char* a5 = nullptr,
                      const char* a6 = nullptr, const char* a7 = nullptr, const char* a8 = nullptr,
                      const char* a9 = nullptr);

// The raw text of id, or null when there is none. Valid for the life of the program.
const char* TextOf(int id);

}  // namespace qv
