#!/usr/bin/python3
"""End-to-end test of the real Rurozedi window.

Starts the program under Xvfb with its own D-Bus session and accessibility bus, at fixed dates
through libfaketime, and drives it from outside as a screen reader and a keyboard user would: it
reads the window title and every control through AT-SPI, presses buttons through their
accessibility actions and keys through xdotool, reads the clipboard with xclip, and checks the
preferences file and the exit code.

  rurozedi_e2e.py window PROGRAM       the built program, copied into a throw-away program
                                        folder with small data files written here
  rurozedi_e2e.py wayland PROGRAM      the same on Wayland without X: under weston's headless
                                        backend, with the program's requests to the compositor
                                        read from libwayland's log
  rurozedi_e2e.py no-display PROGRAM   the program where no window system can be used
  rurozedi_e2e.py package SOURCES      builds the .deb twice with scripts/package under
                                        reprotest, which varies umask, locale, time and more
                                        between the two and compares them, checks its
                                        hardening, its debug symbols, its contents and
                                        metadata, unpacks it and runs the installed program
                                        with its shipped data
  rurozedi_e2e.py screenshots PROGRAM DIR
                                        light and dark pictures of the window at scale factor 2,
                                        and a light one at 1.5

Runs with Debian's python3 and python3-pyatspi. Every wait is bounded, and everything the
script starts is ended when it stops.
"""

import contextlib
import functools
import glob
import io
import os
import re
import select
import shlex
import shutil
import signal
import subprocess
import sys
import tarfile
import tempfile
import time
import traceback

WAIT = 20.0
TITLE = "Die Rurozedi der Herrnhuter Brüdergemeine 2024"
PREFS = "ruzozade2024.prefs"
FILE_2024 = "Rurozedi Free 2024 TAB MAC.csv"
FILE_2023 = "Rurozedi Free 2023 TAB MAC.csv"

pyatspi = None  # imported once the session bus is known


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def pump():
    """Lets the accessibility library take in what the program announced: libatspi keeps the
    tree in a cache that its D-Bus signals keep up to date."""
    from gi.repository import GLib
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def poll(what, probe, timeout=WAIT):
    """Calls probe until it answers something true, for at most `timeout` seconds."""
    deadline = time.monotonic() + timeout
    last_error = None
    while time.monotonic() < deadline:
        pump()
        try:
            answer = probe()
            if answer:
                return answer
        except Exception as error:  # the accessibility tree changes while we read it
            last_error = error
        time.sleep(0.1)
    raise Failure(f"timed out waiting for {what}" + (f" ({last_error})" if last_error else ""))


# --- Processes ---------------------------------------------------------------------------------


class Desktop:
    """A display server and a D-Bus session of our own; the accessibility bus starts on demand.
    The display is an X server (Xvfb), or with `wayland` a Wayland compositor without screen or
    input devices (weston's headless backend) and no X server at all."""

    def __init__(self, wayland=False):
        self.groups = []
        self.wayland = wayland
        self.runtime = None

    def __enter__(self):
        # Whatever the buses start is adopted by this script when its parent ends, so it can
        # be waited for here and is not left behind.
        import ctypes
        PR_SET_CHILD_SUBREAPER = 36
        ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
        try:
            if self.wayland:
                self._start_weston()
            else:
                self._start_xvfb()

            read_end, write_end = os.pipe()
            bus = self._start(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                               f"--print-address={write_end}"], pass_fds=(write_end,))
            os.close(write_end)
            os.environ["DBUS_SESSION_BUS_ADDRESS"] = self._read_line(read_end, bus,
                                                                     "dbus-daemon")
            os.close(read_end)
            os.environ.pop("AT_SPI_BUS_ADDRESS", None)

            global pyatspi
            import pyatspi as module
            pyatspi = module
        except BaseException:
            self.__exit__()
            raise
        return self

    def _start_xvfb(self):
        read_end, write_end = os.pipe()
        xvfb = self._start(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                            "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,))
        os.close(write_end)
        display = self._read_line(read_end, xvfb, "Xvfb")
        os.close(read_end)
        os.environ["DISPLAY"] = ":" + display

    def _start_weston(self):
        self.runtime = tempfile.mkdtemp(prefix="rurozedi-wayland-")
        weston, env = wayland_compositor(self.runtime)
        self.groups.append(weston)
        env.pop("QT_QPA_PLATFORM")
        os.environ.update(env)
        os.environ.pop("DISPLAY", None)

    def __exit__(self, *exc):
        # The accessibility bus and its registry are children of the session bus, in its
        # process group.
        for group in reversed(self.groups):
            stop_group(group)
        deadline = time.monotonic() + WAIT
        while time.monotonic() < deadline:
            try:
                pid, _ = os.waitpid(-1, os.WNOHANG)
            except ChildProcessError:
                break
            if pid == 0:
                time.sleep(0.05)
        if self.runtime:
            shutil.rmtree(self.runtime, ignore_errors=True)

    def _start(self, command, **kwargs):
        process = subprocess.Popen(command, start_new_session=True, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, **kwargs)
        self.groups.append(process)
        return process

    @staticmethod
    def _read_line(fd, process, name):
        data = b""
        deadline = time.monotonic() + WAIT
        while not data.endswith(b"\n"):
            left = deadline - time.monotonic()
            check(left > 0 and process.poll() is None, f"{name} did not start")
            ready, _, _ = select.select([fd], [], [], left)
            if ready:
                chunk = os.read(fd, 256)
                check(chunk, f"{name} ended before it was ready")
                data += chunk
        return data.decode().strip()


def stop_group(process):
    """Ends a process and everything it started in its group, even when the leader has
    already ended."""
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(process.pid, sig)
        except ProcessLookupError:
            return
        try:
            process.wait(timeout=5)
            return
        except subprocess.TimeoutExpired:
            continue


def faketime_library():
    """libfaketime itself: preloaded directly, it needs none of the shared memory and
    semaphores that the `faketime` wrapper leaves behind when a run is killed, and whose
    names a later process with the same pid then cannot create."""
    found = sorted(glob.glob("/usr/lib/*/faketime/libfaketime.so.1") +
                   glob.glob("/usr/lib/faketime/libfaketime.so.1"))
    if not found:
        raise Failure("libfaketime is missing (Debian package faketime)")
    return found[0]


class Program:
    """One run of the program at a fixed date; `extra_env` sets (or with None removes)
    variables, and its error output goes to the file `log` if one is given (a path, or an open
    descriptor)."""

    def __init__(self, executable, config, date, extra_env=None, log=None):
        env = dict(os.environ)
        env.update({
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "XDG_CONFIG_HOME": config,
            "LC_ALL": "C.UTF-8",
            # The day the program starts on; the clock runs on from there.
            "LD_PRELOAD": faketime_library(),
            "FAKETIME": "@" + date,
            # Qt's timers keep the real monotonic clock.
            "FAKETIME_DONT_FAKE_MONOTONIC": "1",
            # Real file times keep fontconfig's caches valid; faked ones make every start
            # rescan the fonts.
            "NO_FAKE_STAT": "1",
        })
        for name in ("QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "QT_SCALE_FACTOR"):
            env.pop(name, None)
        for name, value in (extra_env or {}).items():
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        with (open(log, "wb") if isinstance(log, str) else contextlib.nullcontext(log)) as errors:
            self.process = subprocess.Popen([executable], env=env, start_new_session=True,
                                            stdin=subprocess.DEVNULL, stderr=errors)
        try:
            self.app = poll("the program on the accessibility bus", self._find_app)
        except BaseException:
            self.stop()
            raise

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()

    def _find_app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        check(self.process.poll() is None, f"the program ended early ({self.process.returncode})")
        return None

    def top_level(self, role, name=None):
        """A window of the program with the given role (and name), once it is showing."""
        def probe():
            for i in range(self.app.childCount):
                child = self.app.getChildAtIndex(i)
                if (child is not None and child.getRole() == role
                        and (name is None or child.name == name)
                        and child.getState().contains(pyatspi.STATE_SHOWING)):
                    return child
            return None
        return poll(f"the window {name or role}", probe)

    def wait_exit(self):
        try:
            return self.process.wait(timeout=WAIT)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end")

    def stop(self):
        stop_group(self.process)


# --- Reading the window -------------------------------------------------------------------------


def descendants(accessible):
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find(root, role, name=None, showing=True):
    for child in descendants(root):
        if child.getRole() != role or (name is not None and child.name != name):
            continue
        if showing and not child.getState().contains(pyatspi.STATE_SHOWING):
            continue
        return child
    raise Failure(f"no {role} named {name!r} in {root.name!r}")


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def labels(frame):
    return [child.name for child in descendants(frame)
            if child.getRole() == pyatspi.ROLE_LABEL
            and child.getState().contains(pyatspi.STATE_SHOWING)]


def date_line(frame):
    lines = [name for name in labels(frame) if re.match(r"^\w+, \d\d\.\d\d\.\d{4}", name)]
    check(len(lines) == 1, f"one date line expected, labels are {labels(frame)}")
    return lines[0]


def press(frame, name):
    button = find(frame, pyatspi.ROLE_PUSH_BUTTON, name)
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check("Press" in names, f"{name!r} has no press action: {names}")
    action.doAction(names.index("Press"))


def wait_date(frame, prefix):
    return poll(f"the date line {prefix!r}", lambda: date_line(frame).startswith(prefix) and True)


def line_height(frame, name):
    """The height of the first character of a text area: it follows the font size."""
    area = find(frame, pyatspi.ROLE_TEXT, name)
    return area.queryText().getCharacterExtents(0, pyatspi.DESKTOP_COORDS)[3]


def message_boxes(program):
    boxes = []
    for i in range(program.app.childCount):
        child = program.app.getChildAtIndex(i)
        if (child is not None and child.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG)
                and child.getState().contains(pyatspi.STATE_SHOWING)):
            boxes.append(child)
    return boxes


def dismiss_message(program, text):
    """Waits for the message box that is announced with exactly `text`, presses OK and waits
    until it has gone."""
    box = poll(f"the message {text!r}", lambda: next(
        (box for box in message_boxes(program) if box.name == text), None))
    shown = [c.name for c in descendants(box) if c.getRole() == pyatspi.ROLE_LABEL]
    check(text in shown, f"the message box shows {shown}")
    press(box, "OK")
    poll("the message box to close", lambda: not message_boxes(program))


def close_with_button(program, frame):
    press(frame, "Schließen")
    check(program.wait_exit() == 0, "\"Schließen\" ends the program with exit code 0")


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True, timeout=WAIT, capture_output=True)


