// The tree core on small cases whose answers are known: distances of hand-made rows, neighbour
// joining and UPGMA on additive and ultrametric matrices, Newick both ways, re-rooting, leaf
// matching, and cancelling through the progress callbacks.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "leaf_matching.h"
#include "newick.h"
#include "pair_distances.h"
#include "phylip_matrix.h"
#include "tree_builders.h"
#include "tree_cut.h"

namespace {

using namespace qv::tree;

// Two rows give a matrix with a single distance, in cell (0, 1). An empty columns list means that
// all columns count; otherwise a 0 leaves its column out.
double DistanceOf(DistanceKind kind, const std::string& a, const std::string& b,
                  std::vector<char> columns = {})
{
    DistanceRequest req;
    req.kind = kind;
    req.columns = std::move(columns);
    const DistanceResult r = ComputeDistances({a, b}, req);
    return r.matrix.At(0, 1);
}

TEST(TreeDistances, PairsOfRows)
{
    struct Case {
        const char* what;
        DistanceKind kind;
        std::string a, b;
        std::vector<char> columns;
        double expected;
    };
    // The Kimura case differs in 1 of 4 columns, so its distance is -ln(1 - 0.25 - 0.0125) =
    // -ln(0.7375), about 0.3045. When all columns differ the logarithm's argument is 1 - 1 - 0.2 =
    // -0.2, which has no logarithm, and kKimuraCeiling is expected instead.
    const double p25 = 0.25;
    // In the pairwise gap case the columns 3, 4 and 6 drop out, because '-' and '.' both count as
    // gaps. Of the four left only F against Y differs, which gives 1/4. Rows that share no column
    // get distance 1, so there is no division by zero.
    const Case cases[] = {
        {"identical rows", DistanceKind::Identity, "ACDEFG", "ACDEFG", {}, 0.0},
        {"case does not count", DistanceKind::Identity, "acdefg", "ACDEFG", {}, 0.0},
        // Columns with a gap in either row are left out of both counts.
        {"gaps are skipped pairwise", DistanceKind::Identity, "AC-DE.F", "ACW-EKY", {}, 0.25},
        {"a shorter row ends in gaps", DistanceKind::Identity, "ACDE", "ACDEKKKK", {}, 0.0},
        {"only the chosen columns",
         DistanceKind::Identity,
         "AAAAKK",
         "AAAACC",
         {1, 1, 1, 1, 0, 0},
         0.0},
        {"Kimura of one in four",
         DistanceKind::Kimura,
         "ACDE",
         "ACDK",
         {},
         -std::log(1 - p25 - 0.2 * p25 * p25)},
        {"Kimura beyond its formula",
         DistanceKind::Kimura,
         "ACDEFGHIKL",
         "WWWWWWWWWW",
         {},
         kKimuraCeiling},
        // PAM250: S(W,W)=17, S(C,C)=12, S(W,C)=-8: 1 - (17 - 8) / ((17+12 + 17+17) / 2).
        {"PAM250 from the scores", DistanceKind::Pam250, "WC", "WW", {}, 1.0 - 9.0 / 31.5},
        {"PAM250 never below 0", DistanceKind::Pam250, "WWW", "WWW", {}, 0.0},
        {"PAM250 leaves out letters it lacks", DistanceKind::Pam250, "WXB", "WWW", {}, 0.0},
        {"no column in common", DistanceKind::Identity, "AC--", "--DE", {}, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(DistanceOf(c.kind, c.a, c.b, c.columns), c.expected, 1e-12) << c.what;
}

TEST(TreeDistances, EveryThreadCountGivesTheSameMatrixAndNamesAPairWithoutOverlap)
{
    std::vector<std::string> rows;
    for (int i = 0; i < 37; ++i) {
        std::string r;
        // The 21st letter of the string is the gap, so gaps are spread over the rows. The step
        // from column to column depends on i % 5, which makes the rows differ in more than their
        // starting letter.
        for (int c = 0; c < 50; ++c)
            r += "ACDEFGHIKLMNPQRSTVWY-"[(i * 7 + c * (i % 5 + 1)) % 21];
        rows.push_back(r);
    }
    // The last row has only gaps and so overlaps with none of the 37 others. That gives the 37
    // pairs without overlap expected below.
    rows.push_back(std::string(50, '-'));
    // The views point into the strings of rows, so rows must outlive them and stay unchanged from
    // here on.
    const std::vector<std::string_view> views(rows.begin(), rows.end());
    DistanceRequest one;
    one.threads = 1;
    const DistanceResult ref = ComputeDistances(views, one);
    for (const int threads : {2, 3, 8, 0}) {
        DistanceRequest req;
        req.threads = threads;
        long long lastDone = -1;
        req.progress = [&](long long done, long long total) {
            EXPECT_LE(done, total);
            lastDone = done;
            return true;
        };
        const DistanceResult r = ComputeDistances(views, req);
        // The last progress call has to report all the cells as done, whatever the number of
        // threads.
        EXPECT_EQ(lastDone, static_cast<long long>(DistanceMatrix::Cells(38)));
        EXPECT_EQ(r.pairsWithoutOverlap, 37) << threads;
        // The example is the pair with the lowest row numbers, 0 and 37, and must not depend on
        // which thread meets such a pair first.
        EXPECT_EQ(r.exampleA, 0);
        EXPECT_EQ(r.exampleB, 37);
        // The comparison is exact, without a tolerance: sharing the work must not change even the
        // last bit of a distance.
        for (int i = 0; i < 38; ++i)
            for (int j = 0; j < 38; ++j)
                ASSERT_EQ(r.matrix.At(i, j), ref.matrix.At(i, j)) << threads;
    }
}

TEST(TreeDistances, ProgressCanCancel)
{
    // Large enough that the workers are still busy when the first progress call comes.
    std::vector<std::string> rows(3000, std::string(1000, 'A'));
    const std::vector<std::string_view> views(rows.begin(), rows.end());
    DistanceRequest req;
    req.threads = 2;
    req.progress = [](long long, long long) { return false; };
    const DistanceResult r = ComputeDistances(views, req);
    EXPECT_TRUE(r.cancelled);
    // A cancelled run gives an empty matrix and not a partly filled one, so a caller can't mistake
    // unfinished cells for distances.
    EXPECT_EQ(r.matrix.Size(), 0);
}

// Only the cells below the diagonal are read, so the full table has to be symmetric with zeros on
// its diagonal for later comparisons with it to hold.
DistanceMatrix MatrixOf(const std::vector<std::vector<double>>& full)
{
    DistanceMatrix d(static_cast<int>(full.size()));
    for (std::size_t i = 0; i < full.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            d.Set(static_cast<int>(i), static_cast<int>(j), full[i][j]);
    return d;
}

// Path length between two leaves.
double Between(const PhyloTree& t, int a, int b)
{
    // The way from a up to the root is stored with the distance to each node. The walk up from b
    // then stops at the first stored node, where the two ways meet. A to B in the additive tree
    // meets after 2 and 3 and gives 5. If a or b is -1 for a missing leaf, the result is -1, which
    // no expected distance equals.
    std::map<int, double> up;
    double sum = 0;
    for (int n = a; n >= 0; n = t.Node(n).parent) {
        up[n] = sum;
        sum += t.Node(n).length;
    }
    sum = 0;
    for (int n = b; n >= 0; n = t.Node(n).parent) {
        if (up.count(n))
            return sum + up[n];
        sum += t.Node(n).length;
    }
    return -1;
}

// Inner nodes with the same label are passed over, and the first leaf found wins. Callers should
// look the leaf up again after re-rooting and not rely on an old index.
int LeafNamed(const PhyloTree& t, const std::string& name)
{
    for (int i = 0; i < t.Size(); ++i)
        if (t.Node(i).IsLeaf() && t.Node(i).name == name)
            return i;
    return -1;
}

// An additive tree ((A:2,B:3):4,C:5,(D:1,E:6):2) as a matrix: neighbour joining gives it back.
const std::vector<std::string> kFive = {"A", "B", "C", "D", "E"};
// Rows and columns follow the order of kFive. Each cell is the sum of the branches on the way: A
// to C is 2 + 4 + 5 = 11, and B to E is 3 + 4 + 2 + 6 = 15.
const std::vector<std::vector<double>> kAdditive = {{0, 5, 11, 9, 14},
                                                    {5, 0, 12, 10, 15},
                                                    {11, 12, 0, 8, 13},
                                                    {9, 10, 8, 0, 7},
                                                    {14, 15, 13, 7, 0}};

TEST(TreeBuilders, NeighbourJoiningRecoversAnAdditiveTree)
{
    const PhyloTree t = NeighbourJoining(MatrixOf(kAdditive), kFive);
    ASSERT_GE(t.Root(), 0);
    EXPECT_EQ(t.LeafCount(), 5);
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            EXPECT_NEAR(Between(t, LeafNamed(t, kFive[i]), LeafNamed(t, kFive[j])), kAdditive[i][j],
                        1e-12);
    // The sums above test whole paths; this one tests that a single branch got its own length.
    EXPECT_NEAR(t.Node(LeafNamed(t, "E")).length, 6, 1e-12);
}

TEST(TreeBuilders, UpgmaOfAnUltrametricMatrixHasItsHeights)
{
    // ((A,B):1,(C,D):3) with leaves at height 4: d(A,B)=2, d(C,D)=6, across 8.
    const std::vector<std::vector<double>> m = {
        {0, 2, 8, 8}, {2, 0, 8, 8}, {8, 8, 0, 6}, {8, 8, 6, 0}};
    const PhyloTree t = Upgma(MatrixOf(m), {"A", "B", "C", "D"});
    const std::vector<double> depth = t.Depths();
    for (const char* leaf : {"A", "B", "C", "D"})
        EXPECT_NEAR(depth[static_cast<std::size_t>(LeafNamed(t, leaf))], 4.0, 1e-12) << leaf;
    EXPECT_EQ(t.Node(t.Root()).children.size(), 2u);
    // C and D join at half their distance, 6 / 2 = 3, so C's branch is 3. The branch above the
    // joint adds 1 and reaches the root at 8 / 2 = 4, the depth checked for the leaves.
    EXPECT_NEAR(t.Node(LeafNamed(t, "C")).length, 3.0, 1e-12);
}

TEST(TreeBuilders, SharedJoinsGiveTheSameTreeAsOneThread)
{
    // 300 rows of a grown family with identical pairs among them, so that equal minima occur.
    std::vector<std::string> rows{"MKVLAAGIVALLLAAGCSSSKEETPAAPQESAPAEVKTEAPKAEETKPAAPKAEAPKAEAP"};
    // The fixed seed and the unsigned arithmetic, which wraps around by definition, give the same
    // rows on each run. The letters and positions come from the higher bits, because the low bits
    // of such a generator repeat after a short period.
    unsigned seed = 38;
    while (rows.size() < 300) {
        std::string child = rows[rows.size() / 2];
        for (int k = 0; k < 4; ++k) {
            seed = seed * 1103515245u + 12345u;
            child[(seed >> 8) % child.size()] = "ACDEFGHIKLMNPQRSTVWY-"[(seed >> 16) % 21];
        }
        // When the number of rows is a multiple of 7 the row before is repeated, so row 7 equals
        // row 6. Their distance is 0 and ties arise, where threads could choose different pairs
        // unless ties are broken by a fixed rule.
        rows.push_back(rows.size() % 7 == 0 ? rows.back() : child);
    }
    std::vector<std::string> names;
    for (std::size_t i = 0; i < rows.size(); ++i)
        names.push_back("row" + std::to_string(i));
    const std::vector<std::string_view> views(rows.begin(), rows.end());
    const DistanceMatrix d = ComputeDistances(views, {}).matrix;
    // Comparing the written text covers the shape, the order of the children and the lengths as
    // printed, all against the run with one thread.
    const std::string one = WriteNewick(NeighbourJoining(d, names, {}, 1));
    for (const int threads : {2, 3, 8})
        EXPECT_EQ(WriteNewick(NeighbourJoining(d, names, {}, threads)), one) << threads;
}

// A progress callback that returns false stops the joining, and a negative Root() is how a caller
// recognizes that there is no tree.
TEST(TreeBuilders, CancelledJoinsGiveNoTree)
{
    EXPECT_LT(NeighbourJoining(MatrixOf(kAdditive), kFive, [](int, int) { return false; }).Root(),
              0);
    EXPECT_LT(Upgma(MatrixOf(kAdditive), kFive, [](int, int) { return false; }).Root(), 0);
}

TEST(TreeNewick, WrittenTreesReadBackAlike)
{
    // Blanks, quotes, colons and parentheses have a meaning in Newick text, so such names are
    // written in quotes, with an inner quote doubled. The underscore needs no quotes and has to
    // survive the reading as it is.
    PhyloTree t = NeighbourJoining(MatrixOf(kAdditive), {"A b", "it's", "C:1", "D_d", "(E)"});
    const std::string text = WriteNewick(t);
    EXPECT_NE(text.find("'A b'"), std::string::npos);
    EXPECT_NE(text.find("'it''s'"), std::string::npos);
    EXPECT_NE(text.find("D_d"), std::string::npos);
    const NewickRead back = ReadNewick(text);
    ASSERT_EQ(back.error, "");
    EXPECT_EQ(WriteNewick(back.tree), text);
}

TEST(TreeNewick, ReaderCases)
{
    struct Case {
        const char* text;
        const char* error;  // part of the message, or "" when the text is good
        const char* rewritten;
    };
    // Good texts are judged by how they are written again: comments and blanks outside quotes
    // disappear, 1e-3 becomes 0.001, and the label 0.95 stays on its inner node. In the bad texts
    // only a part of the message is compared.
    const Case cases[] = {
        {"(A:1,B:2,(C:0.5,D:1e-3)0.95:0.25);", "", "(A:1,B:2,(C:0.5,D:0.001)0.95:0.25);\n"},
        {"[comment] ( A ,\n B [x] ) ;", "", "(A,B);\n"},
        {"('x y':1,'z''':2);", "", "('x y':1,'z''':2);\n"},
        {"(A,B", "',' or ')' expected", ""},
        {"(A:x,B);", "branch length expected", ""},
        {"(A,B));", "')' without '('", ""},
        {"(A,B)", "';' expected", ""},
        {"('A,B);", "quoted name not closed", ""},
        {"", "no tree", ""},
    };
    for (const Case& c : cases) {
        const NewickRead r = ReadNewick(c.text);
        if (*c.error) {
            EXPECT_NE(r.error.find(c.error), std::string::npos) << c.text << ": " << r.error;
        } else {
            EXPECT_EQ(r.error, "") << c.text;
            EXPECT_EQ(WriteNewick(r.tree), c.rewritten) << c.text;
        }
    }
}

TEST(TreeShape, RerootingKeepsEveryLeafToLeafDistance)
{
    PhyloTree t = NeighbourJoining(MatrixOf(kAdditive), kFive);
    // The tree is re-rooted again and again without being rebuilt, so an error from one round
    // would carry into the next. The new root lies on the leaf's branch and has two children, the
    // leaf and the rest of the tree.
    for (const char* at : {"A", "E", "C"}) {
        t.RerootAbove(LeafNamed(t, at));
        EXPECT_EQ(t.LeafCount(), 5);
        EXPECT_EQ(t.Node(t.Root()).children.size(), 2u);
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j)
                EXPECT_NEAR(Between(t, LeafNamed(t, kFive[i]), LeafNamed(t, kFive[j])),
                            kAdditive[i][j], 1e-12)
                    << at;
    }
    // From B the way to the joint of C is 3 + 4 = 7, so the root goes 0.5 further along the branch
    // of length 2. From the other side E has 6 and the remaining 1.5, again 7.5.
    t.RerootAtMidpoint();
    // The longest path is B..E (15): the root sits 7.5 from both.
    const std::vector<double> depth = t.Depths();
    EXPECT_NEAR(depth[static_cast<std::size_t>(LeafNamed(t, "B"))], 7.5, 1e-12);
    EXPECT_NEAR(depth[static_cast<std::size_t>(LeafNamed(t, "E"))], 7.5, 1e-12);
    EXPECT_NEAR(Between(t, LeafNamed(t, "A"), LeafNamed(t, "D")), 9, 1e-12);
}

TEST(TreeLeaves, NamesFindTheirRows)
{
    NewickRead r = ReadNewick("(HBB_HUMAN,(seq_one,seq_one),LGB2_LUPLU,'gone');");
    ASSERT_EQ(r.error, "");
    // The first seq_one takes row 0 with the same name. That row is then used up, so the second
    // one takes row 2, "seq one", where the underscore stands for the blank. LGB2_LUPLU does not
    // take LGB2, because a common beginning is not enough.
    const LeafMatch m =
        MatchLeavesToRows(r.tree, {"seq_one", "HBB_HUMAN", "seq one", "LGB2", "unused"});
    std::vector<int> rows;
    for (const int leaf : r.tree.Leaves())
        rows.push_back(r.tree.Node(leaf).row);
    EXPECT_EQ(rows, (std::vector<int>{1, 0, 2, -1, -1}));
    EXPECT_EQ(m.matched, 3);
    EXPECT_EQ(m.leavesWithoutRow, (std::vector<std::string>{"LGB2_LUPLU", "gone"}));
    EXPECT_EQ(m.rowsWithoutLeaf, (std::vector<int>{3, 4}));
}

TEST(TreeCut, ClustersOfACutAndTheirRows)
{
    // A at 3, B at 3 under a joint at 2; C at 1.5, D at 3.5 under a joint at 1; E at 0.5
    // with a negative branch drawn as 0 under a joint at 2.5.
    NewickRead r = ReadNewick("((A:1,B:1):2,(C:0.5,D:2.5):1,(E:-1,F:0.25,G:1):2.5);");
    ASSERT_EQ(r.error, "");
    // The matching writes row numbers 0 to 6 into the leaves A to G, and RowsByCluster needs them
    // there.
    MatchLeavesToRows(r.tree, {"A", "B", "C", "D", "E", "F", "G"});
    const PhyloTree& t = r.tree;
    struct Case {
        double depth;
        std::vector<std::vector<std::string>> clusters;
        std::vector<int> rows;
    };
    // A joint exactly at the cut still holds its cluster together, as C and D do at depth 1. A
    // leaf that ends before the cut is a cluster by itself, like C at 2.6. The rows come with the
    // largest cluster first and equal sizes in tree order, so at 1.2 the order is E F G, A B, C,
    // D.
    const Case cases[] = {
        {-1, {{"A", "B", "C", "D", "E", "F", "G"}}, {0, 1, 2, 3, 4, 5, 6}},
        {0, {{"A", "B", "C", "D", "E", "F", "G"}}, {0, 1, 2, 3, 4, 5, 6}},
        {0.5, {{"A", "B"}, {"C", "D"}, {"E", "F", "G"}}, {4, 5, 6, 0, 1, 2, 3}},
        {1, {{"A", "B"}, {"C", "D"}, {"E", "F", "G"}}, {4, 5, 6, 0, 1, 2, 3}},
        {1.2, {{"A", "B"}, {"C"}, {"D"}, {"E", "F", "G"}}, {4, 5, 6, 0, 1, 2, 3}},
        {2.6, {{"A"}, {"B"}, {"C"}, {"D"}, {"E"}, {"F"}, {"G"}}, {0, 1, 2, 3, 4, 5, 6}},
        {100, {{"A"}, {"B"}, {"C"}, {"D"}, {"E"}, {"F"}, {"G"}}, {0, 1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        const std::vector<int> clusters = CutClusters(t, c.depth);
        std::vector<std::vector<std::string>> names;
        for (const int node : clusters) {
            names.emplace_back();
            for (const int leaf : t.LeavesUnder(node))
                names.back().push_back(t.Node(leaf).name);
        }
        EXPECT_EQ(names, c.clusters) << "cut at " << c.depth;
        EXPECT_EQ(RowsByCluster(t, clusters), c.rows) << "cut at " << c.depth;
    }
}

TEST(TreePhylip, SquareMatrixText)
{
    DistanceMatrix d(2);
    // One Set fills both directions, so 0.25 appears in both printed rows, and the diagonal is 0.
    d.Set(1, 0, 0.25);
    // A blank would end the name in this format, so it becomes an underscore. The count and the
    // example let a caller tell the user about changed names.
    const PhylipText p = PhylipSquare(d, {"HBB_HUMAN", "two words"});
    EXPECT_EQ(p.text, "2\nHBB_HUMAN  0.000000 0.250000\ntwo_words  0.250000 0.000000\n");
    EXPECT_EQ(p.namesChanged, 1);
    EXPECT_EQ(p.exampleBefore, "two words");
}

}  // namespace
