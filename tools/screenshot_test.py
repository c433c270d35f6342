#!/usr/bin/env python3
"""tools/screenshot against a stand-in xwd that writes a 2x1 image in each pixel layout an X
server may use: the PNG holds the same two colours."""
import os
import pathlib
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

SCREENSHOT = pathlib.Path(__file__).resolve().parent / "screenshot"
RED, BLUE = (0xF0, 0x20, 0x10), (0x01, 0x80, 0xFE)


def pixel_bytes(rgb, bits, byte_order):
    value = rgb[0] << 16 | rgb[1] << 8 | rgb[2]
    size = bits // 8
    return value.to_bytes(size, "little" if byte_order == 0 else "big")


def xwd_file(bits, byte_order, pad):
    width, height = 2, 1
    line = pixel_bytes(RED, bits, byte_order) + pixel_bytes(BLUE, bits, byte_order)
    line += bytes(pad)
    name = b"shot\0"
    header_size = 100 + len(name)
    fields = [header_size, 7, 2, 24, width, height, 0, byte_order, 32, byte_order, 32, bits, len(line), 4,
              0xFF0000, 0x00FF00, 0x0000FF, 8, 256, 0, width, height, 0, 0, 0]
    return struct.pack(">25I", *fields) + name + line * height


def png_pixels(path):
    data = pathlib.Path(path).read_bytes()
    at, idat, width = 8, b"", 0
    while at < len(data):
        size, kind = struct.unpack(">I4s", data[at : at + 8])
        body = data[at + 8 : at + 8 + size]
        if kind == b"IHDR":
            width = struct.unpack(">I", body[:4])[0]
        if kind == b"IDAT":
            idat += body
        at += 12 + size
    row = zlib.decompress(idat)[1 : 1 + width * 3]
    return [tuple(row[i : i + 3]) for i in range(0, len(row), 3)]


class Screenshot(unittest.TestCase):
    def test_every_true_colour_layout_gives_the_same_picture(self):
        cases = [(32, 0, 0), (32, 1, 0), (24, 0, 2), (24, 1, 2)]
        for bits, byte_order, pad in cases:
            with self.subTest(bits=bits, byte_order=byte_order), tempfile.TemporaryDirectory() as work:
                work = pathlib.Path(work)
                (work / "shot.xwd").write_bytes(xwd_file(bits, byte_order, pad))
                xwd = work / "xwd"
                xwd.write_text(f"#!/bin/sh\nexec cat {work / 'shot.xwd'}\n")
                xwd.chmod(0o755)
                env = dict(os.environ, PATH=f"{work}:{os.environ.get('PATH', '')}")
                run = subprocess.run([sys.executable, SCREENSHOT, work / "out.png"], env=env, capture_output=True,
                                     text=True)
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertEqual(png_pixels(work / "out.png"), [RED, BLUE])


if __name__ == "__main__":
    unittest.main()
