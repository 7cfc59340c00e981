#!/usr/bin/python3
"""Launch-to-idle time and peak memory of quiravo and SeaView opening the same large aligned
FASTA files under a real X server with a window manager, run alternately in one go (or, with
--batched, all runs of one program and then all of the other).

A run starts the program with the file (quiravo: all sequences, /a), then samples the
process's CPU time (/proc/PID/stat) every few milliseconds. The program is idle when its CPU
time has not grown for --quiet seconds while its window with the file's name is on screen;
launch-to-idle is the moment of the last CPU growth. quiravo shows the file in a child window of
its frame, so its frame ("Quiravo") is looked for; SeaView's window carries the file's name. Peak memory is VmHWM at that moment.
Prints medians, the ratios quiravo/SeaView, and the load average before and after.

Usage: open_vs_seaview.py [--build DIR] [--runs N] [--display :N] [--rows 20000,100000]
                          [--batched] [--no-seaview]
Needs Xvfb and openbox (scripts/packages.txt); starts both on the display and stops them.
"""
import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TICK = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK  # utime, stime


def peak_rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return 0.0


def window_shown(display, title):
    """Whether a window whose title contains title is mapped and viewable."""
    tree = subprocess.run(["xwininfo", "-display", display, "-root", "-tree"],
                          capture_output=True, text=True).stdout
    for line in tree.splitlines():
        words = line.split()
        if title in line and words and words[0].startswith("0x"):
            info = subprocess.run(["xwininfo", "-display", display, "-id", words[0]],
                                  capture_output=True, text=True).stdout
            if "IsViewable" in info:
                return True
    return False


def run_once(cmd, cwd, env, display, title_part, quiet, timeout):
    """Returns (launch-to-idle seconds, CPU seconds, peak RSS MB)."""
    start = time.monotonic()
    proc = subprocess.Popen(cmd, cwd=cwd, env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    last_cpu, last_change = 0.0, start
    try:
        while True:
            time.sleep(0.005)
            now = time.monotonic()
            if proc.poll() is not None:
                raise RuntimeError(f"{cmd[0]} ended early (status {proc.returncode})")
            cpu = cpu_seconds(proc.pid)
            if cpu != last_cpu:
                last_cpu, last_change = cpu, now
            elif now - last_change >= quiet and window_shown(display, title_part):
                return last_change - start, last_cpu, peak_rss_mb(proc.pid)
            if now - start > timeout:
                raise RuntimeError(f"{cmd[0]} not idle after {timeout} s")
    finally:
        proc.send_signal(signal.SIGKILL)
        proc.wait()


def make_file(rows, path):
    if not os.path.exists(path):
        subprocess.run(["/usr/bin/python3", os.path.join(HERE, "../hosting/make_alignment.py"),
                        str(rows), "1000", path], check=True)


def loadavg():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(HERE, "../../build"))
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--display", default=":18")
    ap.add_argument("--rows", default="20000,100000")
    ap.add_argument("--no-seaview", action="store_true", help="quiravo alone (quick checks)")
    ap.add_argument("--quiet", type=float, default=1.0, help="seconds without CPU growth")
    ap.add_argument("--batched", action="store_true",
                    help="all runs of one program, then all of the other, instead of alternating")
    args = ap.parse_args()

    build = os.path.abspath(args.build)
    quiravo = os.path.join(build, "bin", "quiravo")
    seaview = None if args.no_seaview else shutil.which("seaview")
    if not os.access(quiravo, os.X_OK):
        sys.exit(f"missing {quiravo} (build the quiravo target and the filters)")
    data = os.path.join(build, "bench", "hosting_data", "open")
    os.makedirs(data, exist_ok=True)

    xvfb = subprocess.Popen(["Xvfb", args.display, "-screen", "0", "1600x1000x24", "-nolisten",
                             "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1.0)
    env = dict(os.environ, DISPLAY=args.display, QT_QPA_PLATFORM="xcb")
    wm = subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
    time.sleep(2.0)
    work = tempfile.mkdtemp(prefix="qv_open_bench_")
    try:
        print(f"load average before: {loadavg()}; {args.runs} runs each, {'batched' if args.batched else 'alternating'}; "
              f"idle = no CPU growth for {args.quiet} s with the window shown")
        print(f"{'file':<22} {'program':<8} {'launch-to-idle s':>16} {'CPU s':>7} "
              f"{'peak RSS MB':>11} {'limit MB':>8}")
        for rows in [int(r) for r in args.rows.split(",")]:
            path = os.path.join(data, f"open_{rows}x1000.fa")
            make_file(rows, path)
            size_mb = os.path.getsize(path) / 1e6
            base = os.path.basename(path)
            results = {"quiravo": [], "seaview": []}
            timeout = 10 + rows / 5000

            def run(prog):
                # A fresh runtime directory (single-instance lock) and settings copy per run.
                run_dir = tempfile.mkdtemp(dir=work)
                os.makedirs(os.path.join(run_dir, "runtime"), mode=0o700)
                shutil.copy(os.path.join(build, "bin", "quiravo.ini"), run_dir)
                qenv = dict(env, XDG_RUNTIME_DIR=os.path.join(run_dir, "runtime"), HOME=run_dir)
                if prog == "quiravo":
                    cmd, title = [quiravo, "-c", path, "/a"], '"Quiravo"'
                else:
                    cmd, title = [seaview, path], base
                results[prog].append(run_once(cmd, run_dir, qenv, args.display, title,
                                              args.quiet, timeout))

            progs = ["quiravo"] + (["seaview"] if seaview else [])
            # Alternating runs let each program start right after the other freed its memory;
            # on a virtual machine that returns freed memory to its host, the next program's
            # fresh memory then costs more (see docs/benchmarks.md). --batched shows the figures
            # without that.
            order = ([p for p in progs for _ in range(args.runs)] if args.batched
                     else [p for _ in range(args.runs) for p in progs])
            for prog in order:
                run(prog)
            med = {}
            for prog, rs in results.items():
                if not rs:
                    continue
                med[prog] = tuple(statistics.median(r[k] for r in rs) for k in range(3))
                # The memory limit: 1.3 times the file plus 60 MB.
                limit = f"{1.3 * size_mb * 1e6 / 2**20 + 60:.0f}" if prog == "quiravo" else ""
                print(f"{base + f' ({size_mb:.1f} MB)':<22} {prog:<8} {med[prog][0]:>16.3f} "
                      f"{med[prog][1]:>7.2f} {med[prog][2]:>11.0f} {limit:>8}")
            if "seaview" in med:
                q, s = med["quiravo"], med["seaview"]
                print(f"{'':<22} ratio    {q[0] / s[0]:>16.2f} {q[1] / s[1]:>7.2f} "
                      f"{q[2] / s[2]:>11.2f}")
        print(f"load average after: {loadavg()}")
    finally:
        shutil.rmtree(work, ignore_errors=True)
        wm.terminate()
        xvfb.terminate()
        wm.wait()
        xvfb.wait()


if __name__ == "__main__":
    main()
