#!/usr/bin/env python3
"""A long autoplay soak: the built-in player on several seeds, checking memory and progress.

For every seed the game runs headless under the driver with --autoplay on a fresh data directory
for --frames frames, in chunks; after each chunk it records the process's resident memory and the
player's progress (battle, wave, highest battle, currencies, missions). At the end it checks, per
seed, that the memory stayed flat (the second half's resident memory within --memory-slack of the
level at 40 % of the run, after every battle's art has been loaded) and that progress still moved in the last chunks (a player that stands
still changes none of it). Prints a table by seed; exits 1 when a seed fails.

Long form: --seeds 1-10 --frames 10000000 (documented in the README); a medium run:
--frames 300000.
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor


def rss_kb(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def signature(state):
    """What changes while the player gets anywhere."""
    level, progress, missions = state.get("level") or {}, state.get("progress") or {}, state.get("missions") or {}
    return (level.get("state"), level.get("battle"), level.get("wave"), progress.get("lastBattle"),
            progress.get("coin"), progress.get("diamond"), progress.get("star"), progress.get("skinParts"),
            progress.get("skillParts"), missions.get("day"), missions.get("count"),
            json.dumps(missions.get("current"), sort_keys=True))


def soak(exe, seed, frames, chunk, root):
    data = tempfile.mkdtemp(prefix="soak_%d_" % seed, dir=root)
    game = subprocess.Popen([exe, "--headless", "--driver", "--autoplay", "--seed", str(seed), "--data-dir", data],
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    samples = []
    started = time.monotonic()
    done = 0
    try:
        while done < frames:
            step = min(chunk, frames - done)
            game.stdin.write('{"cmd":"step","frames":%d}\n{"cmd":"state"}\n' % step)
            game.stdin.flush()
            game.stdout.readline()
            state = json.loads(game.stdout.readline())
            done += step
            samples.append({"frame": done, "rss": rss_kb(game.pid), "sig": signature(state),
                            "level": state.get("level"), "progress": state.get("progress")})
        game.stdin.write('{"cmd":"quit"}\n')
        game.stdin.flush()
        game.wait(timeout=60)
    finally:
        if game.poll() is None:
            game.kill()
    return {"seed": seed, "samples": samples, "seconds": time.monotonic() - started, "exit": game.returncode}


def verdict(result, memory_slack, still_chunks):
    samples = result["samples"]
    problems = []
    if result["exit"] != 0:
        problems.append("exit %r" % result["exit"])
    # Each battle reached for the first time loads its art (a few MB); the player reaches the last
    # one well before 40 % of a long run, so the level there is the one to stay at.
    warm = samples[max(0, len(samples) * 2 // 5 - 1)]["rss"]
    peak_late = max(s["rss"] for s in samples[len(samples) // 2:])
    if peak_late > warm * (1.0 + memory_slack):
        problems.append("memory grew from %d kB to %d kB" % (warm, peak_late))
    last = samples[-(still_chunks + 1):]
    if len({s["sig"] for s in last}) < 2:
        problems.append("no progress over the last %d chunks" % still_chunks)
    return warm, peak_late, problems


def parse_seeds(text):
    seeds = []
    for part in text.split(","):
        a, _, b = part.partition("-")
        seeds += list(range(int(a), int(b or a) + 1))
    return seeds


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--exe", default="build/test/app/bastion")
    parser.add_argument("--seeds", default="1-10", help="e.g. 1-10 or 2,5,11")
    parser.add_argument("--frames", type=int, default=10_000_000, help="frames per seed")
    parser.add_argument("--chunk", type=int, default=0, help="frames per sample (default: frames / 50)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--memory-slack", type=float, default=0.15, help="allowed growth after the warm-up")
    parser.add_argument("--still-chunks", type=int, default=2, help="chunks at the end that must show progress")
    parser.add_argument("--json", help="write every sample here")
    args = parser.parse_args()
    chunk = args.chunk or max(1000, args.frames // 50)

    with tempfile.TemporaryDirectory(prefix="soak_") as root, ThreadPoolExecutor(args.jobs) as pool:
        results = list(pool.map(lambda s: soak(args.exe, s, args.frames, chunk, root), parse_seeds(args.seeds)))

    failed = 0
    print("seed  frames      seconds  rss first kB  rss at 40% kB  rss late peak kB  "
          "end: state battle wave highest coins stars")
    for r in results:
        warm, late, problems = verdict(r, args.memory_slack, args.still_chunks)
        end = r["samples"][-1]
        level, progress = end["level"] or {}, end["progress"] or {}
        print("%4d  %10d  %7.0f  %12d  %13d  %16d  %s %s %s %s %s %s %s" % (
            r["seed"], end["frame"], r["seconds"], r["samples"][0]["rss"], warm, late, level.get("state"), level.get("battle"),
            level.get("wave"), progress.get("lastBattle"), progress.get("coin"), progress.get("star"),
            "ok" if not problems else "FAILED: " + "; ".join(problems)))
        failed += bool(problems)
    if args.json:
        with open(args.json, "w") as out:
            json.dump([{k: v for k, v in r.items()} for r in results], out, default=list)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
