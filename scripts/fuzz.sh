#!/usr/bin/env bash
# Runs every fuzz target for a bounded time, seeded from the shipped assets and our own seeds (a target
# may name several seed folders, separated by spaces); keeps each target's corpus between runs and stops
# at the first crash (the input is kept as an artifact).
# Usage: fuzz.sh FUZZ_BIN_DIR SECONDS_PER_TARGET
set -euo pipefail
cd "$(dirname "$0")/.."
bin=$1
seconds=${2:-60}
work=build/fuzz/work
mkdir -p "$work/artifacts"
python3 scripts/fuzz-store-seeds.py "$work/seeds/store"
# Replay seeds are rounds the fuzz build's own game records: a few seconds of bot play on two levels,
# single player and versus, so that no binary file is kept in the repository.
mkdir -p "$work/seeds/replay"
for round in "Original single 1" "Pinball versus 2"; do
  set -- $round
  rm -rf "$work/seeds/replay-data"
  SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen PLONKETT_ASSETS="$PWD/assets" ASAN_OPTIONS=detect_leaks=0 \
    "$bin/../app/plonkett" --headless --bot --level "$1" --mode "$2" --seed "$3" --seconds 8 \
    --data-dir "$work/seeds/replay-data" >/dev/null 2>&1 || true
  cp "$work/seeds/replay-data/replays/$1-last.plkreplay" "$work/seeds/replay/$1-$2.plkreplay" 2>/dev/null || true
done
declare -A seeds=(
  [language_table]="assets/LanguageLibs"
  [stats_record]="fuzz/seeds/stats"
  [audio_bank]="assets/audio fuzz/seeds/bank"
  [audio_mixer]="assets/audio"
  [remote_config]="fuzz/seeds/remote"
  [input_script]="fuzz/seeds/script"
  [control_bindings]="fuzz/seeds/bindings"
  [high_score_dates]="fuzz/seeds/dates"
  [game_data]="fuzz/seeds/gamedata"
  [prefs_store]="$work/seeds/store"
  [command_line]="fuzz/seeds/args"
  [replay_file]="$work/seeds/replay"
)
export PLONKETT_ASSETS="$PWD/assets" SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
export ASAN_OPTIONS="detect_leaks=1:${ASAN_OPTIONS:-}" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
status=0
for name in language_table stats_record audio_bank audio_mixer remote_config input_script control_bindings \
    high_score_dates game_data prefs_store command_line replay_file; do
  corpus="$work/corpus/$name"
  mkdir -p "$corpus"
  log="$work/$name.log"
  if "$bin/fuzz_$name" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$work/artifacts/$name-" "$corpus" ${seeds[$name]} >"$log" 2>&1; then
    result=ok
  else
    result=FAILED
    status=1
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  echo "fuzz $name: $result, $runs executions in ${seconds} s, corpus $(ls "$corpus" | wc -l) inputs"
  [ "$result" = ok ] || grep -m 16 -E "ERROR|SUMMARY|runtime error|#[0-9]+ 0x" "$log" | cut -c1-200 | sed 's/^/    /' || true
done
exit $status
