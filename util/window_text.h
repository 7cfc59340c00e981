// Window-title text rule shared by the windows: the document part of a title.
#pragma once

#include <string>

namespace qv {

// With whole set, the title as it is; otherwise, when it contains "-", the part before the
// first "-" with trailing blanks removed.
std::string WindowTextPart(const std::string& title, bool whole);

}  // namespace qv
