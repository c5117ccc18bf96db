#!/usr/bin/env python3
"""Kills the built-in player at random moments and checks the save after every kill.

Runs `bastion --headless --autoplay` on one data directory, kills it with SIGKILL after a seeded
random time, and after each kill checks that:
  - the database opens and passes SQLite's quick_check, with the one prefs table;
  - no stored key went missing and nothing that only grows went down (the run counter, the day
    counter, tutorial and chest flags, the highest unlocked battle, upgrade levels, the unit list);
  - every value is within its rules (battle 0..4, wave 0..8, highest battle 0..5 and not below the
    current one, currencies finite and never negative);
  - a restart of the game (a short driver session) opens the save without a warning or an error,
    and plays from exactly the values in the file.
Prints one line per kill and a summary; exits 1 when any check failed.

Short form (the test command runs it): --kills 25. Long form: --kills 1000.
"""

import argparse
import json
import math
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

BATTLE = "fernwick_tavik_battle_"
KEYS = {
    "run": "fernwick_tavik_game_run",
    "day": "fernwick_tavik_mission_active_date",
    "battle": BATTLE + "curr_battle",
    "wave": BATTLE + "curr_wave",
    "last": BATTLE + "last_battle",
}
# Values that never go down, by key prefix (flags, levels, counters, unlocked battles).
GROWING = (
    "fernwick_tavik_game_run",
    "fernwick_tavik_mission_active_date",
    "fernwick_tavik_TUT_SHOWN",
    "fernwick_tavik_tut_",
    BATTLE + "chest_collect_battle_",
    BATTLE + "last_battle",
    BATTLE + "skin_lvl_",
    BATTLE + "skill_lvl_",
    BATTLE + "health_lvl",
    "wbattle_spawn_food_lvl",
)


def read_store(path):
    """The prefs table as {key: (kind, value)}, or raises with what is wrong."""
    db = sqlite3.connect(path, timeout=5)
    try:
        check = db.execute("PRAGMA quick_check").fetchone()[0]
        if check != "ok":
            raise RuntimeError("quick_check: " + check)
        columns = [(r[1].lower(), r[2].lower()) for r in db.execute("PRAGMA table_info(prefs)")]
        if columns != [("key", "text"), ("kind", "text"), ("value", "")]:
            raise RuntimeError("prefs table columns %r" % columns)
        return {k: (kind, v) for k, kind, v in db.execute("SELECT key, kind, value FROM prefs")}
    finally:
        db.close()


def rule_problems(store):
    problems = []

    def num(key, default):
        return store.get(key, (None, default))[1]

    battle, wave, last = num(KEYS["battle"], 0), num(KEYS["wave"], 0), num(KEYS["last"], None)
    if not (isinstance(battle, int) and 0 <= battle <= 4):
        problems.append("battle %r outside 0..4" % (battle,))
    if not (isinstance(wave, int) and 0 <= wave <= 8):
        problems.append("wave %r outside 0..8" % (wave,))
    if last is not None:
        if not (isinstance(last, int) and 0 <= last <= 5):
            problems.append("highest battle %r outside 0..5" % (last,))
        elif isinstance(battle, int) and battle > last:
            problems.append("battle %d above the highest unlocked %d" % (battle, last))
    for key, (kind, value) in store.items():
        if kind not in ("int", "float", "string"):
            problems.append("%s has kind %r" % (key, kind))
        if "_currency_" in key and (not isinstance(value, (int, float)) or not math.isfinite(value) or value < 0):
            problems.append("%s = %r is no amount" % (key, value))
    return problems


def change_problems(before, after):
    problems = []
    for key, (kind, value) in before.items():
        if key not in after:
            problems.append("%s went missing" % key)
            continue
        if key.startswith(GROWING) and isinstance(value, (int, float)):
            now = after[key][1]
            if not isinstance(now, (int, float)) or now < value:
                problems.append("%s went down from %r to %r" % (key, value, now))
    enemies = lambda s: [s[k][1] for k in sorted(s) if k.startswith(BATTLE + "enemy_list_") and s[k][1] != -1]
    if len(enemies(after)) < len(enemies(before)):
        problems.append("the unit list shrank from %r to %r" % (enemies(before), enemies(after)))
    return problems


