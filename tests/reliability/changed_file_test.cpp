// A file cut by another writer while the real FASTA and MSF readers map it: the open fails
// with "the file changed while it was read", the reader is not disabled, and the next open of
// that format works.
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "host_fixture.h"
#include "input_file.h"
#include "letters.h"
#include "open_path.h"
#include "plugin_guard.h"

namespace {

using namespace qvt;

// Whether /proc/self/maps lists a mapping of path.
bool Mapped(const std::string& path)
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.size() >= path.size() &&
            line.compare(line.size() - path.size(), path.size(), path) == 0)
            return true;
    return false;
}

// Cuts path to a few bytes as soon as a reader maps it, as a second program writing the file
// would; stops when told, or after 30 s.
class CutWhenMapped {
public:
    explicit CutWhenMapped(std::string path) : path_(std::move(path))
    {
        thread_ = std::thread([this] {
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!stop_.load() && std::chrono::steady_clock::now() < end) {
                if (Mapped(path_)) {
                    cut_.store(::truncate(path_.c_str(), 4096) == 0);
                    return;
                }
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            }
        });
    }
    ~CutWhenMapped() { Stop(); }
    void Stop()
    {
        stop_.store(true);
        if (thread_.joinable())
            thread_.join();
    }
    bool Cut() const { return cut_.load(); }

private:
    std::string path_;
    std::atomic<bool> stop_{false}, cut_{false};
    std::thread thread_;
};

// A FASTA file of rows x width letters, some 40 MB, so that reading it takes longer than the
// few milliseconds the cutting thread needs.
std::string BigFasta(int rows, int width)
{
    std::string text;
    text.reserve(static_cast<size_t>(rows) * (width + 16));
    const std::string row = [&] {
        std::string r;
        for (int i = 0; i < width; ++i)
            r += "ACDEFGHIKLMNPQRSTVWY"[(i * 7) % 20];
        return r;
    }();
    for (int i = 0; i < rows; ++i)
        text += ">s" + std::to_string(i) + "\n" + row + "\n";
    return text;
}

// The block format of MSF: the same rows in blocks of 50.
std::string BigMsf(int rows, int width)
{
    std::string text = "!!AA_MULTIPLE_ALIGNMENT 1.0\n\n big.msf MSF: " + std::to_string(width) +
                       " Type: P Check: 0 ..\n\n";
    for (int i = 0; i < rows; ++i)
        text += " Name: s" + std::to_string(i) + " Len: " + std::to_string(width) +
                " Check: 0 Weight: 1.00\n";
    text += "\n//\n\n";
    for (int at = 0; at < width; at += 50) {
        for (int i = 0; i < rows; ++i) {
            text += "s" + std::to_string(i) + "      ";
            for (int k = at; k < at + 50 && k < width; ++k)
                text += "ACDEFGHIKLMNPQRSTVWY"[(k * 7) % 20];
            text += "\n";
        }
        text += "\n";
    }
    return text;
}

TEST(ChangedFile, CutWhileMappedIsReportedAndTheReaderStays)
{
    const struct {
        const char* file;
        std::string (*make)(int, int);
        int rows, width;
    } cases[] = {{"big.fa", BigFasta, 20000, 2000}, {"big.msf", BigMsf, 2000, 20000}};
    const ScratchDir dir("changed");
    HostSetup h(dir, ShippedSettings());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = dir.File(c.file);
        const std::string text = c.make(c.rows, c.width);
        // The cut is timed to the read; should the read ever win the race, it is run again.
        bool reported = false;
        for (int attempt = 0; attempt < 5 && !reported; ++attempt) {
            WriteFile(path, text);
            h.sink.ids.clear();
            h.sink.texts.clear();
            CutWhenMapped cutter(path);
            const qv::OpenResult r = qv::OpenDocument(h.env, path, qv::OpenAll);
            cutter.Stop();
            ASSERT_TRUE(cutter.Cut()) << "the reader never mapped the file";
            if (r.result == 1) {
                EXPECT_TRUE(h.sink.ids.empty());
                continue;
            }
            EXPECT_EQ(r.result, -1);
            ASSERT_EQ(h.sink.ids, std::vector<int>{qv::MsgFileChanged});
            EXPECT_EQ(h.sink.texts[0], path + ": the file changed while it was read (it was cut "
                                              "or rewritten); nothing was taken from it.\nOpen "
                                              "it again once it is complete.");
            reported = true;
        }
        EXPECT_TRUE(reported) << "the cut never came during the read";
        // The reader was not disabled: the same format opens again.
        WriteFile(path, c.make(3, 120));
        h.sink.ids.clear();
        const qv::OpenResult again = qv::OpenDocument(h.env, path, qv::OpenAll);
        ASSERT_EQ(again.result, 1);
        EXPECT_EQ(again.doc->nSeqCount(), 3);
        EXPECT_TRUE(h.sink.ids.empty());
    }
}

}  // namespace
