// Writes the large benchmark files (aligned FASTA, GCG/MSF, CLUSTAL) into /tmp once.
#pragma once

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace qvbench {

// Builds synthetic alignment files in one directory under /tmp and hands back their paths.
// MakeFile derives the path from rows, columns and format and returns at once if that file exists;
// otherwise it generates the text into a .part file and renames it when complete. Each row draws
// from its own Letters generator seeded with the row number, so row r carries the same residues in
// every format and on every run. Because an existing file is taken as it stands, a change to the
// generator or to a layout takes effect only after the old files are deleted.
inline std::string BenchDir()
{
    const std::string dir = "/tmp/qv_bench_filters_read";
    std::filesystem::create_directories(dir);
    return dir;
}

// Deterministic letters of row r, gaps included.
class Letters {
public:
    explicit Letters(unsigned seed) : state_(seed * 2654435761u + 1) {}
    char Next()
    {
        // A linear congruential step modulo 2^32. The low bits of such a generator repeat quickly,
        // so the letter comes from the upper sixteen: row 0 goes from state 1 to 1015568748, which
        // shifts down to 15496, leaves remainder 19 and gives Y. Remainder 20 is the gap.
        state_ = state_ * 1664525u + 1013904223u;
        return "ACDEFGHIKLMNPQRSTVWY-"[(state_ >> 16) % 21];
    }

private:
    unsigned state_;
};

inline std::string Name(int r)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "seq%06d", r);
    return buf;
}

// rows x cols in the given format ("fasta", "msf", "clustal", "stockholm", "phylip",
// "nexus"); returns the path. Stockholm, PHYLIP and NEXUS are interleaved: blocks of 60
// positions with the names repeated (Stockholm, NEXUS) or in the first block only (PHYLIP,
// strict names, groups of ten).
inline std::string MakeFile(const std::string& format, int rows, int cols)
{
    const std::string path =
        BenchDir() + "/" + std::to_string(rows) + "x" + std::to_string(cols) + "." + format;
    if (std::filesystem::exists(path))
        return path;
    // An interrupted run leaves only the .part file, which the next run truncates and writes
    // again.
    const std::string tmp = path + ".part";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    std::string out;
    auto flush = [&] {
        std::fwrite(out.data(), 1, out.size(), f);
        out.clear();
    };
    if (format == "fasta") {
        for (int r = 0; r < rows; ++r) {
            Letters g(r);
            out += ">" + Name(r) + " aligned benchmark entry\n";
            for (int c = 0; c < cols; ++c) {
                out += g.Next();
                // The second test ends a short last line without doubling the break when cols is a
                // multiple of 60: 1000 columns give 16 lines of 60 and one of 40.
                if (c % 60 == 59 || c == cols - 1)
                    out += '\n';
            }
            if (out.size() > (1 << 20))
                flush();
        }
    } else if (format == "stockholm" || format == "phylip" || format == "nexus") {
        const bool phylip = format == "phylip";
        const int width = 60;
        // One generator per row lives across all blocks, so each block continues the row where the
        // previous one stopped.
        std::vector<Letters> gens;
        gens.reserve(rows);
        for (int r = 0; r < rows; ++r)
            gens.emplace_back(r);
        if (format == "stockholm")
            out += "# STOCKHOLM 1.0\n#=GF ID bench\n\n";
        else if (phylip)
            out += " " + std::to_string(rows) + " " + std::to_string(cols) + "\n";
        else
            out += "#NEXUS\nbegin data;\n  dimensions ntax=" + std::to_string(rows) +
                   " nchar=" + std::to_string(cols) +
                   ";\n  format datatype=protein gap=- interleave;\n  matrix\n";
        for (int b = 0; b * width < cols; ++b) {
            const int n = std::min(width, cols - b * width);
            for (int r = 0; r < rows; ++r) {
                // PHYLIP rows after the first block get ten spaces in place of the name, so the
                // letters stay in the same column.
                std::string name = phylip && b > 0 ? std::string() : Name(r);
                name.resize(phylip ? 10 : 16, ' ');
                out += name;
                for (int c = 0; c < n; ++c) {
                    out += gens[r].Next();
                    if (phylip && c % 10 == 9 && c != n - 1)
                        out += ' ';
                }
                out += '\n';
                if (out.size() > (1 << 20))
                    flush();
            }
            out += '\n';
        }
        out += format == "stockholm" ? "//\n" : phylip ? "" : "  ;\nend;\n";
    } else {
        // Block formats: every row's letters are regenerated block by block from its seed.
        const bool msf = format == "msf";
        const int width = msf ? 50 : 60;
        std::vector<Letters> gens;
        gens.reserve(rows);
        for (int r = 0; r < rows; ++r)
            gens.emplace_back(r);
        if (msf) {
            out += "!!AA_MULTIPLE_ALIGNMENT 1.0\n\n  bench.msf MSF: " + std::to_string(cols) +
                   "  Type: P  15/12/26  CompCheck: 1234  ..\n\n";
            for (int r = 0; r < rows; ++r)
                out += "  Name: " + Name(r) + "  Len: " + std::to_string(cols) +
                       "  Check: 1234  Weight: 1.00\n";
            out += "\n//\n\n";
        } else {
            out += "CLUSTAL W (1.83) multiple sequence alignment\n\n\n";
        }
        for (int b = 0; b * width < cols; ++b) {
            const int n = std::min(width, cols - b * width);
            if (msf)
                out += "            " + std::to_string(b * width + 1) + std::string(44, ' ') +
                       std::to_string(b * width + n) + "\n";
            for (int r = 0; r < rows; ++r) {
                std::string name = Name(r);
                name.resize(msf ? 12 : 16, ' ');
                out += name;
                for (int c = 0; c < n; ++c) {
                    const char l = gens[r].Next();
                    // Only MSF writes its gaps as dots; the generator's state is the same either
                    // way.
                    out += (msf && l == '-') ? '.' : l;
                    if (msf && c % 10 == 9 && c != n - 1)
                        out += ' ';
                }
                out += '\n';
                if (out.size() > (1 << 20))
                    flush();
            }
            if (!msf)
                out += std::string(16, ' ') + std::string(n, '*') + "\n";
            out += '\n';
        }
    }
    flush();
    std::fclose(f);
    // Renaming comes after fclose, so the final path appears only once the buffered data has been
    // written out.
    std::filesystem::rename(tmp, path);
    return path;
}

}  // namespace qvbench
