#!/usr/bin/env bash
# Where a program's resident memory goes, by mapping, 2.5 s after its start
# (under tests/e2e/xsession.sh): the CJK faces, the heap and other anonymous
# memory, the program file, Qt's libraries, the audio libraries, the rest.
#   bench/memoryparts.sh [BUILD_DIR]
# Prints peak resident memory (VmHWM), then Rss and Private (Private_Clean +
# Private_Dirty) in kB, per part, for the CJK floor, the floor with the
# trainer's audio path, and the trainer; then file by file (and the heap,
# anonymous memory, stacks) the trainer's Rss against the floor's and the
# floor with audio, where they differ by 64 kB or more. With SOUND=1 the three
# run with a private sound server (tests/e2e/soundserver.sh), as on a desktop.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
if [ -z "${DISPLAY:-}" ]; then
  if [ -n "${SOUND:-}" ]; then
    exec "$here/../tests/e2e/xsession.sh" "$here/../tests/e2e/soundserver.sh" "$0" "$build"
  fi
  exec "$here/../tests/e2e/xsession.sh" "$0" "$build"
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/tyvarel-memory.XXXXXX")
trap 'rm -rf "$work"' EXIT
measure() {
  local label=$1; shift
  "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep 2.5
  python3 - "$pid" "$label" "$work/$label.tsv" <<'PY'
import re, sys
pid, label, out = sys.argv[1], sys.argv[2], sys.argv[3]
parts, files = {}, {}
name = path = None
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
        path = m.group(1).strip()
        name = part(path)
        if path.endswith('/tyvarel') or 'bench_barewindow' in path: path = '(program file)'
        if path == '' or path.startswith('[anon'): path = '(anonymous)'
        if path.startswith('[stack'): path = '[stack]'
        parts.setdefault(name, [0, 0])
        files.setdefault(path, [0, 0])
        continue
    k = line.split(':')[0]
    if k == 'Rss':
        parts[name][0] += int(line.split()[1]); files[path][0] += int(line.split()[1])
    if k in ('Private_Clean', 'Private_Dirty'):
        parts[name][1] += int(line.split()[1]); files[path][1] += int(line.split()[1])
peak = next(int(l.split()[1]) for l in open(f'/proc/{pid}/status') if l.startswith('VmHWM:'))
total = [sum(v[0] for v in parts.values()), sum(v[1] for v in parts.values())]
print(f'== {label}: peak {peak} kB, Rss {total[0]} kB, private {total[1]} kB')
for k, v in sorted(parts.items(), key=lambda kv: -kv[1][0]):
    print(f'   {k:18} {v[0]:8} {v[1]:8}')
with open(out, 'w') as f:
    for p, v in files.items(): f.write(f'{p}\t{v[0]}\t{v[1]}\n')
PY
  kill "$pid"; wait "$pid" 2>/dev/null || true
}
bare="$build/bench/bench_barewindow"
measure "bare+cjk-faces" "$bare" --cjk
measure "bare+cjk+audio" "$bare" --cjk --audio=desktop
measure "tyvarel" "$build/tyvarel"
python3 - "$work" <<'PY'
import sys
work = sys.argv[1]
def load(label):
    d = {}
    for line in open(f'{work}/{label}.tsv'):
        p, rss, priv = line.rstrip('\n').split('\t')
        d[p] = int(rss)
    return d
floor, audio, trainer = load('bare+cjk-faces'), load('bare+cjk+audio'), load('tyvarel')
print('\n== Rss kB by mapping, where the trainer and a floor differ by 64 kB or more')
print(f'   {"floor":>8} {"+audio":>8} {"tyvarel":>8} {"- floor":>8} {"- audio":>8}  mapping')
rows = []
for p in set(floor) | set(audio) | set(trainer):
    f, a, t = floor.get(p, 0), audio.get(p, 0), trainer.get(p, 0)
    if abs(t - f) >= 64 or abs(t - a) >= 64: rows.append((t - f, p, f, a, t))
for d, p, f, a, t in sorted(rows, reverse=True):
    print(f'   {f:8} {a:8} {t:8} {t - f:+8} {t - a:+8}  {p}')
PY
