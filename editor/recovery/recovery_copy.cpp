// Recovery copy format: a text header, then each row as a line of numbers followed by its name
// and letters with their exact lengths (any byte may occur in them), then an end line.
//
//   QUIRAVO-RECOVERY 1
//   owner <pid> <start ticks> <boot id>
//   written <seconds since the epoch>
//   file <length>
//   <file name bytes>
//   group <0|1>
//   rows <count>
//   <marked> <origin> <number> <name length> <letters length>
//   <name bytes>
//   <letter bytes>
//   ...
//   end <count>
#include "recovery_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "letters.h"

namespace qv {
namespace {

constexpr const char* kMagic = "QUIRAVO-RECOVERY 1";
constexpr int kMaxNameBytes = 1 << 20;
constexpr long long kMaxFileNameBytes = 1 << 16;

std::string Reason(const std::string& what, const std::string& path)
{
    return what + " " + path + ": " + std::strerror(errno);
}

// Collects output in a large buffer and hands it to the descriptor in big writes.
class FdWriter {
public:
    explicit FdWriter(int fd) : fd_(fd) { buf_.reserve(kSize); }
    void Put(const char* p, size_t n)
    {
        if (failed_)
            return;
        if (buf_.size() + n > kSize)
            Flush();
        if (n >= kSize) {
            WriteAll(p, n);
            return;
        }
        buf_.append(p, n);
    }
    void Put(const std::string& s) { Put(s.data(), s.size()); }
    void Gaps(size_t n)
    {
        static const std::string gaps(4096, GapChar);
        while (n > 0) {
            const size_t k = n < gaps.size() ? n : gaps.size();
            Put(gaps.data(), k);
            n -= k;
        }
    }
    bool Flush()
    {
        if (!failed_ && !buf_.empty())
            WriteAll(buf_.data(), buf_.size());
        buf_.clear();
        return !failed_;
    }
    int Error() const { return error_; }

private:
    static constexpr size_t kSize = 1 << 20;
    void WriteAll(const char* p, size_t n)
    {
        while (n > 0) {
            const ssize_t w = ::write(fd_, p, n);
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                failed_ = true;
                error_ = errno;
                return;
            }
            p += w;
            n -= static_cast<size_t>(w);
        }
    }
    int fd_;
    std::string buf_;
    bool failed_ = false;
    int error_ = 0;
};

void PutText(FdWriter& out, const SeqText& t)
{
    const int body = t.BodySize();
    if (body > 0)
        out.Put(t.BodyData(), static_cast<size_t>(body));
    out.Gaps(static_cast<size_t>(t.size() - body));
}

std::string Folder(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash ? slash : 1);
}

// Reads a line (without its LF); false at the end of the input.
bool Line(std::istream& in, std::string& line)
{
    return static_cast<bool>(std::getline(in, line));
}

// Reads n bytes followed by LF.
bool Bytes(std::istream& in, long long n, std::string& out)
{
    out.resize(static_cast<size_t>(n));
    if (n > 0 && !in.read(out.data(), n))
        return false;
    return in.get() == '\n';
}

bool ReadHeaderFrom(std::istream& in, RecoveryHeader& h, std::string& error)
{
    std::string line;
    if (!Line(in, line) || line != kMagic) {
        error = "not a recovery copy";
        return false;
    }
    {
        if (!Line(in, line) || line.rfind("owner ", 0) != 0) {
            error = "no owner line";
            return false;
        }
        std::istringstream f(line.substr(6));
        f >> h.owner.pid >> h.owner.startTicks;
        std::getline(f >> std::ws, h.owner.bootId);
    }
    if (!Line(in, line) || line.rfind("written ", 0) != 0) {
        error = "no time line";
        return false;
    }
    h.writtenAt = std::atoll(line.c_str() + 8);
    if (!Line(in, line) || line.rfind("file ", 0) != 0) {
        error = "no file line";
        return false;
    }
    const long long n = std::atoll(line.c_str() + 5);
    if (n < 0 || n > kMaxFileNameBytes || !Bytes(in, n, h.fileName)) {
        error = "damaged file name";
        return false;
    }
    return true;
}

}  // namespace

