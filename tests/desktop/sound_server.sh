# A sound server of the test's own for the stories and tools/measure, over the harness of
# tests/desktop/desktop.sh: PulseAudio with one null sink, "test", whose monitor records what was
# played (platform notes: SDL then picks its pulseaudio driver by itself).

start_sound_server() {
    for tool in pulseaudio pactl parec; do
        command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
    done
    export XDG_RUNTIME_DIR=$work/runtime
    # SDL finds the server by itself once no other driver is named.
    unset SDL_AUDIODRIVER
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    unset PULSE_SERVER
    pulseaudio --daemonize=no --exit-idle-time=-1 --disallow-exit -n --use-pid-file=no \
        --load="module-null-sink sink_name=test" --load="module-native-protocol-unix" \
        >"$work/pulseaudio.log" 2>&1 &
    sound_server=$!
    pids+=("$sound_server")
    eventually pactl info || fail "the sound server did not start: $(cat "$work/pulseaudio.log")"
}

# Records the sink's monitor into FILE: 16-bit mono at 48 kHz, written as it comes.
start_recording() {
    parec -d test.monitor --format=s16le --channels=1 --rate=48000 --latency-msec=10 >"$1" 2>"$work/parec.log" &
    pids+=($!)
    eventually test -s "$1" || fail "nothing was recorded: $(cat "$work/parec.log")"
}

# The loudest sample of a recording (16-bit mono) from byte FROM on, to byte TO or its end.
loudest() {
    python3 - "$@" <<'PYTHON'
import struct, sys
data = open(sys.argv[1], "rb").read()
start = int(sys.argv[2]) & ~1
end = int(sys.argv[3]) & ~1 if len(sys.argv) > 3 else len(data) & ~1
samples = struct.unpack("<%dh" % ((end - start) // 2), data[start:end])
print(max((abs(s) for s in samples), default=0))
PYTHON
}

# How bright the brightest audible stretch of a recording is, from byte FROM on, to byte TO or its
# end: in stretches of 20 ms that are not quiet, the loudness of the steps between neighbouring
# samples against the loudness of the samples, in percent. A pure tone at F Hz gives about
# 200 * sin(pi * F / 48000): 12 for the bombs of the alien game (a falling sine under 1 kHz), while
# the shot (a saw and noise) gives several times that. A lone click, as a busy machine's late
# sound gives, barely moves a stretch.
brightest() {
    python3 - "$@" <<'PYTHON'
import math, struct, sys
data = open(sys.argv[1], "rb").read()
start = int(sys.argv[2]) & ~1
end = int(sys.argv[3]) & ~1 if len(sys.argv) > 3 else len(data) & ~1
samples = struct.unpack("<%dh" % ((end - start) // 2), data[start:end])
stretch, brightest = 960, 0
for at in range(0, len(samples) - stretch, stretch // 2):
    part = samples[at:at + stretch]
    loudness = math.sqrt(sum(s * s for s in part) / stretch)
    if loudness < 1000:
        continue
    steps = math.sqrt(sum((b - a) ** 2 for a, b in zip(part, part[1:])) / (stretch - 1))
    brightest = max(brightest, round(100 * steps / loudness))
print(brightest)
PYTHON
}
