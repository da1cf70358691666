#!/usr/bin/env bash
# Installs the Debian packages the build needs, but only those missing: when
# everything is there it does nothing and prints nothing.
#
#   install_deps.sh [--game] [EXTRA_PACKAGE...]
#
# --game: only what building the game itself needs (make install), without
# the test and benchmark libraries and the page tests' node.
set -euo pipefail

game_only=0
if [[ ${1:-} == --game ]]; then
  game_only=1
  shift
fi
packages=(
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsqlite3-dev nlohmann-json3-dev zlib1g-dev
  librsvg2-bin fonts-ipaexfont-gothic fontconfig sox libsox-fmt-base fonttools
  python3
  "$@"
)
[[ $game_only == 1 ]] || packages+=(nodejs)

if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "error: this is not a Debian system; install these by hand: ${packages[*]}" >&2
  exit 1
fi

installed() {
  [[ $(dpkg-query -W -f='${Status}' "$1" 2>/dev/null) == "install ok installed" ]]
}

# GoogleTest and Google Benchmark may have been built from source instead.
has_cmake_package() {
  local dir
  for dir in /usr/lib/cmake /usr/lib/*/cmake /usr/lib64/cmake /usr/share/cmake \
    /usr/local/lib/cmake /usr/local/lib/*/cmake /usr/local/lib64/cmake /usr/local/share/cmake; do
    [[ -d $dir/$1 ]] && return 0
  done
  return 1
}

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
command -v g++ >/dev/null 2>&1 || installed g++ || missing+=(g++)
command -v cmake >/dev/null 2>&1 || installed cmake || missing+=(cmake)
if [[ $game_only == 0 ]]; then
  installed libgtest-dev || has_cmake_package GTest || missing+=(libgtest-dev)
  installed libbenchmark-dev || has_cmake_package benchmark || missing+=(libbenchmark-dev)
fi

[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
if [[ $(id -u) -ne 0 ]]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "error: missing packages (${missing[*]}) and no sudo to install them as $(id -un)" >&2
    exit 1
  fi
  sudo=(sudo)
fi

echo "Installing missing packages: ${missing[*]}"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
  "${missing[@]}"

still=()
for p in "${missing[@]}"; do
  installed "$p" || still+=("$p")
done
if [[ ${#still[@]} -ne 0 ]]; then
  echo "error: could not install: ${still[*]}" >&2
  exit 1
fi
