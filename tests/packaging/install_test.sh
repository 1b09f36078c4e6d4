#!/bin/sh
# The game installed into a scratch prefix, as a user runs it: every file in its place, a level
# played and a window drawn from there (also without the outside services' module), content found
# only in the prefix, wherever the prefix is moved.
# Usage: install_test.sh BUILD_DIR
set -u
build=$1
. "$(dirname "$0")/../support/shell_checks.sh"
id=org.vandrel.Vandrel
prefix=$work/prefix

if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  exit 1
fi

for file in bin/vandrel lib/vandrel/vandrel_desktop.so lib/vandrel/vandrel_services.so lib/vandrel/vandrel_sound.so share/vandrel/Settings/project.json share/vandrel/levels/level_004.json \
  share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/icons/hicolor/scalable/apps/$id.svg; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
[ -x "$prefix/bin/vandrel" ] || fail "bin/vandrel is not executable"
# Each PNG of the icon set is as large as the folder it sits in says.
for size in 16 24 32 48 64 128 256 512; do
  png=$prefix/share/icons/hicolor/${size}x$size/apps/$id.png
  got=$(python3 -c "import struct, sys; d = open(sys.argv[1], 'rb').read(24); print('%dx%d' % struct.unpack('>II', d[16:24]) if d[:8] == b'\x89PNG\r\n\x1a\n' else 'no PNG')" "$png" 2>&1)
  [ "$got" = "${size}x$size" ] || fail "$png: $got"
done

# A level plays from the prefix, started from another folder.
solve() { (cd "$work" && "$1/bin/vandrel" --headless --data-dir "$work/profile-$2" --solve "$1/share/vandrel/levels/level_004.json" 2>/dev/null | tail -n 1); }
case $(solve "$prefix" a) in *'"solved":true'*) ;; *) fail "the installed game does not solve level 4" ;; esac

# The desktop game opens from there too (on the offscreen driver), draws and plays sound (on SDL's
# dummy device), with the prefix's own modules; as the render tests do, this part is left out,
# saying so, only where no window or GL context can be made at all.
# Under the leak checker, the GL driver unloaded at exit leaves allocations of its own behind (the
# render tests keep it loaded for that reason): they are not the game's, so leaks are not looked
# for in this run.
if (cd "$work" && ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  "$prefix/bin/vandrel" --data-dir "$work/profile-s" \
  --screenshot "$work/shot.png" --frames 2 >"$work/desktop.log" 2>&1); then
  [ -s "$work/shot.png" ] || fail "the installed game wrote no screenshot"
  ! grep "cannot load\|no sound device" "$work/desktop.log" || fail "the installed game misses a module"
  # Without its outside services' module the game still plays, and says once why it has none.
  mv "$prefix/lib/vandrel/vandrel_services.so" "$work/vandrel_services.so"
  if (cd "$work" && ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
    "$prefix/bin/vandrel" --data-dir "$work/profile-n" \
    --screenshot "$work/shot-n.png" --frames 2 >"$work/no-services.log" 2>&1); then
    [ -s "$work/shot-n.png" ] || fail "without its services' module the installed game wrote no screenshot"
    said=$(grep -c "cannot load the outside services ($prefix/lib/vandrel/vandrel_services.so: no such file): the game runs without them" "$work/no-services.log")
    [ "$said" -eq 1 ] || fail "without its services' module the log says why $said times: $(cat "$work/no-services.log")"
  else
    fail "the installed game without its services' module: $(cat "$work/no-services.log")"
  fi
  mv "$work/vandrel_services.so" "$prefix/lib/vandrel/vandrel_services.so"
elif grep -q "cannot open a window\|cannot make an OpenGL" "$work/desktop.log"; then
  echo "no window can be made here, the installed desktop game is not checked: $(cat "$work/desktop.log")"
else
  fail "the installed game's window: $(cat "$work/desktop.log")"
fi

# The content it plays is the prefix's: without it the program says so in one line, status 2.
mv "$prefix/share/vandrel" "$work/content"
message=$("$prefix/bin/vandrel" --headless --data-dir "$work/profile-b" 2>&1 >/dev/null)
code=$?
[ $code -eq 2 ] || fail "without content: status $code"
[ "$(printf '%s\n' "$message" | wc -l)" -eq 1 ] || fail "without content, more than one line: $message"
case $message in *"content is missing: looked in $prefix/share/vandrel "*) ;; *) fail "without content: $message" ;; esac
"$prefix/bin/vandrel" --headless --data-dir "$work/profile-c" --content "$work/content" 2>/dev/null | grep -q '"label":"start"' ||
  fail "--content does not bring the content back"
mv "$work/content" "$prefix/share/vandrel"

# A prefix moved after installing still finds its content.
mv "$prefix" "$work/moved"
case $(solve "$work/moved" d) in *'"solved":true'*) ;; *) fail "the moved install does not solve level 4" ;; esac

exit $failed
