#!/usr/bin/env bash
# Where a program's resident memory goes, by mapping, 1.5 s after its start
# (under tests/e2e/xsession.sh): the CJK faces, the heap and other anonymous
# memory, the program file, Qt's libraries, the audio libraries, the rest.
#   bench/memoryparts.sh [BUILD_DIR]
# Prints Rss and Private (Private_Clean + Private_Dirty) in kB, per part, for
# the CJK floor, the floor with the trainer's audio path, and the trainer.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
if [ -z "${DISPLAY:-}" ]; then exec "$here/../tests/e2e/xsession.sh" "$0" "$build"; fi
measure() {
  local label=$1; shift
  "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep 2.5
  python3 - "$pid" "$label" <<'PY'
import re, sys
pid, label = sys.argv[1], sys.argv[2]
parts = {}
name = None
def part(path):
    if path.startswith('[heap]'): return 'heap'
    if path == '' or path.startswith('[anon') or path.startswith('[stack'): return 'anonymous'
    if 'NotoSerifCJK' in path or 'NotoSansCJK' in path or 'uming' in path: return 'CJK faces'
    if path.endswith('/tyvarel') or 'bench_barewindow' in path: return 'program file'
    if 'libQt6' in path: return 'Qt libraries'
    if re.search(r'lib(asound|mpg123|pulse|out123|SDL2|sndfile)', path): return 'audio libraries'
    if re.search(r'\.(ttf|ttc|otf|pcf|cache-\d+)', path) or 'fontconfig' in path: return 'other fonts'
    if 'libicu' in path: return 'ICU'
    return 'other files'
for line in open(f'/proc/{pid}/smaps'):
    m = re.match(r'^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \S+\s*(.*)$', line)
    if m:
        name = part(m.group(1).strip())
        parts.setdefault(name, [0, 0])
        continue
    k = line.split(':')[0]
    if k == 'Rss': parts[name][0] += int(line.split()[1])
    if k in ('Private_Clean', 'Private_Dirty'): parts[name][1] += int(line.split()[1])
total = [sum(v[0] for v in parts.values()), sum(v[1] for v in parts.values())]
print(f'== {label}: Rss {total[0]} kB, private {total[1]} kB')
for k, v in sorted(parts.items(), key=lambda kv: -kv[1][0]):
    print(f'   {k:18} {v[0]:8} {v[1]:8}')
PY
  kill "$pid"; wait "$pid" 2>/dev/null || true
}
bare="$build/bench/bench_barewindow"
measure "bare+cjk-faces" "$bare" --cjk
measure "bare+cjk+audio" "$bare" --cjk --audio=desktop
measure "tyvarel" "$build/tyvarel"
