#!/usr/bin/python3
"""Time and peak memory of every route to a document of one large aligned FASTA file, in the
real program offscreen (bench/open_routes, one process a run), side by side with the command
line's FILE /a in one go: the routes run in turn, round after round, so all see the same load.

A route's time runs from its command (or drop) to its window being built, dialogs answered
from a timer (the file dialog, Select All and Ok in the sequence list); its memory is the
process's peak (VmHWM). Prints medians, the ratio to the command line and the project's memory
limit of 1.3 x file + 60 MB.

Usage: open_routes.py [--build DIR] [--runs N] [--rows 100000] [--columns 1000]
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROUTES = ["cmdline", "cmdline-ask", "open", "recent", "drop", "add"]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(HERE, "..", "..", "build"))
    ap.add_argument("--runs", type=int, default=7)
    ap.add_argument("--rows", type=int, default=100000)
    ap.add_argument("--columns", type=int, default=1000)
    args = ap.parse_args()
    program = os.path.join(args.build, "bench", "open_routes")
    plugin = os.path.join(args.build, "bin", "rdssq.so")
    with tempfile.TemporaryDirectory() as work:
        big = os.path.join(work, "big.fa")
        small = os.path.join(work, "small.fa")
        subprocess.run(["/usr/bin/python3", os.path.join(HERE, "make_alignment.py"),
                        str(args.rows), str(args.columns), big], check=True)
        with open(small, "w") as f:
            f.write(">a\nMKVLA\n>b\nMKILA\n")
        runtime = os.path.join(work, "runtime")
        os.mkdir(runtime, 0o700)
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=runtime)
        times = {r: [] for r in ROUTES}
        peaks = {r: [] for r in ROUTES}
        for _ in range(args.runs):
            for route in ROUTES:
                settings = os.path.join(work, "quiravo.ini")
                with open(settings, "w") as f:
                    f.write(f"[OpenSequences]\nPEARSON files={plugin},*.fa\n")
                out = subprocess.run([program, route, big, settings, small], env=env,
                                     capture_output=True, text=True, timeout=300)
                words = out.stdout.split()
                if out.returncode != 0 or len(words) != 4:
                    sys.exit(f"{route} failed: {out.stdout} {out.stderr}")
                times[route].append(float(words[1]))
                peaks[route].append(float(words[3]))
        mb = os.path.getsize(big) / 2**20
        print(f"{args.rows} x {args.columns}, {mb:.0f} MB; limit 1.3 x file + 60 MB = "
              f"{1.3 * mb + 60:.0f} MB; medians of {args.runs} runs")
        base_t = statistics.median(times["cmdline"])
        print(f"{'route':<12} {'seconds':>8} {'x cmdline':>10} {'peak MB':>8}")
        for route in ROUTES:
            t = statistics.median(times[route])
            print(f"{route:<12} {t:8.3f} {t / base_t:10.2f} {statistics.median(peaks[route]):8.0f}")


if __name__ == "__main__":
    main()
