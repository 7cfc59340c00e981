// Test helper: what EMBOSS seqret and Biopython read from a file, as name and letters per
// record, for comparison with our own readers.
#pragma once

#include "filter_lib.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace qvtest {

// Standard output of a shell command; its wait status in *status when asked.
inline std::string RunOutput(const std::string& command, int* status = nullptr)
{
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) {
        if (status)
            *status = -1;
        return out;
    }
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0)
        out.append(buf.data(), n);
    const int rc = pclose(p);
    if (status)
        *status = rc;
    return out;
}

// The first blank-separated word of s (leading blanks skipped).
inline std::string FirstWord(const std::string& s)
{
    std::istringstream in(s);
    std::string w;
    in >> w;
    return w;
}

// Letters with every gap character ("." and "~") written as "-".
inline std::string Gapless(std::string s)
{
    for (char& c : s)
        if (c == '.' || c == '~')
            c = '-';
    return s;
}

// Records of a FASTA text, named by the first word of their header (Record: name, letters).
template <typename Record = Sequence> std::vector<Record> ParseFasta(const std::string& text)
{
    std::vector<Record> seqs;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '>')
            seqs.push_back({FirstWord(line.substr(1)), ""});
        else if (!seqs.empty())
            for (char c : line)
                if (!std::isspace(static_cast<unsigned char>(c)))
                    seqs.back().letters += c;
    }
    return seqs;
}

// Records of "name<TAB>letters" lines, as the Biopython helpers print them; other lines are
// passed over.
template <typename Record = Sequence> std::vector<Record> ParseTabbed(const std::string& text)
{
    std::vector<Record> seqs;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const auto tab = line.find('\t');
        if (tab != std::string::npos)
            seqs.push_back({line.substr(0, tab), line.substr(tab + 1)});
    }
    return seqs;
}

// What seqret reads from path in the given format; options are added to its command line.
inline std::vector<Sequence> ReadWithSeqret(const std::string& format, const std::string& path,
                                            const std::string& options = "", int* status = nullptr)
{
    return ParseFasta(RunOutput("seqret -auto -sequence " + format + "::" + path + " " + options +
                                    " -osformat2 fasta -outseq stdout 2>/dev/null",
                                status));
}

// What Biopython reads from path in the given format (tests/filters_read/read_with_biopython.py).
inline std::vector<Sequence> ReadWithBiopython(const std::string& format, const std::string& path,
                                               int* status = nullptr)
{
    return ParseTabbed(RunOutput("/usr/bin/python3 " + std::string(QV_SOURCE_DIR) +
                                     "/tests/filters_read/read_with_biopython.py " + format + " " +
                                     path + " 2>/dev/null",
                                 status));
}

}  // namespace qvtest
