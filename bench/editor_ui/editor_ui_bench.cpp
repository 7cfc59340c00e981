// The editor window offscreen on 100,000 rows x 1,000 columns, colouring and consensus on, at
// 1920 x 1080: whole-view paint, a letter key to the repainted window and status line, Page
// Down, the steps of dragging a selection across the view, and keys with recovery copies
// being taken and written meanwhile (their picture and their write measured on their own);
// scrolling and zooming at 1:1, 1:4 and one pixel per cell, the overview's first picture and
// a letter key with the overview shown.
#include "edit_window.h"
#include "frame_services.h"
#include "overview_panel.h"
#include "recovery_copy.h"
#include "recovery_writer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QScrollBar>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace qv {
namespace {

// Just enough of a frame to receive the status line.
class BenchFrame : public FrameServices {
public:
    QMdiArea* MdiArea() override { return nullptr; }
    void ShowToolbarSet(ToolbarSet) override {}
    void EnableToolButton(int, bool) override {}
    void CheckToolButton(int, bool) override {}
    bool IsToolButtonChecked(int) const override { return false; }
    bool IsToolButtonEnabled(int) const override { return true; }
    void SetStatusSimpleText(const QString&) override {}
    void ShowStatusString(int) override {}
    void SetStatusParts(const std::vector<int>&) override {}
    void SetStatusPartText(int part, const QString& text) override
    {
        if (part == 0)
            pos = text;
    }
    int ShowWarning(QWidget*, int, int, int, const QStringList&) override { return 1; }
    int ShowError(QWidget*, int, int, int, const QStringList&) override { return 1; }
    void ShowHelp(int) override {}
    void SetWaitCursor() override {}
    void SetArrowCursor() override {}
    QString SettingsPath() const override { return settings; }
    void OpenFile(const QString&, int) override {}
    void RebuildRecentFiles() override {}
    QString pos;
    QString settings;  // none: the windows read no settings file
};

// Rows derived from one random sequence with point changes and gaps; every 25th column is
// conserved, so the consensus must read all rows there. The rows read their texts from one
// shared block, as after opening a file. QV_BENCH_LONG_NAMES=1 gives every row an
// 80-character name.
std::unique_ptr<AlignmentDoc> BigDocument(int rows, int cols)
{
    const char* alphabet = "ACDEFGHIKLMNPQRSTVWY";
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> letter(0, 19), percent(0, 99);
    std::string base(size_t(cols), 'A');
    for (auto& c : base)
        c = alphabet[letter(rng)];
    std::vector<std::string> letters(static_cast<size_t>(rows)), names(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        std::string s = base;
        for (int c = 0; c < cols; ++c) {
            if (c % 25 == 0)
                continue;
            const int p = percent(rng);
            if (p < 25)
                s[size_t(c)] = alphabet[letter(rng)];
            else if (p < 30)
                s[size_t(c)] = '-';
        }
        letters[size_t(r)] = std::move(s);
        names[size_t(r)] = "SEQ" + std::to_string(r);
        if (qEnvironmentVariableIntValue("QV_BENCH_LONG_NAMES"))
            names[size_t(r)] =
                (names[size_t(r)] + "_Homo_sapiens_" + std::string(80, 'x')).substr(0, 80);
    }
    auto block = std::make_shared<std::string>();
    std::vector<size_t> at;
    for (int r = 0; r < rows; ++r) {
        at.push_back(block->size());
        block->append(letters[size_t(r)]).push_back('\0');
        at.push_back(block->size());
        block->append(names[size_t(r)]).push_back('\0');
    }
    std::vector<const char*> letterList, nameList;
    for (int r = 0; r < rows; ++r) {
        letterList.push_back(block->data() + at[2 * size_t(r)]);
        nameList.push_back(block->data() + at[2 * size_t(r) + 1]);
    }
    letterList.push_back(nullptr);
    nameList.push_back(nullptr);
    auto doc = std::make_unique<AlignmentDoc>(letterList.data(), nameList.data(), "big.msf", block);
    doc->SetColouring(1);
    doc->SetShowConsensus(1);
    for (int i = 0; i < 20; ++i)
        doc->SetLetterColour(i, i % 10);
    return doc;
}

struct Setup {
    Setup()
    {
        static int argc = 1;
        static char name[] = "editor_ui_bench";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
        // Qt's per-thread store of the current GL context is made on first use and destroyed
        // at exit before the statics made earlier; asked here, it outlives this object, whose
        // windows ask it when they are destroyed (a second top-level window, the overview's,
        // would otherwise make it first and the exit crash).
        QOpenGLContext::currentContext();
        SetFrame(&frame);
        win = std::make_unique<EditWindow>(BigDocument(100000, 1000));
        win->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        win->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        win->resize(1920, 1080);
        win->show();
        win->activateWindow();
        win->setFocus();
        QApplication::processEvents();
        win->viewport()->repaint();
    }
    std::unique_ptr<QApplication> app;
    BenchFrame frame;
    std::unique_ptr<EditWindow> win;
};

Setup& S()
{
    static Setup s;
    return s;
}

// CPU time of this thread in milliseconds (the machine is shared, so wall time includes waiting).
double ThreadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

void Key(int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(S().win.get(), &press);
}

// Paint what the event left invalid, as the event loop would.
void Flush()
{
    QApplication::processEvents();
}

void BM_PaintWholeView(benchmark::State& state)
{
    EditWindow& w = *S().win;
    const bool cold = state.range(0) != 0;
    for (auto _ : state) {
        if (cold)
            w.RepaintAll();  // forgets the consensus of the visible columns
        w.viewport()->repaint();
    }
    state.SetLabel(cold ? "consensus recomputed" : "consensus kept");
}
BENCHMARK(BM_PaintWholeView)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_LetterKey(benchmark::State& state)
{
    EditWindow& w = *S().win;
    w.Doc().SetInsertEnable(1);
    w.Doc().SetCursor(w.View().nFirstPos + 10, w.View().nFirstSeq + 5);
    Flush();
    for (auto _ : state) {
        Key(Qt::Key_K);
        Flush();
        benchmark::DoNotOptimize(S().frame.pos);
        state.PauseTiming();
        Key(Qt::Key_Backspace);
        Flush();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LetterKey)->Unit(benchmark::kMillisecond);

// The same paint and key in the Clustal X scheme, which reads the column letter counts
// (counted over every row on the first paint, kept up to date by each edit after).
struct InScheme {
    explicit InScheme(const char* name)
    {
        AlignmentDoc& d = S().win->Doc();
        before = d.sSchemeName();
        d.SetSchemeName(name);
    }
    ~InScheme() { S().win->Doc().SetSchemeName(before); }
    std::string before;
};

void BM_PaintWholeViewClustalX(benchmark::State& state)
{
    EditWindow& w = *S().win;
    const InScheme scheme("Clustal X");
    w.viewport()->repaint();
    for (auto _ : state)
        w.viewport()->repaint();
}
BENCHMARK(BM_PaintWholeViewClustalX)->Unit(benchmark::kMillisecond);

void BM_LetterKeyClustalX(benchmark::State& state)
{
    EditWindow& w = *S().win;
    const InScheme scheme("Clustal X");
    w.Doc().SetInsertEnable(1);
    w.Doc().SetCursor(w.View().nFirstPos + 10, w.View().nFirstSeq + 5);
    w.viewport()->repaint();
    Flush();
    for (auto _ : state) {
        Key(Qt::Key_K);
        Flush();
        benchmark::DoNotOptimize(S().frame.pos);
        state.PauseTiming();
        Key(Qt::Key_Backspace);
        Flush();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LetterKeyClustalX)->Unit(benchmark::kMillisecond);

// The four computed annotation rows switched on for the benchmarks below, their counts made.
void ShowComputedRows(bool on)
{
    EditWindow& w = *S().win;
    AnnotationChoice c;
    for (bool& row : c.computed)
        row = on;
    w.SetAnnotationChoice(c);
    w.viewport()->repaint();
}

// The same letter key with Conservation, Quality, Consensus and Occupancy drawn: the counts
// of the changed columns follow the edit, and only the drawn columns are computed again.
void BM_LetterKeyWithComputedRows(benchmark::State& state)
{
    EditWindow& w = *S().win;
    ShowComputedRows(true);
    w.Doc().SetInsertEnable(1);
    w.Doc().SetCursor(w.View().nFirstPos + 10, w.View().nFirstSeq + 5);
    Flush();
    for (auto _ : state) {
        Key(Qt::Key_K);
        Flush();
        benchmark::DoNotOptimize(S().frame.pos);
        state.PauseTiming();
        Key(Qt::Key_Backspace);
        Flush();
        state.ResumeTiming();
    }
    ShowComputedRows(false);
}
BENCHMARK(BM_LetterKeyWithComputedRows)->Unit(benchmark::kMillisecond);

// The document's part of that key alone: the insert with its end of edit and the counts.
void BM_ModelKeyWithComputedRows(benchmark::State& state)
{
    AlignmentDoc& d = S().win->Doc();
    d.ComputedRows();
    d.SetInsertEnable(1);
    for (auto _ : state) {
        d.SetCursor(500, 50000);
        d.InsertAtCursor('k');
        state.PauseTiming();
        d.DeleteLeft();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ModelKeyWithComputedRows)->Unit(benchmark::kMillisecond);

// What the rows cost once, on the first paint after opening: every column counted (the
// letter counts the colour schemes share).
void BM_ComputedRowsFirstCount(benchmark::State& state)
{
    const AlignmentDoc& d = S().win->Doc();
    RowStore rows;
    for (int r = 0; r < d.nSeqCount(); ++r)
        rows.PushBack(d.Entry(r));
    for (auto _ : state) {
        ColumnStats counts;
        counts.Sync(rows);
        AnnotationRows computed;
        computed.Follow(counts, d.nMaxLength());
        benchmark::DoNotOptimize(computed.Width());
    }
}
BENCHMARK(BM_ComputedRowsFirstCount)->Unit(benchmark::kMillisecond);

void BM_PageDown(benchmark::State& state)
{
    EditWindow& w = *S().win;
    for (auto _ : state) {
        Key(Qt::Key_PageDown);
        Flush();
        if (w.Doc().nCurSeq() > w.Doc().nSeqCount() - 100) {
            state.PauseTiming();
            w.Doc().SetCursor(w.Doc().nCurPos(), 0);
            w.ScrollBy(0, -w.View().nFirstSeq);
            Flush();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_PageDown)->Unit(benchmark::kMillisecond);

void BM_DragSelectionStep(benchmark::State& state)
{
    EditWindow& w = *S().win;
    QWidget* vp = w.viewport();
    const auto send = [&](QEvent::Type type, QPoint pt, Qt::MouseButton b, Qt::MouseButtons bs) {
        QMouseEvent ev(type, QPointF(pt), QPointF(vp->mapToGlobal(pt)), b, bs, Qt::NoModifier);
        QApplication::sendEvent(vp, &ev);
    };
    const QPoint start =
        w.CellOrigin(w.View().nFirstPos + 2, w.View().nFirstSeq + 2) + QPoint(2, 2);
    send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    Flush();
    int step = 0;
    double slowest = 0, slowestCpu = 0;
    const int cols = w.View().nLastPos - w.View().nFirstPos - 4;
    const int rows = w.View().nLastSeq - w.View().nFirstSeq - 4;
    for (auto _ : state) {
        // Across and down the view and back, one cell per step.
        const int k = step++ % (2 * cols);
        const int c = k < cols ? k : 2 * cols - k;
        const QPoint pt = start + QPoint(c * w.CharWidth(), (c * rows / cols) * w.LineHeight());
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = ThreadCpuMs();
        send(QEvent::MouseMove, pt, Qt::NoButton, Qt::LeftButton);
        Flush();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count();
        slowest = std::max(slowest, ms);
        slowestCpu = std::max(slowestCpu, ThreadCpuMs() - c0);
    }
    // The slowest single step, next to the mean that the library reports.
    state.counters["max_step_ms"] = slowest;
    state.counters["max_step_cpu_ms"] = slowestCpu;
    send(QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
    Flush();
}
BENCHMARK(BM_DragSelectionStep)->Unit(benchmark::kMillisecond);

// A window over its own big document whose settings turn recovery copies on or off; the copies
// go to ./recovery-bench-state/quiravo/ (a disk, as the user's state folder is).
std::unique_ptr<EditWindow> RecoveryWindow(bool on)
{
    S();
    const QString dir = QDir::currentPath() + QStringLiteral("/recovery-bench-state");
    QDir().mkpath(dir);
    qputenv("XDG_STATE_HOME", dir.toLocal8Bit());
    const QString ini = dir + (on ? QStringLiteral("/on.ini") : QStringLiteral("/off.ini"));
    QFile f(ini);
    f.open(QIODevice::WriteOnly);
    f.write(on ? "[EditWindow]\nRecoveryCopies=1\n" : "[EditWindow]\nRecoveryCopies=0\n");
    f.close();
    S().frame.settings = ini;
    auto w = std::make_unique<EditWindow>(BigDocument(100000, 1000));
    S().frame.settings.clear();
    w->resize(1920, 1080);
    w->show();
    w->setFocus();
    Flush();
    return w;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Bursts of gap keys, each after a pause long enough for the copy's timer: with copies on,
// every burst starts while the picture of the document was just taken and its 100 MB are
// being written by the writer thread. Keys are timed one by one (wall and main-thread CPU).
void BM_KeyWhileCopying(benchmark::State& state)
{
    const bool on = state.range(0) != 0;
    auto w = RecoveryWindow(on);
    w->Doc().SetCursor(10, 5);
    // One gap first, so the document stays modified while the keys add and remove another.
    QKeyEvent gap(QEvent::KeyPress, Qt::Key_Minus, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &gap);
    Flush();
    std::vector<double> wall, cpu;
    double slowest = 0;
    int copies = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The pause: events are handled as the event loop would (the copy's timer fires).
        QElapsedTimer quiet;
        quiet.start();
        while (quiet.elapsed() < RecoveryKeeper::kDelayMs + 300) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(5);
        }
        // With copies on, the pause ended with the copy of the last burst taken and queued.
        if (w->Recovery() && !w->Recovery()->CopyPath().empty())
            ++copies;
        state.ResumeTiming();
        for (int k = 0; k < 100; ++k) {
            const auto t0 = std::chrono::steady_clock::now();
            const double c0 = ThreadCpuMs();
            QKeyEvent press(QEvent::KeyPress, k % 2 ? Qt::Key_Backspace : Qt::Key_Minus,
                            Qt::NoModifier);
            QApplication::sendEvent(w.get(), &press);
            Flush();
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                    .count();
            wall.push_back(ms);
            cpu.push_back(ThreadCpuMs() - c0);
            slowest = std::max(slowest, ms);
        }
    }
    RecoveryWriter::Instance().Drain();
    state.counters["key_median_ms"] = Median(wall);
    state.counters["key_median_cpu_ms"] = Median(cpu);
    state.counters["key_max_ms"] = slowest;
    state.counters["copies"] = copies;
    state.SetLabel(on ? "recovery copies on" : "recovery copies off");
    w->close();
    w.reset();
    RecoveryWriter::Instance().Drain();
}
BENCHMARK(BM_KeyWhileCopying)->Arg(0)->Arg(1)->Iterations(4)->Unit(benchmark::kMillisecond);

// What the interface thread pays when the timer fires: the picture of the document.
void BM_RecoverySnapshot(benchmark::State& state)
{
    const AlignmentDoc& doc = S().win->Doc();
    for (auto _ : state) {
        RecoverySnapshot snap = TakeRecoverySnapshot(doc);
        benchmark::DoNotOptimize(snap.rows.data());
    }
}
BENCHMARK(BM_RecoverySnapshot)->Unit(benchmark::kMillisecond);

// What the writer thread does with it: the whole copy, flushed to the disk and renamed.
void BM_RecoveryWrite(benchmark::State& state)
{
    const RecoverySnapshot snap = TakeRecoverySnapshot(S().win->Doc());
    const QString dir = QDir::currentPath() + QStringLiteral("/recovery-bench-state");
    QDir().mkpath(dir);
    const std::string path = (dir + QStringLiteral("/bench.qvrecovery")).toStdString();
    for (auto _ : state) {
        const std::string error = WriteRecoveryCopy(path, snap, ThisProcessOwner());
        if (!error.empty())
            state.SkipWithError(error.c_str());
    }
    state.counters["MB"] = double(QFileInfo(QString::fromStdString(path)).size()) / 1e6;
    QFile::remove(QString::fromStdString(path));
}
BENCHMARK(BM_RecoveryWrite)->Unit(benchmark::kMillisecond)->MinTime(3);

// The zoom level of the window whose cells are the font's divided by ratio (1: the font's;
// 0: one pixel per cell).
int LevelFor(const EditWindow& w, int ratio)
{
    const auto& steps = w.ZoomSteps();
    if (ratio == 0)
        return int(steps.size()) - 1;
    const std::string label = "1:" + std::to_string(ratio);
    for (size_t i = 0; i < steps.size(); ++i)
        if (steps[i].label == label)
            return int(i);
    return 0;
}

std::string RatioLabel(int ratio)
{
    return ratio == 0 ? "1 px per cell" : "1:" + std::to_string(ratio);
}

// A scroll by a third of the view down and right and back, each step timed to its repainted
// window (wall and main-thread CPU, medians).
void BM_ScrollAtZoom(benchmark::State& state)
{
    EditWindow& w = *S().win;
    const int ratio = int(state.range(0));
    w.SetZoom(LevelFor(w, ratio));
    w.ScrollViewTo(w.Doc().nMaxLength() / 2, w.Doc().nSeqCount() / 2);
    Flush();
    w.viewport()->repaint();
    std::vector<double> wall, cpu;
    int step = 0;
    for (auto _ : state) {
        const int dy = std::max(1, (w.View().nLastSeq - w.View().nFirstSeq) / 3);
        const int dx = std::max(1, (w.View().nLastPos - w.View().nFirstPos) / 3);
        const int sign = (step++ / 4) % 2 ? -1 : 1;
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = ThreadCpuMs();
        w.ScrollBy(sign * (step % 2 ? dx : 0), sign * dy);
        w.viewport()->repaint();
        wall.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
        cpu.push_back(ThreadCpuMs() - c0);
    }
    state.counters["median_ms"] = Median(wall);
    state.counters["median_cpu_ms"] = Median(cpu);
    state.counters["cell_w"] = w.CharWidth();
    state.counters["cell_h"] = w.LineHeight();
    state.SetLabel(RatioLabel(ratio));
    w.SetZoom(0);
    Flush();
}
BENCHMARK(BM_ScrollAtZoom)->Arg(1)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond);

// A zoom step to the level and its repainted window, from the level next to it.
void BM_ZoomTo(benchmark::State& state)
{
    EditWindow& w = *S().win;
    const int ratio = int(state.range(0));
    const int level = LevelFor(w, ratio);
    const int from = level > 0 ? level - 1 : 1;
    w.Doc().SetCursor(w.Doc().nMaxLength() / 2, w.Doc().nSeqCount() / 2);
    std::vector<double> wall, cpu;
    for (auto _ : state) {
        state.PauseTiming();
        w.SetZoom(from);
        Flush();
        w.viewport()->repaint();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = ThreadCpuMs();
        w.SetZoom(level);
        w.viewport()->repaint();
        wall.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
        cpu.push_back(ThreadCpuMs() - c0);
    }
    state.counters["median_ms"] = Median(wall);
    state.counters["median_cpu_ms"] = Median(cpu);
    state.SetLabel(RatioLabel(ratio));
    w.SetZoom(0);
    Flush();
}
BENCHMARK(BM_ZoomTo)->Arg(1)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond);

// An overview panel of 300 x 1000 over the window, as the frame's dock shows it.
std::unique_ptr<OverviewView> ShownOverview()
{
    auto ov = std::make_unique<OverviewView>();
    ov->resize(300, 1000);
    ov->show();
    Flush();
    return ov;
}

// From following the window to the whole picture, computed in its slices as the event loop
// runs them; the slowest slice is what the editor may wait at most.
void BM_OverviewFirstPicture(benchmark::State& state)
{
    EditWindow& w = *S().win;
    const InScheme scheme(state.range(0) ? "Clustal X" : "");
    w.viewport()->repaint();
    auto ov = ShownOverview();
    double slowest = 0;
    for (auto _ : state) {
        ov->Follow(nullptr);
        ov->Follow(&w);
        while (!ov->Complete()) {
            const auto t0 = std::chrono::steady_clock::now();
            QApplication::processEvents();
            slowest = std::max(slowest, std::chrono::duration<double, std::milli>(
                                            std::chrono::steady_clock::now() - t0)
                                            .count());
        }
    }
    state.counters["max_slice_ms"] = slowest;
    state.SetLabel(state.range(0) ? "Clustal X" : "colour digits");
}
BENCHMARK(BM_OverviewFirstPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A letter key to the repainted window and status line with the overview shown; the lines of
// the overview it changed are computed after, as the event loop goes on.
void BM_LetterKeyWithOverview(benchmark::State& state)
{
    EditWindow& w = *S().win;
    const InScheme scheme(state.range(0) ? "Clustal X" : "");
    auto ov = ShownOverview();
    ov->Follow(&w);
    ov->Finish();
    w.Doc().SetInsertEnable(1);
    w.Doc().SetCursor(w.View().nFirstPos + 10, w.View().nFirstSeq + 5);
    w.viewport()->repaint();
    Flush();
    std::vector<double> wall;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        Key(Qt::Key_K);
        Flush();
        wall.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
        benchmark::DoNotOptimize(S().frame.pos);
        state.PauseTiming();
        Key(Qt::Key_Backspace);
        Flush();
        ov->Finish();
        Flush();  // the overview's repaint, outside the key
        state.ResumeTiming();
    }
    state.counters["key_median_ms"] = Median(wall);
    state.SetLabel(state.range(0) ? "Clustal X" : "colour digits");
    ov->Follow(nullptr);
}
BENCHMARK(BM_LetterKeyWithOverview)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
