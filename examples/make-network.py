#!/usr/bin/env python3
"""Writes the example network: a FidoNet-like echomail distribution of a few thousand nodes.

    examples/make-network.py [--seed N] [--links FILE] [--hosts FILE]

The zone 2 coordinator 2:2/0 feeds the other zone coordinators and the regions of its own zone;
each zone coordinator feeds its regions (Z:R/0), each region its nets (Z:N/0, the net host),
each host its hubs (Z:N/100, Z:N/200, ...), each hub its nodes (numbered after the hub), and some
nodes have points. One hub in every zone is a big one with many downlinks.

The link list (default examples/network.lst) is written the way a sysop writes one: from the
root downwards, every address as short as the address before it allows. The info list (default
examples/network-hosts.lst) gives a host name or an IP address of a documentation range to most
hosts, hubs and nodes. The same arguments always give the same files.
"""

import argparse
import os
import random

# Zone -> region numbers; the nets of region R are numbered R * 100 + k, as in real nodelists.
REGIONS = {2: (20, 24, 45, 46, 48, 50), 1: (11, 13, 17), 3: (54, 57), 4: (80, 90)}
NETS_PER_REGION = (2, 6)
HUBS_PER_NET = (1, 4)
NODES_PER_HUB = (3, 30)
NODES_OF_BIG_HUB = (80, 99)
POINT_SHARE = 0.15
POINTS_PER_NODE = (1, 5)
INFO_SHARE = 0.6
DOCUMENTATION_NETS = ("192.0.2", "198.51.100", "203.0.113")


def build_links(rng):
    """The (uplink, downlink) pairs of the network, each uplink linked before its downlinks.
    Addresses are (zone, net, node, point) tuples."""
    root = (2, 2, 0, 0)
    links = [(root, (zone, zone, 0, 0)) for zone in REGIONS if zone != 2]
    for zone, regions in REGIONS.items():
        coordinator = (zone, zone, 0, 0)
        links += [(coordinator, (zone, region, 0, 0)) for region in regions]
        nets = [(region, region * 100 + k)
                for region in regions
                for k in sorted(rng.sample(range(1, 100), rng.randint(*NETS_PER_REGION)))]
        big_hub_net = rng.choice(nets)[1]
        for region, net in nets:
            links += net_links((zone, region, 0, 0), zone, net, rng, net == big_hub_net)
    return links


def net_links(region, zone, net, rng, with_big_hub):
    host = (zone, net, 0, 0)
    links = [(region, host)]
    hub_count = rng.randint(*HUBS_PER_NET)
    for number in range(1, hub_count + 1):
        hub = (zone, net, number * 100, 0)
        links.append((host, hub))
        big = with_big_hub and number == 1
        downlinks = rng.randint(*(NODES_OF_BIG_HUB if big else NODES_PER_HUB))
        for node_number in sorted(rng.sample(range(hub[2] + 1, hub[2] + 100), downlinks)):
            node = (zone, net, node_number, 0)
            links.append((hub, node))
            if rng.random() < POINT_SHARE:
                links += [(node, node[:3] + (point,))
                          for point in range(1, rng.randint(*POINTS_PER_NODE) + 1)]
    return links


class RelativeWriter:
    """Writes each address as short as the address written before it allows. A bare ".P" is
    written only where no node number stands right before it: after a node number the reader
    looks past whitespace for a "." and would take ".P" as that address's point."""

    def __init__(self):
        self.previous = None
        self.ended_with_point = False

    def write(self, address, with_point=False):
        zone, net, node, point = address
        previous = self.previous
        if previous is not None and self.ended_with_point and previous[:3] == address[:3]:
            text = ".%d" % point
        else:
            tail = ".%d" % point if point or with_point else ""
            if previous is not None and previous[:2] == address[:2]:
                text = "%d%s" % (node, tail)
            elif previous is not None and previous[0] == zone:
                text = "%d/%d%s" % (net, node, tail)
            else:
                text = "%d:%d/%d%s" % (zone, net, node, tail)
        self.previous = address
        self.ended_with_point = "." in text
        return text


def link_list_text(links):
    writer = RelativeWriter()
    lines = []
    for uplink, downlink in links:
        # A node that feeds points is written with its point, so that ".P" can follow it.
        up = writer.write(uplink, with_point=downlink[3] != 0)
        lines.append("%s %s\n" % (up, writer.write(downlink)))
    return "".join(lines)


def info_word(rng, address):
    zone, net, node, point = address
    if rng.random() < 0.5:
        return "%s.%d" % (rng.choice(DOCUMENTATION_NETS), rng.randint(1, 254))
    if point:
        return "p%d.f%d.n%d.z%d.example.net" % (point, node, net, zone)
    return "f%d.n%d.z%d.example.net" % (node, net, zone)


def info_list_text(links, rng):
    writer = RelativeWriter()
    lines = []
    for address in [links[0][0]] + [downlink for _, downlink in links]:
        # Points seldom run a server of their own.
        share = INFO_SHARE / 6 if address[3] else INFO_SHARE
        if rng.random() < share:
            lines.append("%s %s\n" % (writer.write(address), info_word(rng, address)))
            # The word stands between two addresses, so the next one may be a bare ".P".
            writer.ended_with_point = True
    return "".join(lines)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--links", default=os.path.join(here, "network.lst"))
    parser.add_argument("--hosts", default=os.path.join(here, "network-hosts.lst"))
    args = parser.parse_args()

    rng = random.Random(args.seed)
    links = build_links(rng)
    with open(args.links, "w", newline="\n") as out:
        out.write(link_list_text(links))
    with open(args.hosts, "w", newline="\n") as out:
        out.write(info_list_text(links, rng))


if __name__ == "__main__":
    main()
