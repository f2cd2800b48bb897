"""Every sound and music loop of the game, synthesised here and encoded by sox.

A small synthesiser in plain Python: oscillators, envelopes, a resonant band-pass for noise
and vowels, and an echo. Each kind of event has its own sound; each screen group its own
loop (home, hub, race, the three mini-games), plus the win and lose jingles. Output: mono
Ogg Vorbis at 22.05 kHz, low quality setting, so files stay small. The loops are scaled to a
peak, the effects to a loudness a few dB above the loops (check_levels.py holds the limits).
Deterministic: noise comes from seeded generators.
"""

import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import wave
from array import array

from check_levels import stats

SR = 22050
TAU = 2 * math.pi

# ---- notes ----

NOTE = {'C': -9, 'D': -7, 'E': -5, 'F': -4, 'G': -2, 'A': 0, 'B': 2}


def freq(name):
    """'A4', 'C#5', 'Bb3' -> Hz."""
    n = NOTE[name[0]]
    rest = name[1:]
    if rest[0] == '#':
        n, rest = n + 1, rest[1:]
    elif rest[0] == 'b':
        n, rest = n - 1, rest[1:]
    return 440.0 * 2 ** ((n + 12 * (int(rest) - 4)) / 12)


# ---- buffers ----

class Buffer:
    def __init__(self, seconds):
        self.data = array('f', [0.0]) * int(seconds * SR + 1)

    def add(self, start, samples, gain=1.0):
        i0 = int(start * SR)
        d = self.data
        n = len(d)
        for i, v in enumerate(samples):
            j = i0 + i
            if j >= n:
                break
            if j >= 0:
                d[j] += v * gain

    def fold(self, length):
        """Wraps everything after `length` seconds onto the start: a seamless loop."""
        n = int(length * SR)
        d = self.data
        for j in range(n, len(d)):
            d[j % n] += d[j]
        self.data = d[:n]


# A rounded square for the effects: odd partials falling off faster than a square's, so it is
# hollow and clear without the buzz of a clipped wave.
REED = ((1, 1.0), (3, 0.22), (5, 0.08), (7, 0.03))


def osc(kind, f, t, phase=0.0, dt=0.0):
    """One sample of a waveform. dt: the phase step per sample, which keeps the reed's partials and
    the saw's edge below Nyquist, where they would fold back as whistles (0: not band-limited)."""
    p = (f * t + phase) % 1.0
    if kind == 'sine':
        return math.sin(TAU * p)
    if kind == 'reed':
        return 0.85 * sum(a * math.sin(TAU * p * h) for h, a in REED if not dt or h * dt < 0.45)
    if kind == 'tri':
        return 4 * abs(p - 0.5) - 1
    if kind == 'square':  # the loops' leads; the effects use the reed
        return math.tanh(3 * math.sin(TAU * p)) * 0.8
    if kind == 'saw':
        v = 2 * p - 1
        # PolyBLEP: rounds the jump over the sample either side of it.
        if dt and p < dt:
            x = p / dt
            v -= x + x - x * x - 1
        elif dt and p > 1 - dt:
            x = (p - 1) / dt
            v -= x * x + x + x + 1
        return v
    if kind == 'pulse':
        return math.tanh(3 * (math.sin(TAU * p) + 0.5)) * 0.8
    raise ValueError(kind)


def tone(f, seconds, kind='sine', attack=0.005, decay=None, release=0.05, vibrato=0.0, vib_rate=5.0,
         glide_to=None, harmonics=(), gain=1.0):
    """One note. decay: exponential fall time constant (plucked); else sustained until the release."""
    n = int(seconds * SR)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / SR
        ff = f if glide_to is None else f * (glide_to / f) ** (t / seconds)
        if vibrato:
            ff *= 1 + vibrato * math.sin(TAU * vib_rate * t)
        phase += ff / SR
        v = osc(kind, 1, 0, phase, ff / SR)
        for h, a in harmonics:
            v += a * math.sin(TAU * phase * h)
        env = min(1.0, t / attack) if attack > 0 else 1.0
        if decay:
            env *= math.exp(-t / decay)
        rem = seconds - t
        if rem < release:
            env *= max(0.0, rem / release)
        out.append(v * env * gain)
    return out