def focus_window(program):
    """Gives the program's window the keyboard focus (there is no window manager to do it)."""
    found = poll("the program's X window", lambda: subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--pid", str(program.process.pid), "--name",
         TITLE], capture_output=True, text=True, timeout=WAIT).stdout.split())
    xdotool("windowfocus", "--sync", found[0])
    return found[0]


def open_context_menu(area):
    """Right-clicks the middle of a text area and returns the popup menu that opens. Qt lists no
    popup among the program's windows; it announces the menu as it shows it."""
    shown = []

    def listener(event):
        if event.detail1 == 1 and event.source.getRole() == pyatspi.ROLE_POPUP_MENU:
            shown.append(event.source)

    pyatspi.Registry.registerEventListener(listener, "object:state-changed:showing")
    try:
        extents = area.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        xdotool("mousemove", "--sync", str(extents.x + extents.width // 2),
                str(extents.y + extents.height // 2))
        xdotool("click", "3")
        return poll("the context menu", lambda: shown[-1] if shown else None)
    finally:
        pyatspi.Registry.deregisterEventListener(listener, "object:state-changed:showing")


def menu_items(menu):
    """The items of a menu as (name, enabled), a separator as "-"."""
    items = []
    for i in range(menu.childCount):
        item = menu.getChildAtIndex(i)
        name = "-" if item.getRole() == pyatspi.ROLE_SEPARATOR else item.name
        items.append((name, item.getState().contains(pyatspi.STATE_ENABLED)))
    return items


def closed(accessible):
    try:
        return not accessible.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:  # already gone
        return True


def clipboard():
    result = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                            timeout=WAIT)
    return result.stdout.decode("utf-8", "replace")


# --- Wayland ------------------------------------------------------------------------------------

# The program on Wayland, with libwayland writing each of its requests to the compositor into its
# error output.
WAYLAND_ENV = {"QT_QPA_PLATFORM": "wayland", "WAYLAND_DEBUG": "client"}
REQUEST = re.compile(r"^\[[\d. ]+\]\s+-> (\w+@\d+)\.(\w+)\((.*)\)$")


def read_text(path):
    with open(path, encoding="utf-8", errors="replace") as text:
        return text.read()


def wayland_windows(log):
    """The program's top-level windows as it asked the compositor for them, read from the log of
    its requests: for each, in the order they were made, its title, the title of the window it
    named as its parent, and whether that parent had shown a picture (committed a buffer to its
    surface) by then. A compositor treats a parent that has not as none."""
    surfaces = {}  # xdg_surface -> wl_surface
    toplevels = {}  # xdg_toplevel -> its window, while it lives
    attached = {}  # wl_surface -> whether a buffer (not nil) was attached since its last commit
    shown = set()  # wl_surfaces that show a buffer
    windows = []
    with open(log, encoding="utf-8", errors="replace") as lines:
        for line in lines:
            match = REQUEST.match(line.strip())
            if not match:
                continue
            target, request, args = match.groups()
            kind = target.split("@")[0]
            if request == "get_xdg_surface":
                xdg_surface, surface = re.findall(r"\w+@\d+", args)
                surfaces[xdg_surface] = surface
            elif request == "get_toplevel":
                window = {"title": None, "surface": surfaces.get(target), "parent": None,
                          "parent_shown": False}
                toplevels[re.search(r"xdg_toplevel@\d+", args).group(0)] = window
                windows.append(window)
            elif kind == "xdg_toplevel" and target in toplevels:
                window = toplevels[target]
                if request == "set_title":
                    window["title"] = args[1:-1]
                elif request == "set_parent":
                    window["parent"] = toplevels.get(args)
                    window["parent_shown"] = (window["parent"] is not None
                                              and window["parent"]["surface"] in shown)
                elif request == "destroy":
                    del toplevels[target]
            elif kind == "wl_surface":
                if request == "attach":
                    attached[target] = not args.startswith("nil")
                elif request == "commit" and target in attached:
                    (shown.add if attached.pop(target) else shown.discard)(target)
                elif request == "destroy":
                    shown.discard(target)
    return [{"title": w["title"], "parent": w["parent"] and w["parent"]["title"],
             "parent_shown": w["parent_shown"]} for w in windows]


def check_box_over_main_window(log):
    """Each message box named the main window as its parent, after that had been put on
    screen."""
    windows = wayland_windows(log)
    check(windows and windows[0]["title"] == TITLE and windows[0]["parent"] is None,
          f"the main window comes first, as a window of its own: {windows}")
    boxes = [window for window in windows if window["title"] == "Rurozedi"]
    check(boxes, f"no message box among {windows}")
    for box in boxes:
        check(box["parent"] == TITLE and box["parent_shown"],
              f"a message box belongs to the main window on screen: {box}")


# --- Program folders ----------------------------------------------------------------------------

RECORDS_2023 = [
    ("30.12.2023", "Samstag", "", "Psalm 1,1", "Losung vom 30. Dezember 2023.",
     "Römer 1,1", "Lehrtext vom 30. Dezember 2023."),
    ("31.12.2023", "Sonntag", "1. Sonntag nach dem Christfest", "Psalm 2,2",
     "Losung vom 31. Dezember 2023.", "Römer 2,2", "Lehrtext vom 31. Dezember 2023."),
]
RECORDS_2024 = [
    ("01.01.2024", "Montag", "", "Psalm 3,3", "Losung vom 1. Januar 2024.", "Römer 3,3",
     "Lehrtext vom 1. Januar 2024."),
    ("02.01.2024", "Dienstag", "", "Psalm 4,4", "Losung vom 2. Januar 2024.", "Römer 4,4",
     "Lehrtext vom 2. Januar 2024."),
    ("05.03.2024", "Dienstag", "", "Jesaja 5,3", "Größe und Güte am 5. März 2024.",
     "Matthäus 3,5", "Lehrtext vom 5. März 2024 – mit Gedankenstrich."),
]


def write_data(resources, name, records):
    lines = ["\t".join(fields) for fields in records]
    with open(os.path.join(resources, name), "wb") as out:
        out.write(("\r".join(lines) + "\r").encode("mac_roman"))


def program_folder(root, executable, with_2024=True):
    """A program folder of its own: bin/rurozedi and Resources/ with small data files."""
    os.makedirs(os.path.join(root, "bin"))
    resources = os.path.join(root, "Resources")
    os.makedirs(resources)
    shutil.copy2(executable, os.path.join(root, "bin", "rurozedi"))
    write_data(resources, FILE_2023, RECORDS_2023)
    if with_2024:
        write_data(resources, FILE_2024, RECORDS_2024)
    return os.path.join(root, "bin", "rurozedi")


def read_prefs(config):
    with open(os.path.join(config, PREFS), "rb") as prefs:
        return prefs.read()


# --- Scenarios ----------------------------------------------------------------------------------

BUTTON_NAMES = ["Einen Tag zurück", "Heute", "Einen Tag vor", "Text größer", "Text kleiner",
                "Normale Textgröße", "Schließen", "In die Zwischenablage kopieren",
                "Informationen"]


def sizes_up(frame, presses):
    """Presses "Text größer" and waits until the text has grown, `presses` times; answers the
    new line height."""
    height = line_height(frame, "Losung")
    for _ in range(presses):
        before = height
        press(frame, "Text größer")
        height = poll("a larger text", lambda: line_height(frame, "Losung") > before and
                      line_height(frame, "Losung"))
    return height


def day_with_entry_copy_and_size(tmp):
    """Start on 05.03.2024: every control read aloud, copy, two sizes up, "Schließen", and the
    size back after a restart."""
    exe = program_folder(os.path.join(tmp, "folder"), ARGS.program)
    config = os.path.join(tmp, "config")
    os.makedirs(config)
    with Program(exe, config, "2024-03-05 08:00:00") as program:
        frame = program.top_level(pyatspi.ROLE_FRAME, TITLE)
        wait_date(frame, "Dienstag, 05.03.2024")
        shown = labels(frame)
        for expected in ("Losung: Jesaja 5,3", "Lehrtext: Matthäus 3,5", "Textgröße:",
                         "1.0.0 vom 11.11.2023"):
            check(any(name.startswith(expected) for name in shown),
                  f"no label {expected!r} in {shown}")
        check(text_of(find(frame, pyatspi.ROLE_TEXT, "Losung")) ==
              "Größe und Güte am 5. März 2024.", "the watchword is read as shown")
        check(text_of(find(frame, pyatspi.ROLE_TEXT, "Lehrtext")) ==
              "Lehrtext vom 5. März 2024 – mit Gedankenstrich.", "the doctrinal text")
        for name in BUTTON_NAMES:
            button = find(frame, pyatspi.ROLE_PUSH_BUTTON, name)
            check(button.description, f"{name!r} has no description")
        check(find(frame, pyatspi.ROLE_PUSH_BUTTON, "Einen Tag zurück").description
              .endswith("Alt+Links"), "the back button names its key")

        press(frame, "In die Zwischenablage kopieren")
        poll("the copy text on the clipboard", lambda: "Größe und Güte" in clipboard())
        copied = clipboard()
        check(copied.startswith("Losung und Lehrtext für Dienstag, 05.03.2024"),
              f"clipboard holds {copied!r}")
        check("Lehrtext vom 5. März 2024 – mit Gedankenstrich." in copied, "copy text")

        larger = sizes_up(frame, 2)
        check(line_height(frame, "Lehrtext") == larger, "both texts have one size")
        close_with_button(program, frame)
    check(read_prefs(config) == b"Size=14\n", f"prefs hold {read_prefs(config)!r}")

    with Program(exe, config, "2024-03-05 08:00:00") as program:
        frame = program.top_level(pyatspi.ROLE_FRAME, TITLE)
        wait_date(frame, "Dienstag, 05.03.2024")
        poll("the stored size after a restart", lambda: line_height(frame, "Losung") == larger)
        # The menu's quit key, pressed on the real keyboard.
        focus_window(program)
        xdotool("key", "ctrl+q")
        check(program.wait_exit() == 0, "Strg+Q ends with exit code 0")
    check(read_prefs(config) == b"Size=14\n", "the size stays stored")


def day_without_entry(tmp):
    exe = program_folder(os.path.join(tmp, "folder"), ARGS.program)
    config = os.path.join(tmp, "config")
    with Program(exe, config, "2024-03-06 08:00:00") as program:
        dismiss_message(program, "Es gibt keine Losung für das heutige Datum.")
        frame = program.top_level(pyatspi.ROLE_FRAME, TITLE)
        # The window works from today on: the next day has no entry either, the day before has.
        press(frame, "Einen Tag vor")
        dismiss_message(program, "Es gibt keine Losung für das gewählte Datum.")
        press(frame, "Einen Tag zurück")
        wait_date(frame, "Dienstag, 05.03.2024")
        press(frame, "Heute")
        dismiss_message(program, "Es gibt keine Losung für das heutige Datum")
        close_with_button(program, frame)
    check(read_prefs(config) == b"Size=12\n", "the standard size is stored")


def across_the_turn_of_the_year(tmp):
    """Back from 01.01.2024 to 31.12.2023 and forward again, by button and by keyboard while
    a text area has the focus."""
    exe = program_folder(os.path.join(tmp, "folder"), ARGS.program)
    config = os.path.join(tmp, "config")
    with Program(exe, config, "2024-01-01 10:00:00") as program:
        frame = program.top_level(pyatspi.ROLE_FRAME, TITLE)
        wait_date(frame, "Montag, 01.01.2024")
        press(frame, "Einen Tag zurück")
        wait_date(frame, "Sonntag, 31.12.2023")
        check(date_line(frame) == "Sonntag, 31.12.2023\n1. Sonntag nach dem Christfest",
              f"the date line reads {date_line(frame)!r}")
        check(text_of(find(frame, pyatspi.ROLE_TEXT, "Losung")) ==
              "Losung vom 31. Dezember 2023.", "the 2023 entry is shown")
        press(frame, "Einen Tag vor")
        wait_date(frame, "Montag, 01.01.2024")

        focus_window(program)
        area = find(frame, pyatspi.ROLE_TEXT, "Lehrtext")
        area.queryComponent().grabFocus()
        poll("the focus in the doctrinal text",
             lambda: area.getState().contains(pyatspi.STATE_FOCUSED))
        xdotool("key", "alt+Left")
        wait_date(frame, "Sonntag, 31.12.2023")
        xdotool("key", "alt+Left")
        wait_date(frame, "Samstag, 30.12.2023")
        xdotool("key", "alt+Home")
        wait_date(frame, "Montag, 01.01.2024")
        xdotool("key", "alt+Right")
        wait_date(frame, "Dienstag, 02.01.2024")
        check(area.getState().contains(pyatspi.STATE_FOCUSED), "the text keeps the focus")
        # With nothing selected in the text, the menu's copy key copies the day.
        xdotool("key", "ctrl+c")
        poll("the day copied by Strg+C", lambda: clipboard().startswith(
            "Losung und Lehrtext für Dienstag, 02.01.2024"))
        close_with_button(program, frame)


def ended_from_outside(tmp):
    """A logout (SIGTERM), a closed terminal (SIGHUP) and Ctrl+C (SIGINT) end the program as
    "Beenden" does: the size chosen with two presses of "+" is stored, and the exit code is 0.
    While the window still opens, with its message on screen, they end it without writing."""
    exe = program_folder(os.path.join(tmp, "folder"), ARGS.program)
    cases = [(sig, "2024-03-05 08:00:00", b"Size=14\n")
             for sig in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT)]
    cases.append((signal.SIGTERM, "2024-03-06 08:00:00", None))
    problems = []
    for sig, date, stored in cases:
        config = os.path.join(tmp, f"config-{sig.name}-{date[:10]}")
        with Program(exe, config, date) as program:
            if stored is None:
                poll("the opening message", lambda: any(
                    box.name == "Es gibt keine Losung für das heutige Datum."
                    for box in message_boxes(program)))
            else:
                frame = program.top_level(pyatspi.ROLE_FRAME, TITLE)
                wait_date(frame, "Dienstag, 05.03.2024")
                sizes_up(frame, 2)
            program.process.send_signal(sig)
            code = program.wait_exit()
        path = os.path.join(config, PREFS)
        found = read_prefs(config) if os.path.exists(path) else None
        if code != 0 or found != stored:
            problems.append(f"{sig.name} on {date}: exit code {code}, preferences {found!r}")
    check(not problems, "; ".join(problems))


def x_server(tmp):
    """An X server of its own, apart from the desktop's, to be killed."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                             "1280x1024x24", "-nolisten", "tcp"], pass_fds=(write_end,),
                            start_new_session=True, stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    try:
        display = Desktop._read_line(read_end, xvfb, "Xvfb")
    except BaseException:
        stop_group(xvfb)
        raise
    finally:
        os.close(read_end)
    return xvfb, {"DISPLAY": ":" + display}


def wayland_compositor(tmp):
    """Weston without a screen or input devices, and the environment that leads the program to
    it. Its socket lies in a runtime folder of its own; weston takes clients only once its shell
    is loaded, so a client that finds the socket finds the whole compositor."""
    runtime = os.path.join(tmp, "runtime")
    os.makedirs(runtime, mode=0o700)
    env = {"XDG_RUNTIME_DIR": runtime, "WAYLAND_DISPLAY": "rurozedi-e2e",
           "QT_QPA_PLATFORM": "wayland"}
    weston = subprocess.Popen(["weston", "--backend=headless-backend.so", "--no-config",
                               "--socket=rurozedi-e2e", "--idle-time=0"],
                              env=dict(os.environ, **env), start_new_session=True,
                              stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    try:
        poll("weston's socket", lambda: os.path.exists(os.path.join(runtime, "rurozedi-e2e")))
    except BaseException:
        stop_group(weston)
        raise
    return weston, env


def display_dies(tmp):
    """The X server or the Wayland compositor goes away after a press of "+": Qt ends the
    program on the spot (xcb with exit(1), Wayland with _exit(1)), and the new size is stored
    all the same; also where the user's logging rules keep Qt's warnings out of the error
    output, which then holds none."""
    exe = program_folder(os.path.join(tmp, "folder"), ARGS.program)
    problems = []
    quiet = {"QT_LOGGING_RULES": "*.warning=false"}
    for name, start, rules in (("X server", x_server, {}),
                               ("Wayland compositor", wayland_compositor, {}),
                               ("Wayland compositor, warnings off", wayland_compositor, quiet)):
        here = os.path.join(tmp, name.replace(" ", "-").replace(",", ""))
        os.makedirs(here)
        config = os.path.join(here, "config")
        log = os.path.join(here, "errors.log")
        server, env = start(here)
        try:
            with Program(exe, config, "2024-03-05 08:00:00", {**env, **rules}, log) as program:
                frame = program.top_level(pyatspi.ROLE_FRAME, TITLE)
                wait_date(frame, "Dienstag, 05.03.2024")
                check(read_prefs(config) == b"Size=12\n", "the first start stores 12")
                sizes_up(frame, 1)
                server.kill()
                server.wait(timeout=WAIT)
                program.wait_exit()
        finally:
            stop_group(server)
        found = read_prefs(config)
        leftovers = sorted(set(os.listdir(config)) - {PREFS})
        if found != b"Size=13\n" or leftovers:
            problems.append(f"{name}: preferences {found!r}, left behind {leftovers}")
        if rules and "connection" in read_text(log):
            problems.append(f"{name}: the error output holds {read_text(log)!r}")
    check(not problems, "; ".join(problems))


def closed_error_output(tmp):
    """The error output is a pipe whose reader has gone (`rurozedi 2>&1 | true`, a log service
    that restarted): Qt's messages, here its debug lines from the start on, do not end the
    program; the size chosen is stored and the exit code is 0."""
    exe = program_folder(os.path.join(tmp, "folder"), ARGS.program)
    config = os.path.join(tmp, "config")
    read_end, write_end = os.pipe()
    os.close(read_end)
    try:
        with Program(exe, config, "2024-03-05 08:00:00", {"QT_LOGGING_RULES": "qt.*=true"},
                     write_end) as program:
            frame = program.top_level(pyatspi.ROLE_FRAME, TITLE)
            wait_date(frame, "Dienstag, 05.03.2024")
            sizes_up(frame, 1)
            close_with_button(program, frame)
    finally:
        os.close(write_end)
    check(read_prefs(config) == b"Size=13\n", f"prefs hold {read_prefs(config)!r}")


def context_menu_of_a_text(tmp):
    """A right click on a text opens Qt's menu in German, with what the menu bar allows there:
    "Kopieren", available only while words are selected, and nothing that selects all or
    edits."""
    exe = program_folder(os.path.join(tmp, "folder"), ARGS.program)
    config = os.path.join(tmp, "config")
    with Program(exe, config, "2024-03-05 08:00:00") as program:
        frame = program.top_level(pyatspi.ROLE_FRAME, TITLE)
        wait_date(frame, "Dienstag, 05.03.2024")
        focus_window(program)
        area = find(frame, pyatspi.ROLE_TEXT, "Losung")

        menu = open_context_menu(area)
        check(menu_items(menu) == [("Kopieren", False)],
              f"without a selection the menu offers {menu_items(menu)}")
        xdotool("key", "Escape")
        poll("the context menu to close", lambda: closed(menu))

        check(area.queryText().addSelection(0, 5), "a word can be selected")
        poll("the selected word", lambda: area.queryText().getNSelections() == 1)
        menu = open_context_menu(area)
        check(menu_items(menu) == [("Kopieren", True)],
              f"with a selection the menu offers {menu_items(menu)}")
        menu.getChildAtIndex(0).queryAction().doAction(0)
        poll("the selected word on the clipboard", lambda: clipboard() == "Größe")
        # The accessibility action triggers the item and leaves the menu open.
        xdotool("key", "Escape")
        poll("the context menu to close", lambda: closed(menu))
        close_with_button(program, frame)


def missing_data(tmp):
    exe = program_folder(os.path.join(tmp, "folder"), ARGS.program, with_2024=False)
    config = os.path.join(tmp, "config")
    with Program(exe, config, "2024-03-05 08:00:00") as program:
        dialog = program.top_level(pyatspi.ROLE_DIALOG, "Bitte beachten Sie:")
        check("Ihr Programm ist beschädigt." in dialog.description,
              f"the dialog is announced with {dialog.description!r}")
        message = [c.name for c in descendants(dialog) if c.getRole() == pyatspi.ROLE_LABEL]
        check(any(name.startswith("Das Viverudevodorev hat die Datei") for name in message),
              f"the dialog shows {message}")
        find(dialog, pyatspi.ROLE_PUSH_BUTTON, "Zur Homepage des Losungsprogrammes")
        check(not any(c.getRole() == pyatspi.ROLE_FRAME and
                      c.getState().contains(pyatspi.STATE_SHOWING)
                      for c in descendants(program.app)), "the main window stays hidden")
        press(dialog, "Abbruch")
        check(program.wait_exit() == 0, "the program ends with exit code 0")


def wayland_day_step_copy_and_close(tmp):
    """On Wayland without X: start on 01.01.2024, a day forward by the button, copy, a day
    without entry, "Schließen"."""
    exe = program_folder(os.path.join(tmp, "folder"), ARGS.program)
    config = os.path.join(tmp, "config")
    log = os.path.join(tmp, "wayland.log")
    with Program(exe, config, "2024-01-01 10:00:00", WAYLAND_ENV, log) as program:
        frame = program.top_level(pyatspi.ROLE_FRAME, TITLE)
        wait_date(frame, "Montag, 01.01.2024")
        press(frame, "Einen Tag vor")
        wait_date(frame, "Dienstag, 02.01.2024")
        check(text_of(find(frame, pyatspi.ROLE_TEXT, "Losung")) == "Losung vom 2. Januar 2024.",
              "the next day's watchword is shown")
        # Weston's headless backend has no input devices and so offers no seat (wl_seat), and a
        # Wayland clipboard (wl_data_device) belongs to a seat: there is no clipboard that could
        # hold the text or be read. What can be seen is the copy reaching the Wayland clipboard,
        # which tells on the error output that it has no seat to put the text on.
        check(not re.search(r'global\(\d+, "wl_seat"', read_text(log)),
              "the compositor now has a seat: read the clipboard back with wl-paste")
        press(frame, "In die Zwischenablage kopieren")
        poll("the copy handed to the Wayland clipboard", lambda: "Can't set clipboard contents "
             "with no wl_seats available" in read_text(log))
        press(frame, "Einen Tag vor")
        dismiss_message(program, "Es gibt keine Losung für das gewählte Datum.")
        close_with_button(program, frame)
    check_box_over_main_window(log)
    check(read_prefs(config) == b"Size=12\n", f"prefs hold {read_prefs(config)!r}")


def wayland_message_while_opening(tmp):
    """On Wayland, a day without entry at start: the box waits for the main window. No
    platform is named, as in a Wayland session without XWayland: the program finds Wayland."""
    exe = program_folder(os.path.join(tmp, "folder"), ARGS.program)
    config = os.path.join(tmp, "config")
    log = os.path.join(tmp, "wayland.log")
    env = dict(WAYLAND_ENV, QT_QPA_PLATFORM=None)
    with Program(exe, config, "2024-03-06 08:00:00", env, log) as program:
        dismiss_message(program, "Es gibt keine Losung für das heutige Datum.")
        frame = program.top_level(pyatspi.ROLE_FRAME, TITLE)
        close_with_button(program, frame)
    check_box_over_main_window(log)


def installed_program(executable, tmp):
    """The installed program finds its shipped data and the desktop finds its entry."""
    config = os.path.join(tmp, "config")
    with Program(executable, config, "2024-03-05 08:00:00") as program:
        frame = program.top_level(pyatspi.ROLE_FRAME, TITLE)
        wait_date(frame, "Dienstag, 05.03.2024")
        check("5. März 2024" in text_of(find(frame, pyatspi.ROLE_TEXT, "Losung")),
              "the shipped watchword of the day is shown")
        for name in BUTTON_NAMES:
            find(frame, pyatspi.ROLE_PUSH_BUTTON, name)
        close_with_button(program, frame)
    check(read_prefs(config) == b"Size=12\n", "the preferences file is created")


# --- Commands -----------------------------------------------------------------------------------


def run_cases(cases):
    """Runs each (name, function) case, says PASS or FAIL for it and counts them at the end."""
    failed = 0
    for name, case in cases:
        try:
            case()
            print(f"PASS   {name}", flush=True)
        except Exception:
            failed += 1
            print(f"FAIL   {name}", flush=True)
            traceback.print_exc()
    print(f"{len(cases) - failed} passed, {failed} failed", flush=True)
    return 1 if failed else 0


def in_own_folder(scenario, args):
    def run():
        with tempfile.TemporaryDirectory(prefix="rurozedi-e2e-") as tmp:
            scenario(*args, tmp)
    return run


def run_scenarios(scenarios, wayland=False):
    with Desktop(wayland):
        return run_cases([(scenario.__name__, in_own_folder(scenario, args))
                          for scenario, args in scenarios])


def command_window():
    return run_scenarios([(day_with_entry_copy_and_size, ()), (day_without_entry, ()),
                          (across_the_turn_of_the_year, ()), (context_menu_of_a_text, ()),
                          (missing_data, ()), (ended_from_outside, ()), (display_dies, ()),
                          (closed_error_output, ())])


def command_wayland():
    return run_scenarios([(wayland_day_step_copy_and_close, ()),
                          (wayland_message_while_opening, ())], wayland=True)


def no_window_system(exe, env, reason):
    result = subprocess.run([exe], env=env, stdin=subprocess.DEVNULL, capture_output=True,
                            timeout=WAIT)
    lines = result.stderr.decode("utf-8", "replace").splitlines()
    check(result.returncode == 1, f"exit code {result.returncode}, lines {lines}")
    check(lines and lines[0].startswith(
        "rurozedi: Das Programm kann kein Fenster öffnen, weil keine grafische Sitzung "
        "(Wayland oder X11) erreichbar ist"), f"the error output is {lines}")
    said = "\n".join(lines[1:])
    for words in (reason, "no Qt platform plugin could be initialized"):
        check(words in said, f"what Qt said lacks {words!r}: {lines}")


def command_no_display():
    """Where no window system can be used, one German line, then what Qt said, and exit code 1,
    not Qt's abort."""
    with tempfile.TemporaryDirectory(prefix="rurozedi-nodisplay-") as tmp:
        exe = program_folder(os.path.join(tmp, "folder"), ARGS.program)
        runtime = os.path.join(tmp, "runtime")
        os.makedirs(runtime, mode=0o700)
        unused_x = next(f":{n}" for n in range(90, 200)
                        if not os.path.exists(f"/tmp/.X11-unix/X{n}"))
        base = {key: value for key, value in os.environ.items()
                if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                               "XDG_SESSION_TYPE", "LD_PRELOAD")}
        base.update({"XDG_RUNTIME_DIR": runtime, "XDG_CONFIG_HOME": tmp})
        cases = [
            ("no display at all", {}, "could not connect to display"),
            ("a Wayland display without a compositor", {"WAYLAND_DISPLAY": "wayland-nobody"},
             "Failed to create wl_display"),
            ("an X display without a server", {"DISPLAY": unused_x},
             f"could not connect to display {unused_x}"),
            ("a platform plugin that is not installed", {"QT_QPA_PLATFORM": "nosuchplugin"},
             'Could not find the Qt platform plugin "nosuchplugin"'),
        ]
        return run_cases([(name, functools.partial(no_window_system, exe, {**base, **extra},
                                                   reason))
                          for name, extra, reason in cases])


