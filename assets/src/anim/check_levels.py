"""Checks the levels of every shipped sound with sox; exits 1 when one breaks a limit.

Limits: no file peaks above -1 dBFS (the decoded peak, so the encoder's overshoot counts), and
no effect is more than 7 dB louder (RMS) than the music loops on average. Music loops are the
files named bgm_* or *bg; everything else is an effect.
Usage: check_levels.py RES_DIR [--table]   (--table prints every file's figures)
"""

import math
import os
import subprocess
import sys

PEAK_LIMIT_DB = -1.0
OVER_MUSIC_DB = 7.0
EXTENSIONS = ('.ogg', '.wav', '.mp3')


def stats(path):
    """(peak dBFS, RMS dBFS) of the decoded file, as sox's stats effect reports them."""
    text = subprocess.run(['sox', path, '-n', 'stats'], check=True, capture_output=True, text=True).stderr
    found = {}
    for line in text.splitlines():
        for key in ('Pk lev dB', 'RMS lev dB'):
            if line.startswith(key):
                value = line[len(key):].split()[0]
                found[key] = -math.inf if value == '-inf' else float(value)
    return found['Pk lev dB'], found['RMS lev dB']


def is_music(path):
    stem = os.path.splitext(os.path.basename(path))[0]
    return stem.startswith('bgm_') or stem.endswith('bg')


def main(res, table=False):
    files = sorted(os.path.join(d, f) for d, _, names in os.walk(res) for f in names if f.lower().endswith(EXTENSIONS))
    levels = {f: stats(f) for f in files}
    music = [rms for f, (_, rms) in levels.items() if is_music(f)]
    if not music:
        print('check_levels: no music loop under %s to measure the effects against' % res)
        return 1
    # The loops' mean loudness in power, not the mean of their dB figures.
    reference = 10 * math.log10(sum(10 ** (r / 10) for r in music) / len(music))
    rms_limit = reference + OVER_MUSIC_DB
    failures = []
    for f, (peak, rms) in levels.items():
        rel = os.path.relpath(f, res)
        effect = not is_music(f)
        if table:
            print('%-40s %-6s peak %6.2f  RMS %6.2f dBFS' % (rel, 'effect' if effect else 'music', peak, rms))
        if peak > PEAK_LIMIT_DB:
            failures.append('%s: peak %.2f dBFS above %.1f' % (rel, peak, PEAK_LIMIT_DB))
        if effect and rms > rms_limit:
            failures.append('%s: RMS %.2f dBFS above %.2f (music %.2f + %.0f dB)' %
                            (rel, rms, rms_limit, reference, OVER_MUSIC_DB))
    for line in failures:
        print('check_levels: ' + line)
    effects = [v for f, v in levels.items() if not is_music(f)]
    print('check_levels: %d sounds (%d music loops at %.2f dBFS RMS); loudest effect %.2f dBFS RMS (limit %.2f); '
          'highest peak %.2f dBFS (limit %.1f); %s' %
          (len(levels), len(music), reference, max((r for _, r in effects), default=-math.inf), rms_limit,
           max(p for p, _ in levels.values()), PEAK_LIMIT_DB, 'FAILED' if failures else 'ok'))
    return 1 if failures else 0


if __name__ == '__main__':
    args = [a for a in sys.argv[1:] if a != '--table']
    if len(args) != 1:
        sys.exit(__doc__)
    sys.exit(main(args[0], '--table' in sys.argv[1:]))
