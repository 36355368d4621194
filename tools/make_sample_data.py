#!/usr/bin/env python3
"""Write the sample data files for Rurozedi into resources/.

Usage (from the repository root):

    python3 tools/make_sample_data.py            # write the files, then check them
    python3 tools/make_sample_data.py --check    # only check the existing files
    python3 tools/make_sample_data.py --outdir DIR   # use DIR instead of resources/

For each year one file "Rurozedi Free YYYY TAB MAC.csv" is written: a heading
line followed by one record per day, seven tab-separated fields
(date, day name, Sunday name, watchword reference, watchword text,
doctrinal-text reference, doctrinal text), encoded in Mac Roman, every line
ended by CR.  The texts are our own sample texts, not Bible texts.
The output is deterministic: running the script twice gives identical bytes.
"""

import argparse
import datetime as dt
import os
import re
import sys

YEARS = (2023, 2024)
ENCODING = "mac_roman"
EOL = "\r"
HEADING = ["Datum", "Wochentag", "Sonntag", "Losungsvers", "Losungstext",
           "Lehrtextvers", "Lehrtext"]

DAY_NAMES = ["Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag",
             "Samstag", "Sonntag"]  # index = date.weekday()
MONTH_NAMES = ["Januar", "Februar", "März", "April", "Mai", "Juni", "Juli",
               "August", "September", "Oktober", "November", "Dezember"]

# Extra sentences so that ä ö ü Ä Ö Ü ß all occur in the files.
LOSUNG_EXTRAS = [
    "Herzliche Grüße an alle, die das Programm ausprobieren.",
    "Übung macht den Meister, auch beim Lesen.",
    "Die Größe der Schrift lässt sich mit Plus und Minus ändern.",
    "Ärger über Tippfehler ist hier nicht nötig.",
    "Öl, Wasser und Brot kommen in diesem Mustertext vor.",
    "Eine Fußnote gibt es in diesem Beispiel nicht.",
    "Schöne Tage wünscht das Programm.",
]
LEHRTEXT_EXTRAS = [
    "Gemüse, Äpfel und Nüsse stehen hier nur als Übungswörter.",
    "Der Text dient allein der Prüfung von Umlauten und ß.",
    "Übermäßig lang ist dieser Satz nicht.",
    "Öfter mal eine Pause machen schadet nicht.",
    "Mit freundlichen Grüßen aus der Beispielwerkstatt.",
]


def easter(year):
    """Easter Sunday (Gregorian calendar, anonymous algorithm)."""
    a = year % 19
    b, c = divmod(year, 100)
    d, e = divmod(b, 4)
    f = (b + 8) // 25
    g = (b - f + 1) // 3
    h = (19 * a + b - d - g + 15) % 30
    i, k = divmod(c, 4)
    l = (32 + 2 * e + 2 * i - h - k) % 7
    m = (a + 11 * h + 22 * l) // 451
    month, day = divmod(h + l - 7 * m + 114, 31)
    return dt.date(year, month, day + 1)


def first_advent(year):
    """First Sunday of Advent: four Sundays before Christmas Day."""
    christmas_eve = dt.date(year, 12, 24)
    fourth = christmas_eve - dt.timedelta(days=(christmas_eve.weekday() + 1) % 7)
    return fourth - dt.timedelta(weeks=3)


EASTER_OFFSETS = {
    -63: "Septuagesimae", -56: "Sexagesimae", -49: "Estomihi",
    -42: "Invokavit", -35: "Reminiszere", -28: "Okuli", -21: "Lätare",
    -14: "Judika", -7: "Palmsonntag", 0: "Ostersonntag",
    7: "Quasimodogeniti", 14: "Miserikordias Domini", 21: "Jubilate",
    28: "Kantate", 35: "Rogate", 42: "Exaudi", 49: "Pfingstsonntag",
    56: "Trinitatis",
}


