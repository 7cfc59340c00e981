// Ordering sequences by similarity to a start sequence, as a greedy pick of the largest
// remaining score.
#include "similarity_order.h"

namespace qv::sim {

int AutoStartSequence(const ScoreMatrix& s)
{
    const int n = s.Size();
    // With no pair above 0, best stays 0 and the second pass looks for a pair of exactly 0;
    // without one, or with fewer than two sequences, the result is 0.
    double best = 0;
    for (int i = 1; i < n; ++i)
        for (int j = 0; j < i; ++j)
            if (s.Value(i, j) > best)
                best = s.Value(i, j);
    for (int i = 1; i < n; ++i)
        for (int j = 0; j < i; ++j)
            if (s.Value(i, j) == best)
                return j;
    return 0;
}

std::vector<int> SimilarityOrder(const ScoreMatrix& s, int start)
{
    const int n = s.Size();
    std::vector<int> order;
    if (n == 0 || start < 0 || start >= n)
        return order;
    std::vector<double> left(n);
    // A negative entry marks a sequence already placed. With start 1 and scores 5 and 9 to
    // sequences 0 and 2, left is 5, -1, 9 and the order becomes 1, 2, 0.
    for (int p = 0; p < n; ++p)
        left[p] = p == start ? -1 : s.Value(start, p);
    order.reserve(n);
    order.push_back(start);
    for (int t = 1; t < n; ++t) {
        int pick = -1;
        double best = 0;
        for (int p = 0; p < n; ++p) {
            if (left[p] < 0)
                continue;
            // The pick < 0 test accepts the first unused entry, even one that scores 0.
            if (pick < 0 || left[p] > best) {
                best = left[p];
                pick = p;
            }
        }
        order.push_back(pick);
        left[pick] = -1;  // used
    }
    return order;
}

}  // namespace qv::sim
