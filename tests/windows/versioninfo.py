#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
"""Prints the version information of a Windows program as Windows reads it: its raw
VS_VERSIONINFO resource (wrestool -x --raw -t 16) on standard input, one line for each string,
"BLOCK<TAB>Name<TAB>Value" (BLOCK as 041904B0), then "Translation<TAB>0419 04B0 ..." with the
language and code page pairs in their order."""
import struct
import sys


def node(data, at):
    """The node at offset at: (end, key, value bytes, value is text, offset of its children)."""
    length, value_length, kind = struct.unpack_from("<HHH", data, at)
    end = at + length
    key_at = at + 6
    key_end = key_at
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[key_at:key_end].decode("utf-16-le")
    value_at = (key_end + 2 + 3) & ~3
    size = value_length * 2 if kind == 1 else value_length
    value = data[value_at:value_at + size]
    children = (value_at + size + 3) & ~3
    return end, key, value, kind == 1, children


def children(data, at, end):
    while at < end:
        child = node(data, at)
        if child[0] <= at:
            break
        yield child
        at = (child[0] + 3) & ~3


def main():
    data = sys.stdin.buffer.read()
    end, key, _, _, first = node(data, 0)
    if key != "VS_VERSION_INFO":
        sys.exit("versioninfo: no VS_VERSION_INFO")
    for c_end, c_key, _, _, c_first in children(data, first, end):
        if c_key == "StringFileInfo":
            for t_end, block, _, _, t_first in children(data, c_first, c_end):
                for _, name, value, _, _ in children(data, t_first, t_end):
                    print("{}\t{}\t{}".format(block.upper(), name, value.decode("utf-16-le").rstrip("\0")))
        elif c_key == "VarFileInfo":
            for _, name, value, _, _ in children(data, c_first, c_end):
                pairs = struct.unpack("<{}H".format(len(value) // 2), value)
                print("{}\t{}".format(name, " ".join("{:04X}".format(v) for v in pairs)))


if __name__ == "__main__":
    main()
