#!/usr/bin/env python3
"""Times uptree side by side with the I/O limit and with `tree --fromfile` on generated trees.

For every shape and size, on the same generated inputs:
  uptree -t -f links.lst, uptree -t -g paths.lst -a HEAD, uptree -t -f links.lst -i hosts.lst;
  the I/O limit of each: cat of its input files and of its exact expected output into a pipe;
  tree --fromfile --noreport --charset=IBM437 on the same tree.
Prints a Markdown table: median wall times (hyperfine, output into a pipe), the ratios, peak RSS
(/usr/bin/time), bytes per node beyond the input files and the idle process, and whether uptree
printed exactly the expected drawing. Run it through bench/run.sh, which installs the tools and
builds uptree.
"""

import argparse
import hashlib
import json
import os
import shlex
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
GENERATOR = os.path.join(HERE, "generate.py")
SEED = 1
DEFAULT_SIZES = {"star": (10**4, 10**5, 10**6), "random": (10**4, 10**5, 10**6),
                 "fidonet": (10**4, 10**5, 10**6), "chain": (10**3, 10**4)}
STARTUP_NODES = 1000


def generator_stamp():
    with open(GENERATOR, "rb") as source:
        return hashlib.sha256(source.read()).hexdigest()


def data_set(data_dir, shape, nodes):
    """The generated files of one shape and size, made again when the generator changed."""
    folder = os.path.join(data_dir, "%s-%d-seed%d" % (shape, nodes, SEED))
    stamp_path = os.path.join(folder, "stamp")
    stamp = generator_stamp()
    if os.path.exists(stamp_path):
        with open(stamp_path) as existing:
            if existing.read() == stamp:
                return folder
    print("generating %s %d" % (shape, nodes), file=sys.stderr)
    subprocess.run([sys.executable, GENERATOR, "--shape", shape, "--nodes", str(nodes),
                    "--seed", str(SEED), "--out-dir", folder], check=True)
    with open(stamp_path, "w") as out:
        out.write(stamp)
    return folder


def hyperfine_medians(commands, runs, ignore_failure=False):
    """Median wall time in milliseconds of each command, run without a shell, its standard
    output going into a pipe."""
    with tempfile.NamedTemporaryFile(suffix=".json") as report:
        arguments = ["hyperfine", "-N", "--output=pipe", "--style=none", "--warmup", "1",
                     "--runs", str(runs), "--export-json", report.name]
        if ignore_failure:
            arguments.append("--ignore-failure")
        finished = subprocess.run(arguments + commands, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.PIPE)
        if finished.returncode != 0:
            sys.exit("hyperfine failed:\n" + finished.stderr.decode(errors="replace"))
        with open(report.name) as data:
            results = json.load(data)["results"]
    return [result["median"] * 1000 for result in results]


def peak_rss_and_output(command, stdout_path):
    """Runs the command once under /usr/bin/time; returns the peak RSS in bytes and stderr."""
    with open(stdout_path, "wb") as out, tempfile.NamedTemporaryFile() as rss:
        finished = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", rss.name] + command,
                                  stdout=out, stderr=subprocess.PIPE)
        with open(rss.name) as report:
            kilobytes = int(report.read().split()[-1])
    return kilobytes * 1024, finished.stderr


def same_file(path_a, path_b):
    if os.path.getsize(path_a) != os.path.getsize(path_b):
        return False
    return subprocess.run(["cmp", "-s", path_a, path_b]).returncode == 0


def tree_time(tree_paths, runs, timeout):
    """Median time of tree, or why there is none: it failed, or it took longer than timeout."""
    command = ["tree", "--fromfile", "--noreport", "--charset=IBM437", tree_paths]
    try:
        trial = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               timeout=timeout)
    except subprocess.TimeoutExpired:
        return None, "> %d s" % timeout
    if trial.returncode != 0:
        return None, "fails (%s)" % ("signal %d" % -trial.returncode if trial.returncode < 0
                                     else "status %d" % trial.returncode)
    (median,) = hyperfine_medians([shlex.join(command)], runs)
    return median, None


def runs_for(nodes):
    return 20 if nodes <= 10**4 else 10 if nodes <= 10**5 else 5


def measure(uptree, folder, nodes, idle_rss, tree_timeout, scratch):
    """One row per mode of one data set; tree is left out when tree_timeout is 0."""
    files = lambda *names: [os.path.join(folder, name) for name in names]
    links, paths, hosts, expected, expected_hosts, tree_paths = files(
        "links.lst", "paths.lst", "hosts.lst", "expected.txt", "expected-hosts.txt",
        "tree-paths.txt")
    with open(os.path.join(folder, "head.txt")) as head_file:
        head = head_file.read().strip()
    modes = [
        ("-f", [uptree, "-t", "-f", links], [links], expected),
        ("-g", [uptree, "-t", "-g", paths, "-a", head], [paths], expected),
        ("-i", [uptree, "-t", "-f", links, "-i", hosts], [links, hosts], expected_hosts),
    ]
    runs = runs_for(nodes)
    commands = []
    for _, command, inputs, output in modes:
        commands.append(shlex.join(command))
        commands.append(shlex.join(["cat"] + inputs + [output]))
    medians = hyperfine_medians(commands, runs)
    tree_ms, tree_note = tree_time(tree_paths, runs, tree_timeout) if tree_timeout else (None, "")

    rows = []
    for index, (mode, command, inputs, output) in enumerate(modes):
        rss, stderr = peak_rss_and_output(command, scratch)
        input_bytes = sum(os.path.getsize(path) for path in inputs)
        same = same_file(scratch, output) and stderr == b"printing tree\n"
        rows.append({
            "mode": mode, "input": input_bytes, "output": os.path.getsize(output),
            "uptree": medians[2 * index], "limit": medians[2 * index + 1],
            "tree": tree_ms if mode == "-f" else None,
            "tree_note": tree_note if mode == "-f" else None,
            "rss": rss, "per_node": (rss - idle_rss - input_bytes) / nodes, "same": same,
        })
    return rows