def built_packages(folder):
    """The program's package and its debug symbols package that scripts/package left in FOLDER."""
    debs = glob.glob(os.path.join(folder, "rurozedi_*.deb"))
    ddebs = glob.glob(os.path.join(folder, "rurozedi-dbgsym_*.ddeb"))
    check(len(debs) == 1 and len(ddebs) == 1,
          f"one package and one debug symbols package expected in {folder}: {debs} {ddebs}")
    return debs[0], ddebs[0]


def deb_field(package, name):
    return subprocess.run(["dpkg-deb", "-f", package, name], capture_output=True, text=True,
                          check=True).stdout


def readelf(path, *options):
    return subprocess.run(["readelf", "--wide", *options, path], capture_output=True, text=True,
                          check=True, env={**os.environ, "LC_ALL": "C"}).stdout


def check_hardening(program, debug):
    """Debian's hardening features, as readelf shows them: a position-independent executable,
    all relocations read-only before the program starts (RELRO with BIND_NOW), the stack
    protector, and glibc's checked calls (_FORTIFY_SOURCE). A call that the compiler proves
    safe keeps glibc's checking wrapper (__read_alias for read()) instead of a run-time check
    (__read_chk): the wrappers are named in the debug symbols, and only in a fortified build."""
    header, dynamic = readelf(program, "--file-header"), readelf(program, "--dynamic")
    imports = readelf(program, "--dyn-syms")
    check("DYN (Position-Independent Executable file)" in header
          and re.search(r"\(FLAGS_1\).*\bPIE\b", dynamic), "the program is no PIE")
    check("GNU_RELRO" in readelf(program, "--program-headers"), "the program has no RELRO")
    check(re.search(r"\(FLAGS\).*\bBIND_NOW\b", dynamic)
          and re.search(r"\(FLAGS_1\).*\bNOW\b", dynamic), "the program is not bound at once")
    check("__stack_chk_fail" in imports, "the program has no stack protector")
    with open(debug, "rb") as f:
        wrappers = set(re.findall(rb"\0(__\w+_(?:chk|alias))\0", f.read()))
    check(re.search(r" __\w+_chk@", imports) or wrappers,
          "the program calls none of glibc's checked functions")
    print(f"hardened: PIE, RELRO, BIND_NOW, stack protector, glibc's checks "
          f"{sorted(name.decode() for name in wrappers)}")


