// A symmetric matrix of distances between named rows, stored as its lower triangle.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace qv::tree {

class DistanceMatrix {
public:
    DistanceMatrix() = default;
    explicit DistanceMatrix(int n) : n_(n), cells_(Cells(n), 0.0) {}

    int Size() const { return n_; }
    // The distance of rows a and b (0 on the diagonal).
    double At(int a, int b) const { return a == b ? 0.0 : cells_[Index(a, b)]; }
    void Set(int a, int b, double d)
    {
        if (a != b)
            cells_[Index(a, b)] = d;
    }
    // Row hi's stretch of the triangle: the distances to rows 0..hi-1.
    double* Row(int hi) { return cells_.data() + Index(hi, 0); }
    const double* Row(int hi) const { return cells_.data() + Index(hi, 0); }

    static std::size_t Cells(int n)
    {
        return n < 2 ? 0 : static_cast<std::size_t>(n) * static_cast<std::size_t>(n - 1) / 2;
    }

private:
    static std::size_t Index(int a, int b)
    {
        const std::size_t hi = static_cast<std::size_t>(a > b ? a : b);
        const std::size_t lo = static_cast<std::size_t>(a > b ? b : a);
        return hi * (hi - 1) / 2 + lo;
    }

    int n_ = 0;
    std::vector<double> cells_;
};

}  // namespace qv::tree