bool RecoverySnapshot::SameAs(const RecoverySnapshot& o) const
{
    if (fileName != o.fileName || groupMode != o.groupMode || rows.size() != o.rows.size())
        return false;
    for (size_t i = 0; i < rows.size(); ++i) {
        const SeqEntry& a = rows[i];
        const SeqEntry& b = o.rows[i];
        if (a.bMarked != b.bMarked || a.nOrigin != b.nOrigin)
            return false;
        if (!a.sLetters.SharesStorageWith(b.sLetters) && a.sLetters != b.sLetters)
            return false;
        if (!a.sName.SharesStorageWith(b.sName) && a.sName != b.sName)
            return false;
    }
    return true;
}

RecoverySnapshot TakeRecoverySnapshot(const AlignmentDoc& doc)
{
    RecoverySnapshot s;
    s.fileName = doc.sFileName();
    s.groupMode = doc.bGroupMode();
    const int n = doc.nSeqCount();
    s.rows.reserve(static_cast<size_t>(n));
    for (int r = 0; r < n; ++r)
        s.rows.push_back(doc.Entry(r));
    return s;
}

std::string RecoveryTempName(const std::string& path, const RecoveryOwner& owner)
{
    const auto slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);
    return dir + "." + leaf + "." + std::to_string(owner.pid) + "-" +
           std::to_string(owner.startTicks) + ".tmp";
}

