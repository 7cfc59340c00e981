// Newick writer and reader.
#include "newick.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <vector>

namespace qv::tree {

namespace {

// Turns a tree into Newick text and back. WriteNewick walks the nodes with its own stack and hands
// names and lengths to AppendName and AppendNumber. ReadNewick runs a Reader, whose methods move
// one shared position, pos_, through the text and report trouble by filling error_. Clade builds
// the nodes and leaves the closing ';' to Run, which then sets the root. An empty name is written
// as nothing at all, and the reader takes a missing label as an empty name.
bool NeedsQuotes(std::string_view name)
{
    if (name.empty())
        return false;
    for (const char c : name)
        if (c == ' ' || c == '\t' || c == '(' || c == ')' || c == '[' || c == ']' || c == '\'' ||
            c == ':' || c == ';' || c == ',' || static_cast<unsigned char>(c) < 0x20)
            return true;
    return false;
}

void AppendName(std::string& out, std::string_view name)
{
    if (!NeedsQuotes(name)) {
        out += name;
        return;
    }
    out += '\'';
    // A quote inside the name is doubled, so it's becomes 'it''s'; Label undoes this.
    for (const char c : name) {
        out += c;
        if (c == '\'')
            out += '\'';
    }
    out += '\'';
}

void AppendNumber(std::string& out, double v)
{
    // The shortest form of a double needs at most 24 characters, so the buffer cannot run out and
    // the result's error code needs no test.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
}

// Holds a view, so the text must outlive the reader. One Reader reads one tree: pos_ and error_
// are not reset.
class Reader {
public:
    explicit Reader(std::string_view text) : s_(text) {}

    NewickRead Run()
    {
        NewickRead r;
        SkipBlank();
        if (pos_ >= s_.size() || s_[pos_] == ';') {
            r.error = "no tree in the text";
            return r;
        }
        const int root = Clade(r.tree);
        if (!error_.empty()) {
            r.error = error_;
            // A half-built tree is dropped, so a caller sees either a whole tree or an empty one
            // with an error.
            r.tree = PhyloTree();
            return r;
        }
        SkipBlank();
        if (pos_ >= s_.size() || s_[pos_] != ';') {
            r.error = Where("';' expected at the end of the tree");
            r.tree = PhyloTree();
            return r;
        }
        r.tree.SetRoot(root);
        bool any = false;
        for (int id = 0; id < r.tree.Size(); ++id)
            any = any || r.tree.Node(id).hasLength;
        // One branch with a length is enough for the tree to count as having lengths; the others
        // keep hasLength false.
        r.tree.SetHasLengths(any);
        return r;
    }

private:
    std::string Where(const std::string& what) const
    {
        return what + " (at character " + std::to_string(pos_ + 1) + ")";
    }

    void SkipBlank()
    {
        while (pos_ < s_.size()) {
            const char c = s_[pos_];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                ++pos_;
            } else if (c == '[') {
                const std::size_t end = s_.find(']', pos_);
                if (end == std::string_view::npos) {
                    error_ = Where("comment not closed");
                    // Jumping to the end makes the following reads find nothing more, and the
                    // loops in Clade stop on error_.
                    pos_ = s_.size();
                    return;
                }
                pos_ = end + 1;
            } else {
                return;
            }
        }
    }

