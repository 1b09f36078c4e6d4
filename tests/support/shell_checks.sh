# Sourced by the suite's shell tests: a scratch folder $work, removed on exit, and fail, which
# reports a failed check and has the script end with status 1 (its last line is `exit $failed`).
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }
