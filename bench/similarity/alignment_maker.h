// Benchmark input: a random protein alignment with gaps, the same for every run.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "host_rows.h"

inline std::vector<HostRows::Row> RandomAlignment(int rows, int columns)
{
    std::mt19937 rng(1978);
    const std::string residues = "ACDEFGHIKLMNPQRSTVWY";
    std::uniform_int_distribution<int> residue(0, 19), percent(0, 99);
    // Rows share a common ancestor and differ in about a third of their columns, with gaps.
    std::string ancestor(columns, 'A');
    for (char& c : ancestor)
        c = residues[residue(rng)];
    std::vector<HostRows::Row> out;
    out.reserve(rows);
    for (int i = 0; i < rows; ++i) {
        std::string letters = ancestor;
        for (char& c : letters) {
            const int p = percent(rng);
            if (p < 10)
                c = '-';
            else if (p < 35)
                c = residues[residue(rng)];
        }
        out.push_back({letters, "seq" + std::to_string(i + 1), i % 3 == 0});
    }
    return out;
}