    std::string Label()
    {
        std::string label;
        SkipBlank();
        if (pos_ < s_.size() && s_[pos_] == '\'') {
            ++pos_;
            while (true) {
                if (pos_ >= s_.size()) {
                    error_ = Where("quoted name not closed");
                    return label;
                }
                if (s_[pos_] == '\'') {
                    // Two quotes in a row stand for one in the name; a single one closes it. So
                    // 'it''s' gives it's.
                    if (pos_ + 1 < s_.size() && s_[pos_ + 1] == '\'') {
                        label += '\'';
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    return label;
                }
                label += s_[pos_++];
            }
        }
        // An unquoted label ends at punctuation, a blank or a comment, and may be empty.
        // Underscores are kept as they are; MatchLeavesToRows deals with them.
        while (pos_ < s_.size()) {
            const char c = s_[pos_];
            if (c == '(' || c == ')' || c == ',' || c == ':' || c == ';' || c == '[' || c == ' ' ||
                c == '\t' || c == '\r' || c == '\n')
                break;
            label += c;
            ++pos_;
        }
        return label;
    }

    // The whole tree: clades, labels and branch lengths up to the closing ';'.
    int Clade(PhyloTree& t)
    {
        // Nested clades are read with an explicit stack, so a deep tree cannot exhaust the
        // program's stack.
        struct Open {
            int id;
        };
        // The clades whose ')' has not come yet, innermost last. For (A:1,B)C; the '(' opens a
        // node, A and B are attached to it, and ')' pops it and gives it the name C. With the
        // stack empty and no ',' or ')' next, that node is returned as the root.
        std::vector<Open> open;
        int current = -1;
        while (error_.empty()) {
            SkipBlank();
            if (pos_ < s_.size() && s_[pos_] == '(') {
                ++pos_;
                const int inner = t.AddInner();
                // The flag is cleared after attaching, so a branch counts as having a length only
                // once ReadLength has parsed one.
                if (!open.empty())
                    t.Attach(open.back().id, inner, 0.0), t.Node(inner).hasLength = false;
                open.push_back({inner});
                continue;
            }
            // A leaf (or an empty leaf before ',' or ')').
            const int leaf = t.AddLeaf(Label(), -1);
            if (!open.empty())
                t.Attach(open.back().id, leaf, 0.0), t.Node(leaf).hasLength = false;
            current = leaf;
            ReadLength(t, leaf);
            // Close as many clades as end here.
            while (error_.empty()) {
                SkipBlank();
                if (pos_ < s_.size() && s_[pos_] == ',') {
                    if (open.empty()) {
                        error_ = Where("',' outside parentheses");
                        return -1;
                    }
                    // Leaves the inner loop only; the outer loop goes on with the next sibling,
                    // which may be a leaf or a new '('.
                    ++pos_;
                    break;
                }
                if (pos_ < s_.size() && s_[pos_] == ')') {
                    if (open.empty()) {
                        error_ = Where("')' without '('");
                        return -1;
                    }
                    ++pos_;
                    current = open.back().id;
                    open.pop_back();
                    // The label and length of an inner node follow its ')', so they are read after
                    // the node is popped. The loop then goes on, as several clades can end in a
                    // row.
                    t.Node(current).name = Label();
                    ReadLength(t, current);
                    continue;
                }
                if (!open.empty()) {
                    error_ = Where("',' or ')' expected");
                    return -1;
                }
                return current;
            }
        }
        return current;
    }

    void ReadLength(PhyloTree& t, int id)
    {
        SkipBlank();
        if (pos_ >= s_.size() || s_[pos_] != ':')
            return;
        ++pos_;
        SkipBlank();
        // Collects every character a number could hold, and the parse must use all of them: 1e-5
        // passes, while 0.1-2 is refused because parsing stops at the second sign.
        std::size_t end = pos_;
        while (end < s_.size() &&
               (std::isdigit(static_cast<unsigned char>(s_[end])) || s_[end] == '.' ||
                s_[end] == '-' || s_[end] == '+' || s_[end] == 'e' || s_[end] == 'E'))
            ++end;
        double v = 0.0;
        const auto res = std::from_chars(s_.data() + pos_, s_.data() + end, v);
        if (res.ec != std::errc() || res.ptr != s_.data() + end || end == pos_) {
            error_ = Where("branch length expected after ':'");
            return;
        }
        pos_ = end;
        t.Node(id).length = v;
        t.Node(id).hasLength = true;
    }

    std::string_view s_;
    std::size_t pos_ = 0;
    std::string error_;
};

}  // namespace

std::string WriteNewick(const PhyloTree& tree)
{
    std::string out;
    if (tree.Root() < 0)
        return ";\n";
    // Iterative walk: (node, next child to write).
    std::vector<std::pair<int, std::size_t>> stack{{tree.Root(), 0}};
    while (!stack.empty()) {
        auto& [id, next] = stack.back();
        const TreeNode& n = tree.Node(id);
        if (!n.IsLeaf() && next == 0)
            out += '(';
        if (next < n.children.size()) {
            if (next > 0)
                out += ',';
            // The child is copied and next advanced before the push, because push_back may move
            // the stack's storage and leave id and next dangling. The continue keeps them from
            // being used again.
            const int child = n.children[next++];
            stack.push_back({child, 0});
            continue;
        }
        if (!n.IsLeaf())
            out += ')';
        AppendName(out, n.name);
        // The root has no branch above it, so a length stored there is not written.
        if (id != tree.Root() && n.hasLength) {
            out += ':';
            AppendNumber(out, n.length);
        }
        stack.pop_back();
    }
    out += ";\n";
    return out;
}

NewickRead ReadNewick(std::string_view text)
{
    return Reader(text).Run();
}

}  // namespace qv::tree
