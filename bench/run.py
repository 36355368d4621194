#!/usr/bin/env python3
"""Runs the benchmarks of a build with RUROZEDI_BUILD_BENCHMARKS=ON and prints their figures as the
Markdown table of docs/performance.md, with the targets they are held against.

    python3 bench/run.py BUILD_DIR [--rounds N] [--repetitions N]

Lookup and day step come from Google Benchmark (median CPU time of the repetitions, which run
interleaved). Start-up runs the three start-up programs under one Xvfb server and one session bus,
taking turns run by run, at a fixed day of the data year (libfaketime), and measures the time from
process start to the first paint of the window, the peak resident memory and the CPU time of each
run; the start-up ratios are medians of the ratios within a round. Four more copies of the program
take their turns too, each beside a damaged copy of the data file: that day's record followed by
a gigabyte of zeros (a sparse file), by 16 MB of text in its line, or in its line by NUL bytes or
by one letter up to just under the read limit, the longest line the program shows as it is.
"""

import argparse
import glob
import json
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

# A day of the data year: the program opens on that day's entry.
TODAY = "2024-03-05 08:00:00"
TODAY_DATUM = b"05.03.2024"
DATA_FILE = "Rurozedi Free 2024 TAB MAC.csv"
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def read_limit():
    """The most of a matched line that the program reads, in bytes (lineLimit)."""
    with open(os.path.join(ROOT, "src", "core", "data", "DataFile.h")) as header:
        found = re.search(r"lineLimit = (\d+) \* 1024;", header.read())
    if not found:
        sys.exit("lineLimit not found in src/core/data/DataFile.h")
    return int(found.group(1)) * 1024


def google_benchmark(binary, repetitions, env=None):
    """Median CPU time in microseconds for each benchmark of `binary`, by name."""
    out = subprocess.run(
        [binary, f"--benchmark_repetitions={repetitions}",
         "--benchmark_enable_random_interleaving=true", "--benchmark_format=json"],
        check=True, capture_output=True, text=True, env=env).stdout
    runs = {}
    for row in json.loads(out)["benchmarks"]:
        if row.get("run_type") == "iteration" and "error_occurred" not in row:
            scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[row["time_unit"]]
            runs.setdefault(row["run_name"], []).append(row["cpu_time"] * scale)
    return {name: statistics.median(times) for name, times in runs.items()}


def start_xvfb():
    read_fd, write_fd = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as pipe:
        display = pipe.readline().strip()
    if not display:
        server.kill()
        sys.exit("Xvfb did not start")
    return server, ":" + display


def start_session_bus():
    """A session bus as every desktop has one. Without it each start would launch a bus of its
    own through dbus-launch, which is no part of the program's cost."""
    out = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1",
                          "--print-pid=1"], check=True, capture_output=True, text=True).stdout
    address, pid = out.split()
    return address, int(pid)


def faketime_library():
    found = glob.glob("/usr/lib/*/faketime/libfaketime.so.1")
    if not found:
        sys.exit("libfaketime is missing (Debian package faketime)")
    return found[0]


def one_start(program, env, timeout=20.0):
    """Milliseconds from process start to the first paint, peak memory in MiB and the CPU
    milliseconds the process used."""
    with tempfile.TemporaryFile() as errors:
        start = time.monotonic_ns()
        child = subprocess.Popen([program], stdout=subprocess.PIPE, stderr=errors, env=env)
        # A program that shows a message box instead never paints on its own: end it.
        watchdog = threading.Timer(timeout, child.kill)
        watchdog.start()
        line = child.stdout.readline()
        painted = time.monotonic_ns()
        _, status, usage = os.wait4(child.pid, 0)
        watchdog.cancel()
        child.returncode = os.waitstatus_to_exitcode(status)
        child.stdout.close()
        if line.strip() != b"painted" or child.returncode != 0:
            errors.seek(0)
            sys.exit(f"{program} did not paint its window (exit {child.returncode}; no entry "
                     f"for {TODAY}?):\n{errors.read().decode(errors='replace')[-2000:]}")
    cpu = usage.ru_utime + usage.ru_stime
    return (painted - start) / 1e6, usage.ru_maxrss / 1024, cpu * 1e3


