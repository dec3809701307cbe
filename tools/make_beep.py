#!/usr/bin/env python3
"""Writes assets/sounds/beep.mp3: the short tone a scanned item answers with.

A 1 kHz sine of 120 ms with soft 8 ms edges (so it does not click), mono at 44.1 kHz,
encoded by LAME through its C library (Debian's libmp3lame0; no command-line encoder
is needed). Run it again only to change the sound: the file is kept in the repository.
"""
import ctypes
import math
import pathlib
import sys

RATE = 44100
FREQUENCY = 1000.0
SECONDS = 0.12
EDGE_SECONDS = 0.008
AMPLITUDE = 0.45
KBPS = 64


def samples():
    count = int(RATE * SECONDS)
    edge = int(RATE * EDGE_SECONDS)
    for i in range(count):
        gain = min(1.0, i / edge, (count - 1 - i) / edge)
        yield int(32767 * AMPLITUDE * gain * math.sin(2 * math.pi * FREQUENCY * i / RATE))


def encode(pcm):
    lame = ctypes.CDLL("libmp3lame.so.0")
    lame.lame_init.restype = ctypes.c_void_p
    for name in ("lame_set_num_channels", "lame_set_in_samplerate", "lame_set_brate", "lame_set_mode",
                 "lame_set_quality", "lame_set_bWriteVbrTag"):
        getattr(lame, name).argtypes = [ctypes.c_void_p, ctypes.c_int]
    lame.lame_init_params.argtypes = [ctypes.c_void_p]
    lame.lame_encode_buffer.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p, ctypes.c_int,
                                        ctypes.c_void_p, ctypes.c_int]
    lame.lame_encode_flush.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_int]
    lame.lame_close.argtypes = [ctypes.c_void_p]

    flags = lame.lame_init()
    lame.lame_set_num_channels(flags, 1)
    lame.lame_set_in_samplerate(flags, RATE)
    lame.lame_set_brate(flags, KBPS)
    lame.lame_set_mode(flags, 3)  # mono
    lame.lame_set_quality(flags, 2)
    lame.lame_set_bWriteVbrTag(flags, 0)
    if lame.lame_init_params(flags) < 0:
        sys.exit("LAME refused the parameters")

    count = len(pcm)
    pcm_buffer = (ctypes.c_short * count)(*pcm)
    out = ctypes.create_string_buffer(int(1.25 * count) + 7200)
    written = lame.lame_encode_buffer(flags, pcm_buffer, pcm_buffer, count, out, len(out))
    if written < 0:
        sys.exit(f"LAME failed to encode ({written})")
    data = out.raw[:written]
    written = lame.lame_encode_flush(flags, out, len(out))
    data += out.raw[:written]
    lame.lame_close(flags)
    return data


def main():
    target = pathlib.Path(__file__).resolve().parent.parent / "assets" / "sounds" / "beep.mp3"
    target.parent.mkdir(parents=True, exist_ok=True)
    target.write_bytes(encode(list(samples())))
    print(f"{target}: {target.stat().st_size} bytes")


if __name__ == "__main__":
    main()