def noise(seconds, seed, attack=0.002, decay=None, release=0.02, gain=1.0):
    rnd = random.Random(seed)
    n = int(seconds * SR)
    out = []
    for i in range(n):
        t = i / SR
        env = min(1.0, t / attack) if attack else 1.0
        if decay:
            env *= math.exp(-t / decay)
        rem = seconds - t
        if rem < release:
            env *= max(0.0, rem / release)
        out.append((rnd.random() * 2 - 1) * env * gain)
    return out


def bandpass(samples, f, q=4.0, f_end=None):
    """A resonant band-pass (biquad), its centre gliding from f to f_end."""
    out = []
    x1 = x2 = y1 = y2 = 0.0
    n = len(samples)
    for i, x in enumerate(samples):
        fc = f if f_end is None else f * (f_end / f) ** (i / max(1, n))
        w = TAU * min(fc, SR * 0.45) / SR
        alpha = math.sin(w) / (2 * q)
        b0, b2 = alpha, -alpha
        a0, a1, a2 = 1 + alpha, -2 * math.cos(w), 1 - alpha
        y = (b0 * x + b2 * x2 - a1 * y1 - a2 * y2) / a0
        x2, x1, y2, y1 = x1, x, y1, y
        out.append(y)
    return out


def lowpass(samples, f):
    a = 1 - math.exp(-TAU * f / SR)
    y = 0.0
    out = []
    for x in samples:
        y += a * (x - y)
        out.append(y)
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    out = [0.0] * n
    for p in parts:
        for i, v in enumerate(p):
            out[i] += v
    return out


def seq(*parts, gap=0.0):
    out = []
    for p in parts:
        out += p + [0.0] * int(gap * SR)
    return out


def echo(samples, delay=0.18, feedback=0.35, wet=0.4, tail=0.8):
    d = int(delay * SR)
    out = list(samples) + [0.0] * int(tail * SR)
    for i in range(d, len(out)):
        out[i] += out[i - d] * feedback * (wet if i - d < len(samples) else 1)
    return out


def voice(f0, seconds, vowels, seed=0, glide_to=None, vibrato=0.02, gain=1.0):
    """A cartoon voice: a buzzing pitch through two formants that move between vowels."""
    F = {'a': (800, 1200), 'e': (500, 1900), 'i': (300, 2300), 'o': (500, 850), 'u': (330, 800), 'm': (250, 1000),
         'y': (280, 2200), 'w': (300, 700)}
    src = tone(f0, seconds, 'saw', attack=0.02, release=0.08, vibrato=vibrato, vib_rate=6, glide_to=glide_to)
    n = len(src)
    segs = len(vowels) - 1
    # Formant tracks: linear between the vowels.
    out1, out2 = [], []
    for k in range(2):
        x1 = x2 = y1 = y2 = 0.0
        track = []
        for i, x in enumerate(src):
            pos = i / max(1, n) * max(1, segs)
            j = min(int(pos), segs - 1) if segs else 0
            frac = pos - j if segs else 0
            fa = F[vowels[j]][k]
            fb = F[vowels[min(j + 1, len(vowels) - 1)]][k]
            fc = fa + (fb - fa) * frac
            w = TAU * fc / SR
            alpha = math.sin(w) / (2 * (6 if k == 0 else 8))
            a0, a1, a2 = 1 + alpha, -2 * math.cos(w), 1 - alpha
            y = (alpha * x - alpha * x2 - a1 * y1 - a2 * y2) / a0
            x2, x1, y2, y1 = x1, x, y1, y
            track.append(y)
        (out1 if k == 0 else out2).extend(track)
    return [(a + 0.7 * b) * 2.2 * gain for a, b in zip(out1, out2)]


def normalise(samples, peak=0.85):
    m = max((abs(v) for v in samples), default=0) or 1.0
    return [v * peak / m for v in samples]


def db(x):
    return 20 * math.log10(max(x, 1e-9))


