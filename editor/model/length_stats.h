// LengthStats: counts of row lengths and content ends, so the longest row and the common
// end gaps are known without scanning every row.
#pragma once

#include <cstddef>
#include <vector>

namespace qv {

class LengthStats {
public:
    void Clear();
    void Add(int length, int contentEnd);
    void Remove(int length, int contentEnd);
    int MaxLength() const;      // longest row, 0 without rows
    int MaxContentEnd() const;  // largest content end over all rows
    int CountOfLength(int length) const;

private:
    static void Bump(std::vector<int>& h, int& top, int v, int d);
    static int Top(const std::vector<int>& h, int& top);
    std::vector<int> lengths_;
    std::vector<int> ends_;
    mutable int maxLen_ = 0;
    mutable int maxEnd_ = 0;
};

}  // namespace qv
