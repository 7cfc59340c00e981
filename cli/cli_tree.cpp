// The tree and distances commands: import, distances on every core, tree, Newick or PHYLIP text.
#include "cli_tree.h"

#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "fasttree_run.h"
#include "import_session.h"
#include "newick.h"
#include "pair_distances.h"
#include "phylip_matrix.h"
#include "tree_builders.h"

namespace qv::cli {

namespace {

// Parallel lists: index i in both is the same row, in the order of the import. The strings are
// copies, so they stay valid after ReadRows' ImportedSeqs is gone.
struct Rows {
    std::vector<std::string> names;
    std::vector<std::string> letters;
};

// An empty word means --distance was not given and takes identity. An empty result marks an
// unknown word, which both commands turn into a usage error before reading IN.
std::optional<tree::DistanceKind> KindOf(const std::string& word)
{
    if (word.empty())
        return tree::DistanceKind::Identity;
    return tree::DistanceKindNamed(word);
}

// Appends to rows, so the caller passes an empty one; when the import fails, rows is left
// untouched.
bool ReadRows(const HostEnv& env, const FileOperand& in, Rows& rows)
{
    ImportedSeqs seqs;
    if (!ImportSequences(env, in, seqs))
        return false;
    for (int i = 0; i < seqs.Count(); ++i) {
        rows.names.emplace_back(seqs.Name(i));
        rows.letters.emplace_back(seqs.Letters(i));
    }
    return true;
}

// The matrix, with a warning for pairs that share no compared column.
std::optional<tree::DistanceMatrix> MatrixOf(const FileOperand& in, const Rows& rows,
                                             tree::DistanceKind kind)
{
    // Views into rows.letters, not copies: rows has to stay alive and unchanged while the
    // distances are computed.
    std::vector<std::string_view> letters(rows.letters.begin(), rows.letters.end());
    tree::DistanceRequest request;
    request.kind = kind;
    tree::DistanceResult r = tree::ComputeDistances(letters, request);
    // The example indices are read only when the count is above zero. They index rows.names
    // directly because the views were passed in row order.
    if (r.pairsWithoutOverlap > 0)
        std::fprintf(stderr,
                     "quiravo-cli: %s: warning: %lld pairs share no column of residues and got "
                     "the largest distance (first: %s and %s)\n",
                     in.name.c_str(), r.pairsWithoutOverlap,
                     rows.names[static_cast<std::size_t>(r.exampleA)].c_str(),
                     rows.names[static_cast<std::size_t>(r.exampleB)].c_str());
    // A member of a local is not moved implicitly on return, hence the explicit std::move.
    return std::move(r.matrix);
}

}  // namespace

// The checks run from cheap to costly: option words, then OUT, then the import and the tree. A
// mistyped method is thus reported before a large file is read.
int Tree(const HostEnv& env, const FileOperand& in, const FileOperand& out,
         const std::string& method, const std::string& distance)
{
    const std::optional<tree::DistanceKind> kind = KindOf(distance);
    if (!kind)
        return UsageError("unknown distance '" + distance + "' (identity, pam250, kimura)");
    if (!method.empty() && method != "nj" && method != "upgma" && method != "fasttree")
        return UsageError("unknown tree method '" + method + "' (nj, upgma, fasttree)");
    // Tests the word, not kind, which is Identity both for no --distance and for "identity";
    // fasttree with an explicit "identity" is refused too.
    if (method == "fasttree" && !distance.empty())
        return UsageError("fasttree computes its own distances: --distance does not apply");
    const std::string problem = OutputProblem(out.path);
    if (!problem.empty()) {
        std::fprintf(stderr, "quiravo-cli: cannot write %s: %s\n", out.name.c_str(),
                     problem.c_str());
        return ExitFailure;
    }
    Rows rows;
    if (!ReadRows(env, in, rows))
        return ExitFailure;
    // Returns before OUT is opened for writing, so fopen does not truncate an existing file for an
    // input of one row.
    if (rows.names.size() < 2) {
        std::fprintf(stderr, "quiravo-cli: %s: a tree needs at least two sequences\n",
                     in.name.c_str());
        return ExitFailure;
    }
    tree::PhyloTree t;
    if (method == "fasttree") {
        tree::FastTreeRun run = tree::RunFastTree(rows.names, rows.letters);
        // Tested before run.error so that an interrupt keeps its own status, 128 plus the signal
        // as shells report it: SIGINT (2) gives 130, SIGTERM (15) gives 143.
        if (run.signal != 0) {
            std::fprintf(stderr, "quiravo-cli: %s: FastTree interrupted, nothing written\n",
                         in.name.c_str());
            return 128 + run.signal;
        }
        if (!run.error.empty()) {
            std::fprintf(stderr, "quiravo-cli: %s: %s\n", in.name.c_str(), run.error.c_str());
            return ExitFailure;
        }
        t = std::move(run.tree);
    } else {
        std::optional<tree::DistanceMatrix> d = MatrixOf(in, rows, *kind);
        // An empty method falls through to neighbour joining, like "nj". The matrix is moved out,
        // so d must not be used after this.
        t = method == "upgma" ? tree::Upgma(std::move(*d), rows.names)
                              : tree::NeighbourJoining(std::move(*d), rows.names);
    }
    // The whole text is built before fopen truncates OUT.
    const std::string text = tree::WriteNewick(t);
    std::FILE* f = std::fopen(out.path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "quiravo-cli: cannot write %s\n", out.name.c_str());
        return ExitFailure;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // fclose stands first so that it runs even after a short write. It also flushes the buffer, so
    // a full disk may show only here.
    if (std::fclose(f) != 0 || !written) {
        std::fprintf(stderr, "quiravo-cli: cannot write %s\n", out.name.c_str());
        // Removes the partial file, which could otherwise be taken for a finished tree.
        std::remove(out.path.c_str());
        return ExitFailure;
    }
    return ExitOk;
}

int Distances(const HostEnv& env, const FileOperand& in, const std::string& distance)
{
    const std::optional<tree::DistanceKind> kind = KindOf(distance);
    if (!kind)
        return UsageError("unknown distance '" + distance + "' (identity, pam250, kimura)");
    Rows rows;
    if (!ReadRows(env, in, rows))
        return ExitFailure;
    const std::optional<tree::DistanceMatrix> d = MatrixOf(in, rows, *kind);
    const tree::PhylipText text = tree::PhylipSquare(*d, rows.names);
    if (text.namesChanged > 0)
        std::fprintf(stderr,
                     "quiravo-cli: %s: warning: %d names hold blanks, written with '_' (first: "
                     "'%s' as '%s')\n",
                     in.name.c_str(), text.namesChanged, text.exampleBefore.c_str(),
                     text.exampleAfter.c_str());
    // The result is not tested here: main's FinishStandardOutput flushes and closes stdout and
    // turns a lost write into ExitFailure. Warnings go to stderr, so piped output holds only the
    // matrix.
    std::fputs(text.text.c_str(), stdout);
    return ExitOk;
}

}  // namespace qv::cli
