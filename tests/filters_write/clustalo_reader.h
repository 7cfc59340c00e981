// Test helper: what Clustal Omega reads from a file of ours, as name and letters per record.
#pragma once

#include "other_readers.h"

#include <string>
#include <vector>

namespace qvtest {

// The records clustalo reads from path in its format (clu, msf, fa, st), in the file's order.
// clustalo aligns what it reads, so only the letters without gaps are comparable; it refuses a
// file of one sequence ("nothing to align"), which callers leave out.
inline std::vector<Sequence> ReadWithClustalo(const std::string& format, const std::string& path,
                                              int* status = nullptr, std::string* messages = nullptr)
{
    const std::string out = RunOutput("clustalo --infmt=" + format + " -i " + path +
                                          " --outfmt=fa --output-order=input-order --threads=1 2>&1",
                                      status);
    if (messages)
        *messages = out;
    return ParseFasta(out);
}

// The letters without any gap character.
inline std::string Ungapped(const std::string& s)
{
    std::string out;
    for (char c : s)
        if (c != '-' && c != '.' && c != '~')
            out += c;
    return out;
}

}  // namespace qvtest
