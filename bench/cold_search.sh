#!/usr/bin/env bash
# The computer player's search as a user meets it from the command line: a fresh
# tirsu-search process for every position, with default options, timed side by side
# with the reference search (tirsu-search --literal) in the same run. Prints each
# time, checks that both give the same "PIT SCORE", and prints three ratios:
#   - depth 16 on the suite below: the reference's summed time over the fast search's;
#   - depth 18 from the opening: the reference's time over the fast search's;
#   - depth 20 from the opening (fast) beside depth 14 from the opening (reference).
#
#   bench/cold_search.sh [--quick] [--runs N] [TIRSU_SEARCH]
#
# TIRSU_SEARCH defaults to build/tools/tirsu-search. Each fast search runs N times
# (default 3), each time as a new process, and its median counts; the reference runs
# once. On a 16-core machine the whole run takes about four minutes, nearly all of it
# the reference at depth 18 (close to three minutes); --quick leaves that one out (and
# its ratio) and takes about a minute. Exit status 1 when an answer differs.
set -euo pipefail

quick=0
runs=3
binary=""
while [ $# -gt 0 ]; do
  case $1 in
    --quick) quick=1 ;;
    --runs)
      runs=${2:?--runs needs a count}
      shift
      ;;
    -h | --help)
      sed -n '2,19p' "$0" | sed 's/^# \{0,1\}//'
      exit 0
      ;;
    *) binary=$1 ;;
  esac
  shift
done
binary=${binary:-$(dirname "${BASH_SOURCE[0]}")/../build/tools/tirsu-search}
[ -x "$binary" ] || {
  echo "cold_search.sh: no tirsu-search at $binary (build it first)" >&2
  exit 2
}

# Name, side to move, pits 0..11 and the two stores. The opening for both sides and
# positions of one game the program played against itself at depth 10, chosen so
# that the reference takes from half a second to about ten seconds at depth 16.
suite=(
  "opening 1 4 4 4 4 4 4 4 4 4 4 4 4 0 0"
  "opening 0 4 4 4 4 4 4 4 4 4 4 4 4 0 0"
  "ply08 0 0 0 0 7 7 2 0 10 7 6 5 4 0 0"
  "ply20 1 3 2 1 5 2 9 1 0 2 11 10 2 0 0"
  "ply28 0 5 1 1 3 5 12 3 1 1 0 12 1 3 0"
  "ply37 1 7 1 1 6 1 0 6 0 1 2 14 1 8 0"
  "ply48 0 2 1 6 1 6 0 2 1 7 7 2 0 8 5"
  "ply52 1 0 3 8 3 1 0 3 2 8 0 0 2 11 7"
  "ply60 0 0 0 9 4 0 1 0 0 10 0 2 4 11 7"
  "ply64 1 0 2 10 5 0 0 0 1 10 0 2 0 11 7"
  "ply76 1 1 4 1 0 1 0 0 0 13 2 0 0 15 11"
)
opening="4 4 4 4 4 4 4 4 4 4 4 4 0 0"

out=$(mktemp)
trap 'rm -f "$out"' EXIT
answer=""
seconds=""
# run ARGS...: one process; sets answer and seconds (wall clock, from before the
# process is made to after it has ended).
run() {
  local start=$EPOCHREALTIME
  "$binary" "$@" >"$out"
  local end=$EPOCHREALTIME
  answer=$(<"$out")
  seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }')
}

# median_of ARGS...: the fast search `runs` times; sets answer and seconds (median).
median_of() {
  local times=() first=""
  for ((i = 0; i < runs; i++)); do
    run "$@"
    [ -z "$first" ] && first=$answer
    [ "$answer" = "$first" ] || mismatch "fast search runs disagree: $first / $answer" "$@"
    times+=("$seconds")
  done
  seconds=$(printf '%s\n' "${times[@]}" | sort -g | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }')
}

mismatch() {
  echo "DIFFERENT ANSWERS: $1 for $2 ${*:3}" >&2
  exit 1
}

# compare DEPTH SIDE POSITION...: the reference once, then the fast search; prints a row.
reference_seconds=""
fast_seconds=""
compare() {
  run --literal "$@"
  local expected=$answer
  reference_seconds=$seconds
  median_of "$@"
  [ "$answer" = "$expected" ] || mismatch "reference $expected, fast $answer" "$@"
  fast_seconds=$seconds
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.0f", a / b }'; }

echo "tirsu-search: $binary; fast search: median of $runs fresh processes; reference: one"
echo
printf '%-8s %4s %5s %12s %10s %8s  %s\n' position side depth "reference s" "fast s" ratio "PIT SCORE"
sum_reference=0
sum_fast=0
for entry in "${suite[@]}"; do
  read -r name side position <<<"$entry"
  # shellcheck disable=SC2086  # the position is twelve pits and two stores
  compare 16 "$side" $position
  printf '%-8s %4s %5s %12s %10s %7sx  %s\n' "$name" "$side" 16 "$reference_seconds" \
    "$fast_seconds" "$(ratio "$reference_seconds" "$fast_seconds")" "$answer"
  sum_reference=$(awk -v a="$sum_reference" -v b="$reference_seconds" 'BEGIN { print a + b }')
  sum_fast=$(awk -v a="$sum_fast" -v b="$fast_seconds" 'BEGIN { print a + b }')
done

# shellcheck disable=SC2086
{
  run --literal 14 1 $opening
  reference14=$seconds
  median_of 20 1 $opening
  fast20=$seconds
  answer20=$answer
  if [ "$quick" = 0 ]; then
    compare 18 1 $opening
    printf '%-8s %4s %5s %12s %10s %7sx  %s\n' opening 1 18 "$reference_seconds" \
      "$fast_seconds" "$(ratio "$reference_seconds" "$fast_seconds")" "$answer"
  else
    median_of 18 1 $opening
    fast_seconds=$seconds
    printf '%-8s %4s %5s %12s %10s %8s  %s\n' opening 1 18 "(--quick)" "$fast_seconds" - "$answer"
  fi
}
printf '%-8s %4s %5s %12s %10s %8s  %s\n' opening 1 20 - "$fast20" - "$answer20"
echo
echo "depth 16, suite summed: reference ${sum_reference} s, fast ${sum_fast} s:" \
  "$(ratio "$sum_reference" "$sum_fast")x (target: at least 100x)"
if [ "$quick" = 0 ]; then
  echo "depth 18, opening: reference ${reference_seconds} s, fast ${fast_seconds} s:" \
    "$(ratio "$reference_seconds" "$fast_seconds")x (target: at least 1000x)"
fi
echo "depth 20, opening, fast: ${fast20} s; depth 14, opening, reference: ${reference14} s:" \
  "$(awk -v a="$fast20" -v b="$reference14" 'BEGIN { printf "%.2f", a / b }') of it (target: below 1)"
