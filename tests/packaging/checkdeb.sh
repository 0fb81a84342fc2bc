#!/usr/bin/env bash
# The Debian package as a learner installs it:
#   - cpack makes the .deb from the build tree;
#   - lintian finds no error and no warning in it;
#   - it carries the copyright file, its changelog, the manual page and the
#     desktop files, and its metainfo passes appstreamcli;
#   - installed with --no-install-recommends on a clean system (apt resolves
#     it against an empty package status), it brings everything the program
#     opens at run time, which dpkg-shlibdeps cannot see: the Qt platform and
#     GIF plugins, the MP3 decoder and ALSA, the face, xdg-open.
#
# With TYVAREL_DEB_CLEAN_ROOT naming a Debian 12 root made by
# `debootstrap --variant=minbase bookworm DIR`, the .deb is also installed
# for real, with --no-install-recommends, into a copy of that root (network
# needed), and the installed program must open its window there, on the X
# screen of DISPLAY (run the test inside tests/e2e/xsession.sh), with no
# error box and nothing on its output.
#
#   checkdeb.sh BUILD_DIR ARTEFACT_DIR
set -euo pipefail
build=$1
artefacts=$2
mkdir -p "$artefacts"
work=$(mktemp -d "${TMPDIR:-/tmp}/tyvarel-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

echo "# cpack"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; exit 1; }
deb=$(ls "$work"/out/tyvarel_*.deb)
cp "$deb" "$artefacts/"
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'

echo "# lintian"
if ! lintian --fail-on error,warning --display-info --tag-display-limit 0 "$deb" \
     >"$work/lintian.log" 2>&1; then
  fail "lintian reports errors or warnings"
fi
cat "$work/lintian.log"

echo "# contents"
dpkg-deb --contents "$deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$work/contents"
for f in /usr/share/doc/tyvarel/copyright /usr/share/doc/tyvarel/changelog.Debian.gz \
         /usr/share/man/man1/tyvarel.1.gz /usr/share/metainfo/org.tyvarel.Tyvarel.metainfo.xml \
         /usr/share/applications/org.tyvarel.Tyvarel.desktop /usr/lib/tyvarel/tyvarel; do
  grep -qx "$f" "$work/contents" || fail "$f is not in the package"
done
mkdir "$work/root"
dpkg-deb --extract "$deb" "$work/root"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/org.tyvarel.Tyvarel.metainfo.xml" ||
  fail "appstreamcli rejects the metainfo"
head -n1 "$work/root/usr/share/doc/tyvarel/copyright" |
  grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not machine-readable"

echo "# a clean system, --no-install-recommends"
# An empty package status stands for a system with nothing installed: apt
# then lists every package the .deb pulls in by Depends alone.
if ! apt-cache show libqt6gui6 >/dev/null 2>&1; then
  echo "checkdeb: apt knows no packages; run apt-get update first" >&2
  exit 1
fi
: >"$work/status"
apt-get --simulate --no-install-recommends -o Dir::State::status="$work/status" \
        -o Debug::NoLocking=1 install "$deb" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log" >&2; exit 1; }
awk '/^Inst /{print $2}' "$work/apt.log" | sort -u >"$work/installed"
echo "$(wc -l <"$work/installed") packages"
cp "$work/installed" "$artefacts/deb-clean-install.txt"

# What the program opens at run time, found on this (build) machine.
plugins=$(qtpaths6 --plugin-dir 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
needed=(
  "$plugins/platforms/libqxcb.so"                 # the X11 platform (also under XWayland)
  "$plugins/imageformats/libqgif.so"              # the decomposition pictures
  "$(ldconfig -p | awk '/libmpg123.so.0 /{print $NF; exit}')"  # the music's decoder, opened by name
  "$(ldconfig -p | awk '/libpulse.so.0 /{print $NF; exit}')"    # the sound server's client, opened by name
  "$(ldconfig -p | awk '/libasound.so.2 /{print $NF; exit}')"   # the sound output with no server, opened by name
  "$(fc-list -f '%{file}\n' 'AR PL UMing CN' | head -n1)"  # the stand-in of 宋体 (fc-match would name a fallback)
  "$(command -v xdg-open)"                        # the help menu's "open"
)
for f in "${needed[@]}"; do
  [ -n "$f" ] && [ -e "$f" ] || { fail "a run-time file is missing on this machine: '$f'"; continue; }
  owner=$(dpkg -S "$(readlink -f "$f")" 2>/dev/null | head -n1 | cut -d: -f1) ||
    owner=$(dpkg -S "$f" 2>/dev/null | head -n1 | cut -d: -f1)
  [ -n "$owner" ] || { fail "no package owns $f"; continue; }
  if grep -qx "$owner" "$work/installed"; then
    echo "ok   $f ($owner)"
  else
    fail "$f comes from $owner, which a --no-install-recommends install leaves out"
  fi
done

if [ -n "${TYVAREL_DEB_CLEAN_ROOT:-}" ]; then
  echo "# installed in a clean root"
  root="$work/clean-root"
  cp -a "$TYVAREL_DEB_CLEAN_ROOT" "$root"
  cp "$deb" "$root/tmp/"
  mkdir -p "$root/tmp/.X11-unix"
  mkdir -m 700 "$root/run/user-runtime"
  mount -t proc proc "$root/proc"
  mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
  unmount() { umount "$root/tmp/.X11-unix" "$root/proc" 2>/dev/null || true; rm -rf "$work"; }
  trap unmount EXIT
  if chroot "$root" sh -c "apt-get update -q && DEBIAN_FRONTEND=noninteractive \
       apt-get install -y -q --no-install-recommends /tmp/$(basename "$deb")" >"$work/chroot.log" 2>&1; then
    chroot "$root" env -i DISPLAY="$DISPLAY" SDL_AUDIODRIVER=dummy HOME=/root \
      XDG_RUNTIME_DIR=/run/user-runtime LANG=C.UTF-8 PATH=/usr/bin:/bin /usr/bin/tyvarel >"$work/run.log" 2>&1 &
    run=$!
    window=""
    for _ in $(seq 300); do
      window=$(xdotool search --onlyvisible --name '^Tyvarel 2017$' 2>/dev/null | head -n1 || true)
      [ -n "$window" ] && break
      kill -0 "$run" 2>/dev/null || break
      sleep 0.1
    done
    [ -n "$window" ] || fail "the installed program opened no window"
    sleep 0.5
    [ -z "$(xdotool search --onlyvisible --name '^(失败|错误)' 2>/dev/null)" ] || fail "an error box opened"
    import -window root "$artefacts/deb-clean-root.png"
    kill "$run" 2>/dev/null; wait "$run" 2>/dev/null || true
    # Nothing but, with no sound server or device there, the one line that says so.
    if grep -qv '^tyvarel: no sound output: .' "$work/run.log"; then
      fail "the installed program wrote:"; cat "$work/run.log" >&2
    fi
  else
    fail "apt-get install --no-install-recommends failed in the clean root"
    tail -n 20 "$work/chroot.log" >&2
  fi
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures failure(s)" >&2
  exit 1
fi
echo "all passed"
