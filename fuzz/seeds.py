#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets from our own files: pieces of the sample data
files in resources/, the test fixtures, and a few hand-made lines for the cases the readers
must survive.

    fuzz/seeds.py OUT_FOLDER    writes OUT_FOLDER/datafile/ and OUT_FOLDER/prefs/
"""

import hashlib
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent


def datafile_input(datum: bytes, body: bytes, piece: int = 0, repeat: bool = False,
                   fail_at_end: bool = False, limit: int = 0) -> bytes:
    """The input form of fuzz_datafile.cpp: flags, limit and date length, date text, file bytes.
    A limit of k reads at most 2^(k-1) bytes of the matched line; 0 is the program's own."""
    flags = (piece & 0x3F) | (0x40 if repeat else 0) | (0x80 if fail_at_end else 0)
    return bytes([flags, (limit << 4) | len(datum)]) + datum + body


def sample_pieces():
    """Lines around a few days of each sample file, with the heading line in front."""
    days = [b"01.01.2024", b"05.03.2024", b"29.02.2024", b"31.12.2024", b"01.01.2023",
            b"31.12.2023"]
    for path in sorted((ROOT / "resources").glob("*.csv")):
        lines = path.read_bytes().split(b"\r")
        for day in days:
            for i, line in enumerate(lines):
                if line.startswith(day + b"\t"):
                    piece = lines[:1] + lines[max(1, i - 1):i + 2]
                    yield day, b"\r".join(piece)
                    break


def datafile_seeds():
    for day, piece in sample_pieces():
        yield datafile_input(day, piece)
        yield datafile_input(day, piece.replace(b"\r", b"\r\n"), piece=7)
        yield datafile_input(day, piece.replace(b"\r", b"\n"), piece=1, fail_at_end=True)
    day = b"05.03.2024"
    made = [
        b"",
        b"Datum\tWochentag\tSonntag\tLosungsvers\tLosungstext\tLehrtextvers\tLehrtext\r",
        day + b"\tDienstag\t\tPs 1,1\t\"Zitiert\" Rest\tJoh 1,1\t\"Lehre\"",
        day + b"\tDienstag\t\tPs 1,1\t\"offen\tJoh 1,1\t\"x",  # unclosed quote
        day + b"\tDienstag\t\"",  # fewer than six tabs
        day + b"\t\t\t\t\t\t\"",  # a quoted doctrinal text of one character
        day + b"\t\t\t\t\"\"\"\t\t\"\"",
        day + b"\x00\t\x00\r\x00" + day + b"\tNUL\t\x00\t\x00\t\x00\t\x00\t\x00",
        bytes(range(256)),
        "05.03.2024\tDienstag\t\tPs 1,1\tÜbung\tJoh 1,1\tGrüße".encode("utf-8"),
    ]
    for body in made:
        yield datafile_input(day, body)
        yield datafile_input(day, body, piece=3, fail_at_end=True)
    # Damaged ends of a file: NUL bytes behind the last record, a record line that goes on,
    # each cut after a few bytes and after many.
    for limit in (3, 6, 9, 12):
        yield datafile_input(day, day + b"\tDienstag\t\tPs 1,1\tText\tJoh 1,1\t\"Lehre\"" +
                             b"\x00" * 4096, limit=limit, fail_at_end=True)
        yield datafile_input(day, day + b"\tDienstag\t\tPs 1,1\t\"Text\"\tJoh 1,1\t\"Lehre " +
                             b"Mehr Text. " * 400 + b"\"\r", piece=5, limit=limit)
    # Whole lines are shown as they are read: an escape code, SUB after a closing quote, NUL
    # bytes up to just under the program's limit of 4 KiB.
    yield datafile_input(day, day + b"\tDienstag\t\tPs 1,1\tEr \x1b[1msprach\tJoh 1,1\t"
                         b"\"Lehre\"\x1a\r")
    line = day + b"\tDienstag\t\tPs 1,1\tText\tJoh 1,1\t\"Lehre\""
    yield datafile_input(day, line + b"\x00" * (4095 - len(line)) + b"\r" + line)
    # The matching line without an end, long, and a read error behind it: the scan may hold
    # what it read of that line when the error stops it.
    yield datafile_input(day, day + b"\tDienstag\t\tPs 1,1\t" + b"\xff" * 256, piece=11,
                         repeat=True, fail_at_end=True)
    # A long line without a tab, read many times over: the scan must not keep it.
    yield datafile_input(day, b"x" * 8192, repeat=True)
    yield datafile_input(day, b"y" * 4096 + b"\r" + day + b"\tA\t\t\t\t\tB", repeat=True)
    for path in sorted((ROOT / "tests" / "fixtures").rglob("*.csv")):
        yield datafile_input(day, path.read_bytes()[:16384])


def prefs_seeds():
    yield from [b"", b"Size=12\n", b"size=16\n", b"SIZE=16.9\r\n", b"Size=-3.5", b"Size=0",
                b"Size=", b"Size=abc", b" Size=12", b"Width=12", b"Siz", b"Size=1e3",
                b"Size=-2.5E-1", b"Size=99999999999999999999", b"Size=9223372036854775807",
                b"Size=+.5e+19", b"Size=1e999999999999", b"Size=0x1A", b"Size=inf",
                b"Size=16\nSize=20\n", b"\x00\xff\xfeSize=12", b"Size=" + b"7" * 2000]
    for path in sorted((ROOT / "tests" / "fixtures").rglob("*.prefs")):
        yield path.read_bytes()[:16384]


def write(folder: pathlib.Path, seeds):
    folder.mkdir(parents=True, exist_ok=True)
    for seed in seeds:
        (folder / hashlib.sha1(seed).hexdigest()).write_bytes(seed)


def main():
    out = pathlib.Path(sys.argv[1])
    write(out / "datafile", datafile_seeds())
    write(out / "prefs", prefs_seeds())


if __name__ == "__main__":
    main()
