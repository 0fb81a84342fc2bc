#!/usr/bin/env bash
# The licences folder of the Windows program: every program file shipped
# (each .exe and .dll, the plugins' too) is named under "文件 files:" in
# licenses/README.txt, and every notice an entry names is in the folder and
# not empty.
#
#   windowslicenses.sh ZIP|FOLDER   the zip scripts/build-windows writes, or
#                                   the folder the installer filled
set -euo pipefail
work=$(mktemp -d "${TMPDIR:-/tmp}/tyvarel-licenses.XXXXXX")
trap 'rm -rf "$work"' EXIT
if [ -f "$1" ]; then
  unzip -q "$1" -d "$work"
  folder=$(echo "$work"/*/)
else
  folder=$1
fi
index="$folder/licenses/README.txt"
[ -s "$index" ] || { echo "windowslicenses: no licenses/README.txt in $1" >&2; exit 1; }
failures=0
named=$(sed -n 's/^文件 files: //p' "$index" | tr ' ' '\n')
while IFS= read -r binary; do
  grep -qxF "$binary" <<<"$named" || {
    echo "FAIL: $binary is shipped without a notice in licenses/README.txt" >&2
    failures=$((failures + 1))
  }
done < <(cd "$folder" && find . -type f \( -iname '*.dll' -o -iname '*.exe' \) | sed 's|^\./||' | sort)
while IFS= read -r notice; do
  [ -s "$folder/licenses/$notice" ] || {
    echo "FAIL: the notice licenses/$notice is missing or empty" >&2
    failures=$((failures + 1))
  }
done < <(sed -n 's/^声明 notices: //p' "$index" | tr ' ' '\n' | sed '/^$/d')
[ "$failures" = 0 ] || exit 1
echo "windowslicenses: $(grep -c . <<<"$named") program files, each with its notices"
