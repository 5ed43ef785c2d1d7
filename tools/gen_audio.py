#!/usr/bin/env python3
"""Synthesises every sound of the game into assets/audio/ (mono, 22050 Hz, 16-bit WAV).

Noise bursts, envelopes, one-pole filters and a few oscillators; nothing is recorded or
downloaded. Each clip has its own seed, so a run writes the same files again:

    python3 tools/gen_audio.py            # writes assets/audio/*.wav
    python3 tools/gen_audio.py --check    # exits 1 when a file differs from what it would write
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "audio")


def n(seconds):
    return int(seconds * RATE)


def noise(count, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(count)]


def lowpass(x, cutoff):
    a = 1.0 - math.exp(-2.0 * math.pi * cutoff / RATE)
    y, out = 0.0, []
    for v in x:
        y += a * (v - y)
        out.append(y)
    return out


def highpass(x, cutoff):
    return [a - b for a, b in zip(x, lowpass(x, cutoff))]


def bandpass(x, low, high):
    return lowpass(highpass(x, low), high)


def sine(count, freq, phase=0.0):
    return [math.sin(phase + 2.0 * math.pi * freq * i / RATE) for i in range(count)]


def sweep(count, f0, f1):
    out, phase = [], 0.0
    for i in range(count):
        f = f0 + (f1 - f0) * i / max(count - 1, 1)
        phase += 2.0 * math.pi * f / RATE
        out.append(math.sin(phase))
    return out


def decay(count, seconds, attack=0.002):
    a = max(n(attack), 1)
    return [min(i / a, 1.0) * math.exp(-(i / RATE) / seconds) for i in range(count)]


def mul(x, y):
    return [a * b for a, b in zip(x, y)]


def mix(*parts):
    length = max(len(p) for _, p in parts)
    out = [0.0] * length
    for gain, p in parts:
        for i, v in enumerate(p):
            out[i] += gain * v
    return out


def place(x, at, length):
    out = [0.0] * length
    start = n(at)
    for i, v in enumerate(x):
        if start + i < length:
            out[start + i] += v
    return out


def fade_ends(x, seconds=0.004):
    k = max(n(seconds), 1)
    out = list(x)
    for i in range(min(k, len(out))):
        out[i] *= i / k
        out[-1 - i] *= i / k
    return out


def loop_seam(x, seconds=0.03):
    """Cross-fades the tail into the head so the clip loops without a click."""
    k = n(seconds)
    body = x[: len(x) - k]
    for i in range(k):
        t = i / k
        body[i] = body[i] * t + x[len(x) - k + i] * (1.0 - t)
    return body


def normalise(x, peak=0.85):
    m = max(abs(v) for v in x) or 1.0
    return [v * peak / m for v in x]


def partials(count, freqs, seconds, rng):
    parts = []
    for f in freqs:
        parts.append((1.0 / len(freqs), mul(sine(count, f * rng.uniform(0.99, 1.01), rng.uniform(0, 6.28)),
                                           decay(count, seconds * rng.uniform(0.6, 1.0)))))
    return mix(*parts)


def tone(count, freq, seconds, harmonics=(1.0, 0.35, 0.12)):
    parts = [(h, sine(count, freq * (k + 1))) for k, h in enumerate(harmonics)]
    return mul(mix(*parts), decay(count, seconds, attack=0.005))


# One function a clip; the name is the file's.

def sniper_shot(rng):
    c = n(0.5)
    crack = mul(highpass(noise(c, rng), 900), decay(c, 0.035, 0.0005))
    body = mul(lowpass(noise(c, rng), 1200), decay(c, 0.12))
    thump = mul(sweep(c, 140, 45), decay(c, 0.09))
    tail = mul(bandpass(noise(c, rng), 300, 2000), decay(c, 0.25))
    return mix((1.0, crack), (0.8, body), (0.9, thump), (0.25, tail))


def enemy_shot(rng):
    c = n(0.4)
    crack = mul(bandpass(noise(c, rng), 600, 5000), decay(c, 0.03, 0.0005))
    body = mul(lowpass(noise(c, rng), 800), decay(c, 0.09))
    thump = mul(sweep(c, 110, 50), decay(c, 0.07))
    return mix((1.0, crack), (0.7, body), (0.6, thump))


def bazooka(rng):
    c = n(0.7)
    whoomp = mul(lowpass(noise(c, rng), 500), decay(c, 0.2, 0.004))
    sub = mul(sweep(c, 120, 40), decay(c, 0.18))
    hiss = mul(bandpass(noise(c, rng), 1500, 6000), decay(c, 0.3, 0.02))
    return mix((1.0, whoomp), (1.0, sub), (0.35, hiss))


def rocket_flight(rng):
    c = n(0.63)
    hiss = bandpass(noise(c, rng), 700, 4000)
    roar = lowpass(noise(c, rng), 300)
    wobble = [1.0 + 0.15 * math.sin(2 * math.pi * 9.5 * i / RATE) for i in range(c)]
    return loop_seam(mix((0.6, mul(hiss, wobble)), (1.0, roar)))


def body_hit(rng):
    c = n(0.16)
    thud = mul(lowpass(noise(c, rng), 700), decay(c, 0.035, 0.001))
    knock = mul(sine(c, 160), decay(c, 0.04))
    return mix((1.0, thud), (0.7, knock))


def headshot(rng):
    c = n(0.4)
    crack = mul(highpass(noise(c, rng), 1500), decay(c, 0.02, 0.0005))
    ding = tone(c, 1320, 0.12, (1.0, 0.4, 0.2))
    thud = mul(lowpass(noise(c, rng), 600), decay(c, 0.04))
    return mix((0.8, crack), (0.7, ding), (0.8, thud))


def armour_off(rng):
    c = n(0.45)
    clank = partials(c, [523, 1371, 2213, 3120], 0.15, rng)
    click = mul(highpass(noise(c, rng), 2000), decay(c, 0.008, 0.0005))
    return mix((1.0, clank), (0.6, click))


def body_fall(rng):
    c = n(0.32)
    thud = mul(lowpass(noise(c, rng), 400), decay(c, 0.06, 0.003))
    boom = mul(sweep(c, 90, 40), decay(c, 0.07))
    rustle = mul(bandpass(noise(c, rng), 800, 3000), decay(c, 0.05))
    return mix((1.0, thud), (0.8, boom), (0.2, rustle))


def explosion(rng):
    c = n(1.25)
    blast = mul(lowpass(noise(c, rng), 900), decay(c, 0.28, 0.003))
    rumble = mul(lowpass(noise(c, rng), 120), decay(c, 0.5, 0.01))
    sub = mul(sweep(c, 70, 30), decay(c, 0.35))
    crackle = mul(highpass(noise(c, rng), 2500), decay(c, 0.12))
    return mix((1.0, blast), (1.6, rumble), (0.7, sub), (0.3, crackle))


def glass(rng):
    c = n(0.6)
    burst = mul(highpass(noise(c, rng), 3000), decay(c, 0.06, 0.0005))
    out = [(1.0, burst)]
    for _ in range(9):
        at = rng.uniform(0.0, 0.35)
        k = n(0.12)
        tinkle = mul(sine(k, rng.uniform(2800, 6000)), decay(k, 0.03, 0.0005))
        out.append((rng.uniform(0.2, 0.5), place(tinkle, at, c)))
    return mix(*out)


def metal(rng):
    c = n(0.5)
    clang = partials(c, [410, 1130, 1720, 2650], 0.18, rng)
    hit = mul(bandpass(noise(c, rng), 500, 4000), decay(c, 0.01, 0.0005))
    return mix((1.0, clang), (0.7, hit))


def cardboard(rng):
    c = n(0.25)
    thump = mul(bandpass(noise(c, rng), 200, 900), decay(c, 0.04, 0.001))
    rustle = mul(bandpass(noise(c, rng), 1200, 3500), decay(c, 0.07, 0.01))
    return mix((1.0, thump), (0.3, rustle))


def hydrant(rng):
    c = n(0.85)
    clang = partials(c, [300, 820, 1470], 0.14, rng)
    swell = [min(i / n(0.08), 1.0) * math.exp(-(i / RATE) / 0.5) for i in range(c)]
    spray = mul(bandpass(noise(c, rng), 1500, 7000), swell)
    return mix((0.8, clang), (0.7, spray))


def rotor(rng):
    # Twelve blade passes a second, a whole number of them in the clip so that it loops cleanly.
    blades, seconds = 12, 1.0
    c = n(seconds) + n(0.03)
    base = lowpass(noise(c, rng), 250)
    pulse = [0.25 + 0.75 * math.exp(-((i / RATE * blades) % 1.0) * 6.0) for i in range(c)]
    whine = mul(sine(c, 330), [0.08] * c)
    return loop_seam(mix((1.0, mul(base, pulse)), (1.0, whine)))


def parachute(rng):
    c = n(0.5)
    swell = [(i / c) ** 2 for i in range(c)]
    whoosh = mul(bandpass(noise(c, rng), 400, 2500), swell)
    k = n(0.15)
    pop = place(mul(lowpass(noise(k, rng), 900), decay(k, 0.03, 0.001)), 0.33, c)
    flap = place(mul(bandpass(noise(k, rng), 150, 600), decay(k, 0.05)), 0.36, c)
    return mix((0.6, whoosh), (1.0, pop), (0.8, flap))


def warning(rng):
    c = n(0.42)
    k = n(0.12)
    beep = mul(mix((1.0, sine(k, 988)), (0.3, sine(k, 2964))), [1.0] * k)
    beep = fade_ends(beep, 0.008)
    return mix((1.0, place(beep, 0.0, c)), (1.0, place(beep, 0.2, c)))


def kill_series(notes, rng):
    step = 0.09
    c = n(step * len(notes) + 0.45)
    parts = []
    for k, f in enumerate(notes):
        parts.append((1.0, place(tone(n(0.45), f, 0.14), step * k, c)))
    return mix(*parts)


def kill_double(rng):
    return kill_series([784, 1175], rng)


def kill_triple(rng):
    return kill_series([784, 988, 1319], rng)


def kill_rampage(rng):
    return kill_series([659, 880, 1109, 1568], rng)


def tap(rng):
    c = n(0.05)
    return mix((1.0, mul(sine(c, 1600), decay(c, 0.008, 0.0005))), (0.3, mul(highpass(noise(c, rng), 3000), decay(c, 0.003, 0.0003))))


def win(rng):
    notes = [523, 659, 784, 1047]
    c = n(1.05)
    parts = [(1.0, place(tone(n(0.6), f, 0.25), 0.12 * k, c)) for k, f in enumerate(notes)]
    parts.append((0.8, place(tone(n(0.6), 1047, 0.4, (1.0, 0.5, 0.25, 0.1)), 0.48, c)))
    return mix(*parts)


def lose(rng):
    notes = [392, 311, 262]
    c = n(1.1)
    parts = [(1.0, place(tone(n(0.7), f, 0.3, (1.0, 0.2, 0.3)), 0.22 * k, c)) for k, f in enumerate(notes)]
    parts.append((0.5, place(mul(sweep(n(0.6), 130, 90), decay(n(0.6), 0.3)), 0.44, c)))
    return mix(*parts)


CLIPS = [
    sniper_shot, enemy_shot, bazooka, rocket_flight, body_hit, headshot, armour_off, body_fall,
    explosion, glass, metal, cardboard, hydrant, rotor, parachute, warning, kill_double,
    kill_triple, kill_rampage, tap, win, lose,
]
LOOPS = {"rocket_flight", "rotor"}


def render(fn):
    rng = random.Random(fn.__name__)
    samples = normalise(fn(rng))
    if fn.__name__ not in LOOPS:
        samples = fade_ends(samples)
    return b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in samples)


def wav_bytes(frames):
    import io

    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    return buffer.getvalue()


def main():
    check = "--check" in sys.argv[1:]
    os.makedirs(OUT, exist_ok=True)
    total, stale = 0, []
    for fn in CLIPS:
        data = wav_bytes(render(fn))
        path = os.path.join(OUT, fn.__name__ + ".wav")
        total += len(data)
        if check:
            if not os.path.exists(path) or open(path, "rb").read() != data:
                stale.append(fn.__name__)
            continue
        with open(path, "wb") as f:
            f.write(data)
    if check and stale:
        print("out of date: " + ", ".join(stale))
        return 1
    print(f"{len(CLIPS)} clips, {total / 1024:.0f} KiB in {os.path.normpath(OUT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
