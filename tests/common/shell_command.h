// Building and running shell command lines in tests: a word quoted for sh, and what a command
// writes on its standard output.
#pragma once

#include <cstdio>
#include <string>

namespace qvtest {

// s as one word for sh, whatever it holds (single quotes, an embedded ' closed and reopened).
inline std::string ShellQuote(const std::string& s)
{
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Everything cmd writes on its standard output (run by sh; empty when it cannot be started).
inline std::string CommandOutput(const std::string& cmd)
{
    std::string out;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

}  // namespace qvtest
