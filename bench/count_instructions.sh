#!/usr/bin/env bash
# Counted work, not time: the instructions of a fixed headless run (start-up, then 600 frames of
# the built-in player on the board and in the first battle, seed 7), counted by valgrind's
# callgrind, against the figure in bench/instructions.baseline. Fails when the count grew by
# more than 10 %; says so (and passes) when it fell by more than 10 %, so the baseline can be
# lowered. `--update` writes the new count as the baseline.
#   bench/count_instructions.sh BASTION_EXE [--update]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
exe="${1:?usage: count_instructions.sh BASTION_EXE [--update]}"
baseline_file="$here/instructions.baseline"
if ! command -v valgrind >/dev/null 2>&1; then
    echo "Instruction count check skipped: valgrind is not installed." >&2
    exit 0
fi
data_dir="$(mktemp -d)"
out="$(mktemp)"
trap 'rm -rf "$data_dir" "$out"' EXIT
valgrind --tool=callgrind --callgrind-out-file=/dev/null "$exe" --headless --autoplay --frames 600 \
    --seed 7 --date 2026-01-01 --data-dir "$data_dir" >/dev/null 2>"$out"
count="$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$out" | tail -1)"
if [ -z "$count" ]; then
    echo "Instruction count check failed: callgrind reported no count:" >&2
    cat "$out" >&2
    exit 1
fi
if [ "${2:-}" = "--update" ]; then
    echo "$count" >"$baseline_file"
    echo "Instruction count baseline set to $count." >&2
    exit 0
fi
baseline="$(tr -dc '0-9' <"$baseline_file")"
ratio="$(awk -v c="$count" -v b="$baseline" 'BEGIN { printf "%.3f", c / b }')"
echo "Instructions of the 600-frame headless run: $count, baseline $baseline (ratio $ratio)." >&2
if awk -v c="$count" -v b="$baseline" 'BEGIN { exit !(c > 1.10 * b) }'; then
    echo "Instruction count check failed: more than 10 % above the baseline." >&2
    exit 1
fi
if awk -v c="$count" -v b="$baseline" 'BEGIN { exit !(c < 0.90 * b) }'; then
    echo "The count is more than 10 % below the baseline: refresh it with --update." >&2
fi
