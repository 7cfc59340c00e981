// The title-splitting rule of WindowTextPart.
#include "window_text.h"

#include "text_string.h"

namespace qv {

std::string WindowTextPart(const std::string& title, bool whole)
{
    if (whole)
        return title;
    size_t dash = title.find('-');
    if (dash == std::string::npos)
        return title;
    size_t end = dash;
    while (end > 0 && IsBlank(title[end - 1]))
        --end;
    return title.substr(0, end);
}

}  // namespace qv