std::string WriteRecoveryCopy(const std::string& path, const RecoverySnapshot& snap,
                              const RecoveryOwner& owner)
{
    const std::string temp = RecoveryTempName(path, owner);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return Reason("cannot create", temp);
    FdWriter out(fd);
    std::string head = std::string(kMagic) + "\nowner " + std::to_string(owner.pid) + " " +
                       std::to_string(owner.startTicks) + " " + owner.bootId + "\nwritten " +
                       std::to_string(static_cast<long long>(std::time(nullptr))) + "\nfile " +
                       std::to_string(snap.fileName.size()) + "\n" + snap.fileName + "\ngroup " +
                       (snap.groupMode ? "1" : "0") + "\nrows " + std::to_string(snap.rows.size()) +
                       "\n";
    out.Put(head);
    for (const SeqEntry& e : snap.rows) {
        out.Put(std::to_string(e.bMarked ? 1 : 0) + " " + std::to_string(e.nOrigin) + " " +
                std::to_string(e.nNumber) + " " + std::to_string(e.sName.size()) + " " +
                std::to_string(e.sLetters.size()) + "\n");
        PutText(out, e.sName);
        out.Put("\n", 1);
        PutText(out, e.sLetters);
        out.Put("\n", 1);
    }
    out.Put("end " + std::to_string(snap.rows.size()) + "\n");
    std::string error;
    if (!out.Flush()) {
        errno = out.Error();
        error = Reason("cannot write", temp);
    } else if (::fsync(fd) != 0) {
        error = Reason("cannot flush", temp);
    }
    if (::close(fd) != 0 && error.empty())
        error = Reason("cannot close", temp);
    if (error.empty() && ::rename(temp.c_str(), path.c_str()) != 0)
        error = Reason("cannot rename to", path);
    if (!error.empty()) {
        ::unlink(temp.c_str());
        return error;
    }
    // The new name must be on the disk too, or a power cut may bring back the old copy.
    const int dir = ::open(Folder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

bool ReadRecoveryHeader(const std::string& path, RecoveryHeader& header, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = Reason("cannot open", path);
        return false;
    }
    if (!ReadHeaderFrom(in, header, error))
        return false;
    std::string line;
    if (!Line(in, line) || !Line(in, line) || line.rfind("rows ", 0) != 0) {
        error = "no rows line";
        return false;
    }
    header.rowCount = std::atoi(line.c_str() + 5);
    return true;
}

std::unique_ptr<AlignmentDoc> ReadRecoveryCopy(const std::string& path, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = Reason("cannot open", path);
        return nullptr;
    }
    RecoveryHeader h;
    if (!ReadHeaderFrom(in, h, error))
        return nullptr;
    std::string line;
    if (!Line(in, line) || (line != "group 0" && line != "group 1")) {
        error = "no group line";
        return nullptr;
    }
    const bool groupMode = line == "group 1";
    if (!Line(in, line) || line.rfind("rows ", 0) != 0) {
        error = "no rows line";
        return nullptr;
    }
    const long long count = std::atoll(line.c_str() + 5);
    if (count < 0 || count > MaxSeqCount) {
        error = "row count out of range";
        return nullptr;
    }
    struct Row {
        std::string name, letters;
        bool marked = false;
        int origin = -1;
        long long number = 0;
    };
    std::vector<Row> rows(static_cast<size_t>(count));
    for (Row& r : rows) {
        if (!Line(in, line)) {
            error = "cut short";
            return nullptr;
        }
        std::istringstream f(line);
        int marked = -1;
        long long nameLen = -1, lettersLen = -1;
        f >> marked >> r.origin >> r.number >> nameLen >> lettersLen;
        if (!f || (marked != 0 && marked != 1) || nameLen < 0 || nameLen > kMaxNameBytes ||
            lettersLen < 0 || lettersLen > MaxSeqLength || !Bytes(in, nameLen, r.name) ||
            !Bytes(in, lettersLen, r.letters)) {
            error = "damaged row " + std::to_string(&r - rows.data() + 1);
            return nullptr;
        }
        r.marked = marked == 1;
    }
    // The end line must be whole, its line end included.
    if (!Line(in, line) || in.eof() || line != "end " + std::to_string(count)) {
        error = "cut short";
        return nullptr;
    }

    // In group mode the rows are built in the order they had before it was switched on (by
    // their origins; rows added since have none and follow in the order they were added), so that
    // switching it on again, which records each row's origin, and moving the rows back to their
    // stored places gives the same document: leaving group mode restores the same order.
    const int n = static_cast<int>(count);
    std::vector<int> build;  // build[j]: the stored row built at place j
    build.reserve(static_cast<size_t>(n));
    bool origins = groupMode;
    std::vector<int> byOrigin(static_cast<size_t>(n), -1);
    for (int i = 0; i < n && origins; ++i) {
        const int o = rows[static_cast<size_t>(i)].origin;
        if (o < 0)
            continue;
        if (o >= n || byOrigin[static_cast<size_t>(o)] != -1)
            origins = false;  // not origins of one switch: keep the stored order
        else
            byOrigin[static_cast<size_t>(o)] = i;
    }
    if (origins) {
        for (int i : byOrigin)
            if (i >= 0)
                build.push_back(i);
        std::vector<int> added;
        for (int i = 0; i < n; ++i)
            if (rows[static_cast<size_t>(i)].origin < 0)
                added.push_back(i);
        std::stable_sort(added.begin(), added.end(), [&rows](int a, int b) {
            return rows[static_cast<size_t>(a)].number < rows[static_cast<size_t>(b)].number;
        });
        build.insert(build.end(), added.begin(), added.end());
    } else {
        for (int i = 0; i < n; ++i)
            build.push_back(i);
    }

    auto doc = std::make_unique<AlignmentDoc>();
    doc->SetFileName(h.fileName);
    std::vector<int> builtAt(static_cast<size_t>(n));  // builtAt[i]: place of stored row i
    for (int j = 0; j < n; ++j) {
        const int i = build[static_cast<size_t>(j)];
        builtAt[static_cast<size_t>(i)] = j;
        Row& r = rows[static_cast<size_t>(i)];
        doc->AppendRow(r.letters, r.name);
        if (r.marked)
            doc->SetMarked(j, true);
    }
    doc->EndEdit(AlignmentDoc::EndGaps::Keep);
    if (groupMode && doc->MarkedCount() > 0) {
        doc->SetGroupMode(true);
        // Now row p's origin is the place it was built at.
        std::vector<int> placeOfBuilt(static_cast<size_t>(n));
        for (int p = 0; p < n; ++p)
            placeOfBuilt[static_cast<size_t>(doc->Entry(p).nOrigin)] = p;
        std::vector<int> from(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            from[static_cast<size_t>(i)] =
                placeOfBuilt[static_cast<size_t>(builtAt[static_cast<size_t>(i)])];
        doc->ReorderRows(from);
    }
    return doc;
}

}  // namespace qv
