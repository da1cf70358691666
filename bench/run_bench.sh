#!/usr/bin/env bash
# The figures of the game side by side, from a Release build:
#
#   bench/run_bench.sh BUILD_DIR
#
#   start to first frame     the game in a window until its first drawn title
#                            frame (--frames 1), and a bare SDL2 program that
#                            presents one frame; medians of 5 runs and ratio
#   CPU per frame            room 1 and a fade frame over it, software renderer
#                            (Google Benchmark, in process)
#   title screen             CPU of the game in a window on the title screen
#                            (where only the cat bobs), over ten seconds once
#                            the logo has settled and the advert is closed, in
#                            % of a core: on the renderer the game chooses
#                            (named), beside software
#   room 1 in a window       at rest, CPU over ten seconds; drawn every frame,
#                            CPU per frame against a bare clear-and-present
#                            loop (software and OpenGL)
#   decode                   one cooked page read into pixels (QOI), and the
#                            same page as PNG through SDL_image
#   walkthrough              peak memory and speed of the headless walkthrough
#                            of rooms 1 and 3 (18 screenshots), and its speed
#                            without the screenshots; medians of 5 runs
#   memory in a window       peak of the game at its first frame, through
#                            the walkthrough and the whole game played by
#                            their scripts in a window, beside the bare program
#   install size             what `cmake --install` puts in place
#
# Window figures need a display: without DISPLAY it starts Xvfb (Debian's
# xvfb), or skips them when there is none. Figures only: nothing is judged.
set -euo pipefail
build=${1:?usage: run_bench.sh BUILD_DIR}
build=$(cd "$build" && pwd)
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
game=$build/escape
work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

if [[ -z ${DISPLAY:-} ]] && command -v Xvfb >/dev/null; then
  for n in $(seq 90 110); do
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
    Xvfb ":$n" -screen 0 1280x1440x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    sleep 1
    break
  done
fi

now() { date +%s.%N; }
median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
fresh() { rm -rf "$work/data"; mkdir -p "$work/data"; }

printf '%-46s %s\n' "figure" "value"
row() { printf '%-46s %s\n' "$1" "$2"; }

