// The two ways the reader framework reads a file, as a test parameter: mapped and through
// the refill buffer, so a test of reading runs on both.
#pragma once

#include "line_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace qvtest {

inline const auto kReadPaths = testing::Values(qv::reader::LineReader::Access::MapWhenPossible,
                                               qv::reader::LineReader::Access::Buffered);

inline std::string ReadPathName(const testing::TestParamInfo<qv::reader::LineReader::Access>& info)
{
    return info.param == qv::reader::LineReader::Access::Buffered ? "Buffered" : "Mapped";
}

}  // namespace qvtest