def check_debug_symbols(program, deb, dbgsym, root, tmp):
    """The installed program is stripped; its debug symbols are in the debug package of the same
    version, where gdb and coredumpctl look for them by the program's build ID, and they name no
    build folder."""
    version = deb_field(deb, "Version").strip()
    check(deb_field(dbgsym, "Package") == "rurozedi-dbgsym\n"
          and deb_field(dbgsym, "Depends") == f"rurozedi (= {version})\n",
          "the debug symbols package is not rurozedi-dbgsym for this version of rurozedi")
    sections = readelf(program, "--section-headers")
    check(".symtab" not in sections and ".debug_" not in sections, "the program is not stripped")
    check(".gnu_debuglink" in sections, "the program does not name its debug symbols file")
    build_id = re.search(r"Build ID: ([0-9a-f]+)", readelf(program, "--notes")).group(1)
    subprocess.run(["dpkg-deb", "-x", dbgsym, root], check=True)
    debug = os.path.join(root, "usr", "lib", "debug", ".build-id", build_id[:2],
                         build_id[2:] + ".debug")
    check(os.path.isfile(debug), f"the debug package lacks {debug}")
    debug_sections = readelf(debug, "--section-headers")
    check(".debug_info" in debug_sections and ".debug_line" in debug_sections and
          ".symtab" in debug_sections, "the debug file lacks the debug information")
    check(f"Build ID: {build_id}" in readelf(debug, "--notes"),
          "the debug file belongs to another build of the program")
    with open(debug, "rb") as f:
        content = f.read()
    for folder in (tmp, ARGS.sources):
        # A path that starts with the folder; "/src" alone is also part of "./src/app".
        check(not re.search(rb"\0" + re.escape(folder.encode()) + rb"[/\0]", content),
              f"the debug symbols name the folder {folder}")
    print(f"debug symbols apart, as {os.path.relpath(debug, root)}")
    return debug


