#!/usr/bin/env bash
# Builds the Debian package from BUILD_DIR, unpacks it into a temporary root as dpkg would
# install it, and starts the installed game headless on a fresh player's home.
# Usage: installed_package.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1
app_id=$2
work=$(cd "$(mktemp -d)" && pwd -P)
trap 'rm -rf "$work"' EXIT
fail() { echo "installed package: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$(find "$work/package" -maxdepth 1 -name '*.deb')
[[ -f "$deb" ]] || fail "cpack made no .deb"

# The libraries the game links, and no image library: screenshots are written by the game itself.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2-2.0 libsdl2-mixer libsdl2-ttf libbox2d libsqlite3; do
  [[ "$depends" == *"$library"* ]] || fail "Depends lacks $library: $depends"
done
[[ "$depends" != *image* ]] || fail "Depends names an image library: $depends"

root="$work/root"
dpkg-deb -x "$deb" "$root"
share="$root/usr/share"
for file in "usr/bin/cutlass" "usr/share/applications/$app_id.desktop" "usr/share/metainfo/$app_id.metainfo.xml" \
            "usr/share/cutlass-coast/content/scenes/title.json" "usr/share/cutlass-coast/content/fonts/DejaVuSans.ttf"; do
  [[ -f "$root/$file" ]] || fail "the package lacks /$file"
done
for size in 16 32 48 64 128 256 512; do
  icon="$share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  [[ "$(file -b "$icon")" == "PNG image data, $size x $size, 8-bit/color RGBA"* ]] || fail "$icon: $(file -b "$icon")"
done
grep -qx "Icon=$app_id" "$share/applications/$app_id.desktop" || fail "the desktop entry names another icon"

# A player's first run: no save yet, nothing said on standard error, the log kept beside the save.
home="$work/home"
mkdir -p "$home"
env -u CUTLASS_CONTENT -u XDG_DATA_HOME HOME="$home" "$root/usr/bin/cutlass" --headless --frames 30 \
  --seed 1 --language en --trace "$work/trace.jsonl" 2>"$work/stderr" || fail "the installed game failed: $(cat "$work/stderr")"
[[ ! -s "$work/stderr" ]] || fail "the installed game wrote to standard error: $(cat "$work/stderr")"
grep -q '"ev":"scene".*"title"' "$work/trace.jsonl" || fail "the title scene did not load: $(head -c 400 "$work/trace.jsonl")"
data="$home/.local/share/cutlass-coast"
[[ -f "$data/prefs.sqlite" ]] || fail "no save in $data"
grep -qF "content from $share/cutlass-coast/content" "$data/cutlass.log" ||
  fail "the log does not name the installed content: $(cat "$data/cutlass.log")"