def level(samples, rms_db, peak_db):
    """Scales to a loudness: the RMS at rms_db dBFS, less where that would lift the peak past peak_db."""
    peak = max((abs(v) for v in samples), default=0) or 1.0
    rms = math.sqrt(sum(v * v for v in samples) / max(1, len(samples))) or 1.0
    gain = 10 ** (min(rms_db - db(rms), peak_db - db(peak)) / 20)
    return [v * gain for v in samples]


# ---- output ----

# The loops peak at 0.8 and so sit near -16 dBFS RMS; the effects sit a few dB above them, loud
# enough to be heard over a loop, not so loud that they jump out of it. The peak ceiling leaves
# room for the encoder, whose output overshoots the input's peak: by a dB or so for tones, by
# up to three for noise, which is why the decoded file is measured too.
MUSIC_PEAK = 0.8
EFFECT_RMS_DB = -12.0
EFFECT_PEAK_DB = -3.0
EFFECT_DECODED_PEAK_DB = -2.0
# Taps are heard all the time, so they stay quieter than the events.
QUIETER = {'sound/ui_click': -16.0, 'Minigames/Sound/button': -16.0}


def write(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.NamedTemporaryFile(suffix='.wav', delete=False) as tmp:
        name = tmp.name
    try:
        with wave.open(name, 'wb') as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(SR)
            w.writeframes(b''.join(struct.pack('<h', int(max(-1, min(1, v)) * 32767)) for v in samples))
        # -R: repeatable output (a fixed stream serial), so a rebuild changes no file.
        subprocess.run(['sox', '-R', name, '-C', '-1', path], check=True)
    finally:
        os.unlink(name)


def write_effect(path, samples, rms_db):
    samples = level(samples, rms_db, EFFECT_PEAK_DB)
    write(path, samples)
    # The ceiling is for the shipped file, as a player's decoder returns it.
    for _ in range(3):
        over = stats(path)[0] - EFFECT_DECODED_PEAK_DB
        if over <= 0:
            break
        samples = [v * 10 ** (-(over + 0.2) / 20) for v in samples]
        write(path, samples)


# ---- sound effects ----

def arpeggio(notes, step, kind='tri', decay=0.25, length=0.4, gain=1.0):
    out = []
    for i, n in enumerate(notes):
        out = mix(out, [0.0] * int(i * step * SR) + tone(freq(n) if isinstance(n, str) else n, length, kind, decay=decay, gain=gain))
    return out


def chime(notes, step=0.06, length=0.9):
    return mix(arpeggio(notes, step, 'sine', 0.35, length), arpeggio(notes, step, 'sine', 0.2, length, 0.3))


def coin(high='E6', low='B5', seed=1):
    return seq(tone(freq(low), 0.07, 'reed', decay=0.2, gain=0.6), tone(freq(high), 0.32, 'reed', decay=0.12, gain=0.6))


def thud(f=90, seconds=0.3, seed=3):
    body = tone(f, seconds, 'sine', attack=0.002, decay=0.09, glide_to=f * 0.5)
    hit = lowpass(noise(0.06, seed, decay=0.02), 1800)
    return mix(body, [v * 0.8 for v in hit])


def whoosh(seconds, f0, f1, seed, q=1.5):
    return bandpass(noise(seconds, seed, attack=seconds * 0.4, release=seconds * 0.5), f0, q, f1)


def splash(seed=9):
    # A plop under the spray: the noise alone peaks high for how loud it sounds.
    return mix(tone(260, 0.18, 'sine', attack=0.003, decay=0.06, glide_to=620, gain=0.7),
               bandpass(noise(0.6, seed, decay=0.18), 1800, 0.8, 600),
               [0.0] * int(0.05 * SR) + bandpass(noise(0.4, seed + 1, decay=0.12), 3500, 1.2, 1500))


def brush(seed=11):
    strokes = []
    for i in range(3):
        strokes = mix(strokes, [0.0] * int(i * 0.16 * SR) + bandpass(noise(0.15, seed + i, attack=0.04, release=0.08), 4200, 1.0, 2600))
    return strokes


def clink(seed=12):
    return mix(tone(2600, 0.35, 'sine', decay=0.08, harmonics=((2.76, 0.5), (5.4, 0.25))),
               lowpass(noise(0.02, seed, decay=0.005), 6000))


def pip(f, seconds, ring=None):
    """A timer's beep: a round tone that rings down instead of holding flat."""
    return tone(f, seconds, 'sine', attack=0.004, decay=ring or seconds * 0.6, release=0.04,
                harmonics=((2, 0.3), (3, 0.1)))


def squeak(f0, f1, seconds=0.18, kind='sine'):
    return tone(f0, seconds, kind, attack=0.01, release=0.04, glide_to=f1, vibrato=0.03, vib_rate=24)


def buzz(f, seconds, glide_to=None):
    # Two filter poles: a buzz that says "wrong" without a rasp.
    return lowpass(lowpass(tone(f, seconds, 'saw', attack=0.01, release=0.05, glide_to=glide_to, vibrato=0.04, vib_rate=9),
                           2200), 2200)


def munch(seed=21):
    bites = []
    for i in range(3):
        # A crunch over a soft chomp: the chomp gives each bite body, so it carries at a low peak.
        bite = mix(lowpass(noise(0.1, seed + i, decay=0.04), 1400),
                   tone(170, 0.1, 'sine', attack=0.004, decay=0.04, glide_to=110, gain=0.5))
        bites = mix(bites, [0.0] * int(i * 0.17 * SR) + bite)
    return bites


def whinny(seed=31):
    # A neigh: a bright vowel wobbling fast and falling, over a breathy noise.
    v = voice(620, 0.9, 'iea', seed, glide_to=380, vibrato=0.09)
    breath = bandpass(noise(0.9, seed, attack=0.05, release=0.3, gain=0.25), 1500, 1.0)
    return mix(v, breath)


def nicker(seed=32):
    pulses = []
    for i in range(6):
        pulses = mix(pulses, [0.0] * int(i * 0.07 * SR) + voice(150, 0.09, 'oo', seed + i, vibrato=0.0, gain=0.8))
    return pulses


def fanfare(notes, step=0.12, last=0.6, kind='reed'):
    out = []
    for i, n in enumerate(notes):
        d = last if i == len(notes) - 1 else step * 1.1
        out = mix(out, [0.0] * int(i * step * SR) + mix(tone(freq(n), d, kind, attack=0.01, release=0.08, gain=0.5),
                                                         tone(freq(n) * 2, d, 'sine', attack=0.01, release=0.08, gain=0.2)))
    return echo(out, 0.12, 0.25, 0.3, 0.4)


def effects():
    s = {}
    # interface
    s['sound/ui_click'] = tone(1400, 0.05, 'tri', decay=0.015)
    s['sound/ui_open'] = mix(tone(500, 0.16, 'sine', glide_to=1100, release=0.05), whoosh(0.16, 800, 2500, 1, 2.0))
    s['sound/ui_close'] = mix(tone(1000, 0.14, 'sine', glide_to=450, release=0.05), whoosh(0.14, 2200, 700, 2, 2.0))
    s['sound/ui_reward'] = chime(['C6', 'E6', 'G6', 'C7'], 0.07)
    s['sound/ui_levelup'] = fanfare(['G4', 'C5', 'E5', 'G5', 'C6'], 0.1, 0.7)
    s['sound/ui_race_result'] = fanfare(['E5', 'G5', 'E5', 'C6'], 0.14, 0.6, 'tri')
    s['sound/ui_exp'] = mix(whoosh(0.35, 1200, 5000, 3, 3.0), arpeggio(['A6', 'C7', 'E7'], 0.08, 'sine', 0.1, 0.2, 0.4))
    # care
    s['sound/care_done'] = chime(['G5', 'B5', 'D6', 'G6'], 0.08, 1.0)
    s['sound/care_star'] = mix(*[[0.0] * int(i * 0.09 * SR) + tone(f, 0.4, 'sine', decay=0.09) for i, f in
                                 enumerate((2093, 2637, 3136, 2637, 3520))])
    s['sound/care_tool_back'] = mix(whoosh(0.25, 2500, 600, 4, 1.5), tone(700, 0.2, 'sine', glide_to=400, decay=0.1, gain=0.4))
    s['sound/care_hair'] = brush()
    s['sound/cure_hoof_hit'] = clink()
    s['sound/cure_nose_die'] = seq(mix(tone(300, 0.08, 'sine', decay=0.03), lowpass(noise(0.08, 5, decay=0.02), 3000)),
                                   squeak(900, 250, 0.35, 'tri'))
    s['sound/cure_nose_1'] = squeak(700, 1100, 0.2)
    s['sound/cure_nose_2'] = seq(squeak(500, 800, 0.12), squeak(800, 500, 0.12))
    s['sound/cure_nose_3'] = buzz(180, 0.35, 260)
    # horse
    s['sound/horse_eat'] = munch()
    s['sound/horse_comfortable'] = nicker()
    s['sound/horse_spirit'] = whinny()
    s['sound/horse_fall'] = seq(thud(80, 0.35, 6), whoosh(0.3, 900, 300, 7, 1.0))
    s['sound/horse_jump'] = mix(tone(220, 0.3, 'tri', glide_to=660, release=0.08), whoosh(0.3, 600, 2400, 8, 1.5))
    # race
    s['sound/race_super'] = mix(lowpass(tone(300, 0.8, 'saw', attack=0.02, glide_to=1200, release=0.15, gain=0.3), 2500),
                                arpeggio(['C5', 'E5', 'G5', 'C6', 'E6', 'G6'], 0.09, 'reed', 0.15, 0.3, 0.5))
    s['sound/race_countdown'] = pip(880, 0.15)
    s['sound/race_coin'] = coin()
    s['sound/race_magnet'] = tone(300, 0.5, 'tri', vibrato=0.15, vib_rate=14, glide_to=700, release=0.1)
    s['sound/race_shield'] = mix(tone(freq('E5'), 0.6, 'sine', vibrato=0.01, vib_rate=10, release=0.3),
                                 tone(freq('B5'), 0.6, 'sine', attack=0.05, release=0.3, gain=0.6),
                                 whoosh(0.5, 3000, 6000, 9, 3.0))
    s['sound/race_slow'] = lowpass(tone(500, 0.5, 'saw', glide_to=150, release=0.1, gain=0.6), 1600)
    s['sound/race_obstacle_hit'] = thud(120, 0.3, 10)
    s['sound/race_splash'] = splash()
    s['sound/home_logo'] = echo(mix(arpeggio(['C5', 'E5', 'G5'], 0.0, 'reed', 0.4, 0.8, 0.4),
                                    chime(['C6', 'G6', 'C7', 'E7'], 0.05, 0.9)), 0.15, 0.3, 0.3, 0.5)
    s['sound/home_start'] = seq(tone(660, 0.06, 'reed', decay=0.05, gain=0.6), chime(['G5', 'C6', 'E6'], 0.05, 0.6))
    # voices: cartoon exclamations, each its own word shape
    s['sound/voice_good_1'] = voice(330, 0.45, 'yea', 41, glide_to=440)            # "yay!"
    s['sound/voice_good_2'] = seq(voice(300, 0.22, 'wu', 42), voice(420, 0.35, 'uo', 43, glide_to=520))  # "woo-hoo!"
    s['sound/voice_eat'] = voice(240, 0.55, 'mmm', 44, glide_to=200, vibrato=0.03)  # "mmm"
    s['sound/voice_speed_1'] = voice(280, 0.35, 'oo', 45, glide_to=360)              # "go!"
    s['sound/voice_speed_2'] = voice(400, 0.5, 'wii', 46, glide_to=700)              # "whee!"
    s['sound/voice_unlock_big'] = seq(voice(260, 0.55, 'wao', 47, glide_to=340), chime(['C6', 'E6', 'G6'], 0.05, 0.6))
    s['sound/voice_unlock_food'] = seq(voice(300, 0.4, 'yum', 48, glide_to=260), chime(['E6', 'G6'], 0.05, 0.5))
    s['sound/voice_unlock_equip'] = seq(voice(280, 0.45, 'ooo', 49, glide_to=380), chime(['D6', 'A6'], 0.05, 0.5))
    s['sound/voice_logo'] = seq(voice(392, 0.22, 'ae', 50), voice(330, 0.22, 'eo', 51), voice(523, 0.45, 'ei', 52))
    # mini-games
    m = 'Minigames/Sound/'
    s[m + 'catmiaomiao'] = voice(520, 0.55, 'mia', 61, glide_to=700, vibrato=0.04)  # "miaow"
    s[m + 'coin1'] = coin('E6', 'B5')
    s[m + 'coin2'] = coin('G6', 'D6')
    s[m + 'decreasetime'] = buzz(420, 0.4, 200)
    s[m + 'increasetime'] = arpeggio(['C6', 'E6', 'G6'], 0.06, 'sine', 0.15, 0.3)
    s[m + 'escape'] = seq(squeak(1200, 1600, 0.1), lowpass(noise(0.25, 62, attack=0.01, release=0.1, gain=0.5), 2500))
    for i in range(4):  # the hammer lands on an empty lane, lowest lane deepest
        s[m + 'hit%d' % (i + 1)] = mix(thud(110 + 30 * i, 0.22, 63 + i), whoosh(0.12, 1500 + 400 * i, 500, 67 + i, 1.2))
    s[m + 'hitmouse'] = seq([v * 0.6 for v in mix(thud(140, 0.12, 71), clink(72))], squeak(1400, 700, 0.2))
    s[m + 'button'] = tone(1200, 0.06, 'tri', decay=0.02)
    s[m + '321'] = pip(660, 0.18)
    s[m + 'go'] = mix(pip(990, 0.45, 0.3), tone(1320, 0.45, 'sine', attack=0.01, decay=0.3, release=0.15, gain=0.4))
    s[m + 'damage'] = mix(buzz(160, 0.45, 90), lowpass(noise(0.3, 73, decay=0.1), 1200))
    s[m + 'junk'] = seq(thud(160, 0.18, 74), tone(300, 0.3, 'tri', vibrato=0.1, vib_rate=12, glide_to=200, release=0.1, gain=0.6))
    # the reel: a ratchet, played looping while the line comes in
    ratchet = []
    for i in range(8):
        ratchet = mix(ratchet, [0.0] * int(i * 0.06 * SR) + bandpass(noise(0.02, 75 + i, decay=0.006), 3000, 3.0))
    s[m + 'rope'] = ratchet + [0.0] * max(0, int(0.48 * SR) - len(ratchet))
    s[m + 'gamewin'] = fanfare(['C5', 'E5', 'G5', 'C6', 'G5', 'C6'], 0.13, 0.8)
    s[m + 'gameover'] = fanfare(['G4', 'F#4', 'F4', 'E4'], 0.28, 0.9, 'tri')
    return s


# ---- music loops ----

class Song:
    """Bars of chords with a melody, a bass line and drums; rendered as a seamless loop."""

    def __init__(self, bpm, beats_per_bar=4):
        self.beat = 60.0 / bpm
        self.bar = self.beat * beats_per_bar
        self.bpb = beats_per_bar

    def render(self, chords, melody, lead='tri', bass='sine', drums='soft', pad='sine', seed=0, swing=0.0,
               lead_decay=0.35, transpose_by=0):
        k = 2 ** (transpose_by / 12)
        length = self.bar * len(chords)
        buf = Buffer(length + 2.0)
        rnd = random.Random(seed)
        for b, chord in enumerate(chords):
            t0 = b * self.bar
            notes = chord.split()
            root = freq(notes[0]) * k
            # bass: root on beats 1 and 3, fifth on 2 and 4
            for i in range(self.bpb):
                f = root / 2 if i % 2 == 0 else root * 1.5 / 2
                buf.add(t0 + i * self.beat, tone(f, self.beat * 0.9, bass, attack=0.005, decay=self.beat * 0.8), 0.35)
            # pad: the chord held quietly
            for n in notes:
                buf.add(t0, tone(freq(n) * k, self.bar, pad, attack=0.08, release=0.2), 0.06)
            # drums
            for i in range(self.bpb * 2):
                t = t0 + i * self.beat / 2 + (swing * self.beat / 2 if i % 2 else 0)
                if drums == 'none':
                    continue
                if i % 2 == 0:
                    buf.add(t, lowpass(noise(0.05, rnd.randrange(1 << 30), decay=0.015), 5000 if drums == 'drive' else 3500), 0.12)
                if i % 4 == 0:
                    buf.add(t, tone(110, 0.16, 'sine', attack=0.001, decay=0.05, glide_to=45), 0.5 if drums == 'drive' else 0.3)
                if drums == 'drive' and i % 4 == 2:
                    buf.add(t, bandpass(noise(0.12, rnd.randrange(1 << 30), decay=0.04), 1800, 0.9), 0.5)
        # melody: (beat position, note, length in beats); positions are absolute beats.
        lead_buf = Buffer(length + 2.0)
        for pos, n, d in melody:
            if n is None:
                continue
            lead_buf.add(pos * self.beat, tone(freq(n) * k, d * self.beat, lead, attack=0.01, decay=lead_decay,
                                               release=0.05), 0.3)
        lead = echo(list(lead_buf.data), self.beat * 0.75, 0.3, 0.35, 0.0)
        buf.add(0, lead[:len(buf.data)])
        buf.fold(length)
        return list(buf.data)


def melody_from(text, start=0.0):
    """'C5:1 D5:1 E5:2 -:1 ...' -> [(beat, note, beats)], '-' a rest."""
    out, t = [], start
    for word in text.split():
        n, d = word.split(':')
        d = float(d)
        out.append((t, None if n == '-' else n, d))
        t += d
    return out


def music():
    m = {}
    # Home: cheerful, I-V-vi-IV in C.
    home = Song(112)
    chords = ['C4 E4 G4', 'G3 B3 D4', 'A3 C4 E4', 'F3 A3 C4'] * 2
    tune = melody_from('E5:1 G5:1 C6:1 G5:1 D5:1 G5:1 B5:2 C5:1 E5:1 A5:1 E5:1 F5:1 A5:1 C6:2 '
                       'E5:1 G5:1 C6:1 D6:1 B5:1 G5:1 D5:2 A5:1 G5:1 E5:1 C5:1 F5:1 E5:1 C5:2')
    m['sound/bgm_home'] = home.render(chords, tune, 'tri', 'sine', 'soft', seed=1)
    # Hub: calm, I-vi-IV-V in F, a soft plucked lead.
    hub = Song(92)
    chords = ['F3 A3 C4', 'D3 F3 A3', 'Bb3 D4 F4', 'C4 E4 G4'] * 2
    tune = melody_from('A4:1.5 C5:0.5 F5:2 D5:1.5 F5:0.5 A5:2 Bb4:1 D5:1 F5:1 D5:1 C5:2 E5:1 G5:1 '
                       'A4:1.5 C5:0.5 F5:2 A5:1.5 G5:0.5 F5:2 D5:1 F5:1 Bb5:1 A5:1 G5:2 E5:1 C5:1')
    m['sound/bgm_hub'] = hub.render(chords, tune, 'sine', 'tri', 'soft', seed=2, lead_decay=0.6)
    # Race: driving, four maps in four keys and leads.
    race = Song(144)
    chords = ['A3 C4 E4', 'F3 A3 C4', 'C4 E4 G4', 'G3 B3 D4'] * 2
    tune = melody_from('A5:0.5 A5:0.5 E5:0.5 A5:0.5 C6:1 B5:1 A5:0.5 F5:0.5 A5:0.5 C6:0.5 A5:1 F5:1 '
                       'G5:0.5 E5:0.5 G5:0.5 C6:0.5 E6:1 D6:1 D6:0.5 B5:0.5 G5:0.5 B5:0.5 D6:2 '
                       'A5:0.5 C6:0.5 E6:0.5 C6:0.5 A5:1 E5:1 F5:0.5 A5:0.5 C6:0.5 F6:0.5 E6:1 C6:1 '
                       'G5:0.5 C6:0.5 E6:0.5 G6:0.5 E6:1 C6:1 B5:0.5 D6:0.5 G5:0.5 B5:0.5 A5:2')
    for i, (shift, lead) in enumerate(((0, 'square'), (3, 'tri'), (-2, 'pulse'), (5, 'square'))):
        m['sound/bgm_race_%d' % (i + 1)] = race.render(chords, tune, lead, 'tri', 'drive', seed=10 + i, transpose_by=shift,
                                                       lead_decay=0.25)
    # Mini-games: find the cat (playful, swung), fishing (lazy, watery), hit the mouse (hurried).
    cat = Song(120)
    chords = ['D4 F4 A4', 'G3 B3 D4', 'C4 E4 G4', 'A3 C#4 E4'] * 2
    tune = melody_from('D5:0.5 F5:0.5 A5:1 G5:0.5 F5:0.5 D5:1 B4:0.5 D5:0.5 G5:1 F5:0.5 D5:0.5 B4:1 '
                       'C5:0.5 E5:0.5 G5:1 A5:0.5 G5:0.5 E5:1 C#5:0.5 E5:0.5 A5:1 G5:0.5 E5:0.5 C#5:1 '
                       'D5:0.5 A5:0.5 F5:0.5 A5:0.5 D6:2 D5:0.5 G5:0.5 B5:0.5 G5:0.5 D5:2 '
                       'E5:0.5 G5:0.5 C6:0.5 G5:0.5 E5:2 A5:1 G5:1 E5:1 C#5:1')
    m['Minigames/Sound/catbg'] = cat.render(chords, tune, 'pulse', 'sine', 'soft', seed=20, swing=0.3, lead_decay=0.18)
    fish = Song(96)
    chords = ['G3 B3 D4', 'E3 G3 B3', 'C4 E4 G4', 'D4 F#4 A4'] * 2
    tune = melody_from('B4:2 D5:1 G5:1 E5:2 B4:2 C5:1 E5:1 G5:2 F#5:1 A5:1 D5:2 '
                       'B4:1 D5:1 G5:2 B5:1 A5:1 G5:1 E5:1 C5:1 E5:1 G5:1 C6:1 A5:2 F#5:2')
    m['Minigames/Sound/fishbg'] = fish.render(chords, tune, 'sine', 'sine', 'soft', seed=21, lead_decay=0.5)
    mouse = Song(156)
    chords = ['E4 G4 B4', 'C4 E4 G4', 'D4 F#4 A4', 'B3 D#4 F#4'] * 2
    tune = melody_from('E5:0.5 B4:0.5 E5:0.5 G5:0.5 B5:0.5 G5:0.5 E5:1 C5:0.5 E5:0.5 G5:0.5 C6:0.5 E6:0.5 C6:0.5 G5:1 '
                       'D5:0.5 F#5:0.5 A5:0.5 D6:0.5 A5:0.5 F#5:0.5 D5:1 B4:0.5 D#5:0.5 F#5:0.5 B5:0.5 F#5:0.5 D#5:0.5 B4:1 '
                       'E5:0.5 G5:0.5 B5:0.5 E6:0.5 D6:0.5 B5:0.5 G5:1 C6:0.5 B5:0.5 A5:0.5 G5:0.5 E5:1 C5:1 '
                       'D5:0.5 E5:0.5 F#5:0.5 A5:0.5 D6:1 C6:1 B5:0.5 A5:0.5 F#5:0.5 D#5:0.5 B4:2')
    m['Minigames/Sound/mousebg'] = mouse.render(chords, tune, 'square', 'tri', 'drive', seed=22, lead_decay=0.15)
    return m


def main(out, only=None):
    for rel, samples in effects().items():
        if not only or only in rel:
            write_effect(os.path.join(out, rel + '.ogg'), samples, QUIETER.get(rel, EFFECT_RMS_DB))
    for rel, samples in music().items():
        if not only or only in rel:
            write(os.path.join(out, rel + '.ogg'), normalise(samples, MUSIC_PEAK))


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else None)
