// Test helper: the rows of a document laid out as a host hands them to a module, with
// malloc'd texts and lists, freed when the helper goes.
#pragma once

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "addfunc.h"

// Owns the arrays and strings reached through params, so it must outlive any session built on that
// address.
struct HostRows {
    struct Row {
        std::string letters;
        std::string name;
        int marked = 0;
    };

    explicit HostRows(const std::vector<Row>& rows)
    {
        const std::size_t n = rows.size();
        // Two spare zeroed slots leave a null after the last text and name, which ends those lists
        // for a reader.
        texts = static_cast<char**>(std::calloc(n + 2, sizeof(char*)));
        names = static_cast<char**>(std::calloc(n + 2, sizeof(char*)));
        marks = static_cast<int*>(std::calloc(n + 2, sizeof(int)));
        for (std::size_t i = 0; i < n; ++i) {
            texts[i] = Copy(rows[i].letters);
            names[i] = Copy(rows[i].name);
            marks[i] = rows[i].marked;
        }
        // 0 already means unmarked, so the marks need -1 as their end.
        marks[n] = -1;
        count = n;
        params.hwndEdit = nullptr;
        params.blockFirstPos = params.blockFirstSeq = params.blockEndPos = params.blockLastSeq = -1;
        // params shares these arrays, so a reordering done through it shows up in Names() and
        // Marks().
        params.seqTexts = texts;
        params.seqNames = names;
        params.seqMarks = marks;
    }
    ~HostRows()
    {
        for (std::size_t i = 0; i < count; ++i) {
            std::free(texts[i]);
            std::free(names[i]);
        }
        std::free(texts);
        std::free(names);
        std::free(marks);
    }
    // A copy would free the same arrays twice.
    HostRows(const HostRows&) = delete;
    HostRows& operator=(const HostRows&) = delete;

    // Rows and columns count from 0; endPos is one past the last column, while lastSeq is
    // included. Thus (2, 0, 6, 3) covers columns 2 to 5 of four rows. Nothing is checked here, so
    // tests can pass invalid blocks.
    void SetBlock(int firstPos, int firstSeq, int endPos, int lastSeq)
    {
        params.blockFirstPos = firstPos;
        params.blockFirstSeq = firstSeq;
        params.blockEndPos = endPos;
        params.blockLastSeq = lastSeq;
    }
    // Names of the rows in their current order.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < count; ++i)
            out.emplace_back(names[i]);
        return out;
    }
    std::vector<int> Marks() const { return std::vector<int>(marks, marks + count); }

    static char* Copy(const std::string& s)
    {
        // calloc zeroes the three extra bytes, so the copy is terminated.
        char* p = static_cast<char*>(std::calloc(s.size() + 3, 1));
        std::memcpy(p, s.data(), s.size());
        return p;
    }

    AddFuncParams params{};
    char** texts = nullptr;
    char** names = nullptr;
    int* marks = nullptr;
    std::size_t count = 0;
};
