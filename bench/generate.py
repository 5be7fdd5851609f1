#!/usr/bin/env python3
"""Writes uptree inputs of a given shape and size, and what uptree must print for them.

    generate.py --shape fidonet --nodes 3000 --seed 1 --out-dir DIR

DIR receives:
  links.lst           link list for -f: "<uplink> <downlink>" pairs, relative addresses
  paths.lst           path file for -g: "AREA msgno <path>" records of the same tree
  head.txt            the root address, the -a argument that goes with paths.lst
  hosts.lst           info list for -i: "<address> <word>" entries for about half the nodes
  expected.txt        exact standard output of `uptree -t -f links.lst` (and of -g)
  expected-hosts.txt  exact standard output of `uptree -t -f links.lst -i hosts.lst`
  tree-paths.txt      the same tree as slash-separated paths for `tree --fromfile`

The same arguments always give the same files.
"""

import argparse
import os
import random

SHAPES = ("star", "chain", "random", "fidonet")
# Records of the path file carry a node and at most this many of its uplinks below the root.
PATH_UPLINKS = 3


class Tree:
    """Node 0 is the root; every other node has a parent with a smaller id."""

    def __init__(self, root):
        self.keys = [root]
        self.parent = [-1]
        # The non-root nodes in the order their links appear in the files: each after its parent.
        self.link_order = []

    def add(self, key, parent):
        self.keys.append(key)
        self.parent.append(parent)
        return len(self.keys) - 1

    def __len__(self):
        return len(self.keys)


def distinct_random_keys(rng, count):
    taken = set()
    keys = []
    while len(keys) < count:
        point = 0 if rng.random() < 0.7 else rng.randint(1, 99)
        key = (rng.randint(1, 4), rng.randint(1, 32767), rng.randint(0, 32767), point)
        if key not in taken:
            taken.add(key)
            keys.append(key)
    return keys


def star_tree(rng, count):
    """The root and count - 1 children in random order."""
    keys = distinct_random_keys(rng, count)
    tree = Tree(keys[0])
    for key in keys[1:]:
        tree.add(key, 0)
    tree.link_order = list(range(1, count))
    return tree


def chain_tree(rng, count):
    """Each node feeds the next one: depth count - 1."""
    keys = distinct_random_keys(rng, count)
    tree = Tree(keys[0])
    for key in keys[1:]:
        tree.add(key, len(tree) - 1)
    tree.link_order = list(range(1, count))
    return tree


def random_tree(rng, count):
    """Each node's uplink is uniform among the nodes made before it; the links come in a random
    order in which every uplink is still linked before its downlinks."""
    keys = distinct_random_keys(rng, count)
    tree = Tree(keys[0])
    children = [[] for _ in range(count)]
    for node in range(1, count):
        parent = rng.randrange(node)
        children[parent].append(tree.add(keys[node], parent))
    ready = list(children[0])
    while ready:
        pick = rng.randrange(len(ready))
        ready[pick], ready[-1] = ready[-1], ready[pick]
        node = ready.pop()
        tree.link_order.append(node)
        ready.extend(children[node])
    return tree


