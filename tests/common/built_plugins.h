// The readers and writers the build makes, as parameters of the per-plug-in test suites, and
// the check that a suite's table of per-format data has a row for each of them.
#pragma once

#include "plugin_list.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace qvtest {

template <std::size_t N> std::vector<std::string> LibraryNames(const BuiltPlugin (&built)[N])
{
    std::vector<std::string> names;
    for (const BuiltPlugin& p : built)
        names.push_back(p.library);
    return names;
}
inline std::vector<std::string> ReaderNames()
{
    return LibraryNames(kBuiltReaders);
}
inline std::vector<std::string> WriterNames()
{
    return LibraryNames(kBuiltWriters);
}

// A library name without its ".so", as the generated list names it.
inline std::string_view LibraryStem(std::string_view name)
{
    if (name.ends_with(".so"))
        name.remove_suffix(3);
    return name;
}

// The built plug-in of that library name (with or without ".so"), or null.
inline const BuiltPlugin* FindBuilt(std::string_view name)
{
    name = LibraryStem(name);
    for (const BuiltPlugin& p : kBuiltReaders)
        if (name == p.library)
            return &p;
    for (const BuiltPlugin& p : kBuiltWriters)
        if (name == p.library)
            return &p;
    return nullptr;
}

// A test name for a library-name parameter.
inline std::string LibraryParamName(const ::testing::TestParamInfo<std::string>& info)
{
    return info.param;
}

// The library name a row of a per-format table is keyed by (member `library`, no ".so").
template <class Row> std::string_view RowLibrary(const Row& row)
{
    return LibraryStem(row.library);
}

// The first row of `table` (an array or container of rows) for that library, or null.
template <class Rows> auto RowFor(const Rows& table, std::string_view library)
{
    for (const auto& row : table)
        if (RowLibrary(row) == library)
            return &row;
    return static_cast<decltype(&*std::begin(table))>(nullptr);
}

// Fails for each built plug-in of `built` that `table` has no row for (a new format must be
// given its data), and for each row naming a library the build does not make (a stale row).
// `key` gives a row's library name; by default its member `library`.
template <class Rows, std::size_t M, class Key>
void ExpectRowForEach(const BuiltPlugin (&built)[M], const Rows& table, const char* tableName,
                      Key key)
{
    std::set<std::string_view> builtNames, rowNames;
    for (const auto& row : table)
        rowNames.insert(LibraryStem(key(row)));
    for (const BuiltPlugin& p : built) {
        builtNames.insert(p.library);
        EXPECT_TRUE(rowNames.count(p.library))
            << tableName << " has no row for the built plug-in " << p.library << ".so";
    }
    for (std::string_view n : rowNames)
        EXPECT_TRUE(builtNames.count(n))
            << tableName << " has a row for " << n << ", which is not built";
}
template <class Rows, std::size_t M>
void ExpectRowForEach(const BuiltPlugin (&built)[M], const Rows& table, const char* tableName)
{
    ExpectRowForEach(built, table, tableName,
                     [](const auto& row) { return std::string_view(row.library); });
}

// A suite run once per built plug-in whose case data comes from the table kTable: a plug-in
// with no row fails in SetUp, so a new format cannot be left out of the suite.
template <const auto& kTable> class PerPluginTest : public ::testing::TestWithParam<std::string> {
protected:
    using Row = std::remove_cvref_t<decltype(kTable[0])>;
    void SetUp() override
    {
        row_ = RowFor(kTable, GetParam());
        ASSERT_NE(row_, nullptr) << "the suite's table has no row for " << GetParam() << ".so";
    }
    const Row& Data() const { return *row_; }

private:
    const Row* row_ = nullptr;
};

}  // namespace qvtest
