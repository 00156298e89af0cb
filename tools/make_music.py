#!/usr/bin/env python3
"""Synthesises the game's music into data/audio/ with sox (Debian package "sox").

Every piece is written here as notes: a bass line, pad chords, a percussion pattern and a melody,
each voice rendered note by note and then mixed. Lengths are whole samples, so a loop ends on
exactly the sample it began with; voices with an echo are rendered twice over and the second pass
kept, so the tail of the last bar rings on into the first as it does when the loop repeats.
sox runs with -R (fixed noise and dither seeds), so the same script writes the same files.

The mix peaks at -10 dBFS, below the effects, and the tempos stay moderate: music to play under.
"""

import pathlib
import subprocess
import tempfile

RATE = 32000  # samples per second, mono
OUT = pathlib.Path(__file__).resolve().parent.parent / "data" / "audio"
NOTE_NAMES = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def sox(*args):
    subprocess.run(["sox", "-R", "-V1", *map(str, args)], check=True)


def semitones(note):
    """'A4' is 0, 'C#5' is 4, 'Bb2' is -23."""
    offset = NOTE_NAMES[note[0]]
    rest = note[1:]
    while rest[0] in "#b":
        offset += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return offset + 12 * (int(rest) - 4)


class Piece:
    def __init__(self, work, name, eighth, bars, loop=True):
        self.work = work
        self.loop = loop  # a loop's echoes ring on into its start; a jingle starts dry
        self.name = name
        self.eighth = eighth  # samples per eighth note
        self.length = eighth * 8 * bars  # samples
        self.voices = []  # (file, volume)
        self.count = 0

    def temp(self, label):
        self.count += 1
        return self.work / f"{self.name}_{label}_{self.count}.wav"

    def blank(self, samples):
        f = self.temp("rest")
        sox("-r", RATE, "-c", 1, "-n", "-b", 16, f, "trim", 0, f"{samples}s")
        return f

    def tone(self, wave, note, samples, attack, release, *effects):
        f = self.temp("tone")
        sox("-r", RATE, "-c", 1, "-n", "-b", 16, f, "synth", f"{samples}s", wave, f"%{semitones(note)}",
            *effects, "fade", "h", attack, "-0", release)
        return f

    def join(self, parts, label):
        f = self.temp(label)
        if len(parts) == 1:
            sox(parts[0], f)
        else:
            sox(*parts, f)
        return f

    def voice(self, notes, volume, render, effects=(), ring_on=False):
        """notes: 'A2:2 .:1 E3:1' (note or '.' for a rest, then eighths); render(note, samples)."""
        parts = []
        total = 0
        for token in notes.split():
            pitch, eighths = token.split(":")
            samples = int(float(eighths) * self.eighth)
            total += samples
            parts.append(self.blank(samples) if pitch == "." else render(pitch, samples))
        self.check_length(total, notes)
        once = self.join(parts, "voice")
        if ring_on and self.loop:
            twice = self.join([once, once], "twice")
            shaped = self.temp("shaped")
            sox(twice, shaped, *effects, "trim", f"{self.length}s", f"{self.length}s")
            once = shaped
        elif effects:
            shaped = self.temp("shaped")
            sox(once, shaped, *effects, "trim", 0, f"{self.length}s")
            once = shaped
        self.voices.append((once, volume))

    def check_length(self, samples, notes):
        if samples != self.length:
            raise SystemExit(f"{self.name}: a voice lasts {samples} samples, the piece {self.length}: {notes}")

    # The instruments.
    def bass(self, notes, volume=0.9):
        self.voice(notes, volume,
                   lambda n, s: self.tone("sawtooth", n, s, 0.006, min(0.12, s / RATE * 0.6), "lowpass", 420))

    def pad(self, notes, volume=0.35):
        self.voice(notes, volume,
                   lambda n, s: self.tone("triangle", n, s, min(0.35, s / RATE * 0.3), min(0.45, s / RATE * 0.4),
                                          "lowpass", 1300),
                   ("reverb", 40), ring_on=True)

    def melody(self, notes, volume=0.45):
        self.voice(notes, volume,
                   lambda n, s: self.tone("triangle", n, s, 0.02, min(0.25, s / RATE * 0.5), "lowpass", 2400,
                                          "tremolo", 5, 12),
                   ("echo", 0.8, 0.6, 180, 0.25, "reverb", 25), ring_on=True)

    def drums(self, pattern, volume=0.8):
        """One character per sixteenth: K kick, S snare, h hat, '.' nothing; bars split by '|'."""
        step = self.eighth // 2
        hits = {"K": self.kick, "S": self.snare, "h": self.hat}
        steps = [c for c in pattern if c not in "| "]
        self.check_length(step * len(steps), pattern)
        parts = [hits[c](step) if c in hits else self.blank(step) for c in steps]
        self.voices.append((self.join(parts, "drums"), volume))

    def kick(self, samples):
        f = self.temp("kick")
        sox("-r", RATE, "-c", 1, "-n", "-b", 16, f, "synth", f"{samples}s", "sine", "110-42", "fade", "h", 0.002,
            "-0", samples / RATE * 0.9, "gain", -1)
        return f

    def snare(self, samples):
        f = self.temp("snare")
        sox("-r", RATE, "-c", 1, "-n", "-b", 16, f, "synth", f"{samples}s", "pinknoise", "bandpass", 1800, 1500,
            "fade", "h", 0, "-0", samples / RATE * 0.85, "gain", -7)
        return f

    def hat(self, samples):
        f = self.temp("hat")
        sox("-r", RATE, "-c", 1, "-n", "-b", 16, f, "synth", f"{samples}s", "whitenoise", "highpass", 6500,
            "fade", "h", 0, "-0", samples / RATE * 0.7, "gain", -16)
        return f

    def write(self, fade_out=None):
        mixed = self.work / f"{self.name}_mix.wav"
        inputs = []
        for f, volume in self.voices:
            inputs += ["-v", volume, f]
        sox("-m", *inputs, mixed, "trim", 0, f"{self.length}s")
        tail = ["fade", "h", 0, "-0", fade_out] if fade_out else []
        sox(mixed, "-C", 3, OUT / f"{self.name}.ogg", *tail, "gain", "-n", -10)