def sunday_name(day):
    """Name of a Sunday in the Protestant church year ("" for other days)."""
    if day.weekday() != 6:
        return ""
    year = day.year
    advent1 = first_advent(year)
    if day >= advent1:
        weeks = (day - advent1).days // 7
        if weeks < 4:
            return "%d. Advent" % (weeks + 1)
        if day == dt.date(year, 12, 25):
            return "Christfest"
        return "1. Sonntag nach dem Christfest"
    if day <= dt.date(year, 1, 1):
        return "1. Sonntag nach dem Christfest"
    if day <= dt.date(year, 1, 5):
        return "2. Sonntag nach dem Christfest"
    if day == dt.date(year, 1, 6):
        return "Epiphanias"
    offset = (day - easter(year)).days
    if offset in EASTER_OFFSETS:
        return EASTER_OFFSETS[offset]
    if offset < -63:
        if offset == -70:
            return "Letzter Sonntag nach Epiphanias"
        # Sundays after 6 January, counted from 1.
        number = (day - dt.date(year, 1, 7)).days // 7 + 1
        return "%d. Sonntag nach Epiphanias" % number
    to_advent = (advent1 - day).days
    if to_advent == 21:
        return "Drittletzter Sonntag des Kirchenjahres"
    if to_advent == 14:
        return "Vorletzter Sonntag des Kirchenjahres"
    if to_advent == 7:
        return "Ewigkeitssonntag"
    return "%d. Sonntag nach Trinitatis" % ((offset - 56) // 7)


def date_in_words(day):
    return "%s, den %d. %s %d" % (DAY_NAMES[day.weekday()], day.day,
                                  MONTH_NAMES[day.month - 1], day.year)


def record(day):
    n = day.timetuple().tm_yday
    words = date_in_words(day)
    losung = ("Beispieltext der Losung für %s. Dies ist kein Bibelwort, "
              "sondern ein Mustertext des Programms. %s"
              % (words, LOSUNG_EXTRAS[n % len(LOSUNG_EXTRAS)]))
    lehrtext = ("Beispieltext des Lehrtextes für %s. Auch dieser Satz ist "
                "kein Bibelwort, sondern gehört zu den Mustertexten. %s"
                % (words, LEHRTEXT_EXTRAS[n % len(LEHRTEXT_EXTRAS)]))
    if n % 7 == 0:
        losung = '"%s"' % losung
    if n % 5 == 0:
        lehrtext = '"%s"' % lehrtext
    return [
        day.strftime("%d.%m.%Y"),
        DAY_NAMES[day.weekday()],
        sunday_name(day),
        "Beispiel %d,%d" % (day.month, day.day),
        losung,
        "Muster %d,%d" % (day.day, day.month),
        lehrtext,
    ]


def days_of(year):
    day = dt.date(year, 1, 1)
    while day.year == year:
        yield day
        day += dt.timedelta(days=1)


def file_name(year):
    return "Rurozedi Free %d TAB MAC.csv" % year


def render(year):
    lines = [HEADING] + [record(day) for day in days_of(year)]
    text = "".join("\t".join(fields) + EOL for fields in lines)
    return text.encode(ENCODING)


def check(path, year):
    """Re-read one file and assert its layout; return the number of records."""
    with open(path, "rb") as f:
        data = f.read()
    assert b"\n" not in data, "%s: contains LF" % path
    assert data.endswith(b"\r"), "%s: last line not ended by CR" % path
    text = data.decode(ENCODING)
    assert text.encode(ENCODING) == data
    lines = text.split(EOL)[:-1]
    days = list(days_of(year))
    assert len(lines) == len(days) + 1, "%s: %d lines" % (path, len(lines))
    assert lines[0].split("\t") == HEADING, "%s: bad heading" % path
    seen = set()
    for lineno, line in enumerate(lines[1:], start=2):
        fields = line.split("\t")
        where = "%s:%d" % (path, lineno)
        assert len(fields) == 7, "%s: %d fields" % (where, len(fields))
        assert re.fullmatch(r"\d\d\.\d\d\.\d{4}", fields[0]), where
        day = dt.datetime.strptime(fields[0], "%d.%m.%Y").date()
        assert day.year == year and day not in seen, "%s: date %s" % (where, day)
        seen.add(day)
        assert fields[1] == DAY_NAMES[day.weekday()], "%s: weekday" % where
        if day.weekday() == 6:
            assert fields[2], "%s: Sunday without name" % where
        else:
            assert fields[2] == "", "%s: name on a weekday" % where
        for i in (3, 4, 5, 6):
            assert fields[i], "%s: field %d empty" % (where, i + 1)
        for i in (4, 6):
            inner = fields[i][1:-1] if fields[i].startswith('"') else fields[i]
            assert '"' not in inner, "%s: stray quote" % where
            assert date_in_words(day) in inner, "%s: date missing" % where
    assert seen == set(days), "%s: dates missing" % path
    for ch in "äöüÄÖÜß":
        assert ch in text, "%s: no %s" % (path, ch)
    ostern = easter(year).strftime("%d.%m.%Y") + "\tSonntag\tOstersonntag\t"
    assert ostern in text, "%s: Easter not named" % path
    return len(seen)


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="only check the existing files")
    parser.add_argument("--outdir", default=os.path.join(here, "..", "resources"))
    args = parser.parse_args(argv)
    assert easter(2023) == dt.date(2023, 4, 9)
    assert easter(2024) == dt.date(2024, 3, 31)
    os.makedirs(args.outdir, exist_ok=True)
    for year in YEARS:
        path = os.path.join(args.outdir, file_name(year))
        if not args.check:
            with open(path, "wb") as f:
                f.write(render(year))
        count = check(path, year)
        print("%s: %d records OK" % (os.path.normpath(path), count))
    return 0


if __name__ == "__main__":
    sys.exit(main())