# reprotest's variations, in its order. The control build fixes each one, the experiment varies
# it: the environment (a variable more), the path of the sources, the kernel's name and
# version (setarch), address randomization (off, on), the number of processors (1, more), the
# time (now, months ahead under faketime), the user and group, the order in which folders list
# their files (disorderfs), the host and domain name, HOME (the sources, a folder that does not
# exist), the locale, PATH (a folder more), the time zone (GMT+12, GMT-14) and the umask (022,
# 002).
REPROTEST_VARIATIONS = ("environment", "build_path", "kernel", "aslr", "num_cpus", "time",
                        "user_group", "fileordering", "domain_host", "home", "locales",
                        "exec_path", "timezone", "umask")


def runs(*command):
    try:
        return subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, timeout=WAIT).returncode == 0
    except (OSError, subprocess.TimeoutExpired):
        return False


def write_stand_in(folder, name, script):
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, name)
    with open(path, "w", encoding="utf-8") as f:
        f.write("#!/bin/sh\n" + script)
    os.chmod(path, 0o755)


def file_ordering_missing(tmp):
    """Why disorderfs cannot show reprotest's copy of the sources in another order here, or
    None."""
    if not shutil.which("disorderfs") or not shutil.which("fusermount"):
        return "disorderfs and fusermount (Debian packages disorderfs, fuse) are not installed"
    sources, mount = os.path.join(tmp, "probe-sources"), os.path.join(tmp, "probe-disorderfs")
    os.makedirs(sources)
    os.makedirs(mount)
    if not runs("disorderfs", "-q", "--shuffle-dirents=yes", sources, mount):
        return "no FUSE file system can be mounted here (/dev/fuse, CAP_SYS_ADMIN)"
    check(runs("fusermount", "-u", mount), f"fusermount cannot unmount {mount}")
    return None


