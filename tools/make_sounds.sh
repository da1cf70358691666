#!/usr/bin/env bash
# Synthesises the game's sound effects and music with sox.
#
#   make_sounds.sh OUT_DIR [SE/name | BGM/name ...]
#
# Writes OUT_DIR/SE/<name>.wav and OUT_DIR/BGM/<name>.wav as 16-bit PCM,
# 44100 Hz mono, each normalised to -1 dBFS: the masters. With OGG_DIR set,
# each is also encoded as OGG_DIR/SE/<name>.ogg (Ogg Vorbis, what the game
# ships and plays). Without names, makes every sound it has a recipe for. sox
# runs in repeatable mode without dither, so the same script always produces
# the same bytes.
#
# Music is sequenced from the scores below on a fixed grid of samples: every
# voice fills whole bars exactly, so a track loops without a gap or a seam.
set -euo pipefail

SOX=${SOX:-sox}
RATE=44100
OGG_QUALITY=3  # Vorbis quality 3: about 80 kbit/s mono, clean for these synth tones

if [[ $# -lt 1 ]]; then
  echo "usage: make_sounds.sh OUT_DIR [SE/name | BGM/name ...]" >&2
  exit 2
fi
out=$1
shift
if ! command -v "$SOX" >/dev/null 2>&1; then
  echo "error: sox is not installed (Debian package 'sox'; run 'make deps')" >&2
  exit 1
fi

mkdir -p "$out/SE" "$out/BGM"
[[ -n ${OGG_DIR:-} ]] && mkdir -p "$OGG_DIR/SE" "$OGG_DIR/BGM"
work=$(mktemp -d "$out/.work.XXXXXX")
trap 'rm -rf "$work"' EXIT

# --- Building blocks --------------------------------------------------------
# All intermediate audio is 32-bit float so mixing never clips.
# Sweeps: sox's smooth exponential sweep (f1/f2) is only right for sine; on
# square, sawtooth and triangle it degenerates into DC, so those use f1-f2.

# gen FILE EFFECTS...: synthesise from nothing (EFFECTS start with synth).
gen() {
  local f=$1
  shift
  "$SOX" -R -D -V1 -r "$RATE" -c 1 -n -b 32 -e floating-point "$f" "$@"
}

# fx IN OUT EFFECTS...
fx() {
  local in=$1 o=$2
  shift 2
  "$SOX" -R -D -V1 "$in" -b 32 -e floating-point "$o" "$@"
}

# at IN OFFSET OUT: delay IN by OFFSET seconds.
at() { fx "$1" "$3" pad "$2"; }

# mix OUT [-v GAIN] IN...: sum the inputs (shorter ones end in silence).
mix() {
  local o=$1
  shift
  "$SOX" -R -D -V1 -m "$@" -b 32 -e floating-point "$o"
}

# join OUT IN...: play the inputs one after another.
join() {
  local o=$1
  shift
  "$SOX" -R -D -V1 "$@" -b 32 -e floating-point "$o"
}

# silence FILE SECONDS
silence() { gen "$1" synth "$2" sine 0; }

# finish IN KIND/NAME [PEAK_DB]: normalise to PEAK_DB (default -1 dBFS) and
# write the shipped WAV. Music sits lower so effects stay on top of it.
finish() {
  local in=$1 name=$2 peak=${3:--1}
  local dest="$out/$name.wav"
  local tmp="$out/$name.wav.tmp"
  "$SOX" -R -D -V1 "$in" -t wav -b 16 -e signed-integer -r "$RATE" -c 1 "$tmp" gain -n "$peak"
  mv -f "$tmp" "$dest"
  if [[ -n ${OGG_DIR:-} ]]; then
    local ogg="$OGG_DIR/$name.ogg"
    "$SOX" -R -D -V1 "$dest" -t vorbis -C "$OGG_QUALITY" "$ogg.tmp"
    mv -f "$ogg.tmp" "$ogg"
  fi
}

# --- Sound effects ----------------------------------------------------------
# Each recipe works in its own directory $d and ends with finish.

se_pyoko() { # the button blip: a quick rising "pyo" and a higher "ko"
  gen "$d/a.wav" synth 0.09 sine 520/1250 synth 0.09 triangle mix 1040-2500 fade q 0.003 0.09 0.02
  gen "$d/b.wav" synth 0.11 sine 900/1700 synth 0.11 triangle mix 1800-3400 fade q 0.003 0.11 0.08
  join "$d/all.wav" "$d/a.wav" "$d/b.wav"
  finish "$d/all.wav" SE/pyoko
}

se_shutter() { # the camera: a bright click, a short hiss of the blind, a softer click
  gen "$d/a.wav" synth 0.025 whitenoise highpass 2500 fade q 0.001 0.025 0.02
  gen "$d/b.wav" synth 0.06 pinknoise bandpass 3000 1500h fade q 0.005 0.06 0.04 gain -8
  gen "$d/c.wav" synth 0.03 whitenoise highpass 1800 fade q 0.001 0.03 0.025 gain -4
  join "$d/all.wav" "$d/a.wav" "$d/b.wav" "$d/c.wav"
  finish "$d/all.wav" SE/shutter
}

se_answer() { # correct: a rising chime arpeggio C6 E6 G6 C7
  local f i=0 offs=(0 0.07 0.14 0.21) freqs=(1046.5 1318.5 1568 2093) layers=()
  for f in "${freqs[@]}"; do
    local len=0.6
    [[ $i -eq 3 ]] && len=0.7
    gen "$d/n$i.wav" synth "$len" sine "$f" synth "$len" sine mix "$(echo "$f" | awk '{print $1*2}')" \
      fade p 0.002 "$len" 0.55
    at "$d/n$i.wav" "${offs[$i]}" "$d/p$i.wav"
    layers+=("$d/p$i.wav")
    i=$((i + 1))
  done
  mix "$d/all.wav" "${layers[@]}"
  finish "$d/all.wav" SE/answer
}

se_hazure() { # wrong: a falling two-step buzz "bu-buuu"
  gen "$d/a.wav" synth 0.18 sawtooth 330-290 synth 0.18 square mix 333-293 lowpass 1800 \
    fade t 0.005 0.18 0.03
  silence "$d/gap.wav" 0.05
  gen "$d/b.wav" synth 0.42 sawtooth 290-170 synth 0.42 square mix 293-172 lowpass 1500 \
    fade t 0.005 0.42 0.12
  join "$d/all.wav" "$d/a.wav" "$d/gap.wav" "$d/b.wav"
  finish "$d/all.wav" SE/hazure
}

se_item_get() { # item fanfare: quick arpeggio, a shimmering chord and sparkles
  local layers=() i=0 f
  local arp=(784 1046.5 1318.5 1568)
  for f in "${arp[@]}"; do
    gen "$d/a$i.wav" synth 0.12 triangle "$f" fade p 0.002 0.12 0.08
    at "$d/a$i.wav" "$(awk -v i="$i" 'BEGIN{print i*0.06}')" "$d/pa$i.wav"
    layers+=("$d/pa$i.wav")
    i=$((i + 1))
  done
  i=0
  for f in 1046.5 1318.5 1568 2093; do
    gen "$d/c$i.wav" synth 0.9 triangle "$f" tremolo 14 35 fade p 0.005 0.9 0.6
    at "$d/c$i.wav" 0.24 "$d/pc$i.wav"
    layers+=("$d/pc$i.wav")
    i=$((i + 1))
  done
  i=0
  local sparkle=(4186 3136 5274 4186) when=(0.3 0.45 0.6 0.75)
  for f in "${sparkle[@]}"; do
    gen "$d/s$i.wav" synth 0.08 sine "$f" fade p 0.001 0.08 0.07
    at "$d/s$i.wav" "${when[$i]}" "$d/ps$i.wav"
    layers+=("$d/ps$i.wav")
    i=$((i + 1))
  done
  mix "$d/all.wav" "${layers[@]}"
  finish "$d/all.wav" SE/item_get
}

se_startup() { # machine power-up: a humming upward sweep that ends in a ping
  gen "$d/sweep.wav" synth 1.3 sawtooth 55-880 synth 1.3 sine mix 110/1760 lowpass 2500 \
    tremolo 16 30 fade t 0.2 1.3 0.25
  gen "$d/ping.wav" synth 0.3 sine 1760 fade p 0.002 0.3 0.28
  at "$d/ping.wav" 1.0 "$d/ping_at.wav"
  mix "$d/all.wav" -v 1 "$d/sweep.wav" -v 0.6 "$d/ping_at.wav"
  finish "$d/all.wav" SE/startup
}

se_lever() { # mechanical clunk: a scrape, a heavy thud and the latch
  gen "$d/scrape.wav" synth 0.03 brownnoise lowpass 1500 fade t 0 0.03 0.02
  gen "$d/thud.wav" synth 0.2 sine 140/55 fade p 0.001 0.2 0.18
  gen "$d/latch.wav" synth 0.04 pinknoise highpass 1200 fade t 0 0.04 0.035
  gen "$d/knock.wav" synth 0.12 square 90-60 lowpass 600 fade p 0.001 0.12 0.11
  at "$d/thud.wav" 0.02 "$d/thud_at.wav"
  at "$d/latch.wav" 0.16 "$d/latch_at.wav"
  at "$d/knock.wav" 0.16 "$d/knock_at.wav"
  mix "$d/all.wav" "$d/scrape.wav" "$d/thud_at.wav" "$d/latch_at.wav" "$d/knock_at.wav"
  finish "$d/all.wav" SE/lever
}

se_board() { # a panel sliding: grainy friction, then it seats
  gen "$d/slide.wav" synth 0.55 pinknoise lowpass 1400 highpass 250 tremolo 30 20 \
    fade t 0.08 0.55 0.2
  gen "$d/seat.wav" synth 0.15 sine 180/90 fade p 0.001 0.15 0.14
  at "$d/seat.wav" 0.52 "$d/seat_at.wav"
  mix "$d/all.wav" "$d/slide.wav" "$d/seat_at.wav"
  finish "$d/all.wav" SE/board
}

se_microwave() { # beep, then the ding
  gen "$d/beep.wav" synth 0.2 square 1000 lowpass 4000 fade t 0.005 0.2 0.01
  gen "$d/ding.wav" synth 1.0 sine 1568 synth 1.0 sine mix 4328 fade p 0.002 1.0 0.98
  at "$d/ding.wav" 0.3 "$d/ding_at.wav"
  mix "$d/all.wav" -v 0.7 "$d/beep.wav" -v 1 "$d/ding_at.wav"
  finish "$d/all.wav" SE/microwave
}

se_mono_in() { # something put in: a soft, muffled thunk
  gen "$d/body.wav" synth 0.25 sine 200/70 lowpass 800 fade p 0.004 0.25 0.23
  gen "$d/felt.wav" synth 0.05 brownnoise lowpass 600 fade t 0.002 0.05 0.045
  mix "$d/all.wav" -v 1 "$d/body.wav" -v 0.5 "$d/felt.wav"
  finish "$d/all.wav" SE/mono_in
}

se_action() { # a generic mechanical click-clack
  gen "$d/tick.wav" synth 0.025 whitenoise highpass 1500 lowpass 6000 fade t 0 0.025 0.02
  gen "$d/tock.wav" synth 0.04 square 1800-900 fade p 0 0.04 0.035
  mix "$d/click.wav" "$d/tick.wav" "$d/tock.wav"
  at "$d/click.wav" 0.08 "$d/click2.wav"
  mix "$d/both.wav" -v 1 "$d/click.wav" -v 0.8 "$d/click2.wav"
  fx "$d/both.wav" "$d/all.wav" pad 0 0.04
  finish "$d/all.wav" SE/action
}

se_autodoor() { # a sliding door: a swept whoosh over a faint motor
  gen "$d/air.wav" synth 1.0 pinknoise lowpass 2200 highpass 200 flanger 0 6 0 70 0.8 \
    fade h 0.35 1.0 0.55
  gen "$d/motor.wav" synth 0.8 sine 220/330 synth 0.8 triangle mix 110-165 fade h 0.2 0.8 0.4
  mix "$d/all.wav" -v 1 "$d/air.wav" -v 0.3 "$d/motor.wav"
  finish "$d/all.wav" SE/autodoor
}

se_key_open() { # a key turns: a small click, then the bolt with a metallic ring
  gen "$d/a.wav" synth 0.03 square 3200 synth 0.03 whitenoise mix highpass 2000 fade p 0 0.03 0.028
  gen "$d/b.wav" synth 0.05 square 2400 synth 0.05 whitenoise mix highpass 1500 fade p 0 0.05 0.045
  gen "$d/ring.wav" synth 0.2 sine 3520 fade p 0 0.2 0.19
  at "$d/b.wav" 0.16 "$d/b_at.wav"
  at "$d/ring.wav" 0.16 "$d/ring_at.wav"
  mix "$d/all.wav" -v 1 "$d/a.wav" -v 1 "$d/b_at.wav" -v 0.4 "$d/ring_at.wav"
  finish "$d/all.wav" SE/key_open
}

se_driver() { # a screwdriver's ratchet: nine even ticks
  gen "$d/tick.wav" synth 0.014 whitenoise highpass 2500 synth 0.014 square mix 1400 \
    fade t 0 0.014 0.012 pad 0 0.071 repeat 8
  finish "$d/tick.wav" SE/driver
}

se_laser() { # a zap: a fast falling square sweep with an echo
  gen "$d/all.wav" synth 0.4 square 2600-180 synth 0.4 sine mix 1300/90 lowpass 6000 \
    fade p 0.002 0.4 0.3 pad 0 0.1 echo 0.8 0.6 70 0.35
  finish "$d/all.wav" SE/laser
}

se_holy() { # a holy chord that swells and shimmers
  local layers=() i=0 f
  for f in 523.25 659.25 783.99 1046.5 1318.5; do
    gen "$d/n$i.wav" synth 1.45 sine "$f" fade h 0.3 1.45 0.7
    layers+=("$d/n$i.wav")
    i=$((i + 1))
  done
  gen "$d/air.wav" synth 1.45 sine 2093 tremolo 9 60 fade h 0.4 1.45 0.7
  mix "$d/chord.wav" "${layers[@]}" "$d/air.wav"
  fx "$d/chord.wav" "$d/all.wav" chorus 0.6 0.9 50 0.4 0.25 2 -t reverb 40 trim 0 1.45
  finish "$d/all.wav" SE/holy
}

se_door_open() { # a door swings open with a whoosh and bumps the stop
  gen "$d/air.wav" synth 0.55 pinknoise lowpass 1800 fade h 0.2 0.55 0.3
  gen "$d/thump.wav" synth 0.3 sine 100/45 fade p 0.002 0.3 0.28
  gen "$d/wood.wav" synth 0.06 brownnoise lowpass 400 fade t 0 0.06 0.05
  at "$d/thump.wav" 0.5 "$d/thump_at.wav"
  at "$d/wood.wav" 0.5 "$d/wood_at.wav"
  mix "$d/all.wav" -v 0.8 "$d/air.wav" -v 1 "$d/thump_at.wav" -v 0.6 "$d/wood_at.wav"
  finish "$d/all.wav" SE/door_open
}

se_discovery() { # "aha!": a bright D major rise that rings out
  local layers=() i=0 f
  local notes=(880 1174.7 1480) when=(0 0.12 0.24)
  for f in "${notes[@]}"; do
    gen "$d/n$i.wav" synth 0.14 square "$f" lowpass 3000 fade p 0.003 0.14 0.06
    at "$d/n$i.wav" "${when[$i]}" "$d/p$i.wav"
    layers+=("$d/p$i.wav")
    i=$((i + 1))
  done
  gen "$d/top.wav" synth 0.85 square 1760 lowpass 3000 tremolo 7 30 fade p 0.003 0.85 0.6
  gen "$d/under.wav" synth 0.85 triangle 1174.7 synth 0.85 triangle mix 1480 fade p 0.003 0.85 0.6
  at "$d/top.wav" 0.36 "$d/top_at.wav"
  at "$d/under.wav" 0.36 "$d/under_at.wav"
  mix "$d/all.wav" "${layers[@]}" "$d/top_at.wav" "$d/under_at.wav"
  finish "$d/all.wav" SE/discovery
}

se_stupid() { # the comic "wah wah wah waaah" of a muted trombone
  local layers=() i=0 f
  for f in 293.66 277.18 261.63; do
    gen "$d/n$i.wav" synth 0.26 sawtooth "$f" synth 0.26 square mix "$f" lowpass 900 \
      fade t 0.04 0.26 0.08
    layers+=("$d/n$i.wav")
    i=$((i + 1))
  done
  gen "$d/last.wav" synth 0.6 sawtooth 246.94-220 synth 0.6 square mix 246.94-220 lowpass 900 \
    tremolo 6 40 fade t 0.04 0.6 0.25
  join "$d/all.wav" "${layers[@]}" "$d/last.wav"
  finish "$d/all.wav" SE/stupid
}

se_Owari() { # the ending sting: G chord, then a ringing C chord over a low hit
  local layers=() i=0 f
  for f in 392 493.88 587.33; do
    gen "$d/g$i.wav" synth 0.25 triangle "$f" fade t 0.005 0.25 0.04
    layers+=("$d/g$i.wav")
    i=$((i + 1))
  done
  i=0
  for f in 523.25 659.25 783.99 1046.5; do
    gen "$d/c$i.wav" synth 1.2 triangle "$f" fade p 0.005 1.2 1.0
    at "$d/c$i.wav" 0.25 "$d/pc$i.wav"
    layers+=("$d/pc$i.wav")
    i=$((i + 1))
  done
  gen "$d/hit.wav" synth 0.5 sine 130.81/90 fade p 0.002 0.5 0.48
  at "$d/hit.wav" 0.25 "$d/hit_at.wav"
  mix "$d/all.wav" "${layers[@]}" -v 1.5 "$d/hit_at.wav"
  finish "$d/all.wav" SE/Owari
}

# --- Music ------------------------------------------------------------------

# voice OUT UNIT BARS ENVELOPE "SYNTH" NOTE:LEN...
# Renders one monophonic line. UNIT is the length of one step in samples,
# LEN counts steps, R is a rest. ENVELOPE is legato (held, soft release) or
# pluck (decays over the note). SYNTH is the oscillator and its effects, with
# @ where the note goes, e.g. "square @ lowpass 3000".
voice() {
  local o=$1 unit=$2 bars=$3 env=$4 synth=$5
  shift 5
  local steps=0 files=() tok note len samples f
  mkdir -p "$o.notes"
  for tok in "$@"; do
    note=${tok%%:*}
    len=${tok##*:}
    steps=$((steps + len))
    samples=$((len * unit))
    f="$o.notes/${note//#/s}_$len.wav"
    if [[ ! -e $f ]]; then
      if [[ $note == R ]]; then
        gen "$f" synth "${samples}s" sine 0
      else
        local shape release
        if [[ $env == pluck ]]; then
          shape=l
          release=$(awk -v s="$samples" -v r="$RATE" 'BEGIN{printf "%.4f", 0.92*s/r}')
        else
          shape=q
          release=0.03
        fi
        # shellcheck disable=SC2086 # the synth words are meant to split
        gen "$f" synth "${samples}s" ${synth//@/$note} fade $shape 0.005 "${samples}s" "$release"
      fi
    fi
    files+=("$f")
  done
  if [[ $steps -ne $((bars * 8)) ]]; then
    echo "error: a voice of $(basename "$o") fills $steps steps, not $bars bars of 8" >&2
    return 1
  fi
  join "$o" "${files[@]}"
}

# arp CHORD... : each chord "N1 N2 N3 N4" as a bar of eighths (pattern played twice),
# or "N1 N2 N3 N4 | N5 N6 N7 N8" for two chords of half a bar each.
arp() {
  local chord a b
  for chord in "$@"; do
    if [[ $chord == *"|"* ]]; then
      a=${chord%%|*}
      b=${chord##*|}
      # shellcheck disable=SC2086 # a chord is a list of notes
      printf '%s:1 ' $a $b
    else
      # shellcheck disable=SC2086
      printf '%s:1 ' $chord $chord
    fi
  done
}

# track NAME UNIT BARS MELODY_SYNTH MELODY_ENV "MELODY" "BASS_SYNTH" "BASS" "ARP_SYNTH" "ARP"
track() {
  local name=$1 unit=$2 bars=$3 msynth=$4 menv=$5 melody=$6 bsynth=$7 bass=$8 asynth=$9 arps=${10}
  # shellcheck disable=SC2086
  voice "$d/melody.wav" "$unit" "$bars" "$menv" "$msynth" $melody
  # shellcheck disable=SC2086
  voice "$d/bass.wav" "$unit" "$bars" legato "$bsynth" $bass
  # shellcheck disable=SC2086
  voice "$d/arp.wav" "$unit" "$bars" pluck "$asynth" $arps
  mix "$d/all.wav" -v 1 "$d/melody.wav" -v 0.8 "$d/bass.wav" -v 0.45 "$d/arp.wav"
  finish "$d/all.wav" "BGM/$name" -4
}

bgm_Title() { # bright and inviting: C major, 120 bpm, 8 bars (16 s)
  local melody="
    E5:1 G5:1 C6:2 B5:1 C6:1 G5:2
    D5:1 G5:1 B5:2 A5:1 B5:1 G5:2
    C6:1 B5:1 A5:2 E5:2 A5:2
    F5:1 G5:1 A5:2 G5:2 F5:2
    E5:1 G5:1 C6:2 D6:1 E6:1 C6:2
    B5:1 C6:1 D6:2 B5:2 G5:2
    A5:2 F5:2 G5:2 B5:2
    C6:6 G5:2"
  local bass="
    C3:2 G2:2 C3:2 G2:2   G2:2 D3:2 G2:2 D3:2
    A2:2 E3:2 A2:2 E3:2   F2:2 C3:2 F2:2 C3:2
    C3:2 G2:2 C3:2 G2:2   G2:2 D3:2 G2:2 D3:2
    F2:2 C3:2 G2:2 D3:2   C3:2 G2:2 C3:4"
  local arps
  arps=$(arp "C4 E4 G4 E4" "B3 D4 G4 D4" "A3 C4 E4 C4" "A3 C4 F4 C4" \
    "C4 E4 G4 E4" "B3 D4 G4 D4" "A3 C4 F4 C4|B3 D4 G4 D4" "C4 E4 G4 E4")
  track Title 11025 8 "triangle @ synth square mix @ lowpass 2400" legato "$melody" \
    "triangle @" "$bass" "triangle @" "$arps"
}

bgm_manga() { # the story: gentle F major, 105 bpm, a music box over soft bass, 8 bars
  local melody="
    A5:3 G5:1 F5:2 C5:2
    D5:3 E5:1 F5:2 A5:2
    A#5:3 A5:1 G5:2 F5:2
    E5:4 G5:2 C5:2
    A5:3 A#5:1 C6:2 A5:2
    G5:3 F5:1 E5:2 C5:2
    D5:2 F5:2 E5:2 G5:2
    F5:6 C5:2"
  local bass="
    F2:4 C3:4   D2:4 A2:4   A#1:4 F2:4   C2:4 G2:4
    F2:4 C3:4   A2:4 E2:4   A#1:4 C2:4   F2:8"
  local arps
  arps=$(arp "F4 A4 C5 A4" "D4 F4 A4 F4" "D4 F4 A#4 F4" "E4 G4 C5 G4" \
    "F4 A4 C5 A4" "E4 A4 C5 A4" "D4 F4 A#4 F4|E4 G4 C5 G4" "F4 A4 C5 A4")
  track manga 12600 8 "sine @ synth sine mix @ tremolo 5 12" pluck "$melody" \
    "sine @" "$bass" "triangle @" "$arps"
}

bgm_game() { # exploring: calm and mysterious A minor, 90 bpm, 6 bars (16 s)
  local melody="
    R:2 E5:2 A5:3 B5:1
    C6:4 B5:2 A5:2
    E5:3 D5:1 E5:2 G5:2
    A5:6 R:2
    F5:2 E5:2 D5:2 F5:2
    E5:4 G#5:2 B5:2"
  local bass="A2:8 F2:8 A2:8 F2:8 D2:8 E2:8"
  local arps
  arps=$(arp "A3 E4 B4 C5" "F3 C4 E4 A4" "A3 E4 B4 C5" "F3 C4 E4 A4" "D3 A3 F4 A3" "E3 B3 G#4 B3")
  track game 14700 6 "triangle @ lowpass 2000 tremolo 4 20" legato "$melody" \
    "sine @ synth triangle mix @" "$bass" "sine @" "$arps"
}

# --- Driver -----------------------------------------------------------------

if [[ $# -eq 0 ]]; then
  mapfile -t all < <(declare -F | awk '{print $3}' | sed -n 's/^se_/SE\//p; s/^bgm_/BGM\//p')
  set -- "${all[@]}"
fi

recipes=()
for name in "$@"; do
  case $name in
    SE/*) fn=se_${name#SE/} ;;
    BGM/*) fn=bgm_${name#BGM/} ;;
    *) fn= ;;
  esac
  if [[ -z $fn ]] || ! declare -F "$fn" >/dev/null; then
    echo "error: make_sounds.sh has no recipe for '$name' (expected SE/<name> or BGM/<name>)" >&2
    exit 1
  fi
  recipes+=("$name:$fn")
done

# Every sound is independent: make them all at once.
pids=()
for r in "${recipes[@]}"; do
  name=${r%%:*}
  fn=${r#*:}
  (
    d="$work/${name//\//_}"
    mkdir -p "$d"
    "$fn"
  ) &
  pids+=("$!:$name")
done
failed=0
for p in "${pids[@]}"; do
  if ! wait "${p%%:*}"; then
    echo "error: synthesising ${p#*:} failed" >&2
    failed=1
  fi
done
exit $failed
