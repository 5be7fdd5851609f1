#!/usr/bin/env python3
"""Times two builds of uptree side by side on the same generated inputs.

For every shape and mode (-f, -g, -i) the two binaries run in turns, one round after another,
the order swapped each round, so that a machine whose load changes slows both alike. Each run's
standard output goes into a pipe that is read and checked against the expected drawing.
Prints a Markdown table of the median wall times, their ratio (new / old) and the median peak
RSS of each. Needs Python 3 and GNU time; the inputs come from generate.py, as run.py makes
them.

  bench/compare.py --old OLD/uptree --new build/uptree --nodes 1000000 --rounds 11
"""

import argparse
import hashlib
import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import run  # noqa: E402  (the data sets, made again only when the generator changed)


def commands(uptree, folder):
    """The three modes of run.py: (mode, argument list, file with the expected output)."""
    links = os.path.join(folder, "links.lst")
    paths = os.path.join(folder, "paths.lst")
    hosts = os.path.join(folder, "hosts.lst")
    with open(os.path.join(folder, "head.txt")) as head_file:
        head = head_file.read().strip()
    expected = os.path.join(folder, "expected.txt")
    return [
        ("-f", [uptree, "-t", "-f", links], expected),
        ("-g", [uptree, "-t", "-g", paths, "-a", head], expected),
        ("-i", [uptree, "-t", "-f", links, "-i", hosts], os.path.join(folder, "expected-hosts.txt")),
    ]


def digest_of_file(path):
    with open(path, "rb") as source:
        return hashlib.sha256(source.read()).hexdigest()


def timed_run(command, cpus, rss_report):
    """One run under GNU time: wall time in seconds, peak RSS in bytes and the digest of its
    standard output."""
    digest = hashlib.sha256()
    start = time.perf_counter()
    child = subprocess.Popen(["/usr/bin/time", "-f", "%M", "-o", rss_report] + command,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                             preexec_fn=(lambda: os.sched_setaffinity(0, cpus)) if cpus else None)
    while True:
        block = child.stdout.read(1 << 20)
        if not block:
            break
        digest.update(block)
    if child.wait() != 0:
        sys.exit("%s ended with status %d" % (" ".join(command), child.returncode))
    elapsed = time.perf_counter() - start
    with open(rss_report) as report:
        kilobytes = int(report.read().split()[-1])
    return elapsed, kilobytes * 1024, digest.hexdigest()


def compare(old, new, folder, rounds, cpus):
    rows = []
    rss_report = os.path.join(folder, "compare-rss.txt")
    for (mode, old_command, expected), (_, new_command, _) in zip(commands(old, folder),
                                                                 commands(new, folder)):
        wanted = digest_of_file(expected)
        times = {"old": [], "new": []}
        rss = {"old": [], "new": []}
        pair = [("old", old_command), ("new", new_command)]
        for round_number in range(rounds + 1):
            for build, command in (pair if round_number % 2 == 0 else pair[::-1]):
                elapsed, peak, digest = timed_run(command, cpus, rss_report)
                if digest != wanted:
                    sys.exit("%s build printed another drawing for %s" % (build, expected))
                if round_number > 0:  # the first round only warms the caches
                    times[build].append(elapsed)
                    rss[build].append(peak)
        rows.append((mode, statistics.median(times["old"]), statistics.median(times["new"]),
                     statistics.median(rss["old"]), statistics.median(rss["new"])))
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--old", required=True, help="the uptree binary to compare against")
    parser.add_argument("--new", required=True, help="the uptree binary under test")
    parser.add_argument("--shapes", default="star,random,fidonet")
    parser.add_argument("--nodes", type=int, default=10**6)
    parser.add_argument("--rounds", type=int, default=11, help="timed runs of each binary")
    parser.add_argument("--cpus", default="", help="CPUs to pin both to, e.g. 12,13")
    parser.add_argument("--data-dir", default=os.path.join(
        os.environ.get("TMPDIR", "/tmp"), "uptree-bench"))
    arguments = parser.parse_args()
    cpus = {int(cpu) for cpu in arguments.cpus.split(",")} if arguments.cpus else None

    print("| shape | mode | old ms | new ms | new/old | old RSS MB | new RSS MB |")
    print("|---|---|---:|---:|---:|---:|---:|")
    for shape in arguments.shapes.split(","):
        folder = run.data_set(arguments.data_dir, shape, arguments.nodes)
        for mode, old_time, new_time, old_rss, new_rss in compare(
                arguments.old, arguments.new, folder, arguments.rounds, cpus):
            print("| %s | %s | %.1f | %.1f | %.3f | %.1f | %.1f |" % (
                shape, mode, old_time * 1000, new_time * 1000, new_time / old_time,
                old_rss / 2**20, new_rss / 2**20), flush=True)


if __name__ == "__main__":
    main()
