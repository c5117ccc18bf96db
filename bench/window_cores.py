#!/usr/bin/env python3
"""Measures what the game costs in a real window: the cores its process uses (user + system time
over wall time, all threads) and the frames it shows a second, on the board screen (idle, the
first-play greeting over it) and in battle (the built-in player, only while a wave is being
fought), for the software and the GPU drawing path side by side:

    bench/window_cores.py [BASTION] [--screen 540x960 ...] [--seconds 20] [--paths software gpu]

Without a display it starts its own Xvfb (Mesa's CPU GL, llvmpipe, is then what "gpu" gets). The
path is picked with BASTION_WINDOW_RENDER; the X server's own cores are printed beside the
game's. Prints the target (at most 1 core at 60 fps at 540x960, software path, the path a
machine without a GPU takes) and whether it is met; exits 1 when a run fails."""
import argparse
import json
import os
import queue
import shutil
import subprocess
import sys
import tempfile
import threading
import time

TICK = os.sysconf("SC_CLK_TCK")
TARGET_CORES = 1.0
TARGET_FPS = 58.0  # 60 a second, less what one late sample costs


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


class Game:
    """The game in a window, driven through --driver to read its frame counter."""

    def __init__(self, exe, screen, autoplay, path, env, data_dir):
        args = [exe, "--screen", screen, "--seed", "7", "--driver", "--data-dir", data_dir]
        if autoplay:
            args.append("--autoplay")
        env = dict(env, BASTION_WINDOW_RENDER=path)
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, env=env, text=True, bufsize=1)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.proc.stdout:
            if line.startswith("{"):
                self.lines.put(line)

    def state(self, timeout=10.0):
        self.proc.stdin.write('{"cmd":"state"}\n')
        self.proc.stdin.flush()
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            try:
                answer = json.loads(self.lines.get(timeout=max(0.01, end - time.monotonic())))
            except queue.Empty:
                break
            if "frame" in answer and "scene" in answer:
                return answer
        raise RuntimeError("the game did not answer 'state'")

    def close(self):
        try:
            self.proc.stdin.write('{"cmd":"quit"}\n')
            self.proc.stdin.flush()
            self.proc.wait(timeout=10)
        except (OSError, subprocess.TimeoutExpired):
            self.proc.kill()
            self.proc.wait()


def sample(game, xserver_pid):
    s = game.state()
    level = s.get("level") or {}
    return {"wall": time.monotonic(), "cpu": cpu_seconds(game.proc.pid),
            "x": cpu_seconds(xserver_pid) if xserver_pid else 0.0, "frame": s["frame"],
            "fight": level.get("state") == "Play" and not level.get("paused", False)}


def measure(exe, screen, scenario, path, seconds, warmup, env, xserver_pid):
    """Cores, X server cores and fps over `seconds` of the scenario (battle: fighting only)."""
    data_dir = tempfile.mkdtemp(prefix="bastion-win-")
    game = Game(exe, screen, scenario == "battle", path, env, data_dir)
    try:
        time.sleep(warmup)
        wall = cpu = xcpu = frames = 0.0
        last = sample(game, xserver_pid)
        give_up = time.monotonic() + seconds * 6 + 60
        while wall < seconds and time.monotonic() < give_up:
            time.sleep(1.0)
            now = sample(game, xserver_pid)
            if scenario == "board" or (last["fight"] and now["fight"]):
                wall += now["wall"] - last["wall"]
                cpu += now["cpu"] - last["cpu"]
                xcpu += now["x"] - last["x"]
                frames += now["frame"] - last["frame"]
            last = now
        if wall <= 0:
            raise RuntimeError(f"no {scenario} time seen")
        return cpu / wall, xcpu / wall, frames / wall
    finally:
        game.close()
        shutil.rmtree(data_dir, ignore_errors=True)


def start_xvfb(screens):
    """An Xvfb of its own, big enough for the largest window; (process, env)."""
    if not shutil.which("Xvfb"):
        sys.exit("window_cores: no display and no Xvfb (apt-get install xvfb)")
    width = max(int(s.split("x")[0]) for s in screens) + 100
    height = max(int(s.split("x")[1]) for s in screens) + 100
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{width}x{height}x24",
                             "-nolisten", "tcp"], pass_fds=(write_fd,), stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as f:
        display = f.readline().strip()
    if not display:
        sys.exit("window_cores: Xvfb did not start")
    return xvfb, dict(os.environ, DISPLAY=":" + display)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("exe", nargs="?", default=os.path.join(here, "..", "build", "test", "app", "bastion"))
    parser.add_argument("--screen", nargs="+", default=["540x960", "1080x1920"])
    parser.add_argument("--paths", nargs="+", default=["software", "gpu"], choices=["software", "gpu", "auto"])
    parser.add_argument("--scenarios", nargs="+", default=["board", "battle"], choices=["board", "battle"])
    parser.add_argument("--seconds", type=float, default=20.0, help="measured seconds per run")
    parser.add_argument("--warmup", type=float, default=8.0, help="seconds before measuring")
    parser.add_argument("--repeat", type=int, default=1, help="runs per case; the median is printed")
    args = parser.parse_args()

    xvfb, env = None, dict(os.environ)
    if not env.get("DISPLAY"):
        xvfb, env = start_xvfb(args.screen)
    xserver_pid = xvfb.pid if xvfb else None
    results = {}
    failed = False
    try:
        print(f"{'screen':>10} {'scene':>7} {'path':>9} {'cores':>6} {'X cores':>8} {'fps':>6}", flush=True)
        for screen in args.screen:
            for scenario in args.scenarios:
                for path in args.paths:
                    runs = []
                    for _ in range(args.repeat):
                        try:
                            runs.append(measure(args.exe, screen, scenario, path, args.seconds, args.warmup,
                                                env, xserver_pid))
                        except (RuntimeError, OSError) as e:
                            print(f"window_cores: {screen} {scenario} {path}: {e}", file=sys.stderr)
                            failed = True
                    if not runs:
                        continue
                    runs.sort()
                    cores, xcores, fps = runs[len(runs) // 2]
                    results[(screen, scenario, path)] = (cores, fps)
                    x = f"{xcores:8.2f}" if xserver_pid else f"{'-':>8}"
                    print(f"{screen:>10} {scenario:>7} {path:>9} {cores:6.2f} {x} {fps:6.1f}", flush=True)
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
    print(f"target: at most {TARGET_CORES:g} core at 60 fps at 540x960 (software path, board and battle)")
    checked = [v for k, v in results.items() if k[0] == "540x960" and k[2] == "software"]
    if checked:
        met = all(c <= TARGET_CORES and f >= TARGET_FPS for c, f in checked)
        print(f"target_met: {'yes' if met else 'no'}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
