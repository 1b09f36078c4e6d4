#!/bin/sh
# The program as a user runs it: --level, a FIFO or device given as input, and a stored number
# another program wrote that does not fit. Usage: runner_cli_test.sh path/to/vandrel
set -u
vandrel=$1
. "$(dirname "$0")/../support/shell_checks.sh"
# A snapshot's member as text, from the first line of stdin.
member() { python3 -c "import json, sys; print(json.loads(sys.stdin.readline())$1)"; }

# --level sets the profile's level number before the main scene loads, over a script's prefs.
got=$("$vandrel" --headless --data-dir "$work/a" --level 7 2>/dev/null | member "['CurrentLevel']")
[ "$got" = "7" ] || fail "--level 7 started on level $got"
echo '{"prefs": {"LevelNum": 3}, "steps": [{"run": 1}, {"snapshot": "s"}]}' > "$work/prefs.json"
got=$("$vandrel" --headless --data-dir "$work/b" --level 5 --script "$work/prefs.json" 2>/dev/null | member "['CurrentLevel']")
[ "$got" = "5" ] || fail "--level 5 with a script's LevelNum 3 started on level $got"

# Input that is no regular file is refused at once, with status 2 and a reason.
mkfifo "$work/fifo"
for option in --script --solve --level-file; do
  for input in "$work/fifo" /dev/zero; do
    message=$(timeout 10 "$vandrel" --headless --data-dir "$work/c" $option "$input" 2>&1 >/dev/null)
    code=$?
    [ $code -eq 2 ] || fail "$option $input: status $code"
    case $message in *"$input: is not a regular file"*) ;; *) fail "$option $input: $message" ;; esac
  done
done

# A stored integer that does not fit in an int is read as absent and named, not truncated.
"$vandrel" --headless --data-dir "$work/d" >/dev/null 2>&1
python3 -c "import sqlite3, sys; c = sqlite3.connect(sys.argv[1]); c.execute(\"UPDATE prefs SET value = 4294967297 WHERE key = 'Coins'\"); c.commit()" "$work/d/prefs.sqlite"
log=$("$vandrel" --headless --data-dir "$work/d" 2>&1 >"$work/snapshot")
case $log in *'preference store: "Coins" holds 4294967297, which does not fit in an int: read as absent'*) ;; *) fail "no line names the stored 4294967297: $log" ;; esac
got=$(member "['prefs']['Coins']" < "$work/snapshot")
[ "$got" = "0" ] || fail "Coins read as $got"

exit $failed
