#!/usr/bin/env bash
# Builds the libraries the browser build links, with emcc, from Debian's own
# source packages, once: into a cache outside the tree that later runs reuse.
#
#   deps.sh            prints the prefix (include/, lib/) when it is ready
#
# The sources come from the same archives as this machine's packages: the
# URIs of its apt configuration, as deb-src entries in a private list (the
# system's apt setup is left as it is). Every library is built -O2 with only
# the parts the game uses: SDL2 (video, audio, events, timers, render),
# FreeType with its TrueType parts alone, SDL2_ttf on FreeType alone, SDL2_mixer
# with its bundled stb_vorbis (Ogg and WAV), SDL2_image with its bundled stb
# and miniz (PNG in and out), the SQLite amalgamation, zlib and the
# nlohmann-json headers.
set -euo pipefail

JOBS=${JOBS:-$(nproc)}
# The recipe's version: a change below that changes the libraries bumps it.
RECIPE=4
CACHE=${ESCAPE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/spaceship-escape/web-deps-$RECIPE}
PREFIX=$CACHE/prefix
export NODE_PATH=/usr/share/nodejs  # emcc finds acorn there

if [[ -f $PREFIX/.done ]]; then
  echo "$PREFIX"
  exit 0
fi

say() { echo "web deps: $*" >&2; }
mkdir -p "$CACHE"
WORK=$CACHE/work
rm -rf "$WORK" "$PREFIX"
mkdir -p "$WORK" "$PREFIX/include" "$PREFIX/lib"

# --- Sources ---------------------------------------------------------------
APT=$CACHE/apt
mkdir -p "$APT/sources.list.d" "$APT/lists/partial"
apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Created-By: Packages' |
  awk 'NF == 3 { print "deb-src " $0 }' | sort -u >"$APT/sources.list.d/escape-web-src.list"
if [[ ! -s $APT/sources.list.d/escape-web-src.list ]]; then
  echo "error: no package sources in this machine's apt configuration" >&2
  exit 1
fi
apt_opts=(
  -o Dir::Etc::SourceList=/dev/null
  -o "Dir::Etc::SourceParts=$APT/sources.list.d"
  -o "Dir::State::Lists=$APT/lists"
  -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=
  -o APT::Sandbox::User=root
)
say "fetching the source packages"
apt-get "${apt_opts[@]}" update -qq
(cd "$WORK" && apt-get "${apt_opts[@]}" source -qq \
  libsdl2 freetype libsdl2-ttf libsdl2-mixer libsdl2-image sqlite3 zlib nlohmann-json3 >/dev/null)
src() { local d; d=$(find "$WORK" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1); [[ -n $d ]] || { echo "error: no source of $1" >&2; exit 1; }; echo "$d"; }

CFLAGS=(-O2)
# Compiles the given C files to objects in $2 in parallel and archives them as $1.
archive() {
  local lib=$1 dir=$2
  shift 2
  mkdir -p "$dir"
  printf '%s\n' "$@" | xargs -P "$JOBS" -I{} sh -c 'emcc "$@" -c "{}" -o "'"$dir"'/$(echo "{}" | tr / _).o"' _ "${EXTRA[@]}"
  emar rcs "$PREFIX/lib/$lib" "$dir"/*.o
}

# --- zlib --------------------------------------------------------------------
say "zlib"
Z=$(src zlib)
# What ./configure would write, in the sources and installed alike: the
# library and its users must agree on z_off_t (64 bits with unistd.h).
sed -i 's|^#ifdef HAVE_UNISTD_H .*|#if 1|' "$Z/zconf.h"
cp "$Z/zconf.h" "$Z/zlib.h" "$PREFIX/include/"
EXTRA=("${CFLAGS[@]}" -I"$PREFIX/include")
archive libz.a "$WORK/o-zlib" "$Z"/{adler32,crc32,deflate,inflate,inftrees,inffast,trees,zutil,compress,uncompr}.c

# --- SQLite ------------------------------------------------------------------
say "SQLite (amalgamation)"
S=$(src sqlite3)
(cd "$S" && mkdir -p amal && cd amal && ../configure --disable-tcl >/dev/null && make -s sqlite3.c >/dev/null 2>&1)
cp "$S/amal/sqlite3.h" "$PREFIX/include/"
EXTRA=("${CFLAGS[@]}" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0)
archive libsqlite3.a "$WORK/o-sqlite" "$S/amal/sqlite3.c"

# --- nlohmann-json -------------------------------------------------------------
J=$(src nlohmann-json3)
cp -r "$J/single_include/nlohmann" "$PREFIX/include/"

# --- SDL2 ----------------------------------------------------------------------
say "SDL2"
SDL=$(src libsdl2)
emcmake cmake -S "$SDL" -B "$WORK/b-sdl" -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE=-O2 \
  -DCMAKE_INSTALL_PREFIX="$PREFIX" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
  -DSDL_THREADS=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF \
  -DSDL_FILESYSTEM=ON -DSDL_LOCALE=ON >/dev/null
cmake --build "$WORK/b-sdl" --parallel "$JOBS" >/dev/null
cmake --install "$WORK/b-sdl" >/dev/null
SDLINC=$PREFIX/include/SDL2

# --- FreeType ------------------------------------------------------------------
# Only what a TrueType font drawn by SDL_ttf needs: its driver, the glyph
# rasteriser and the helpers SDL_ttf calls.
say "FreeType"
FT=$(src freetype)
mkdir -p "$WORK/ft-config"
cat >"$WORK/ft-config/escape-ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
MODULES
mkdir -p "$PREFIX/include/freetype2"
cp -r "$FT/include/ft2build.h" "$FT/include/freetype" "$PREFIX/include/freetype2/"
# Compressed (WOFF) tables inflate with the zlib above, not FreeType's own copy.
EXTRA=("${CFLAGS[@]}" -DFT2_BUILD_LIBRARY -I"$FT/include" -I"$WORK/ft-config" -I"$PREFIX/include"
  '-DFT_CONFIG_MODULES_H="escape-ftmodule.h"' -DFT_CONFIG_OPTION_SYSTEM_ZLIB)
archive libfreetype.a "$WORK/o-ft" "$FT"/src/base/{ftsystem,ftinit,ftdebug,ftbase,ftbbox,ftglyph,ftbitmap,ftstroke,ftsynth,ftmm}.c \
  "$FT"/src/{truetype/truetype,sfnt/sfnt,smooth/smooth,psnames/psnames,gzip/ftgzip}.c

# --- SDL2_ttf ------------------------------------------------------------------
say "SDL2_ttf"
TTF=$(src libsdl2-ttf)
cp "$TTF/SDL_ttf.h" "$SDLINC/"
EXTRA=("${CFLAGS[@]}" -I"$SDLINC" -I"$PREFIX/include/freetype2" -DTTF_USE_HARFBUZZ=0)
archive libSDL2_ttf.a "$WORK/o-ttf" "$TTF/SDL_ttf.c"

# --- SDL2_mixer ----------------------------------------------------------------
say "SDL2_mixer"
MIX=$(src libsdl2-mixer)
cp "$MIX/include/SDL_mixer.h" "$SDLINC/"
EXTRA=("${CFLAGS[@]}" -I"$SDLINC" -I"$MIX/include" -I"$MIX/src" -I"$MIX/src/codecs" -DMUSIC_WAV -DMUSIC_OGG -DOGG_USE_STB)
archive libSDL2_mixer.a "$WORK/o-mix" "$MIX"/src/{mixer,music,utils,effect_position,effect_stereoreverse,effects_internal}.c \
  "$MIX"/src/codecs/{load_aiff,load_voc,music_wav,music_ogg_stb,mp3utils}.c

# --- SDL2_image ----------------------------------------------------------------
say "SDL2_image"
IMG=$(src libsdl2-image)
cp "$IMG/SDL_image.h" "$SDLINC/" 2>/dev/null || cp "$IMG/include/SDL_image.h" "$SDLINC/"
EXTRA=("${CFLAGS[@]}" -I"$SDLINC" -I"$IMG" -DLOAD_PNG -DUSE_STBIMAGE -DSAVE_PNG)
# The loaders of other formats are empty without their LOAD_ macro; IMG.c names them all.
archive libSDL2_image.a "$WORK/o-img" $(ls "$IMG"/IMG*.c | grep -v IMG_WIC)

rm -rf "$WORK"
touch "$PREFIX/.done"
say "ready in $PREFIX"
echo "$PREFIX"
