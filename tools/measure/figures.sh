# What tools/measure-window makes of a scene's runs, sourced by it (and by its tests). A runs
# file has one line a run: the game's share of a core, its main thread's share and its frames a
# second, then the same three of plain-boxes, then the game's main thread over plain-boxes'.

# The median of the numbers on standard input, one a line.
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# COLUMN of a runs file, as "MEDIAN (LOWEST-HIGHEST)" with UNIT after the median.
spread() {
  local m; m=$(awk -v c="$1" '{ print $c }' "$2" | median)
  awk -v c="$1" -v m="$m" -v unit="${3:-}" 'NR == 1 { lo = hi = $c } { if ($c < lo) lo = $c; if ($c > hi) hi = $c }
    END { printf "%s%s (%s-%s)", m, unit, lo, hi }' "$2"
}

# goal_misses SCENE RUNS: a line for each goal the medians of RUNS miss, nothing when all are met.
# The title under 15% of a core, each repair scene under 25%, the game's main thread at most twice
# plain-boxes', and 60 frames a second (59.5 or more).
goal_misses() {
  local name=$1 runs=$2 core fps ratio
  core=$(awk '{ print $1 }' "$runs" | median)
  fps=$(awk '{ print $3 }' "$runs" | median)
  ratio=$(awk '{ print $7 }' "$runs" | median)
  case "$name" in
    title) awk -v v="$core" 'BEGIN { exit !(v < 15) }' || echo "the title costs $core% of a core, not under 15%" ;;
    *) awk -v v="$core" 'BEGIN { exit !(v < 25) }' || echo "the $name scene costs $core% of a core, not under 25%" ;;
  esac
  awk -v v="$ratio" 'BEGIN { exit !(v <= 2) }' || echo "$name: the game's main thread is $ratio times plain-boxes', more than twice"
  awk -v v="$fps" 'BEGIN { exit !(v >= 59.5) }' || echo "$name: $fps frames a second, not 60"
}