def fidonet_tree(rng, count):
    """A FidoNet-like network: the zone 2 coordinator at the top feeds the other zone
    coordinators and the net hosts of its zone; each zone coordinator feeds its net hosts, each
    host 1-6 hubs, each hub 5-200 nodes, and a fifth of the nodes have 1-10 points. The links
    are listed net by net, each hub's downlinks in random order, each node's points behind it."""
    tree = Tree((2, 2, 0, 0))
    coordinator = {2: 0}
    for zone in (1, 3, 4):
        coordinator[zone] = tree.add((zone, zone, 0, 0), 0)
    tree.link_order = list(range(1, len(tree)))
    next_net = {1: 100, 2: 5000, 3: 600, 4: 900}
    while len(tree) < count:
        zone = rng.choice((1, 2, 2, 2, 3, 4))
        net = next_net[zone]
        next_net[zone] += rng.randint(1, 20)
        host = tree.add((zone, net, 0, 0), coordinator[zone])
        tree.link_order.append(host)
        number = 1
        for _ in range(rng.randint(1, 6)):
            hub = tree.add((zone, net, number, 0), host)
            tree.link_order.append(hub)
            number += rng.randint(1, 5)
            downlinks = []
            for _ in range(rng.randint(5, 200)):
                node = tree.add((zone, net, number, 0), hub)
                family = [node]
                if rng.random() < 0.2:
                    for point in range(1, rng.randint(1, 10) + 1):
                        family.append(tree.add((zone, net, number, point), node))
                downlinks.append(family)
                number += rng.randint(1, 3)
            rng.shuffle(downlinks)
            for family in downlinks:
                tree.link_order.extend(family)
    # Parents have smaller ids than their children, so cutting the tail keeps the tree whole.
    del tree.keys[count:]
    del tree.parent[count:]
    tree.link_order = [node for node in tree.link_order if node < count]
    return tree


BUILDERS = {"star": star_tree, "chain": chain_tree, "random": random_tree,
            "fidonet": fidonet_tree}


def address_text(key, previous, point_form_allowed):
    """The shortest text that the reader turns into key when omitted parts come from previous.
    A text that begins with "." is allowed only where no look-ahead for a point is pending, that
    is when the text before it did not end with a node number."""
    zone, net, node, point = key
    if previous is not None and point_form_allowed and key[:3] == previous[:3]:
        return ".%d" % point
    tail = ".%d" % point if point else ""
    if previous is not None and key[:2] == previous[:2]:
        return "%d%s" % (node, tail)
    if previous is not None and zone == previous[0]:
        return "%d/%d%s" % (net, node, tail)
    return "%d:%d/%d%s" % (zone, net, node, tail)


class AddressWriter:
    """Writes a sequence of addresses each relative to the one read before it."""

    def __init__(self, previous=None, point_form_allowed=False):
        self.previous = previous
        self.point_form_allowed = point_form_allowed

    def text(self, key):
        text = address_text(key, self.previous, self.point_form_allowed)
        self.previous = key
        # After a node number the reader looks for a "." even past whitespace.
        self.point_form_allowed = "." in text
        return text


def write_link_list(tree, path):
    writer = AddressWriter()
    with open(path, "w") as out:
        for node in tree.link_order:
            up = writer.text(tree.keys[tree.parent[node]])
            down = writer.text(tree.keys[node])
            out.write("%s %s\n" % (up, down))


def write_path_file(tree, path, rng):
    """One record per node: the node and up to PATH_UPLINKS of its uplinks below the root. The
    first address of a record is read against the root; no address begins with "." or "/",
    since only a digit opens an address of a path."""
    areas = ("FIDO.SYSOP", "SU.GENERAL", "NET.DEVELOPMENT", "R50.SYSOP", "Z2.TEST")
    with open(path, "w") as out:
        for number, node in enumerate(tree.link_order, 1):
            route = [node]
            while len(route) <= PATH_UPLINKS and tree.parent[route[-1]] != 0:
                route.append(tree.parent[route[-1]])
            writer = AddressWriter(tree.keys[0])
            texts = []
            for hop in route:
                writer.point_form_allowed = False
                texts.append(writer.text(tree.keys[hop]))
            out.write("%s %d %s\n" % (rng.choice(areas), number, " ".join(texts)))


def info_word(rng, index):
    kind = rng.randrange(3)
    if kind == 0:
        return "192.0.%d.%d" % (rng.randrange(256), rng.randrange(1, 255))
    if kind == 1:
        return "bbs%d.example.org" % index
    return "f%d.n%d.example.net" % (rng.randrange(1000), rng.randrange(10000))