def faketime_shifts():
    """Whether faketime, as reprotest calls it, shows its command a time months ahead."""
    try:
        shown = subprocess.run(["faketime", "+301days", "date", "+%s"], capture_output=True,
                               text=True, timeout=WAIT)
        return shown.returncode == 0 and int(shown.stdout) > time.time() + 300 * 86400
    except (OSError, ValueError, subprocess.TimeoutExpired):
        return False


def other_locale():
    """An installed locale other than C, for the experiment; et_EE, reprotest's own choice,
    sorts letters unlike English."""
    names = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    names = [name for name in names if name.lower().endswith((".utf8", ".utf-8"))
             and not name.startswith("C.")]
    return next((name for name in names if name.startswith("et_EE.")), None) or \
        (names[0] if names else None)


def reprotest_variations(tmp):
    """The variations this machine can make, for --variations, and a folder of stand-ins to put
    first in PATH, or None; what is left out is said with the reason. reprotest gives a
    variation it does not vary the control build's value in both builds: where that value
    cannot be set here (address randomization off, processors counted from 0), a stand-in for
    the command that would set it leaves it out."""
    skipped = {"user_group": "needs another user account that this one may sudo to "
                             "(user_group.available)"}
    settings = []
    stand_ins = os.path.join(tmp, "stand-ins")
    reason = file_ordering_missing(tmp)
    if reason:
        skipped["fileordering"] = reason
    if not runs("unshare", "-r", "--uts", "sh", "-ec",
                "hostname rurozedi-probe; domainname rurozedi-probe"):
        skipped["domain_host"] = "no user namespace with a host name of its own (unshare -r --uts)"
    if not faketime_shifts():
        skipped["time"] = "faketime (Debian package faketime) does not shift the time here"
    locale = other_locale()
    if locale:
        settings.append(f"locales.locale={locale}")
    else:
        skipped["locales"] = "no locale but C is installed (Debian package locales-all)"
    if not runs("setarch", os.uname().machine, "-R", "true"):
        skipped["aslr"] = "address randomization cannot be turned off here (setarch -R)"
        write_stand_in(stand_ins, "setarch",
                       "# setarch without -R, which this machine does not allow.\n"
                       "for arg do\n    shift\n    [ \"$arg\" = -R ] || set -- \"$@\" \"$arg\"\n"
                       f"done\nexec {shutil.which('setarch')} \"$@\"\n")
    processors = len(os.sched_getaffinity(0))  # as nproc counts them for reprotest
    if not runs("taskset", "-a", "-c", f"0-{processors - 1}", "true"):
        skipped["num_cpus"] = (f"the processors this process may use are not 0 to "
                               f"{processors - 1} (taskset)")
        write_stand_in(stand_ins, "taskset",
                       "# Runs the command on the processors it may use already.\n"
                       "shift 3\nexec \"$@\"\n")
    elif processors < 2:
        skipped["num_cpus"] = "one processor only"
    for name, reason in skipped.items():
        print(f"reprotest: {name} not varied: {reason}", flush=True)
    varied = [name for name in REPROTEST_VARIATIONS if name not in skipped]
    print(f"reprotest varies: {', '.join(varied)}", flush=True)
    return ",".join(varied + settings), stand_ins if os.path.isdir(stand_ins) else None


