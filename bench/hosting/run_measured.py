#!/usr/bin/python3
"""Runs a command RUNS times with its output discarded; prints "median_wall_seconds
median_cpu_seconds peak_kb" from the child's own resource usage (wait4), so the figures
include no timing program started around it. Exits 1 when a run fails.
Usage: run_measured.py RUNS COMMAND [ARG...]"""
import os
import statistics
import sys
import time


def run_once(argv):
    start = time.perf_counter()
    pid = os.fork()
    if pid == 0:
        try:
            null = os.open(os.devnull, os.O_WRONLY)
            os.dup2(null, 1)
            os.dup2(null, 2)
            os.execvp(argv[0], argv)
        finally:
            os._exit(127)
    _, status, usage = os.wait4(pid, 0)
    wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        return None
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss


def main():
    runs, argv = int(sys.argv[1]), sys.argv[2:]
    results = []
    for _ in range(runs):
        r = run_once(argv)
        if r is None:
            print("failed: " + " ".join(argv), file=sys.stderr)
            return 1
        results.append(r)
    walls, cpus, rss = zip(*results)
    print(f"{statistics.median(walls):.4f} {statistics.median(cpus):.4f} {max(rss)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
