#!/bin/sh
# CPack's Debian package: the installed files under /usr, and a dependency on the runtime package
# of every package the setup script installs for the program itself.
# Usage: package_test.sh BUILD_DIR SETUP_SCRIPT
set -u
build=$1
setup=$2
. "$(dirname "$0")/../support/shell_checks.sh"

if ! cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  exit 1
fi
deb=$(ls "$work"/*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/files"
for file in ./usr/bin/vandrel ./usr/lib/vandrel/vandrel_desktop.so ./usr/lib/vandrel/vandrel_services.so ./usr/lib/vandrel/vandrel_sound.so ./usr/share/vandrel/Settings/project.json ./usr/share/applications/org.vandrel.Vandrel.desktop \
  ./usr/share/metainfo/org.vandrel.Vandrel.metainfo.xml ./usr/share/icons/hicolor/scalable/apps/org.vandrel.Vandrel.svg \
  ./usr/share/icons/hicolor/48x48/apps/org.vandrel.Vandrel.png; do
  grep -qxF "$file" "$work/files" || fail "$file is not in the package"
done

# What each package of the setup script is to the installed game: the runtime package it brings
# (a pattern), or "-" when it only builds, tests or benchmarks the game.
runtime_of() {
  case $1 in
    libsdl2-dev) echo "libsdl2-2.0-0" ;;
    libsdl2-mixer-dev) echo "libsdl2-mixer-2.0-0" ;;
    libepoxy-dev) echo "libepoxy0" ;;
    libsqlite3-dev) echo "libsqlite3-0" ;;
    libbullet-dev) echo "libbullet*" ;;
    libpng-dev) echo "libpng16-16" ;;
    libcurl4-openssl-dev) echo "libcurl4" ;;
    libnotify-dev) echo "libnotify4" ;;
    fonts-dejavu-core | libgl1-mesa-dri | libegl-mesa0) echo "$1" ;;
    build-essential | cmake | pkg-config | python3 | libgtest-dev | libgmock-dev | libbenchmark-dev | nlohmann-json3-dev | \
      libstb-dev | libcpp-httplib-dev | desktop-file-utils | appstream | clang | libclang-rt-dev | sox | xvfb) echo "-" ;;
    *) echo "?" ;;
  esac
}
depends=$(dpkg-deb -f "$deb" Depends)
# Each dependency on a line of its own, without its version.
printf '%s\n' "$depends" | tr ',' '\n' | sed 's/(.*//; s/ //g' >"$work/depends"
packages=$(bash -c 'eval "$(sed -n "/^packages=(/,/^)/p" "$1")"; printf "%s\n" "${packages[@]}"' _ "$setup" | sort -u)
[ -n "$packages" ] || fail "no packages read from $setup"
for p in $packages; do
  runtime=$(runtime_of "$p")
  case $runtime in
    -) ;;
    \?) fail "$p (from the setup script): this test does not know whether the game needs it at run time" ;;
    *)
      found=0
      while read -r d; do
        # shellcheck disable=SC2254
        case $d in $runtime) found=1 ;; esac
      done <"$work/depends"
      [ $found -eq 1 ] || fail "the package does not depend on $runtime (for $p): $depends" ;;
  esac
done

exit $failed
