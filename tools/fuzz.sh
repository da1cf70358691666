#!/usr/bin/env bash
# Runs each libFuzzer target of build-fuzz/ for FUZZ_SECONDS (default 60) on a
# seed corpus from the real content, and prints what it tried and found:
#   make fuzz                      a minute each (what CI runs)
#   make fuzz FUZZ_SECONDS=3600    a long run
# A crash is kept as build-fuzz/crashes/<target>/crash-* and fails the run.
set -uo pipefail

BUILD=${FUZZ_BUILD:-build-fuzz}
SECONDS_EACH=${FUZZ_SECONDS:-60}
TARGETS=${FUZZ_TARGETS:-"LayoutFuzz AtlasFuzz ScriptFuzz SaveFuzz SettingsFuzz"}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# Scratch files of the file-reading targets go to memory where there is room.
[[ -d /dev/shm && -w /dev/shm ]] && export TMPDIR=/dev/shm

# Seeds: what the game really reads. The corpus grows across runs.
seed() {
    local target=$1 dir="$BUILD/corpus/$1"
    mkdir -p "$dir"
    case $target in
        LayoutFuzz) find content/Scenes content/Prefabs -name '*.json' -exec cp {} "$dir/" \; ;;
        AtlasFuzz)
            cp fuzz/seeds/atlas/*.json "$dir/"
            # The cooked indexes, where a build has made them.
            for built in build/content/Images/*.json; do [[ -f $built ]] && cp "$built" "$dir/"; done ;;
        ScriptFuzz) find tests/scripts -name '*.script' -exec cp {} "$dir/" \; ;;
        SaveFuzz) cp fuzz/seeds/save/* "$dir/" ;;
        SettingsFuzz) cp fuzz/seeds/settings/* "$dir/" ;;
    esac
}

status=0
# The settings loader is a few lines over a JSON parser: a third of the time
# covers it (CI's total stays near four minutes).
seconds_for() {
    case $1 in
        SettingsFuzz) echo $(( SECONDS_EACH / 3 > 10 ? SECONDS_EACH / 3 : SECONDS_EACH )) ;;
        *) echo "$SECONDS_EACH" ;;
    esac
}

for target in $TARGETS; do
    seed "$target"
    seconds=$(seconds_for "$target")
    mkdir -p "$BUILD/crashes/$target"
    log="$BUILD/fuzz-$target.log"
    "$BUILD/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$BUILD/crashes/$target/" "$BUILD/corpus/$target" >"$log" 2>&1
    rc=$?
    runs=$(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}')
    crashes=$(find "$BUILD/crashes/$target" -type f | wc -l)
    echo "fuzz $target: ${runs:-0} executions in ${seconds}s, $crashes crashes kept, exit $rc"
    if [[ $rc -ne 0 ]]; then
        status=1
        grep -E 'ERROR|SUMMARY|Test unit written' "$log" | head -5 | sed 's/^/  /'
    fi
done
exit $status