def startup(programs, rounds):
    """For each program by name, one (start-up ms, peak MiB, CPU ms) per round."""
    server, display = start_xvfb()
    bus, bus_pid = start_session_bus()
    try:
        with tempfile.TemporaryDirectory() as home:
            runtime = os.path.join(home, "runtime")
            os.mkdir(runtime, 0o700)
            env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
                       DBUS_SESSION_BUS_ADDRESS=bus,
                       XDG_CONFIG_HOME=os.path.join(home, "config"), XDG_RUNTIME_DIR=runtime,
                       XDG_CACHE_HOME=os.path.join(home, "cache"),
                       LD_PRELOAD=faketime_library(), FAKETIME="@" + TODAY,
                       # Only the calendar is faked: file times stay true, or fontconfig would
                       # find its caches out of date and scan every font at each start, and the
                       # timers keep the real clock.
                       NO_FAKE_STAT="1", FAKETIME_DONT_FAKE_MONOTONIC="1",
                       DONT_FAKE_MONOTONIC="1")
            samples = {name: [] for name in programs}
            names = list(programs)
            # Warm-up rounds fill the font cache and the page cache, and create the preferences
            # file as a first start would.
            for round_ in range(3 + rounds):
                # Each program takes each place in the order equally often.
                turn = round_ % len(names)
                order = names[turn:] + names[:turn]
                for name in order:
                    figures = one_start(programs[name], env)
                    if round_ >= 3:
                        samples[name].append(figures)
    finally:
        os.kill(bus_pid, signal.SIGTERM)
        server.terminate()
        server.wait()
    return samples


