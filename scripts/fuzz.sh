#!/usr/bin/env bash
# Runs every fuzz target of build/fuzz (scripts/setup.sh --preset fuzz builds them) for SECONDS
# each, starting from the seeds in fuzz/corpus/<target> (and fuzz/<target>.dict when there is one). Prints the executions per target; exits 1
# at the first crash, leak, hang or failed check, with the input that caused it kept under
# build/fuzz/artifacts/.
# Usage: scripts/fuzz.sh [SECONDS] [CORPUS_DIR]
#   SECONDS     per target, default 5
#   CORPUS_DIR  keep what the runs learn in CORPUS_DIR/<target> (default: a temporary folder)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-5}"
keep="${2:-}"
bin="$here/build/fuzz/fuzz"
artifacts="$here/build/fuzz/artifacts"
mkdir -p "$artifacts"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

targets=("$bin"/*Fuzzer)
if [ ! -x "${targets[0]}" ]; then
  echo "fuzz.sh: no fuzz targets in $bin (run scripts/setup.sh --preset fuzz)" >&2
  exit 1
fi
for target in "${targets[@]}"; do
  name="$(basename "$target")"
  work="${keep:+$keep/$name}"
  work="${work:-$scratch/$name}"
  mkdir -p "$work"
  log="$scratch/$name.log"
  dict=()
  if [ -f "$here/fuzz/$name.dict" ]; then dict=(-dict="$here/fuzz/$name.dict"); fi
  if ! "$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 "${dict[@]}" \
       -artifact_prefix="$artifacts/$name-" "$work" "$here/fuzz/corpus/$name" >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "fuzz.sh: $name failed; the input is in $artifacts/" >&2
    exit 1
  fi
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
  echo "$name: ${runs:-?} executions in ${seconds} s, no crash" >&2
done
