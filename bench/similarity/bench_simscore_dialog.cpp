// Time from AddFuncStart to the result dialog on screen, for a large alignment: scoring,
// building the texts and showing the dialog.
#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

#include "addfunc.h"
#include "alignment_maker.h"

namespace {

void OpenResultDialog(benchmark::State& state)
{
    static int argc = 1;
    static char name[] = "bench_simscore_dialog";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
    void* lib = dlopen(QV_BIN_DIR "/simscore.so", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        state.SkipWithError("simscore.so not found");
        return;
    }
    auto start = reinterpret_cast<AddFuncStartFn>(dlsym(lib, QV_ADDFUNC_START));
    HostRows host(
        RandomAlignment(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    for (auto _ : state) {
        QElapsedTimer clock;
        double shown = 0;
        // Polls from every turn of the event loop: the note that the view was cut (a large
        // table) is answered at once; the result dialog's own loop means it is on screen.
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d)
                return;
            if (d->windowTitle() == QLatin1String("Sequence Similarity by PAM250")) {
                shown = clock.nsecsElapsed() / 1e9;
                poll.stop();
            }
            d->reject();
        });
        poll.start();
        clock.start();
        start(&host.params);
        state.SetIterationTime(shown);
    }
    dlclose(lib);
}

}  // namespace

BENCHMARK(OpenResultDialog)
    ->Args({2000, 1000})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