def damaged_programs(build, folder):
    """Program folders in `folder`, each with a copy of the start-up program and a data file
    whose record of today is followed by damage: a gigabyte of zeros, as a file extended by a
    crash or an interrupted copy ends (sparse: it takes no room on the disk), 16 MB of ordinary
    text in the same line, or NUL bytes or one letter in the same line up to just under the read
    limit. The start-up program's path by name."""
    stage = os.path.join(build, "stage")
    with open(os.path.join(stage, "Resources", DATA_FILE), "rb") as sample:
        data = sample.read()
    start = data.index(b"\r" + TODAY_DATUM + b"\t") + 1
    end = data.index(b"\r", start)
    under_limit = read_limit() - 1 - (end - start)
    words = b" Mehr Text derselben Zeile."
    programs = {}
    for name in ("zeros", "line", "nul", "letter"):
        root = os.path.join(folder, name)
        shutil.copytree(os.path.join(stage, "Resources"), os.path.join(root, "Resources"))
        os.mkdir(os.path.join(root, "bin"))
        programs[name] = shutil.copy2(os.path.join(stage, "bin", "rurozedi_startup"),
                                      os.path.join(root, "bin"))
        with open(os.path.join(root, "Resources", DATA_FILE), "wb") as damaged:
            if name == "zeros":
                damaged.write(data[:end])
                damaged.truncate(1 << 30)
            elif name in ("nul", "letter"):
                damaged.write(data[:end])
                damaged.write((b"\0" if name == "nul" else b"a") * under_limit)
                damaged.write(data[end:])
            else:
                # Written piece by piece: a child's peak memory counts the memory of this process
                # at the time it is started, which must stay small.
                damaged.write(data[:end])
                for _ in range(16):
                    damaged.write(words * ((1 << 20) // len(words)))
                damaged.write(data[end:])
    return programs


def machine():
    model = "an unknown processor"
    with open("/proc/cpuinfo") as info:
        for line in info:
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    return f"{model} ({os.cpu_count()} logical cores)"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("--rounds", type=int, default=30)
    parser.add_argument("--repetitions", type=int, default=10)
    args = parser.parse_args()
    build = args.build

    lookup = google_benchmark(os.path.join(build, "bench", "bench_lookup"), args.repetitions)
    step = google_benchmark(os.path.join(build, "bench", "bench_daystep"), args.repetitions,
                            dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    with tempfile.TemporaryDirectory() as damaged:
        starts = startup({
            "a": os.path.join(build, "bench", "startup_floor_empty"),
            "b": os.path.join(build, "bench", "startup_floor_controls"),
            "rurozedi": os.path.join(build, "stage", "bin", "rurozedi_startup"),
            **damaged_programs(build, damaged),
        }, args.rounds)

    rows = []

    def row(what, figure, target="", met=None):
        verdict = "" if met is None else ("met" if met else "missed")
        rows.append(f"| {what} | {figure} | {target} | {verdict} |")

    for day in ("First", "Middle"):
        row(f"lookup, {day.lower()} day (1× year)", f"{lookup['BM_Lookup_' + day]:.1f} µs")
    # The plain read is the lookup's floor, shown for orientation: the lookup is held to no
    # ratio against it since the scan became the standard library's search.
    for factor in (1, 10, 100):
        last = lookup[f"BM_Lookup_Last/{factor}"]
        read = lookup[f"BM_Read/{factor}"]
        row(f"lookup, last day ({factor}× year) / plain read",
            f"{last:.1f} µs / {read:.1f} µs = **{last / read:.2f}×**")
    row("plain read of the year through QFile, as the lookup opens it",
        f"{lookup['BM_ReadQFile']:.1f} µs (lookup / this = "
        f"{lookup['BM_Lookup_Last/1'] / lookup['BM_ReadQFile']:.2f}×)")
    growth10 = lookup["BM_Lookup_Last/10"] / lookup["BM_Lookup_Last/1"]
    growth100 = lookup["BM_Lookup_Last/100"] / lookup["BM_Lookup_Last/1"]
    row("lookup growth, 10× and 100× the lines", f"{growth10:.1f}× and {growth100:.0f}×",
        "linear")
    for name, what in (("Middle", "middle"), ("Last", "last"), ("LastPainted", "last, repainted")):
        row(f"day step `go_forw_Action` ({what})", f"{step['BM_DayStep_' + name]:.0f} µs")
    (ta, ma, ca), (tb, mb, cb), (tr, mr, cr), (tz, mz, cz), (tl, ml, cl), (tn, mn, cn), \
        (tt, mt, ct) = ([statistics.median(column) for column in zip(*starts[name])]
                        for name in ("a", "b", "rurozedi", "zeros", "line", "nul", "letter"))

    def paired(floor, program="rurozedi"):
        # Runs of one round see the same load on the machine: the median of their ratios.
        return statistics.median(ours[0] / other[0]
                                 for ours, other in zip(starts[program], starts[floor]))

    row("start-up to first paint: floor (a), floor (b), Rurozedi",
        f"{ta:.1f} ms, {tb:.1f} ms, {tr:.1f} ms")
    row("start-up Rurozedi / floor (a)", f"**{paired('a'):.2f}×**")
    row("start-up Rurozedi / floor (b)", f"**{paired('b'):.2f}×**", "≤ 1.10×",
        paired("b") <= 1.10)
    row("CPU time of the start: floor (a), floor (b), Rurozedi",
        f"{ca:.1f} ms, {cb:.1f} ms, {cr:.1f} ms ({cr / cb:.2f}× floor (b))")
    row("peak memory: floor (a), floor (b), Rurozedi", f"{ma:.1f} MiB, {mb:.1f} MiB, {mr:.1f} MiB")
    row("peak memory Rurozedi / floor (a)", f"**{mr / ma:.2f}×**")
    row("peak memory Rurozedi − floor (b)", f"**{mr - mb:+.1f} MiB** ({mr / mb:.2f}×)",
        "≤ +2 MiB", mr - mb <= 2.0)
    cases = "1 GB zero tail, 16 MB line, NUL bytes and one letter up to the limit"
    row(f"damaged file: day step onto the record (painted): sample file, {cases}",
        ", ".join(f"{step[f'BM_DayStep_DamagedFile/tail:{tail}']:.0f} µs" for tail in range(5)))
    row(f"damaged file: start-up to first paint: sample file, {cases}",
        f"{tr:.1f} ms, {tz:.1f} ms, {tl:.1f} ms, {tn:.1f} ms, {tt:.1f} ms")
    row(f"damaged file: start-up / sample file: {cases}",
        ", ".join(f"**{paired('rurozedi', name):.2f}×**"
                  for name in ("zeros", "line", "nul", "letter")),
        "≤ 1.2× (lines up to the limit)",
        max(paired("rurozedi", name) for name in ("nul", "letter")) <= 1.2)
    row(f"damaged file: CPU time of the start: sample file, {cases}",
        f"{cr:.1f} ms, {cz:.1f} ms, {cl:.1f} ms, {cn:.1f} ms, {ct:.1f} ms")
    row(f"damaged file: peak memory: sample file, {cases}",
        f"{mr:.1f} MiB, {mz:.1f} MiB, {ml:.1f} MiB, {mn:.1f} MiB, {mt:.1f} MiB")
    row(f"damaged file: peak memory − sample file: {cases}",
        ", ".join(f"**{m - mr:+.1f} MiB**" for m in (mz, ml, mn, mt)))

    print(f"Measured with `scripts/bench` on {machine()}, medians of {args.repetitions} "
          f"repetitions and {args.rounds} start-up rounds:")
    print()
    print("| measure | figure | target | |")
    print("|---|---|---|---|")
    print("\n".join(rows))


if __name__ == "__main__":
    main()