def megabytes(count):
    return "%.1f" % (count / 1e6)


def milliseconds(value):
    return "%.1f" % value if value < 100 else "%.0f" % value


def table(results):
    lines = ["| shape | nodes | mode | input MB | output MB | uptree ms | I/O limit ms | tree ms "
             "| uptree/limit | uptree/tree | peak RSS MB | B/node | output ok |",
             "|---|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|"]
    for shape, nodes, row in results:
        if row["tree"] is not None:
            tree_text, ratio = milliseconds(row["tree"]), "%.2f" % (row["uptree"] / row["tree"])
        else:
            tree_text, ratio = (row["tree_note"] or "", "")
        lines.append("| %s | %d | %s | %s | %s | %s | %s | %s | %.2f | %s | %s | %.0f | %s |" % (
            shape, nodes, row["mode"], megabytes(row["input"]), megabytes(row["output"]),
            milliseconds(row["uptree"]), milliseconds(row["limit"]), tree_text,
            row["uptree"] / row["limit"], ratio, megabytes(row["rss"]), row["per_node"],
            "yes" if row["same"] else "NO"))
    return lines


def growth_table(results):
    """uptree's time at the largest size of each shape over its time at ten times fewer nodes,
    beside the same ratio of the I/O limit."""
    by_case = {(shape, nodes, row["mode"]): row for shape, nodes, row in results}
    lines = ["| shape | mode | nodes | uptree growth | I/O limit growth |", "|---|---|---|---:|---:|"]
    for shape, nodes, mode in sorted(by_case):
        smaller = by_case.get((shape, nodes // 10, mode))
        if smaller is None or (shape, nodes * 10, mode) in by_case:
            continue
        row = by_case[(shape, nodes, mode)]
        lines.append("| %s | %s | %d / %d | %.1f | %.1f |" % (
            shape, mode, nodes, nodes // 10, row["uptree"] / smaller["uptree"],
            row["limit"] / smaller["limit"]))
    return lines


def startup(uptree, data_dir):
    """uptree printing its usage against uptree drawing a network of STARTUP_NODES nodes."""
    folder = data_set(data_dir, "fidonet", STARTUP_NODES)
    usage, run = hyperfine_medians(
        [shlex.quote(uptree), shlex.join([uptree, "-t", "-f", os.path.join(folder, "links.lst")])],
        200,
        ignore_failure=True)
    return usage, run


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--uptree", required=True, help="the uptree binary to time")
    parser.add_argument("--data-dir", default=os.path.join(tempfile.gettempdir(), "uptree-bench"),
                        help="where generated inputs are kept between runs")
    parser.add_argument("--shapes", default="star,random,fidonet,chain")
    parser.add_argument("--max-nodes", type=int, default=10**6,
                        help="leave out the sizes above this")
    parser.add_argument("--tree-timeout", type=int, default=20,
                        help="seconds after which tree is given up on a data set; 0 leaves "
                        "tree out")
    args = parser.parse_args()
    uptree = os.path.abspath(args.uptree)

    idle_rss, _ = peak_rss_and_output([uptree], os.devnull)
    results = []
    with tempfile.TemporaryDirectory() as scratch_dir:
        scratch = os.path.join(scratch_dir, "stdout")
        for shape in args.shapes.split(","):
            for nodes in DEFAULT_SIZES[shape]:
                if nodes > args.max_nodes:
                    continue
                folder = data_set(args.data_dir, shape, nodes)
                print("timing %s %d" % (shape, nodes), file=sys.stderr)
                for row in measure(uptree, folder, nodes, idle_rss, args.tree_timeout, scratch):
                    results.append((shape, nodes, row))
    usage_ms, run_ms = startup(uptree, args.data_dir)

    report = table(results) + [""] + growth_table(results) + [
        "", "Start-up: `uptree` printing its usage %.2f ms; `uptree -t -f` on a %d-node network "
        "%.2f ms (difference %+.2f ms). Idle peak RSS %s MB." % (
            usage_ms, STARTUP_NODES, run_ms, run_ms - usage_ms, megabytes(idle_rss))]
    print("\n".join(report))
    if not all(row["same"] for _, _, row in results):
        print("\nuptree's output differs from the expected drawing", file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
