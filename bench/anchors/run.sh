#!/usr/bin/env bash
# Benchmark anchors: a Godot 3.2 headless project of our own and a raw Box2D 2.4 program, both on
# the same crowd of colliding bodies, then our battle and start-up benchmarks in the same run,
# side by side. Installs what is missing (Debian packages, as the set-up scripts do), builds the
# Box2D anchor and the benchmarks, and writes the anchors' figures to build/anchors/figures.txt,
# which the benchmarks read through BASTION_ANCHORS to print their ratios.
#   bench/anchors/run.sh            (ROUNDS=N for more rounds per anchor figure; default 5)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
out="$here/build/anchors"
rounds="${ROUNDS:-5}"

. "$here/scripts/need_packages.sh"
need_packages godot3-server libbox2d-dev g++ python3

mkdir -p "$out"
g++ -std=c++20 -O2 -o "$out/crowd" "$here/bench/anchors/box2d/crowd.cpp" -lbox2d
# Godot writes its cache beside the project: run a copy, not the tree's.
rm -rf "$out/godot"
cp -r "$here/bench/anchors/godot" "$out/godot"

median() { sort -g | awk '{v[NR] = $1} END {if (NR) print v[int((NR + 1) / 2)]}'; }

godot_frame() { # bodies -> median frame ms over the rounds
  for _ in $(seq "$rounds"); do
    godot3-server --path "$out/godot" --fixed-fps 60 -- --bodies="$1" 2>/dev/null |
      sed -n 's/^godot_frame_ms=//p'
  done | median
}

godot_startup() { # median ms from exec to exit of a start that quits at once
  for _ in $(seq $((rounds * 3))); do
    local start end
    start=$(date +%s%N)
    godot3-server --path "$out/godot" -- --startup >/dev/null 2>&1
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
  done | median | awk '{printf "%.3f\n", $1 / 1000}'
}

echo "Measuring the anchors (${rounds} rounds each)..." >&2
{
  echo "godot_frame_ms_50=$(godot_frame 50)"
  echo "godot_frame_ms_200=$(godot_frame 200)"
  echo "godot_startup_ms=$(godot_startup)"
  echo "box2d_frame_ms_50=$("$out/crowd" 50 | sed -n 's/^box2d_frame_ms=//p')"
  echo "box2d_frame_ms_200=$("$out/crowd" 200 | sed -n 's/^box2d_frame_ms=//p')"
} > "$out/figures.txt"
cat "$out/figures.txt" >&2

"$here/scripts/setup.sh" --preset test bastion_bench
BASTION_ANCHORS="$out/figures.txt" "$here/build/test/bench/bastion_bench" \
  --benchmark_filter='BM_BattleFrame200Units50Projectiles|BM_StartupToQuit' \
  --benchmark_out="$out/bench.json" --benchmark_out_format=json >&2

python3 - "$out/figures.txt" "$out/bench.json" <<'PY'
import json, sys
anchors = dict(line.strip().split("=", 1) for line in open(sys.argv[1]) if "=" in line)
runs = {b["run_name"].split("/")[0]: b for b in json.load(open(sys.argv[2]))["benchmarks"]}
def ours(name, key):
    b = runs.get(name)
    return float(b[key]) if b and key in b else float("nan")
battle = ours("BM_BattleFrame200Units50Projectiles", "ms_frame")
startup = ours("BM_StartupToQuit", "ms_median")
rows = [
    ("Godot 3.2, 50 bodies, frame", anchors.get("godot_frame_ms_50"), None),
    ("Godot 3.2, 200 bodies, frame", anchors.get("godot_frame_ms_200"), None),
    ("raw Box2D 2.4, 50 bodies, step", anchors.get("box2d_frame_ms_50"), None),
    ("raw Box2D 2.4, 200 bodies, step", anchors.get("box2d_frame_ms_200"), None),
    ("ours: battle frame, 200 units + 50 shots", battle,
     f"{float(anchors['godot_frame_ms_200']) / battle:.2f}x faster than Godot 200 (target >= 2.5x, <= 0.25 ms); "
     f"{battle / float(anchors['box2d_frame_ms_200']):.2f}x raw Box2D 200"),
    ("Godot 3.2 start+quit", anchors.get("godot_startup_ms"), None),
    ("ours: start-up to quit", startup,
     f"{float(anchors['godot_startup_ms']) / startup:.2f}x faster than Godot (target >= 3x, <= 40 ms)"),
]
print(f"{'':44} {'ms':>9}")
for name, ms, note in rows:
    print(f"{name:44} {float(ms):9.4f}" + (f"   {note}" if note else ""))
PY
