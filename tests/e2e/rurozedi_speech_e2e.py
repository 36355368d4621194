#!/usr/bin/python3
"""End-to-end test of what a screen reader says about the real Rurozedi window.

Runs Debian's screen reader Orca against the program under Xvfb (the desktop, program folders and
helpers of rurozedi_e2e.py) and reads what Orca says from its debug file, where every utterance is
a "SPEECH OUTPUT:" line: the first focus, tabbing, a step forward and back by key, Alt+Home, a
size key and the message box of a day without an entry. After each command the program's words
must be said exactly once, and the focus must stay where it was. Orca's own words (role and key
names) follow its language and are not checked.

Orca runs with settings of its own: no speech server and no braille, so that it needs no sound
device and says everything into its debug file only.

  rurozedi_speech_e2e.py PROGRAM

Runs with Debian's python3, python3-pyatspi and orca. Every wait is bounded, and everything the
script starts is ended when it stops. Exits with 77 (skipped) when the user already runs an Orca
of their own, which a second one would have to end.
"""

import json
import os
import pty
import re
import select
import subprocess
import sys
import tempfile
import threading
import time
import tty

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import rurozedi_e2e as e2e  # noqa: E402
from rurozedi_e2e import WAIT, check, poll  # noqa: E402

SKIPPED = 77

RECORDS_2024 = [
    ("08.03.2024", "Freitag", "", "Psalm 8,2", "Losung vom 8. März.", "Römer 8,2",
     "Lehrtext vom 8. März."),
    ("09.03.2024", "Samstag", "", "Psalm 9,2", "Losung vom 9. März.", "Römer 9,2",
     "Lehrtext vom 9. März."),
    ("10.03.2024", "Sonntag", "Lätare", "Jesaja 66,13", "Losung vom 10. März.", "Johannes 12,24",
     "Lehrtext vom 10. März."),
]
FREITAG = "Freitag, 08.03.2024. Losung vom 8. März."
SAMSTAG = "Samstag, 09.03.2024. Losung vom 9. März."
SONNTAG = "Sonntag, 10.03.2024. Lätare. Losung vom 10. März."
KEINE_LOSUNG = "Es gibt keine Losung für das gewählte Datum."

# Orca's settings file: the standard profile, without speech server, braille and sounds.
ORCA_SETTINGS = {
    "general": {"speechServerFactory": "", "enableBraille": False, "enableSound": False,
                "firstStart": False},
    "pronunciations": {},
    "keybindings": {},
    "profiles": {"default": {"profile": ["Default", "default"]}},
}

SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\w+)?\s*\{")
# How long Orca must stay silent before a command counts as fully said.
QUIET = 1.5


def other_orcas():
    """The Orcas this user runs already, as Orca itself looks for them: by process name."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/status", encoding="utf-8", errors="replace") as status:
                fields = dict(line.split(":", 1) for line in status if ":" in line)
        except OSError:
            continue
        if (fields.get("Name", "").strip() == "orca"
                and fields.get("Uid", "").split()[:1] == [str(os.getuid())]):
            found.append(pid)
    return found


class Orca:
    """Orca with its debug file, which it writes to a terminal of ours: Python buffers a file
    in blocks of 8 KB, and the last utterances would wait there for more output, while to a
    terminal it writes every line at once. What arrives is kept in `log`."""

    def __init__(self, tmp):
        self.tmp = tmp
        self.log = os.path.join(tmp, "orca-debug.txt")
        self.lines = []
        self._partial = b""
        self._lock = threading.Lock()
        self._stop = threading.Event()
        self.process = None

    def __enter__(self):
        prefs = os.path.join(self.tmp, "orca")
        os.makedirs(prefs)
        with open(os.path.join(prefs, "user-settings.conf"), "w", encoding="utf-8") as out:
            json.dump(ORCA_SETTINGS, out)

        self._master, self._terminal = pty.openpty()
        tty.setraw(self._terminal)
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

        home = os.path.join(self.tmp, "home")
        os.makedirs(home)
        env = dict(os.environ)
        # Orca's settings and whatever else it keeps go into the throw-away home; GSettings
        # stay in memory.
        env.update({"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config"),
                    "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
                    "XDG_CACHE_HOME": os.path.join(home, ".cache"),
                    "GSETTINGS_BACKEND": "memory"})
        try:
            self.process = subprocess.Popen(
                ["orca", "--user-prefs", prefs, "--debug-file", os.ttyname(self._terminal)],
                env=env, start_new_session=True, stdin=subprocess.DEVNULL,
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            poll("Orca to start", self._started)
        except BaseException:
            self.__exit__()
            raise
        return self

    def __exit__(self, *exc):
        if self.process is not None:
            e2e.stop_group(self.process)
        self._stop.set()
        self._reader.join(timeout=WAIT)
        os.close(self._master)
        os.close(self._terminal)

    def _read(self):
        with open(self.log, "wb") as out:
            while not self._stop.is_set():
                ready, _, _ = select.select([self._master], [], [], 0.1)
                if not ready:
                    continue
                try:
                    data = os.read(self._master, 65536)
                except OSError:
                    return
                out.write(data)
                with self._lock:
                    data = self._partial + data
                    *complete, self._partial = data.split(b"\n")
                    self.lines.extend(line.decode("utf-8", "replace") for line in complete)

    def _started(self):
        check(self.process.poll() is None, f"Orca ended at start ({self.process.returncode})")
        with self._lock:
            return any("ORCA: Starting registry" in line for line in self.lines)

    def utterances(self):
        with self._lock:
            return [m.group(1) for m in map(SPEECH.search, self.lines) if m]


def heard_after(orca, mark, expected):
    """Waits until Orca has said `expected` after its first `mark` utterances and then stays
    quiet for a moment; returns what it said after `mark`."""
    poll(f"Orca to say {expected!r}",
         lambda: any(expected in said for said in orca.utterances()[mark:]))
    deadline = time.monotonic() + WAIT
    count = len(orca.utterances())
    quiet_since = time.monotonic()
    while time.monotonic() < deadline and time.monotonic() - quiet_since < QUIET:
        time.sleep(0.1)
        if len(orca.utterances()) != count:
            count = len(orca.utterances())
            quiet_since = time.monotonic()
    return orca.utterances()[mark:]


def said_once(heard, text):
    times = sum(text in said for said in heard)
    check(times == 1, f"{text!r} said {times} times: {heard}")


def command(orca, keys, expected, focused, unsaid=()):
    """Presses `keys` on the real keyboard; Orca says `expected` once and `unsaid` never, and
    `focused` keeps the focus."""
    mark = len(orca.utterances())
    e2e.xdotool("key", keys)
    heard = heard_after(orca, mark, expected)
    said_once(heard, expected)
    for text in unsaid:
        check(not any(text in said for said in heard), f"{text!r} said after {keys}: {heard}")
    check(focused.getState().contains(e2e.pyatspi.STATE_FOCUSED),
          f"{focused.name!r} lost the focus after {keys}")
    return heard


def screen_reader_hears_every_change(tmp):
    exe = e2e.program_folder(os.path.join(tmp, "folder"), ARGS.program)
    e2e.write_data(os.path.join(tmp, "folder", "Resources"), e2e.FILE_2024, RECORDS_2024)
    config = os.path.join(tmp, "config")
    with Orca(tmp) as orca:
        try:
            with e2e.Program(exe, config, "2024-03-09 08:00:00") as program:
                commands_heard(orca, program)
        finally:
            print("Orca said:")
            for said in orca.utterances():
                print(f"  {said}")


def commands_heard(orca, program):
    pyatspi = e2e.pyatspi
    frame = program.top_level(pyatspi.ROLE_FRAME, e2e.TITLE)
    e2e.wait_date(frame, "Samstag, 09.03.2024")
    losung = e2e.find(frame, pyatspi.ROLE_TEXT, "Losung")
    schliessen = e2e.find(frame, pyatspi.ROLE_PUSH_BUTTON, "Schließen")

    # The first focus: the watchword's text area by its name, its text and its purpose.
    e2e.focus_window(program)
    heard = heard_after(orca, 0, "Die Losung des gezeigten Tages")
    for text in ("Losung", "Losung vom 9. März.", "Die Losung des gezeigten Tages"):
        check(any(text in said for said in heard), f"{text!r} not said at first: {heard}")
    check(losung.getState().contains(pyatspi.STATE_FOCUSED), "the watchword has the focus")

    # The day keys while the text has the focus: the new date line and watchword, once,
    # and never the menu.
    command(orca, "alt+Right", SONNTAG, losung, unsaid=("Ablage",))
    command(orca, "alt+Left", SAMSTAG, losung, unsaid=("Ablage",))
    command(orca, "alt+Left", FREITAG, losung, unsaid=("Ablage",))

    # Tabbing speaks each control by its name and purpose.
    lehrtext = e2e.find(frame, pyatspi.ROLE_TEXT, "Lehrtext")
    heard = command(orca, "Tab", "Der Lehrtext des gezeigten Tages", lehrtext)
    said_once(heard, "Lehrtext vom 8. März.")
    heard = command(orca, "Tab", "Sichert die Textgröße und beendet das Programm",
                    schliessen)
    said_once(heard, "Schließen")

    # With a button focused: today, and a size key.
    command(orca, "alt+Home", SAMSTAG, schliessen, unsaid=("Ablage",))
    command(orca, "ctrl+plus", "Textgröße 13", schliessen)

    # A day without an entry is told by its message box alone.
    command(orca, "alt+Right", SONNTAG, schliessen)
    mark = len(orca.utterances())
    e2e.xdotool("key", "alt+Right")
    heard = heard_after(orca, mark, KEINE_LOSUNG)
    said_once(heard, KEINE_LOSUNG)
    check(not any("03.2024" in said for said in heard), f"a day was announced: {heard}")
    e2e.dismiss_message(program, KEINE_LOSUNG)
    e2e.close_with_button(program, frame)


def main():
    import argparse
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program")
    global ARGS
    ARGS = parser.parse_args()
    ARGS.program = os.path.abspath(ARGS.program)
    if other_orcas():
        print("SKIP   another Orca runs for this user; a second one would have to end it")
        return SKIPPED
    return e2e.run_scenarios([(screen_reader_hears_every_change, ())])


if __name__ == "__main__":
    sys.exit(main())
