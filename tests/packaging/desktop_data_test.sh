#!/bin/sh
# The installed desktop entry and AppStream data pass Debian's validators (appstreamcli also checks
# that the entry its metainfo launches is installed beside it). Exits 77, which the suite counts
# as skipped, when the validator is not installed.
# Usage: desktop_data_test.sh BUILD_DIR desktop-file-validate|appstreamcli
set -u
build=$1
validator=$2
command -v "$validator" >/dev/null || { echo "$validator is not installed (apt-get install desktop-file-utils appstream)"; exit 77; }
. "$(dirname "$0")/../support/shell_checks.sh"
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }
case $validator in
  desktop-file-validate) desktop-file-validate "$work/prefix/share/applications/org.vandrel.Vandrel.desktop" ;;
  appstreamcli) appstreamcli validate-tree --no-net "$work/prefix" ;;
esac
