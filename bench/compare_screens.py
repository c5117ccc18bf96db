#!/usr/bin/env python3
"""Draws the same autoplayed game (seed 7) with two builds of the game and compares the
screenshots pixel by pixel, e.g. before and after a change to drawing:

    bench/compare_screens.py OLD_BASTION NEW_BASTION [--screen 540x960] [--keep DIR]

Prints, per frame, how many pixels differ, the largest channel difference and how many differ
by more than 32. Exits 1 when a run fails."""
import argparse
import json
import os
import struct
import subprocess
import sys
import tempfile
import zlib

FRAMES = [5, 60, 240, 600, 1200, 1800, 2400, 3600]


def read_png(path):
    """RGBA rows of an 8-bit RGBA or RGB PNG without interlacing (what the game writes)."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, width, height, channels = 8, b"", 0, 0, 4
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise ValueError(f"{path}: not 8-bit RGB/RGBA")
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = prev[i]
            corner = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, channels, rows


def shoot(exe, out_dir, screen):
    commands = []
    for frames in FRAMES:
        commands.append({"cmd": "step", "frames": frames})
        commands.append({"cmd": "screenshot", "path": os.path.join(out_dir, f"s{frames}.png")})
    commands.append({"cmd": "quit"})
    with tempfile.TemporaryDirectory() as data_dir:
        run = subprocess.run(
            [exe, "--headless", "--render", "offscreen", "--driver", "--autoplay", "--seed", "7",
             "--date", "2026-01-01", "--screen", screen, "--data-dir", data_dir],
            input="".join(json.dumps(c) + "\n" for c in commands), capture_output=True, text=True)
    answers = [json.loads(line) for line in run.stdout.splitlines() if line.strip()]
    if run.returncode != 0 or not all(a.get("ok") for a in answers):
        sys.exit(f"{exe} failed: {run.stderr[-2000:]}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--screen", default="540x960")
    parser.add_argument("--keep", help="keep the screenshots in DIR/old and DIR/new")
    args = parser.parse_args()
    base = args.keep or tempfile.mkdtemp()
    dirs = [os.path.join(base, "old"), os.path.join(base, "new")]
    for exe, d in zip((args.old, args.new), dirs):
        os.makedirs(d, exist_ok=True)
        shoot(exe, d, args.screen)
    for frames in FRAMES:
        name = f"s{frames}.png"
        w, h, ca, a = read_png(os.path.join(dirs[0], name))
        _, _, cb, b = read_png(os.path.join(dirs[1], name))
        differ = big = largest = 0
        for ra, rb in zip(a, b):
            for x in range(w):
                pa, pb = ra[x * ca:x * ca + 3], rb[x * cb:x * cb + 3]
                if pa != pb:
                    d = max(abs(pa[k] - pb[k]) for k in range(3))
                    differ += 1
                    largest = max(largest, d)
                    big += d > 32
        print(f"frame {frames:5}: {differ:7} px differ ({100.0 * differ / (w * h):5.2f} %), "
              f"largest {largest:3}, by more than 32: {big}")


if __name__ == "__main__":
    main()
