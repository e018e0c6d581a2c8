#!/usr/bin/env bash
# The window host on a virtual X display (Xvfb, keys typed with xdotool, as
# the window's tests do), timed from inside the program: the median time from
# a key press taken from SDL to the next frame handed to the display, in the
# task menu with keys typed slowly and quickly; in the picture of two planes,
# how long each "+" or "-" takes from the key to the last frame of its
# build-up; and how soon the picture is whole after the last of 15 "+" typed
# 30 ms apart, as a held key repeats.
# Usage: tools/window_timing/key_to_frame.sh [BUILD_DIR] [PROGRAM OPTIONS...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build-test}" && pwd)
shift || true
work=$(mktemp -d)
cleanup() {
  [ -n "${program:-}" ] && kill "$program" 2>/dev/null || true
  [ -n "${server:-}" ] && kill "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

g++ -O2 -shared -fPIC -o "$work/shim.so" "$here/frame_times_shim.cpp" $(pkg-config --cflags sdl2) -ldl
Xvfb -displayfd 9 -screen 0 1600x1200x24 -nolisten tcp 9>"$work/display" 2>/dev/null &
server=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=:$(head -n1 "$work/display")

cd "$work"
VEKRAUM_FRAME_LOG="$work/frames.log" LD_PRELOAD="$work/shim.so" "$build/vekraum" --host=sdl "$@" 2>/dev/null &
program=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^vekraum$' | head -n1)
[ -n "$window" ] || { echo "no window appeared" >&2; exit 1; }
xdotool windowfocus --sync "$window"
sleep 1
type_keys() { xdotool key --delay "$1" "${@:2}"; sleep 0.5; }

# The task menu: Down and Up move the bar, one frame each.
type_keys 0 Return
: >"$work/frames.log"
type_keys 150 $(for _ in $(seq 20); do printf 'Down Up '; done)
cp "$work/frames.log" "$work/menu.log"
# The same keys 10 ms apart, each soon after the last frame.
: >"$work/frames.log"
type_keys 10 $(for _ in $(seq 20); do printf 'Down Up '; done)
cp "$work/frames.log" "$work/fast.log"

# Two planes meeting in a line, x = 1 and z = 0; "G" selects the size.
vec() { printf 'Prior %s Down %s Down %s Tab ' "$@"; }
type_keys 40 s s s Return $(vec 1 0 0) $(vec 0 1 0) $(vec 0 0 1) $(vec 0 0 0) $(vec 1 0 0) $(vec 0 1 0) Return
sleep 1
type_keys 40 g
sleep 1
type_keys 0 G
: >"$work/frames.log"
type_keys 800 plus minus plus minus plus minus
sleep 1
cp "$work/frames.log" "$work/picture.log"
# "+" held: 15 keys 30 ms apart, as a keyboard repeats them.
: >"$work/frames.log"
type_keys 30 $(for _ in $(seq 15); do printf 'plus '; done)
sleep 15  # long enough for pictures queued one after another
cp "$work/frames.log" "$work/held.log"

python3 - "$work/menu.log" "$work/fast.log" "$work/picture.log" "$work/held.log" <<'PY'
import statistics, sys

def events(path):
    lines = open(path, errors="replace").read().replace("\0", "").split("\n")
    return [(kind, int(t)) for kind, t in (line.split() for line in lines if line.strip())]

def key_to_frame(log):
    out, key = [], None
    for kind, t in log:
        if kind == "key" and key is None:
            key = t
        elif kind == "frame" and key is not None:
            out.append((t - key) / 1000)
            key = None
    return out

# The frames after a key that follow each other closely (the program's own
# cursor blinks far more slowly).
def build_ups(log, gap_us=60000):
    keys = [t for kind, t in log if kind == "key"]
    out = []
    for i, key in enumerate(keys):
        end = keys[i + 1] if i + 1 < len(keys) else float("inf")
        frames = []
        for kind, t in log:
            if kind == "frame" and key < t < end and t - (frames[-1] if frames else key) < gap_us:
                frames.append(t)
        if frames:
            out.append(((frames[-1] - key) / 1000, len(frames)))
    return out

for what, path in (("keys 150 ms apart", sys.argv[1]), ("keys 10 ms apart", sys.argv[2])):
    times = key_to_frame(events(path))
    print(f"key to frame in the task menu, {what}: median {statistics.median(times):.2f} ms over {len(times)} "
          f"keys (min {min(times):.2f}, max {max(times):.2f})")
for ms, frames in build_ups(events(sys.argv[3])):
    print(f"picture of two planes after a key: last frame after {ms:.0f} ms, {frames} frames")
held = events(sys.argv[4])
keys = [t for kind, t in held if kind == "key"]
frames = [t for kind, t in held if kind == "frame"]
build = build_ups([("key", keys[-1])] + [("frame", t) for t in frames if t > keys[-1]])
print(f"held \"+\" ({len(keys) // 2} presses with Shift over {(keys[-1] - keys[0]) / 1000:.0f} ms): the last picture is whole "
      f"{build[0][0] if build else 0:.0f} ms after the last press")
PY
