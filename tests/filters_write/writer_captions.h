// The caption each export filter's messages carry, by library: the expected texts of the
// save-failure, safe-replace and message-box suites.
#pragma once

namespace qvtest {

struct WriterCaption {
    const char* library;
    const char* caption;
};

inline constexpr WriterCaption kWriterCaptions[] = {
    {"wrmsf", "GCG Export Module"},     {"wraln", "CLUSTAL V Export Module"},
    {"wrssq", "PEARSON Export Module"}, {"wrstk", "STOCKHOLM Export Module"},
    {"wrphy", "PHYLIP Export Module"},  {"wrnex", "NEXUS Export Module"},
};

}  // namespace qvtest