def write_info_list(tree, path, rng):
    """About half the nodes get a word, in random order; a few nodes get a second entry, whose
    word wins, and a few entries name addresses that are not in the tree. Returns the words."""
    infos = {}
    entries = []
    for node in range(len(tree)):
        if rng.random() < 0.5:
            entries.append((tree.keys[node], node))
    rng.shuffle(entries)
    for index in range(len(entries) // 50):
        key, node = entries[rng.randrange(len(entries))]
        entries.append((key, node))
        entries.append(((key[0], key[1], key[2], key[3] + 1000), None))
    known = set(tree.keys)
    writer = AddressWriter()
    with open(path, "w") as out:
        for index, (key, node) in enumerate(entries):
            if node is None and key in known:
                continue
            word = info_word(rng, index)
            out.write("%s %s\n" % (writer.text(key), word))
            # A word stands between two addresses, so the next one may begin with ".".
            writer.point_form_allowed = True
            if node is not None:
                infos[node] = word
    return infos


def name_of(key, info=None):
    text = "%d:%d/%d.%d" % key
    return text + " " + info if info else text


def sorted_children(tree):
    children = [[] for _ in range(len(tree))]
    for node in range(1, len(tree)):
        children[tree.parent[node]].append(node)
    for siblings in children:
        siblings.sort(key=tree.keys.__getitem__)
    return children


def walk(children):
    """The drawing order: yields (node, depth, segments) where segments holds, for each level
    from 1 to depth, whether that ancestor (or the node itself, last) has later siblings."""
    yield 0, 0, []
    stack = [(children[0], 0)]
    more = []
    while stack:
        siblings, index = stack[-1]
        if index == len(siblings):
            stack.pop()
            if more:
                more.pop()
            continue
        stack[-1] = (siblings, index + 1)
        node = siblings[index]
        more.append(index + 1 < len(siblings))
        yield node, len(more), more
        if children[node]:
            stack.append((children[node], 0))
        else:
            more.pop()


BRANCH, LAST_BRANCH, STEM, BLANK = b" \xc3 ", b" \xc0 ", b" \xb3 ", b"   "


def write_drawing(tree, children, infos, path):
    """What `uptree -t` prints: the drawing, then one empty line."""
    names = [name_of(key, infos.get(node)).encode("latin-1") for node, key in enumerate(tree.keys)]
    prefix = bytearray()
    with open(path, "wb") as out:
        for node, depth, more in walk(children):
            if depth == 0:
                out.write(names[node] + b"\n")
                continue
            del prefix[3 * (depth - 1):]
            out.write(prefix + (BRANCH if more[-1] else LAST_BRANCH) + names[node] + b"\n")
            prefix += STEM if more[-1] else BLANK
        out.write(b"\n")


def write_tree_paths(tree, children, path):
    """One line per leaf, its names from the root down; "/" in a name becomes "_"."""
    names = [name_of(key).replace("/", "_") for key in tree.keys]
    route = []
    with open(path, "w") as out:
        for node, depth, _ in walk(children):
            del route[depth:]
            route.append(names[node])
            if not children[node]:
                out.write("/".join(route) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--shape", choices=SHAPES, required=True)
    parser.add_argument("--nodes", type=int, required=True, help="number of nodes, root included")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--out-dir", required=True)
    args = parser.parse_args()
    if args.nodes < 2:
        parser.error("--nodes must be at least 2: the link list needs one link")

    rng = random.Random("%s/%d/%d" % (args.shape, args.nodes, args.seed))
    tree = BUILDERS[args.shape](rng, args.nodes)
    os.makedirs(args.out_dir, exist_ok=True)
    out = lambda name: os.path.join(args.out_dir, name)

    write_link_list(tree, out("links.lst"))
    write_path_file(tree, out("paths.lst"), rng)
    with open(out("head.txt"), "w") as head:
        head.write(name_of(tree.keys[0]) + "\n")
    infos = write_info_list(tree, out("hosts.lst"), rng)
    children = sorted_children(tree)
    write_drawing(tree, children, {}, out("expected.txt"))
    write_drawing(tree, children, infos, out("expected-hosts.txt"))
    write_tree_paths(tree, children, out("tree-paths.txt"))


if __name__ == "__main__":
    main()