if [[ -n ${DISPLAY:-} ]]; then
  for driver in software opengl; do
    game_times=() bare_times=()
    for _ in 1 2 3 4 5; do
      fresh
      t0=$(now)
      SDL_RENDER_DRIVER=$driver "$game" --frames 1 --data-dir "$work/data" --save "$work/data/save.db" >/dev/null 2>&1
      t1=$(now)
      SDL_RENDER_DRIVER=$driver "$build/bare_window" >/dev/null 2>&1
      t2=$(now)
      game_times+=("$(echo "$t1 - $t0" | bc -l)")
      bare_times+=("$(echo "$t2 - $t1" | bc -l)")
    done
    g=$(printf '%s\n' "${game_times[@]}" | median)
    b=$(printf '%s\n' "${bare_times[@]}" | median)
    row "start to first frame, game ($driver)" "$(printf '%.0f ms' "$(echo "$g * 1000" | bc -l)")"
    row "start to first frame, bare SDL2 ($driver)" "$(printf '%.0f ms' "$(echo "$b * 1000" | bc -l)")"
    row "  ratio game / bare ($driver)" "$(printf '%.2f' "$(echo "$g / $b" | bc -l)")"
  done

  ticks=$(getconf CLK_TCK)
  proc_cpu() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }
  # cpu_over_10s PID: the process's CPU ticks over the next ten seconds
  cpu_over_10s() {
    local c0 c1
    c0=$(proc_cpu "$1")
    sleep 10
    c1=$(proc_cpu "$1")
    echo $((c1 - c0))
  }
  # The start-up advert's close button (top right) once its countdown is over.
  close_advert() {
    sleep "${1:-7}"
    [[ -x $build/x_tap ]] && "$build/x_tap" "Spaceship Escape" 0.904 0.054
  }
  # title_cpu DRIVER [ARGS]: % of a core on the title once its logo has
  # settled and its advert is closed, over ten seconds. DRIVER "default" is
  # what a player gets (the renderer the game chooses, after a first start
  # that has found out what OpenGL is here), else SDL_RENDER_DRIVER.
  title_cpu() {
    local driver=$1
    shift
    fresh
    local env=(env)
    if [[ $driver == default ]]; then
      "$game" --frames 1 --data-dir "$work/data" --save "$work/data/save.db" >/dev/null 2>&1
    else
      env+=("SDL_RENDER_DRIVER=$driver")
    fi
    "${env[@]}" "$game" --data-dir "$work/data" --save "$work/data/save.db" "$@" >"$work/title.log" 2>&1 &
    local pid=$! c
    close_advert
    sleep 2
    c=$(cpu_over_10s "$pid")
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo "$c * 100 / $ticks / 10" | bc -l
  }
  # title_renderer: the renderer the game chose in the last title_cpu run.
  title_renderer() { sed -n 's/.*INFO: renderer //p' "$work/title.log" | head -1; }

  # Still screen: the title after its logo has settled and its advert closed,
  # on the renderer the game chooses, beside software.
  row "title screen (only the cat bobs), CPU over 10 s" "$(printf '%.1f %% of a core' "$(title_cpu default)")"
  row "  renderer chosen" "$(title_renderer)"
  [[ -x $build/x_tap ]] || row "  (advert not closed)" "no x_tap"
  row "  the same in software" "$(printf '%.1f %% of a core' "$(title_cpu software)")"

  # --- Drawing in a window (render) ---------------------------------------
  # Room 1 in a real window, reached as a player would: a save that has
  # started the game, the start-up advert closed and the title's continue
  # tapped (bench/bare/x_tap). At rest: CPU over ten seconds. Drawn every
  # frame (--redraw-always): CPU per frame, against the bare program's clear
  # and present loop of the same window and renderer, both paced by the
  # display. Medians of 5 runs. Before them the title in software, drawing
  # again only what changed and drawing every frame whole.
  if [[ -x $build/x_tap ]]; then
    # room_cpu DRIVER [ARGS]: "cpu_ticks frames_per_second" over 10 s in room 1
    room_cpu() {
      local driver=$1
      shift
      fresh
      "$game" --headless --script "$source_dir/bench/room1_save.script" --data-dir "$work/data" \
        --save "$work/data/save.db" >/dev/null 2>&1
      local t0 t2 c n
      t0=$(now)
      SDL_RENDER_DRIVER=$driver "$game" --data-dir "$work/data" --save "$work/data/save.db" "$@" >"$work/room.log" 2>&1 &
      local pid=$!
      close_advert
      sleep 1.5
      "$build/x_tap" "Spaceship Escape" 0.5 0.7436   # continue
      sleep 4
      c=$(cpu_over_10s "$pid")
      kill -TERM "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
      t2=$(now)
      grep -q 'scene GameScene' "$work/room.log" || { echo "0 0"; return; }
      n=$(grep -o 'window closed after [0-9]*' "$work/room.log" | grep -o '[0-9]*$' || echo 0)
      echo "$c $(echo "$n / ($t2 - $t0)" | bc -l)"
    }
    # The title (the cat bobs), in software: only the part that changed drawn
    # again, beside every frame drawn whole (--redraw-always), in turn.
    part=() whole=()
    for _ in 1 2 3 4 5; do
      part+=("$(title_cpu software)")
      whole+=("$(title_cpu software --redraw-always)")
    done
    row "title in software, CPU over 10 s" "$(printf '%.1f %% of a core' "$(printf '%s\n' "${part[@]}" | median)")"
    row "  drawn whole every frame (--redraw-always)" "$(printf '%.1f %% of a core' "$(printf '%s\n' "${whole[@]}" | median)")"
    rest=()
    for _ in 1 2 3 4 5; do
      read -r c _ < <(room_cpu software)
      rest+=("$(echo "$c * 100 / $ticks / 10" | bc -l)")
    done
    row "room 1 at rest in a window, CPU over 10 s" "$(printf '%.1f %% of a core' "$(printf '%s\n' "${rest[@]}" | median)")"
    # loop_ms DRIVER [ARGS]: the bare loop's CPU per frame (601 frames less 1).
    loop_ms() {
      local driver=$1 u1 s1 u2 s2
      shift
      /usr/bin/time -f '%U %S' -o "$work/b1" env SDL_RENDER_DRIVER=$driver "$build/bare_window" --frames 1 "$@" >/dev/null 2>&1
      /usr/bin/time -f '%U %S' -o "$work/b2" env SDL_RENDER_DRIVER=$driver "$build/bare_window" --frames 601 "$@" >/dev/null 2>&1
      read -r u1 s1 <"$work/b1"
      read -r u2 s2 <"$work/b2"
      echo "($u2 + $s2 - $u1 - $s1) * 1000 / 600" | bc -l
    }
    for driver in software opengl; do
      game_ms=() bare_ms=() picture_ms=() rates=()
      for _ in 1 2 3 4 5; do
        read -r c fps < <(room_cpu "$driver" --redraw-always)
        [[ $fps == 0 ]] && continue
        game_ms+=("$(echo "$c * 1000 / $ticks / (10 * $fps)" | bc -l)")
        rates+=("$fps")
        bare_ms+=("$(loop_ms "$driver")")
        # The least a room can cost: the same loop copying one opaque picture
        # over the whole window each frame.
        picture_ms+=("$(loop_ms "$driver" --picture)")
      done
      [[ ${#game_ms[@]} -gt 0 ]] || { row "room 1 in a window ($driver)" "skipped: room 1 not reached"; continue; }
      g=$(printf '%s\n' "${game_ms[@]}" | median)
      b=$(printf '%s\n' "${bare_ms[@]}" | median)
      row "CPU per frame, room 1 in a window ($driver)" "$(printf '%.1f ms at %.0f frames/s' "$g" "$(printf '%s\n' "${rates[@]}" | median)")"
      p=$(printf '%s\n' "${picture_ms[@]}" | median)
      row "CPU per frame, bare clear and present ($driver)" "$(printf '%.1f ms' "$b")"
      row "  ratio game / bare ($driver)" "$(printf '%.1f' "$(echo "$g / $b" | bc -l)")"
      row "  bare loop with one full-window picture ($driver)" "$(printf '%.1f ms, %.1f x bare' "$p" "$(echo "$p / $b" | bc -l)")"
    done
  fi
else
  row "window figures" "skipped: no display and no Xvfb"
fi

if [[ -x $build/escape_bench ]]; then
  "$build/escape_bench" --benchmark_filter='BM_Room1Frame|BM_FadeFrameOverRoom1' --benchmark_format=csv \
    2>/dev/null | awk -F, '/^"BM_/ {gsub(/"/, "", $1); printf "%-46s %.2f ms CPU\n", "CPU per frame, " $1 " (software)", $4}' || true
fi

# --- pixels: decoding pages, the headless walkthrough --------------------
if [[ -x $build/escape_bench ]]; then
  "$build/escape_bench" --benchmark_filter='BM_DecodeSheet' --benchmark_format=csv 2>/dev/null |
    awk -F, '/^"BM_DecodeSheet/ {gsub(/"/, "", $8); printf "%-46s %.1f ms\n", "decode " $8, $3}' || true
fi

# The walkthrough of rooms 1 and 3 (17 screenshots on the way, and the last
# frame), and the same script without its screenshot lines, run in turn:
# medians of 5 runs each.
script=$source_dir/tests/scripts/play_through_room3.script
mkdir -p "$work/scripts"
cp -r "$source_dir/tests/scripts/common" "$work/scripts/"
grep -v '^screenshot' "$script" >"$work/scripts/no_screenshots.script"
walk() {  # SCRIPT [args]: prints "wall peak_kib frames"; wall to the millisecond (GNU time gives 10 ms)
  local s=$1
  shift
  fresh
  local t0 t1 peak
  t0=$(now)
  (cd "$work/data" && /usr/bin/time -f '%M' -o "$work/time.txt" "$game" --headless --language Japanese \
    --data-dir "$work/data" --save "$work/data/save.db" --script "$s" "$@" >"$work/walk.log" 2>&1) || true
  t1=$(now)
  read -r peak <"$work/time.txt"
  echo "$(echo "$t1 - $t0" | bc -l) $peak $(grep -o 'ended after [0-9]*' "$work/walk.log" | grep -o '[0-9]*' || echo 0)"
}
shots=() plain=() peaks=()
for _ in 1 2 3 4 5; do
  read -r wall peak frames < <(walk "$script" --screenshot final.png)
  shots+=("$wall") peaks+=("$peak")
  read -r wall2 _ frames2 < <(walk "$work/scripts/no_screenshots.script")
  plain+=("$wall2")
done
ws=$(printf '%s\n' "${shots[@]}" | median)
wp=$(printf '%s\n' "${plain[@]}" | median)
pk=$(printf '%s\n' "${peaks[@]}" | median)
row "walkthrough rooms 1 and 3, headless, peak" "$((${pk%.*} / 1024)) MiB"
row "  with screenshots: wall, speed" "$(printf '%.3f s, %.0fx real time' "$ws" "$(echo "$frames / 60 / $ws" | bc -l)")"
row "  without screenshots: wall, speed" "$(printf '%.3f s, %.0fx real time' "$wp" "$(echo "$frames2 / 60 / $wp" | bc -l)")"
# --- end of pixels --------------------------------------------------------

# --- startup: memory in a window ------------------------------------------
# Peak memory (GNU time's maximum resident set) of the game in a real window,
# each beside the bare SDL2 program on the same renderer: at the first title
# frame (medians of 3), the walkthrough of rooms 1 and 3 and the whole game,
# both played by their scripts in the window (every frame drawn and shown).
if [[ -n ${DISPLAY:-} ]]; then
  peak_of() {  # prints the peak KiB of the command, or nothing when it fails
    /usr/bin/time -f '%M' -o "$work/peak.txt" "$@" >"$work/peak.log" 2>&1 && tail -1 "$work/peak.txt"
  }
  mib() { echo $(($1 / 1024)); }
  beside() {  # PEAK_KIB BARE_KIB: "N MiB (+D MiB)", or why there is no figure
    if [[ -n $1 ]]; then echo "$(mib "$1") MiB (+$(mib $(($1 - $2))) MiB)"; else echo "failed: $(tail -1 "$work/peak.log")"; fi
  }
  for driver in software opengl; do
    export SDL_RENDER_DRIVER=$driver
    bare=() first=()
    for _ in 1 2 3; do
      bare+=("$(peak_of "$build/bare_window" || echo 0)")
      fresh
      first+=("$(peak_of "$game" --frames 1 --data-dir "$work/data" --save "$work/data/save.db" || echo 0)")
    done
    b=$(printf '%s
' "${bare[@]}" | median)
    f=$(printf '%s
' "${first[@]}" | median)
    row "peak, bare SDL2 in a window ($driver)" "$(mib "${b%.*}") MiB"
    row "peak, first title frame ($driver)" "$(beside "${f%.*}" "${b%.*}")"
    for run in play_through_room3:"walkthrough rooms 1 and 3" game_full_play:"whole game, all 10 rooms"; do
      fresh
      p=$(cd "$work/data" && peak_of "$game" --language Japanese --data-dir "$work/data" --save "$work/data/save.db" \
        --script "$source_dir/tests/scripts/${run%%:*}.script") || true
      row "peak, ${run#*:} in a window ($driver)" "$(beside "$p" "${b%.*}")"
    done
  done
  unset SDL_RENDER_DRIVER
fi
# --- end of startup -------------------------------------------------------

cmake --install "$build" --prefix "$work/prefix" >/dev/null
row "install size" "$(du -sb "$work/prefix" | awk '{printf "%.1f MB", $1 / 1e6}')"
row "  of it the content" "$(du -sb "$work/prefix/share/spaceship-escape/content" | awk '{printf "%.1f MB", $1 / 1e6}')"
