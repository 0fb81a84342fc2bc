#!/usr/bin/env bash
# Checks the layering of the program's folders:
#   platform < chardata, sound, windowsystem < progress < practice, drills, extras < app
# (the learner's record lies under the run that feeds it and the window that
# shows it)
# An include names the folder of the header ("drills/codedrill.h") and points
# only down, or into the same folder; folders of one layer do not include
# each other. Generated headers (ui_*.h, tyvarel_config.h, *.moc) are bare.
#
# In platform/, chardata/, practice/, drills/ and progress/ no file includes a widget
# header (one that is in QTWIDGETS_DIR, the folder of Qt's widget headers).
# No program file outside windowsystem/ and sound/ names an operating system
# (_WIN32, Q_OS_WIN, Q_OS_LINUX...): where the systems differ, CMake picks a
# file per system (platform/'s inputfile_*.cpp and userdata_*.cpp, the window
# system, the sound outputs).
#
#   checklayers.sh SOURCE_DIR QTWIDGETS_DIR
set -euo pipefail
widgets=${2:?usage: checklayers.sh SOURCE_DIR QTWIDGETS_DIR}
[ -e "$widgets/QWidget" ] || { echo "$widgets: no Qt widget headers there" >&2; exit 2; }
cd "${1:?usage: checklayers.sh SOURCE_DIR QTWIDGETS_DIR}"

declare -A rank=([platform]=0 [chardata]=1 [sound]=1 [windowsystem]=1 [progress]=2 [practice]=3 [drills]=3 [extras]=3 [app]=4)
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
# The layers below the window know no widget: their views stand for it.
while IFS=: read -r file line header; do
  if [ -e "$widgets/${header#QtWidgets/}" ]; then
    echo "$file:$line: <$header> is a widget header; the window is reached through a view"
    faults=$((faults + 1))
  fi
done < <(grep -rn '^[[:space:]]*#[[:space:]]*include[[:space:]]*<' platform chardata practice drills progress |
         sed 's/^\([^:]*\):\([0-9]*\):[^<]*<\([^>]*\)>.*/\1:\2:\3/')
# An operating system is named in an #if only in the window system and the
# sound engine; platform/ has its system's files picked by CMake alone.
while IFS=: read -r file line _; do
  echo "$file:$line: names an operating system outside windowsystem/ and sound/"
  faults=$((faults + 1))
done < <(grep -rnE '\b(_WIN32|_WIN64|Q_OS_[A-Z0-9]+|__linux__|__unix__)\b' \
           platform chardata practice drills progress extras app || true)
if [ "$faults" -gt 0 ]; then
  echo "$faults fault(s) in the layering" >&2
  exit 1
fi
echo "layering: every include points down"