def restart_problems(exe, data_dir, store):
    """A short game session on the save: it must open cleanly and play from the file's values."""
    # Past the loading scene: the level reads the battle and the wave when the game scene starts.
    commands = '{"cmd":"step","frames":90}\n{"cmd":"state"}\n{"cmd":"quit"}\n'
    run = subprocess.run([exe, "--headless", "--driver", "--data-dir", data_dir], input=commands,
                         capture_output=True, text=True, timeout=120)
    if run.returncode != 0:
        return ["restart exited %d: %s" % (run.returncode, run.stderr[-2000:])]
    problems = ["restart said: " + line for line in run.stderr.splitlines()
                if line.startswith("[warning]") or line.startswith("[error]")]
    try:
        state = json.loads(run.stdout.splitlines()[1])
    except (IndexError, ValueError):
        return problems + ["restart gave no state: %r" % run.stdout[:300]]
    progress = state.get("progress") or {}
    coin = store.get(BATTLE + "currency_Coin_0_number", (None, 0.0))[1]
    if abs(float(progress.get("coin", -1)) - float(coin)) > 1e-3:
        problems.append("restart plays with %r coins, the file holds %r" % (progress.get("coin"), coin))
    last = store.get(KEYS["last"], (None, store.get(KEYS["battle"], (None, 0))[1]))[1]
    if progress.get("lastBattle") != last:
        problems.append("restart unlocked battle %r, the file %r" % (progress.get("lastBattle"), last))
    level = state.get("level") or {}
    for name in ("battle", "wave"):
        stored = store.get(KEYS[name], (None, 0))[1]
        if level.get(name) != stored:
            problems.append("restart on %s %r, the file %r" % (name, level.get(name), stored))
    # The day's last mission done, there is none; before that the enciphered record must read back.
    missions = state.get("missions") or {}
    if missions.get("current") is None and missions.get("count", 0) <= 5:
        problems.append("restart has no current mission (the enciphered record did not read back)")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--exe", default="build/test/app/bastion", help="the game executable")
    parser.add_argument("--kills", type=int, default=25)
    parser.add_argument("--seed", type=int, default=1, help="seeds the kill times and the games")
    parser.add_argument("--min-seconds", type=float, default=0.1, help="earliest kill after a start")
    parser.add_argument("--max-seconds", type=float, default=1.5, help="latest kill after a start")
    parser.add_argument("--data-dir", help="keep the save here (default: a temporary directory)")
    args = parser.parse_args()

    rng = random.Random(args.seed)
    temp = None if args.data_dir else tempfile.TemporaryDirectory(prefix="crash_harness_")
    data_dir = args.data_dir or temp.name
    db_path = os.path.join(data_dir, "prefs.sqlite3")
    before = {}
    failures = 0
    corrupted = 0
    started = time.monotonic()
    for kill in range(1, args.kills + 1):
        delay = rng.uniform(args.min_seconds, args.max_seconds)
        game = subprocess.Popen([args.exe, "--headless", "--autoplay", "--seed", str(rng.randrange(1, 1 << 31)),
                                 "--data-dir", data_dir], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        time.sleep(delay)
        if game.poll() is not None:
            print("kill %d: the game ended by itself (%d): %s" % (kill, game.returncode, game.stderr.read()[-500:]))
            failures += 1
            continue
        game.send_signal(signal.SIGKILL)
        game.communicate()

        problems = []
        if not os.path.exists(db_path):
            store = {}
            problems.append("no database after the kill") if before else None
        else:
            try:
                store = read_store(db_path)
            except (sqlite3.Error, RuntimeError) as error:
                corrupted += 1
                print("kill %d after %.2f s: DATABASE DAMAGED: %s" % (kill, delay, error))
                failures += 1
                break
        problems += rule_problems(store) + change_problems(before, store)
        if store:
            problems += restart_problems(args.exe, data_dir, store)
            after_restart = read_store(db_path)
            problems += change_problems(store, after_restart)
            before = after_restart
        summary = "battle %s wave %s, highest %s, %s coins" % (
            store.get(KEYS["battle"], (0, "-"))[1], store.get(KEYS["wave"], (0, "-"))[1],
            store.get(KEYS["last"], (0, "-"))[1],
            store.get(BATTLE + "currency_Coin_0_number", (0, 0))[1])
        if problems:
            failures += 1
            print("kill %d after %.2f s: %s; FAILED:\n  %s" % (kill, delay, summary, "\n  ".join(problems)))
        else:
            print("kill %d after %.2f s: %s; ok" % (kill, delay, summary))
        sys.stdout.flush()

    print("%d kills in %.0f s: %d failed, %d databases damaged" %
          (args.kills, time.monotonic() - started, failures, corrupted))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