def source_entries(sources):
    """What reprotest copies of the sources for its builds: the files and folders at their top
    but the build folders (build*/), which can be large and are no part of the sources, and what
    is hidden (.git, caches, the settings of git and the editors), which no build reads."""
    return sorted(entry for entry in os.listdir(sources)
                  if not entry.startswith(("build", ".")))


def command_package():
    """Builds the package with scripts/package, as its users do, twice under Debian's
    reproducibility tester reprotest: the second build with another umask, locale, time zone,
    time, path to the sources, environment, HOME, PATH, number of processors, kernel name, and
    whatever else this machine can vary. Both builds must give the same bytes. Then checks the
    package: Debian's rules (lintian), the hardening of the program, its debug symbols in a
    package of their own, the contents and metadata, and the installed program with its
    shipped data."""
    with tempfile.TemporaryDirectory(prefix="rurozedi-deb-") as tmp:
        variations, stand_ins = reprotest_variations(tmp)
        store = os.path.join(tmp, "reprotest")
        # The packages' times come from the changelog, not from the caller. reprotest's copies
        # of the sources are made here too, so that the debug symbols are checked against
        # their paths below.
        env = {key: value for key, value in os.environ.items() if key != "SOURCE_DATE_EPOCH"}
        env["TMPDIR"] = tmp
        if stand_ins:
            env["PATH"] = stand_ins + os.pathsep + env["PATH"]
        # The control build runs on one processor, the experiment on more.
        command = ["reprotest", "--verbosity=1", f"--variations={variations}", "--min-cpus=1",
                   f"--store-dir={store}", "--source-root", ARGS.sources,
                   "--source-pattern",
                   " ".join(shlex.quote(entry) for entry in source_entries(ARGS.sources)),
                   "scripts/package", "build-package/*.deb build-package/*.ddeb"]
        print(" ".join(shlex.quote(word) for word in command), flush=True)
        process = subprocess.Popen(command, env=env, start_new_session=True)
        try:
            result = process.wait(timeout=1500)
        finally:
            # faketime removes its shared memory when it is ended, not when it is killed.
            stop_group(process)
        check(result != 1, "reprotest: the two builds give different packages")
        check(result == 0, f"reprotest could not build the package ({result}), as it says above")
        deb, dbgsym = built_packages(os.path.join(store, "control", "source-root",
                                                  "build-package"))

        changelog = os.path.join(ARGS.sources, "packaging", "changelog")
        released = int(subprocess.run(["dpkg-parsechangelog", "-l", changelog, "-STimestamp"],
                                      capture_output=True, text=True, check=True).stdout)
        data = subprocess.run(["dpkg-deb", "--fsys-tarfile", deb], capture_output=True,
                              check=True).stdout
        times = {member.mtime for member in tarfile.open(fileobj=io.BytesIO(data)).getmembers()}
        check(times == {released}, f"the files' times {times} are not the changelog's {released}")

        # Debian's rules: no error and no warning (notes are no faults), and no hardening
        # feature missing.
        lintian = subprocess.run(["lintian", "--display-info", "--fail-on", "error,warning",
                                  deb, dbgsym], capture_output=True, text=True, timeout=300)
        findings = [line for line in lintian.stdout.splitlines()
                    if line[:2] in ("E:", "W:") or " hardening-" in line]
        check(lintian.returncode == 0 and not findings,
              f"lintian ({lintian.returncode}): {findings or lintian.stderr}")
        print("lintian reports no error, no warning and no missing hardening feature")

        def field(name):
            return deb_field(deb, name)

        def names(relation):
            # "a (>= 1), b | c" -> {"a", "b", "c"}
            return {alternative.split()[0] for entry in relation.split(",")
                    for alternative in entry.split("|") if alternative.strip()}

        depends = field("Depends")
        # Qt's German texts too: the key names in tool tips and menus are German always.
        for needed in ("libqt6widgets6", "libqt6gui6", "libqt6core6", "qt6-qpa-plugins",
                       "qt6-wayland", "qt6-translations-l10n"):
            check(needed in names(depends), f"Depends lacks {needed}: {depends}")
        recommends = field("Recommends")
        check(names(recommends) == {"xdg-utils"},
              f"Recommends is not xdg-utils alone: {recommends}")
        contents = subprocess.run(["dpkg-deb", "-c", deb], capture_output=True, text=True,
                                  check=True).stdout
        for path in ("./usr/bin/rurozedi -> ../lib/rurozedi/bin/rurozedi",
                     "./usr/lib/rurozedi/bin/rurozedi",
                     f"./usr/lib/rurozedi/Resources/{FILE_2024}",
                     f"./usr/lib/rurozedi/Resources/{FILE_2023}",
                     "./usr/lib/rurozedi/Resources/infos2024.html",
                     "./usr/share/applications/rurozedi.desktop",
                     "./usr/share/metainfo/org.example.rurozedi.metainfo.xml",
                     "./usr/share/icons/hicolor/scalable/apps/rurozedi.svg",
                     "./usr/share/icons/hicolor/48x48/apps/rurozedi.png",
                     "./usr/share/doc/rurozedi/copyright",
                     "./usr/share/doc/rurozedi/changelog.gz",
                     "./usr/share/man/man1/rurozedi.1.gz"):
            check(path in contents, f"the package lacks {path}")

        root = os.path.join(tmp, "root")
        subprocess.run(["dpkg-deb", "-x", deb, root], check=True)
        program = os.path.join(root, "usr", "lib", "rurozedi", "bin", "rurozedi")
        debug = check_debug_symbols(program, deb, dbgsym, os.path.join(tmp, "dbgsym"), tmp)
        check_hardening(program, debug)

        share = os.path.join(root, "usr", "share")
        subprocess.run(["desktop-file-validate",
                        os.path.join(share, "applications", "rurozedi.desktop")], check=True)
        subprocess.run(["appstreamcli", "validate", "--no-net", "--pedantic",
                        os.path.join(share, "metainfo", "org.example.rurozedi.metainfo.xml")],
                       check=True, stdout=subprocess.DEVNULL)
        print("desktop entry and AppStream metadata are valid")
        with open(os.path.join(share, "applications", "rurozedi.desktop"), encoding="utf-8") as f:
            entry = f.read()
        check("\nExec=rurozedi\n" in entry and "\nIcon=rurozedi\n" in entry,
              "the entry starts the command and names the installed icon")

        return run_scenarios([(installed_program,
                               (os.path.join(root, "usr", "bin", "rurozedi"),))])


