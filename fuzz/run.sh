#!/usr/bin/env bash
# Fuzzes the parsers: builds the libFuzzer targets with clang-14 (build/fuzz) and runs each one
# for a while, several at a time, then reports per target the inputs run, the coverage
# (libFuzzer's cov and ft) and the findings.
#
#     fuzz/run.sh [-t SECONDS] [-j JOBS] [-o FOLDER] [TARGET...]
#     fuzz/run.sh -m [TARGET...]    adds the inputs of past runs that reach new code to the
#                                   target's corpus in the repository, minimised (-merge=1) and
#                                   only from the first FUZZ_MERGE_MAX_LEN bytes (default 256),
#                                   so the corpus ./test replays stays small
#
# -t: time per target (default 900, fifteen minutes); -j: targets run at once (default 4);
# -o: where runs keep their work (default build/fuzz/work): per target the growing corpus, the
# inputs that failed (crashes/: crash-*, leak-*, timeout-*, oom-*) and a log per run; they
# carry over from run to run. A target that fails is started again on its corpus until its time
# is spent (at most 50 times), so one finding does not end its run. No TARGET: all of them. The report, one line a target
# as each one ends, goes to FOLDER/report.txt and to the output.
#
# A finding is mended where it arises; its input, minimised with
#     build/fuzz/fuzz/fuzz_NAME -minimize_crash=1 -runs=10000 -exact_artifact_path=fuzz/corpus/NAME/... INPUT
# stays in fuzz/corpus/NAME/, which ./test feeds to every target again.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

seconds=900
jobs=4
out=$root/build/fuzz/work
merge=0
while getopts "t:j:o:mh" opt; do
  case $opt in
  t) seconds=$OPTARG ;;
  j) jobs=$OPTARG ;;
  o) out=$(realpath -m "$OPTARG") ;;
  m) merge=1 ;;
  *) sed -n '2,23p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

# libFuzzer's runtime comes with clang's runtime package.
if ! ls /usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  echo "fuzz: installing clang-14 and its runtime" >&2
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get install -y --no-install-recommends clang-14 libclang-rt-14-dev >&2
fi

build=$root/build/fuzz
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DGAME_FUZZ=ON -DGAME_TESTS=OFF -DGAME_BENCH=OFF >/dev/null
fi

all=()
for f in "$root"/fuzz/*.cpp; do all+=("$(basename "$f" .cpp)"); done
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")
for t in "${targets[@]}"; do
  [ -f "$root/fuzz/$t.cpp" ] || { echo "fuzz: no target $t (targets: ${all[*]})" >&2; exit 2; }
done
cmake --build "$build" --parallel "$jobs" --target "${targets[@]/#/fuzz_}" >/dev/null

if [ $merge -eq 1 ]; then
  for t in "${targets[@]}"; do
    before=$(find "$root/fuzz/corpus/$t" -type f | wc -l)
    "$build/fuzz/fuzz_$t" -merge=1 -timeout=10 -rss_limit_mb=2048 -max_len="${FUZZ_MERGE_MAX_LEN:-256}" \
      "$root/fuzz/corpus/$t" "$out/$t/corpus" \
      >"$out/$t/merge.log" 2>&1
    after=$(find "$root/fuzz/corpus/$t" -type f | wc -l)
    echo "$t: $before -> $after inputs ($(($(du -sb "$root/fuzz/corpus/$t" | cut -f1) / 1024)) KB)"
  done
  exit 0
fi

mkdir -p "$out"
report=$out/report.txt
[ -f "$report" ] || printf '%-20s %8s %10s %6s %7s %7s %9s\n' target seconds runs cov ft corpus findings >"$report"

# One target for its whole time: runs again after a finding, with what is left of the time.
fuzz_one() {
  local t=$1 dir=$out/$1 left=$seconds start runs=0 cov=- ft=- restarts=0 log
  mkdir -p "$dir/corpus" "$dir/crashes"
  start=$(date +%s)
  log=$dir/log-$(date -u +%Y%m%dT%H%M%S).txt
  while [ "$left" -gt 0 ] && [ $restarts -lt 50 ]; do
    "$build/fuzz/fuzz_$t" -max_total_time="$left" -timeout=10 -rss_limit_mb=2048 -max_len="${FUZZ_MAX_LEN:-131072}" \
      -print_final_stats=1 -artifact_prefix="$dir/crashes/" "$dir/corpus" "$root/fuzz/corpus/$t" \
      >>"$log" 2>&1 || restarts=$((restarts + 1))
    left=$((seconds - ($(date +%s) - start)))
  done
  # Every run's counts: the inputs run are summed, the coverage is the last run's.
  runs=$(awk '/stat::number_of_executed_units/ {s += $2} END {print s + 0}' "$log")
  read -r cov ft < <(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1 | awk '{print $2, $4}') || true
  printf '%-20s %8d %10d %6s %7s %7d %9d\n' "$t" $(($(date +%s) - start)) "$runs" "${cov:--}" "${ft:--}" \
    "$(find "$dir/corpus" -type f | wc -l)" "$(find "$dir/crashes" -type f | wc -l)" | tee -a "$report"
}
export -f fuzz_one
export out build root seconds report

echo "fuzz: ${#targets[@]} targets, ${seconds}s each, $jobs at a time; work in $out" >&2
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'fuzz_one {}'
