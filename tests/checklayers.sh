#!/usr/bin/env bash
# Checks the layering of the program's folders:
#   platform < chardata, sound < practice, drills, extras < app
# An include names the folder of the header ("drills/codedrill.h") and points
# only down, or into the same folder; folders of one layer do not include
# each other. Generated headers (ui_*.h, tyvarel_config.h, *.moc) are bare.
#
#   checklayers.sh SOURCE_DIR
set -euo pipefail
cd "${1:?usage: checklayers.sh SOURCE_DIR}"

declare -A rank=([platform]=0 [chardata]=1 [sound]=1 [practice]=2 [drills]=2 [extras]=2 [app]=3)
faults=0
for folder in "${!rank[@]}"; do
  while IFS= read -r -d '' file; do
    while IFS=: read -r line target; do
      case $target in
        ui_*.h | tyvarel_config.h | *.moc) continue ;;
      esac
      top=${target%%/*}
      if [ "$top" = "$target" ]; then
        echo "$file:$line: \"$target\" does not name its folder"
        faults=$((faults + 1))
      elif [ -n "${rank[$top]+set}" ] && [ "$top" != "$folder" ] &&
           [ "${rank[$top]}" -ge "${rank[$folder]}" ]; then
        echo "$file:$line: $folder/ may not include $target"
        faults=$((faults + 1))
      fi
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
             sed 's/^\([0-9]*\):[^"]*"\([^"]*\)".*/\1:\2/')
  done < <(find "$folder" -name '*.h' -print0 -o -name '*.cpp' -print0)
done
if [ "$faults" -gt 0 ]; then
  echo "$faults include(s) break the layering" >&2
  exit 1
fi
echo "layering: every include points down"