def command_screenshots():
    """Pictures of the real window at scale factor 2 with the shipped sample data, in the
    standard light palette and in a dark one chosen the way a user does (qt6ct); and one at 1.5,
    the 150 % of many laptops, where every frame must still be drawn whole."""
    os.makedirs(ARGS.out, exist_ok=True)
    with Desktop(), tempfile.TemporaryDirectory(prefix="rurozedi-shots-") as tmp:
        dark_config = os.path.join(tmp, "dark")
        os.makedirs(os.path.join(dark_config, "qt6ct"))
        with open(os.path.join(dark_config, "qt6ct", "qt6ct.conf"), "w") as conf:
            # Only the colours change: the fonts stay Qt's standard ones, as in the light picture.
            conf.write("[Appearance]\ncolor_scheme_path=/usr/share/qt6ct/colors/darker.conf\n"
                       "custom_palette=true\nstyle=Fusion\n\n[Fonts]\n"
                       "general=\"Sans Serif,9,-1,5,400,0,0,0,0,0,0,0,0,0,0,1\"\n"
                       "fixed=\"Monospace,9,-1,5,400,0,0,0,0,0,0,0,0,0,0,1\"\n")
        for name, config, env in (
                ("window-light.png", os.path.join(tmp, "light"), {"QT_SCALE_FACTOR": "2"}),
                ("window-dark.png", dark_config,
                 {"QT_SCALE_FACTOR": "2", "QT_QPA_PLATFORMTHEME": "qt6ct"}),
                ("window-150.png", os.path.join(tmp, "light"), {"QT_SCALE_FACTOR": "1.5"})):
            with Program(ARGS.program, config, "2024-03-05 08:00:00", env) as program:
                frame = program.top_level(pyatspi.ROLE_FRAME, TITLE)
                wait_date(frame, "Dienstag, 05.03.2024")
                window = focus_window(program)
                time.sleep(1)  # the first paint after mapping
                subprocess.run(["import", "-window", window, os.path.join(ARGS.out, name)],
                               check=True, timeout=WAIT)
                print(f"wrote {os.path.join(ARGS.out, name)}")
    return 0


def main():
    import argparse
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    commands = parser.add_subparsers(dest="command", required=True)
    window = commands.add_parser("window")
    window.add_argument("program")
    wayland = commands.add_parser("wayland")
    wayland.add_argument("program")
    no_display = commands.add_parser("no-display")
    no_display.add_argument("program")
    package = commands.add_parser("package")
    package.add_argument("sources")
    shots = commands.add_parser("screenshots")
    shots.add_argument("program")
    shots.add_argument("out")
    global ARGS
    ARGS = parser.parse_args()
    if ARGS.command == "package":
        ARGS.sources = os.path.abspath(ARGS.sources)
    else:
        ARGS.program = os.path.abspath(ARGS.program)
    return {"window": command_window, "wayland": command_wayland,
            "no-display": command_no_display, "package": command_package,
            "screenshots": command_screenshots}[ARGS.command]()


if __name__ == "__main__":
    sys.exit(main())
