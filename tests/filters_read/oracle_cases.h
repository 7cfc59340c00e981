// Test helper: one small file read through a filter library and compared with what it should
// hold, what it should say on standard error, and what Biopython and seqret read from it.
#pragma once

#include "other_readers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qvtest {

struct OracleCase {
    const char* label;
    std::string content;
    std::vector<Sequence> seqs;  // empty: the file is refused
    const char* message;         // expected on standard error (null: nothing)
    const char* biopython;       // Biopython's format reading the same rows (null: none does)
    const char* seqret;          // seqret's format reading the same rows (null: not compared)
};

inline void PrintTo(const OracleCase& c, std::ostream* os)
{
    *os << c.label;
}

inline void CheckOracleCase(const char* lib, const char* ext, const OracleCase& c)
{
    const std::string path = WriteTemp(std::string(c.label) + "." + ext, c.content);
    FilterLib filter(lib);
    testing::internal::CaptureStderr();
    const ImportResult ours = Import(filter, path);
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(ours.valid, 1);
    if (c.seqs.empty()) {
        EXPECT_EQ(ours.init, 0);
        EXPECT_TRUE(ours.seqs.empty());
    } else {
        ASSERT_EQ(ours.init, 1) << err;
        EXPECT_EQ(ours.seqs, c.seqs);
    }
    if (c.message) {
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    } else {
        EXPECT_EQ(err, "");
    }
    if (c.biopython) {
        EXPECT_EQ(ReadWithBiopython(c.biopython, path), c.seqs) << "Biopython " << c.biopython;
    }
    if (c.seqret) {
        EXPECT_EQ(ReadWithSeqret(c.seqret, path), c.seqs) << "seqret " << c.seqret;
    }
}

}  // namespace qvtest
