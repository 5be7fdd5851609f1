#!/usr/bin/env python3
"""Times uptree-routes side by side with uptree -t -g on the same path files.

Two kinds of file: a message base's records ("mail": 10^6 messages in ten areas from some
20,000 nodes of a FidoNet-like hierarchy, each PATH from the origin up to the head, a few nodes
moving to another uplink, feeding by two, or looping), where many records take the same ways,
as in a real base; and the path files of generate.py's shapes (one record per node, every
record a node of its own), where almost every step is a way of its own. Both programs run in
turns, the order swapped each round, standard output into a pipe; the table gives the median
wall times, their ratio (routes / uptree -g) and the median peak RSS of each. Needs Python 3
and GNU time.

  bench/routes.py --uptree build-bench/uptree --routes build-bench/uptree-routes --cpus 2,12
"""

import argparse
import os
import random
import statistics
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import compare  # noqa: E402  (one timed run under GNU time)
import run  # noqa: E402  (the data sets of generate.py)

HEAD = "2:5020/1"


def mail_tree(rng):
    """uplink of every node below the head: 30 hosts, 5 hubs each, about 130 nodes a hub."""
    uplink = {}
    for host_number in range(30):
        host = (5000 + host_number, 0)
        uplink[host] = None
        for hub_number in range(1, 6):
            hub = (host[0], hub_number * 1000)
            uplink[hub] = host
            for node in range(hub[1] + 1, hub[1] + 1 + rng.randint(100, 160)):
                uplink[(host[0], node)] = hub
    return uplink


def write_mail(path, messages, seed=1):
    """A message base's records, as uptree-paths writes them."""
    rng = random.Random(seed)
    uplink = mail_tree(rng)
    nodes = list(uplink)
    # One node in fifty has a second uplink: it moves to it half-way, or feeds by both.
    second = {node: (rng.choice(nodes[:200]), rng.choice(("moved", "both")))
              for node in rng.sample(nodes, len(nodes) // 50)}
    numbers = {}
    with open(path, "w") as out:
        for message in range(messages):
            area = "AREA.%d" % rng.randrange(10)
            numbers[area] = numbers.get(area, 0) + 1
            walk = [rng.choice(nodes)]
            while walk[-1] is not None and len(walk) < 12:
                node = walk[-1]
                up = uplink[node]
                if node in second:
                    other, how = second[node]
                    if (how == "moved" and message > messages // 2) or (
                            how == "both" and rng.random() < 0.5):
                        up = other if other not in walk else up
                walk.append(up)
            path_nodes = [node for node in walk if node is not None]
            if rng.random() < 0.001:
                path_nodes += path_nodes[:2]  # a loop
            words = ["%d/%d" % node for node in path_nodes]
            if message % 2:
                words.append("5020/1")  # the head added itself
            out.write("%s %d %s\n" % (area, numbers[area], " ".join(words)))


def mail_data_set(data_dir, messages):
    folder = os.path.join(data_dir, "routes-mail-%d" % messages)
    path = os.path.join(folder, "paths.lst")
    if not os.path.exists(path):
        os.makedirs(folder, exist_ok=True)
        print("generating mail %d" % messages, file=sys.stderr)
        write_mail(path + ".part", messages)
        os.rename(path + ".part", path)
    return path, HEAD


def generated_data_set(data_dir, shape, nodes):
    folder = run.data_set(data_dir, shape, nodes)
    with open(os.path.join(folder, "head.txt")) as head:
        return os.path.join(folder, "paths.lst"), head.read().strip()


def side_by_side(uptree, routes, path, head, rounds, cpus):
    rss_report = path + ".rss"
    pair = [("uptree", [uptree, "-t", "-g", path, "-a", head]),
            ("routes", [routes, "-a", head, path])]
    times = {"uptree": [], "routes": []}
    rss = {"uptree": [], "routes": []}
    for round_number in range(rounds + 1):
        for name, command in (pair if round_number % 2 == 0 else pair[::-1]):
            elapsed, peak, _ = compare.timed_run(command, cpus, rss_report)
            if round_number > 0:  # the first round only warms the caches
                times[name].append(elapsed)
                rss[name].append(peak)
    return [statistics.median(times[name]) for name in ("uptree", "routes")] + [
        statistics.median(rss[name]) for name in ("uptree", "routes")]


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--uptree", required=True)
    parser.add_argument("--routes", required=True)
    parser.add_argument("--records", type=int, default=10**6)
    parser.add_argument("--shapes", default="mail,fidonet,random,star")
    parser.add_argument("--rounds", type=int, default=7, help="timed runs of each binary")
    parser.add_argument("--cpus", default="", help="CPUs to pin both to, e.g. 2,12")
    parser.add_argument("--data-dir", default=os.path.join(
        os.environ.get("TMPDIR", "/tmp"), "uptree-bench"))
    arguments = parser.parse_args()
    cpus = {int(cpu) for cpu in arguments.cpus.split(",")} if arguments.cpus else None

    print("| file | records | MB | uptree -t -g ms | uptree-routes ms | routes/uptree "
          "| uptree RSS MB | routes RSS MB |")
    print("|---|---:|---:|---:|---:|---:|---:|---:|")
    for shape in arguments.shapes.split(","):
        if shape == "mail":
            path, head = mail_data_set(arguments.data_dir, arguments.records)
        else:
            path, head = generated_data_set(arguments.data_dir, shape, arguments.records)
        uptree_time, routes_time, uptree_rss, routes_rss = side_by_side(
            arguments.uptree, arguments.routes, path, head, arguments.rounds, cpus)
        print("| %s | %d | %.1f | %.1f | %.1f | %.2f | %.1f | %.1f |" % (
            shape, arguments.records, os.path.getsize(path) / 1e6, uptree_time * 1000,
            routes_time * 1000, routes_time / uptree_time, uptree_rss / 2**20,
            routes_rss / 2**20), flush=True)


if __name__ == "__main__":
    main()
