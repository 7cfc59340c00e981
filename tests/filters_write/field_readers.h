// Test helpers: what Clustal Omega reads from a file of ours, as name and letters per record,
// and the check that a reader of the field saw the rows of a document.
#pragma once

#include "other_readers.h"
#include "writer_plugin.h"

#include <gtest/gtest.h>

#include <set>

#include <string>
#include <vector>

namespace qvtest {

// The records clustalo reads from path in its format (clu, msf, fa, st), in the file's order.
// clustalo aligns what it reads, so only the letters without gaps are comparable; it refuses a
// file of one sequence ("nothing to align"), which callers leave out.
inline std::vector<Sequence> ReadWithClustalo(const std::string& format, const std::string& path,
                                              int* status = nullptr,
                                              std::string* messages = nullptr)
{
    const std::string out =
        RunOutput("clustalo --infmt=" + format + " -i " + path +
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

// Every reader must see the rows in order with the document's letters (without gaps for a
// reader that aligns them; formats of rows of one length pad the shorter ones with end gaps)
// and distinct names, or where the format holds repeats, the document's identifiers.
inline void ExpectSameRows(const std::vector<Sequence>& read, const std::vector<Seq>& doc,
                           const std::string& who, bool repeats, bool ungapped = false)
{
    ASSERT_EQ(read.size(), doc.size()) << who;
    std::set<std::string> names;
    for (std::size_t i = 0; i < doc.size(); ++i) {
        if (ungapped) {
            EXPECT_EQ(Ungapped(read[i].letters), Ungapped(doc[i].letters)) << who << " row " << i;
        } else {
            const std::string letters = Gapless(read[i].letters), want = Gapless(doc[i].letters);
            EXPECT_EQ(letters.substr(0, want.size()), want) << who << " row " << i;
            EXPECT_EQ(letters.find_first_not_of('-', want.size()), std::string::npos)
                << who << " row " << i;
        }
        EXPECT_FALSE(read[i].name.empty()) << who << " row " << i;
        if (!repeats) {
            EXPECT_TRUE(names.insert(read[i].name).second) << who << " repeats " << read[i].name;
        } else if (!FirstWord(doc[i].name).empty()) {
            EXPECT_EQ(read[i].name, FirstWord(doc[i].name)) << who << " row " << i;
        }
    }
}

// The rows of reader's records in the order of names (Clustal Omega's Stockholm reader puts
// the rows with "#=GS" lines first); the records as they are when a name is missing.
inline std::vector<Sequence> InOrderOf(const std::vector<Sequence>& names,
                                       const std::vector<Sequence>& records)
{
    std::vector<Sequence> ordered;
    for (const Sequence& mine : names)
        for (const Sequence& theirs : records)
            if (theirs.name == mine.name) {
                ordered.push_back(theirs);
                break;
            }
    return ordered.size() == records.size() ? ordered : records;
}

}  // namespace qvtest