def repeat(text, times):
    return " ".join([text] * times)


def chords(progression, eighths):
    """Three pad voices (low, middle, high) from chords written 'A3-C4-E4'."""
    voices = ([], [], [])
    for chord in progression.split():
        for voice, note in zip(voices, chord.split("-")):
            voice.append(f"{note}:{eighths}")
    return [" ".join(v) for v in voices]


def menu(work):
    # 96 beats a minute, 8 bars: Am F C G Am F Dm E.
    p = Piece(work, "music_menu", 10000, 8)
    roots = ["A1", "F1", "C2", "G1", "A1", "F1", "D2", "E2"]
    p.bass(" ".join(f"{r}:2 {r}:1 .:1 {r}:2 {r}:1 .:1" for r in roots))
    for v in chords("A3-C4-E4 F3-A3-C4 G3-C4-E4 G3-B3-D4 A3-C4-E4 F3-A3-C4 F3-A3-D4 G#3-B3-E4", 8):
        p.pad(v)
    p.drums(repeat("K...h...S...h.K.|K.h.h...S...h...", 4))
    p.melody("E5:3 D5:1 C5:2 A4:2 | C5:4 A4:2 .:2 | G4:3 A4:1 C5:2 E5:2 | D5:6 .:2 |"
             " E5:3 G5:1 E5:2 C5:2 | A4:4 C5:2 .:2 | D5:3 C5:1 A4:2 F4:2 | E4:6 .:2".replace("| ", ""))
    p.write()


def level_calm(work):
    # About 87 beats a minute, 8 bars in D minor: the wait before a fight.
    p = Piece(work, "music_level_1", 11000, 8)
    roots = ["D2", "D2", "Bb1", "Bb1", "G1", "G1", "A1", "A1"]
    p.bass(" ".join(f"{r}:3 {r}:1 .:2 {r}:2" for r in roots), 0.8)
    for v in chords("D3-F3-A3 D3-F3-A3 D3-F3-Bb3 D3-F3-Bb3 D3-G3-Bb3 D3-G3-Bb3 C#3-E3-A3 C#3-E3-A3", 8):
        p.pad(v, 0.4)
    p.drums(repeat("K.......h.......|K.....K.h.......", 4), 0.7)
    p.melody(".:8 A4:3 G4:1 F4:2 E4:2 D4:6 .:2 .:8 F4:3 G4:1 A4:2 Bb4:2 A4:4 G4:2 .:2 .:8 E4:2 F4:2 G4:2 E4:2",
             0.4)
    p.write()


def level_combat(work):
    # About 113 beats a minute, 16 bars in E minor: the fight itself.
    p = Piece(work, "music_level_2", 8500, 16)
    roots = ["E1", "C2", "G1", "D2", "E1", "C2", "A1", "B1"] * 2
    p.bass(" ".join(f"{r}:1 {r}:1 {r}:1 .:1 {r}:1 {r}:1 .:1 {r}:1" for r in roots))
    progression = "E3-G3-B3 E3-G3-C4 D3-G3-B3 D3-F#3-A3 E3-G3-B3 E3-G3-C4 E3-A3-C4 D#3-F#3-B3"
    for v in chords(f"{progression} {progression}", 8):
        p.pad(v, 0.3)
    p.drums(repeat("K...h.K.S...h...|K.K.h...S...h.hh", 8))
    phrase = ("B4:2 E5:2 D5:1 B4:1 A4:2 G4:4 A4:2 B4:2 D5:3 B4:1 A4:2 F#4:2 .:2 "
              "E4:2 G4:2 B4:2 C5:4 B4:2 A4:2 .:2 G4:2 A4:2 B4:2 F#4:8 E4:8")
    p.melody(f".:32 .:32 {phrase}", 0.4)
    p.write()


def victory(work):
    # A short rise into a held C major chord.
    p = Piece(work, "music_victory", 6000, 4, loop=False)
    p.melody("C5:1 E5:1 G5:1 C6:5 .:8 .:8 .:8", 0.5)
    for v in chords("C4-E4-G4 C4-E4-G4 C4-E4-G4 C4-E4-G4", 8):
        p.pad(v, 0.45)
    p.bass("C2:8 C2:8 C2:8 .:8", 0.7)
    p.drums("K...K...K.K.K...|S...............|................|................", 0.8)
    p.write(fade_out=1.5)


def failure(work):
    # A slow fall onto a low A minor chord.
    p = Piece(work, "music_failure", 7000, 4, loop=False)
    p.melody("E5:2 D5:2 C5:2 B4:2 A4:8 .:8 .:8", 0.5)
    for v in chords("A3-C4-E4 F3-A3-C4 A3-C4-E4 A3-C4-E4", 8):
        p.pad(v, 0.4)
    p.bass("A1:8 F1:8 A1:8 .:8", 0.8)
    p.drums("K...............|K...............|................|................", 0.7)
    p.write(fade_out=2.0)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        work = pathlib.Path(tmp)
        for piece in (menu, level_calm, level_combat, victory, failure):
            piece(work)


if __name__ == "__main__":
    main()
