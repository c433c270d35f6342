#!/usr/bin/env python3
"""The digest of a rectangle of an X window dump (xwd, 32 bits a pixel) read from standard input.

   xwd -root -silent | region_digest.py X Y WIDTH HEIGHT
"""
import hashlib
import struct
import sys


def main():
    x, y, width, height = (int(a) for a in sys.argv[1:5])
    dump = sys.stdin.buffer.read()
    header = struct.unpack(">25I", dump[:100])
    header_size, dump_width, dump_height, bytes_per_line, colours = header[0], header[4], header[5], header[12], header[19]
    pixels = header_size + colours * 12
    digest = hashlib.md5()
    for row in range(y, min(y + height, dump_height)):
        start = pixels + row * bytes_per_line + 4 * x
        digest.update(dump[start:start + 4 * min(width, dump_width - x)])
    print(digest.hexdigest())


main()
