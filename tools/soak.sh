#!/usr/bin/env bash
# Long runs that look for faults no short test finds:
#   make soak                      every step below
#   make soak SOAK_STEPS="monkey"  some of them
#   make soak RUNS=5000 SOAK_ACTIONS=50000 SOAK_SEEDS="1 2 3"
# Each step is a function soak_<name> that prints what it tried; add a step by
# writing one and naming it in SOAK_STEPS. Any failing step fails the target.
set -uo pipefail

BUILD=${SOAK_BUILD:-build-asan}
STEPS=${SOAK_STEPS:-"softlock monkey kills threads"}
RUNS=${RUNS:-1000}
ACTIONS=${SOAK_ACTIONS:-20000}
SEEDS=${SOAK_SEEDS:-"1 2 3 4"}
OUT="$BUILD/soak"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# Random play from checkpoints of the solution, each followed by the solver;
# prints how many states were tried and how many reached the end.
soak_softlock() {
    ESCAPE_SOAK_RUNS=$RUNS ./build/escape_tests --gtest_filter='SoftLockSearch.*'
}

# Under the sanitizers: the seeded monkey from a fresh install and from the middle of a game.
soak_monkey() {
    local taps=0 checks=0 runs=0 failed=0
    for start in fresh midgame; do
        for seed in $SEEDS; do
            local dir="$OUT/monkey-$start-$seed"
            rm -rf "$dir" && mkdir -p "$dir/data"
            sed -e "s/^monkey .*/monkey $ACTIONS seed $seed/" "tests/scripts/play_monkey_$start.script" >"$dir/run.script"
            # The calls are relative to the script: give it the same neighbours.
            ln -s "$PWD/tests/scripts/common" "$dir/common"
            if (cd "$dir" && "../../escape" --headless --data-dir data --save data/save.db --script run.script \
                    --language Japanese >log.txt 2>&1); then
                local line
                line=$(grep '^monkey:' "$dir/log.txt" | tail -1)
                echo "  $start, seed $seed: ${line#monkey: }"
                taps=$((taps + $(sed -E 's/.*\(([0-9]+) taps.*/\1/' <<<"$line")))
                checks=$((checks + $(sed -E 's/.* ([0-9]+) invariant checks.*/\1/' <<<"$line")))
            else
                echo "  $start, seed $seed: FAILED (see $dir/log.txt)"
                tail -20 "$dir/log.txt" | sed 's/^/    /'
                failed=1
            fi
            runs=$((runs + 1))
        done
    done
    echo "monkey: $runs runs, $taps taps, $checks invariant checks"
    return $failed
}

# A real SIGKILL before every write of every walkthrough, not only a few (the
# plain build: each kill replays the game up to its write); then the game
# restarted on each save a kill left in the whole walkthrough, and the solver
# must play it on to the escape.
soak_kills() {
    ESCAPE_REAL_KILLS=all ./build/escape_tests --gtest_filter='Walkthroughs/KilledMidPlay.*' 2>&1 |
        grep -E 'write points|OK|FAILED|Failure' | sed 's/^/  /'
    local killed=${PIPESTATUS[0]}
    ESCAPE_SOLVE_SAVE=build/script-output/KilledMidPlay/game_full_play \
        ./build/escape_tests --gtest_filter='SolverTest.ClearsTheSavesGiven' 2>&1 |
        grep -E '\[ solver \]|OK|FAILED|Failure|dead end|stopped at' | sed 's/^/  /'
    local solved=${PIPESTATUS[0]}
    [[ $killed -eq 0 && $solved -eq 0 ]]
}

# Under ThreadSanitizer (build-tsan): the unit tests, and the walkthrough of
# rooms 1 and 3 headless and in a window on the dummy video driver, where the
# sound device opens on a worker and screenshots are encoded on others. Any
# report fails the step.
soak_threads() {
    local tsan=${SOAK_TSAN_BUILD:-build-tsan} failed=0 mode root=$PWD
    export TSAN_OPTIONS="halt_on_error=1 exitcode=66 ${TSAN_OPTIONS:-}"
    ctest --test-dir "$tsan" -j "${SOAK_JOBS:-4}" --output-on-failure --no-tests=error \
        -E escape_bench_runs_once 2>&1 | grep -E 'tests passed|tests failed|ThreadSanitizer|\*\*\*Failed' | sed 's/^/  /'
    [[ ${PIPESTATUS[0]} -eq 0 ]] || failed=1
    for mode in headless window; do
        local dir="$OUT/threads-$mode" args=()
        rm -rf "$dir" && mkdir -p "$dir/data"
        [[ $mode == headless ]] && args=(--headless)
        if (cd "$dir" && "$root/$tsan/escape" "${args[@]}" --data-dir data --save data/save.db --language Japanese \
                --script "$root/tests/scripts/play_through_room3.script" --screenshot final.png >log.txt 2>&1); then
            echo "  walkthrough of rooms 1 and 3 ($mode): no report"
        else
            echo "  walkthrough of rooms 1 and 3 ($mode): FAILED (see $dir/log.txt)"
            grep -A12 'WARNING: ThreadSanitizer' "$dir/log.txt" | head -40 | sed 's/^/    /'
            failed=1
        fi
    done
    return $failed
}

status=0
mkdir -p "$OUT"
for step in $STEPS; do
    echo "soak step: $step"
    if ! declare -F "soak_$step" >/dev/null; then
        echo "  no such step (steps are the soak_* functions of $0)"
        status=1
        continue
    fi
    "soak_$step" || status=1
done
exit $status
