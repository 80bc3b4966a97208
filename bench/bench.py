#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Measures the quiz against three baselines on a private X server (Xvfb with openbox) and
prints the figures with the targets they are held to.

Usage: bench.py BUILD_DIR [RUNS] [--quiz=PROGRAM]

The baselines are plain Qt Widgets programs: a blank window, the content baseline (exactly
what question 1 shows, in one window) and the plain-Qt run (the same fourteen windows as the
quiz, walked the same way). --quiz measures another build's quiz against this build's
baselines (the same path length keeps fontconfig's share of the instructions alike).

Each round starts every program once, in an order that turns from round to round. The quiz
and the plain-Qt run are driven through all twelve questions, then "О программе" is pressed
on the results and About closed again with "OK", and the program ended with "Выход". Times
come from bench/xwatch, which watches the X server's DAMAGE events: a window has finished
drawing when nothing has been drawn into it for 200 ms, and the time taken is that of the
last drawing before the pause. Memory is read from the living process once the results (or
a baseline's one window) and once About have settled: VmHWM from /proc/PID/status, with
smaps_rollup's Rss, Pss and Pss_Anon beside it.

After the rounds each program runs twice more, once for each of two figures that do not
change from run to run: its X requests and round trips, counted by bench/xcounts.so inside
it, and its instructions, counted by valgrind's callgrind in its main thread from exec until
it is idle after the first window is drawn, over each step from just before the click on an
option until it is idle after "Дальше" and the next window drawn, and over About's opening
from just before the press until it is idle with About drawn. A step's time is counted the
same way, the option's drawing and the next window's added up. The profiles are left in
BUILD_DIR/bench/callgrind for callgrind_annotate. One more run of each keeps every window's
pixels once drawn, and the baseline's are compared with the quiz's.

Every program runs on the session's own bus (dbus-run-session), as on a desktop; whatever a
program leaves running is reported and ended.
"""

import glob
import os
import shutil
import signal
import statistics
import subprocess
import sys
import time

from harness.xsession import XSession, build_site_address, missing_tools

FIRST_CAPTION = None  # from the SITE_ADDRESS of the build measured
LATER_CAPTION = None
ABOUT_CAPTION = "О программе"
TRANSITIONS = 12
KINDS = ["blank", "content", "plain", "quiz"]
# The programs that walk the whole run, each "Дальше" and About.
WALKERS = ["plain", "quiz"]
NAMES = {"blank": "blank baseline", "content": "content baseline", "plain": "plain-Qt run", "quiz": "quiz"}
# The figures of the living process's memory, in xwatch's order (kB).
MEMORY_FIELDS = ["hwm", "rss", "rollup_rss", "pss", "pss_anon", "pss_file"]

STARTUP_RATIO_TARGET = 1.05
STARTUP_RATIO_AIM = 1.03
# Against the plain-Qt run, which does the same work: start-up, each step counted whole and
# About's opening, in instructions.
PLAIN_STARTUP_TARGET = 0.98
PLAIN_STEP_TARGET = 1.00
PLAIN_ABOUT_TARGET = 1.00
# Two-sided 95 % quantiles of Student's t by degrees of freedom, for the interval of a mean
# of paired differences; 1.96 beyond the table.
T_95 = [12.71, 4.30, 3.18, 2.78, 2.57, 2.45, 2.36, 2.31, 2.26, 2.23, 2.20, 2.18, 2.16, 2.14, 2.13, 2.12, 2.11,
        2.10, 2.09, 2.09, 2.08, 2.07, 2.07, 2.06, 2.06, 2.06, 2.05, 2.05, 2.05, 2.04]
DECODE_TARGET_MS = 5.0

# Under valgrind a window takes many times longer to draw, with longer pauses in between;
# choosing an option gets as long, as the program may prepare the next window then.
CALLGRIND_SETTLE_MS = 1500


def parse_figures(line):
    return dict(field.split("=", 1) for field in line.split())


def memory(figures, point):
    """The memory figures (kB) of a run at `point` ("results" or "about"), by name."""
    return dict(zip(MEMORY_FIELDS, (int(v) for v in figures[f"mem_{point}"].split("/"))))


class Bench:
    def __init__(self, build, session, quiz):
        self.build = build
        self.session = session
        self.xwatch = os.path.join(build, "bench", "xwatch")
        walk = ["--transitions", str(TRANSITIONS), "--about-caption", ABOUT_CAPTION, "--min-colours", "8",
                "--exit-click"]
        self.programs = {
            "blank": (["--caption", "blank baseline"], os.path.join(build, "bench", "blank_window")),
            "content": (["--caption", "content baseline", "--min-colours", "8"],
                        os.path.join(build, "bench", "content_window")),
            "plain": (["--caption", FIRST_CAPTION, "--next-caption", LATER_CAPTION, *walk],
                      os.path.join(build, "bench", "plain_run")),
            "quiz": (["--caption", FIRST_CAPTION, "--next-caption", LATER_CAPTION, *walk], quiz),
        }
        # The session's own processes: its bus, the window manager's helpers.
        self.session_processes = {pid for pid, _ in session.leftovers()}
        self.left_behind = []
        self.last_failure = ""

    def run(self, kind, extra=(), wrapper=()):
        """The watcher's figures for one run of the program, or None if the run failed."""
        args, program = self.programs[kind]
        out = self.session.run([self.xwatch, *args, *extra, "--", *wrapper, program]).strip()
        self.end_left_behind(kind)
        figures = parse_figures(out.splitlines()[-1]) if out else {"ok": "0"}
        # Where a failed run stopped: the figures it had, "nan" for the one it did not get.
        self.last_failure = out.splitlines()[-1] if out else "no figures"
        return figures if figures.get("ok") == "1" else None

    def strays(self):
        return [(pid, name) for pid, name in self.session.leftovers() if pid not in self.session_processes]

    def end_left_behind(self, kind):
        """Notes and ends what the program left running once it had ended (a bus of its
        own, say), after a moment for it to end by itself."""
        deadline = time.time() + 1
        while self.strays() and time.time() < deadline:
            time.sleep(0.05)
        for pid, name in self.strays():
            self.left_behind.append(f"{name} after the {NAMES[kind]}")
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass


def main_thread_instructions(profile):
    """The instruction total of one callgrind dump."""
    try:
        with open(profile) as f:
            for line in f:
                if line.startswith("totals:") or line.startswith("summary:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def count_instructions(bench, folder):
    """Instructions per program at start-up, and per transition and About's opening of the
    programs that walk the whole run, in the main thread; None where a run failed."""
    os.makedirs(folder, exist_ok=True)
    for old in glob.glob(os.path.join(folder, "*.out*")):
        os.remove(old)
    counts = {f"{kind} steps": [None] * TRANSITIONS for kind in WALKERS}
    counts.update({f"{kind} about": None for kind in WALKERS})
    for kind in KINDS:
        out = os.path.join(folder, f"{kind}.out")
        watch = ["--callgrind", "--settle", str(CALLGRIND_SETTLE_MS), "--choose-settle", str(CALLGRIND_SETTLE_MS)]
        valgrind = [shutil.which("valgrind"), "--tool=callgrind", "--separate-threads=yes",
                    f"--callgrind-out-file={out}"]
        figures = bench.run(kind, watch, valgrind)
        # Dump 1 holds the start-up, dump 1 + N the N-th transition, the next one About's
        # opening; thread 1 is the main one.
        counts[kind] = main_thread_instructions(f"{out}.1-01") if figures else None
        if kind in WALKERS and figures:
            counts[f"{kind} steps"] = [main_thread_instructions(f"{out}.{n + 2}-01") for n in range(TRANSITIONS)]
            counts[f"{kind} about"] = main_thread_instructions(f"{out}.{TRANSITIONS + 2}-01")
        print(f"instructions: {NAMES[kind]} " + ("done" if figures else "failed"), file=sys.stderr, flush=True)
    return counts


WINDOW_NAMES = [str(n) for n in range(TRANSITIONS + 1)] + ["about"]


def place_on_screen(path):
    """The screen place xwatch wrote into a picture's header, as (x, y)."""
    with open(path, "rb") as f:
        f.readline()
        words = f.readline().split()
    return tuple(int(w) for w in words[2:4]) if words[:2] == [b"#", b"at"] else None


def pixel_differences(folder):
    """Per window, in the order shown (question 1 to the results, then About), how many of
    its pixels differ between the plain-Qt run and the quiz, and whether it lay in the same
    place on the screen; (None, None) where either is missing or the sizes differ."""
    from PIL import Image, ImageChops
    differences = []
    for name in WINDOW_NAMES:
        paths = [os.path.join(folder, f"{kind}-{name}.ppm") for kind in ("plain", "quiz")]
        try:
            plain, quiz = (Image.open(path).convert("RGB") for path in paths)
        except OSError:
            differences.append((None, None))
            continue
        if plain.size != quiz.size:
            differences.append((None, None))
            continue
        difference = ImageChops.difference(plain, quiz).convert("L").point(lambda v: 255 if v else 0)
        differences.append((difference.histogram()[255], place_on_screen(paths[0]) == place_on_screen(paths[1])))
    return differences


def mean_interval(values):
    """The mean of paired differences with its 95 % confidence interval, (mean, low, high)."""
    mean = statistics.mean(values)
    if len(values) < 2:
        return mean, float("-inf"), float("inf")
    t = T_95[len(values) - 2] if len(values) - 2 < len(T_95) else 1.96
    half = t * statistics.stdev(values) / len(values) ** 0.5
    return mean, mean - half, mean + half


def x_figure(text):
    return tuple(int(v) for v in text.split("/"))


def count_x_traffic(bench):
    """(requests, reply waits, round trips) per program at start-up, and per transition and
    About's opening of the programs that walk the whole run; None where a run failed."""
    module = os.path.abspath(os.path.join(bench.build, "bench", "xcounts.so"))
    counts = {f"{kind} steps": [None] * TRANSITIONS for kind in WALKERS}
    counts.update({f"{kind} about": None for kind in WALKERS})
    for kind in KINDS:
        figures = bench.run(kind, ["--xcounts", module])
        counts[kind] = x_figure(figures["x_startup"]) if figures else None
        if kind in WALKERS and figures:
            counts[f"{kind} steps"] = [x_figure(step) for step in figures["x_steps"].split(",")]
            counts[f"{kind} about"] = x_figure(figures["x_about"])
        print(f"X traffic: {NAMES[kind]} " + ("done" if figures else "failed"), file=sys.stderr, flush=True)
    return counts


def spread(values):
    values = sorted(values)
    quartiles = statistics.quantiles(values, n=4) if len(values) > 1 else [values[0]] * 3
    return statistics.median(values), values[0], values[-1], quartiles[0], quartiles[2]


def wall_clock(values, unit="ms", digits=1):
    """Median, min – max, IQR and runs, as table cells."""
    if not values:
        return ["–", "", "", "0"]
    median, low, high, q1, q3 = spread(values)
    f = f"{{:.{digits}f}}"
    return [f"{f.format(median)} {unit}", f"{f.format(low)} – {f.format(high)}", f"{f.format(q1)} – {f.format(q3)}",
            str(len(values))]


def millions(count):
    return f"{count / 1e6:.2f} M" if count is not None else "–"


def quotient(a, b):
    return f"{a / b:.2f} ×" if a is not None and b else "–"


def x_cells(traffic):
    """X requests, reply waits and round trips as table cells."""
    return [str(v) for v in traffic] if traffic is not None else ["–"] * 3


def x_quotients(traffic, of):
    return [quotient(a, b) for a, b in zip(traffic, of)] if traffic is not None and of is not None else ["–"] * 3


def verdict(met):
    return "MET" if met else "NOT MET"


def decode_figures(build):
    out = subprocess.run([os.path.join(build, "bench", "decode_bench")], stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, text=True, check=True).stdout
    pictures, counts = [], {}
    for line in out.splitlines():
        kind, _, rest = line.partition(" ")
        if kind == "decode":
            pictures.append(parse_figures(rest))
        elif kind == "decodes":
            counts = parse_figures(rest)
    return pictures, counts


def short(values, unit="ms", digits=1, sign=False):
    """Median (min – max) as one table cell."""
    if not values:
        return "–"
    median, low, high, _, _ = spread(values)
    f = f"{{:{'+' if sign else ''}.{digits}f}}"
    return f"{f.format(median)} {unit} ({f.format(low)} – {f.format(high)})"


def x_text(traffic):
    return " / ".join(str(v) for v in traffic) if traffic is not None else "–"


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--quiz=")]
    chosen = [a.split("=", 1)[1] for a in sys.argv[1:] if a.startswith("--quiz=")]
    if not args:
        print(__doc__)
        return 2
    build = args[0]
    global FIRST_CAPTION, LATER_CAPTION
    site = build_site_address(build)
    FIRST_CAPTION = "  Тиверон   " + site
    LATER_CAPTION = "  Тиверон     " + site
    runs = int(args[1]) if len(args) > 1 else 21
    quiz = chosen[0] if chosen else os.path.join(build, "app", "tiveron")
    missing = missing_tools() + [t for t in ("valgrind", "callgrind_control") if shutil.which(t) is None]
    if missing:
        print("bench: missing tools: " + ", ".join(missing))
        return 2

    results = {kind: [] for kind in KINDS}
    failures = {kind: 0 for kind in KINDS}
    session = XSession()
    try:
        bench = Bench(build, session, quiz)
        for round_number in range(runs):
            order = KINDS[round_number % len(KINDS):] + KINDS[:round_number % len(KINDS)]
            this_round = {}
            for kind in order:
                figures = bench.run(kind)
                if figures is None:
                    failures[kind] += 1
                    print(f"{NAMES[kind]} failed: {bench.last_failure}", file=sys.stderr, flush=True)
                this_round[kind] = figures
            if all(this_round.values()):
                for kind in KINDS:
                    results[kind].append(this_round[kind])
            print(f"round {round_number + 1}/{runs}: " + ", ".join(
                f"{kind} {float(this_round[kind]['startup_ms']):.1f} ms" if this_round[kind] else f"{kind} failed"
                for kind in KINDS), file=sys.stderr, flush=True)
        # The whole /proc/PID/smaps of one more run of each, at the results and with About,
        # for finding where the memory goes.
        smaps = os.path.join(build, "bench", "smaps")
        os.makedirs(smaps, exist_ok=True)
        # With their pixels once each window is drawn, for comparing the baseline's with the
        # quiz's.
        pixels = os.path.join(build, "bench", "pixels")
        os.makedirs(pixels, exist_ok=True)
        for kind in WALKERS:
            bench.run(kind, ["--smaps", os.path.abspath(os.path.join(smaps, kind)),
                             "--images", os.path.abspath(os.path.join(pixels, kind))])
        traffic = count_x_traffic(bench)
        instructions = count_instructions(bench, os.path.join(build, "bench", "callgrind"))
        left_behind = bench.left_behind
        # The bus kept for the session by dbus-run-session, named to every program it started.
        own_bus = session.bus.poll() is None and bool(session.env.get("DBUS_SESSION_BUS_ADDRESS"))
    finally:
        session.close()
    failures["X counts"] = sum(traffic[kind] is None for kind in KINDS)
    failures["instruction counts"] = sum(instructions[kind] is None for kind in KINDS)
    for kind in WALKERS:
        if instructions[kind] is not None:
            failures["instruction counts"] += sum(c is None for c in instructions[f"{kind} steps"])
            failures["instruction counts"] += instructions[f"{kind} about"] is None

    pictures, counts = decode_figures(build)
    complete = len(results["quiz"])
    if complete == 0:
        print("bench: no complete round")
        return 1

    startup = {kind: [float(r["startup_ms"]) for r in results[kind]] for kind in KINDS}
    steps = {kind: list(zip(*[[float(v) for v in r["transitions_ms"].split(",")] for r in results[kind]]))
             for kind in WALKERS}
    about = {kind: [float(r["about_ms"]) for r in results[kind]] for kind in WALKERS}
    # Memory (kB) per round: at the last window every program shows before About (the
    # results, or the baselines' one window), and with About open.
    held = {kind: [memory(r, "results") for r in results[kind]] for kind in KINDS}
    held_about = {kind: [memory(r, "about") for r in results[kind]] for kind in WALKERS}

    def mb(rows, field="hwm"):
        return [r[field] / 1024 for r in rows]

    def paired(a, b):
        return [x - y for x, y in zip(a, b)]

    def ratios(a, b):
        return [x / y for x, y in zip(a, b)]

    print(f"Tiveron benchmark: {complete} complete rounds of {runs}; failed runs: "
          + ", ".join(f"{k} {v}" for k, v in failures.items()))
    print(f"Quiz measured: {quiz}")
    print("Times from the X server's DAMAGE events as the watcher receives them (clock well under 1 ms);")
    print("'painted' means the last drawing before 200 ms without any. Within each round every program")
    print("runs once, in an order that turns; ratios and differences are taken within each round and")
    print("given as median (min – max).")
    print("Instructions: callgrind, main thread, from exec (start-up), from just before the click on an option")
    print("(a step, through 'Дальше') or from just before the press of 'О программе' until idle after the next")
    print("window is drawn; one run each, as they do not vary. A step's time is the option's drawing and the")
    print("next window's, from each click to its last drawing, added up.")
    print("X traffic: requests sent / waits for a reply / round trips, counted inside the program over")
    print("the same spans; one run each.")
    print("Memory: read from the living process once the window has settled: VmHWM (peak) from")
    print("/proc/PID/status; Rss, Pss and Pss_Anon from /proc/PID/smaps_rollup beside it.")
    print()
    header = "| wall-clock median | min – max | IQR | runs | instructions | X requests | reply waits | round trips |"
    print("| start-up " + header)
    print("|---|---|---|---|---|---|---|---|---|")
    for kind in KINDS:
        print("| " + " | ".join([NAMES[kind], *wall_clock(startup[kind]), millions(instructions[kind]),
                                 *x_cells(traffic[kind])]) + " |")
    for base in ("blank", "content", "plain"):
        print("| " + " | ".join([f"quiz / {NAMES[base]}", *wall_clock(ratios(startup["quiz"], startup[base]), "×", 2),
                                 quotient(instructions["quiz"], instructions[base]),
                                 *x_quotients(traffic["quiz"], traffic[base])]) + " |")
    print()
    print("| step, counted whole | quiz | plain-Qt run | quiz − plain (paired) | quiz instructions | plain instructions "
          "| quiz / plain | quiz X | plain X |")
    print("|---|---|---|---|---|---|---|---|---|")
    spans = [(f"option and \"Дальше\" {n} → " + (f"question {n + 1}" if n < TRANSITIONS else "results"),
              steps["quiz"][n - 1], steps["plain"][n - 1], instructions["quiz steps"][n - 1],
              instructions["plain steps"][n - 1], traffic["quiz steps"][n - 1], traffic["plain steps"][n - 1])
             for n in range(1, TRANSITIONS + 1)]
    spans.append(("\"О программе\" → About", about["quiz"], about["plain"], instructions["quiz about"],
                  instructions["plain about"], traffic["quiz about"], traffic["plain about"]))
    for name, quiz_ms, plain_ms, quiz_count, plain_count, quiz_x, plain_x in spans:
        print("| " + " | ".join([name, short(quiz_ms), short(plain_ms), short(paired(quiz_ms, plain_ms), sign=True),
                                 millions(quiz_count), millions(plain_count),
                                 f"{quiz_count / plain_count:.3f} ×" if quiz_count and plain_count else "–",
                                 x_text(quiz_x), x_text(plain_x)]) + " |")
    print()
    print("| memory (MB) | VmHWM median | min – max | IQR | runs | smaps_rollup Rss | Pss | Pss_Anon |")
    print("|---|---|---|---|---|---|---|---|")
    memory_rows = [(f"{NAMES[kind]}, its window", held[kind]) for kind in ("blank", "content")]
    for point, table in (("at the results", held), ("with About open", held_about)):
        memory_rows += [(f"{NAMES[kind]}, {point}", table[kind]) for kind in WALKERS]
    for name, rows in memory_rows:
        print("| " + " | ".join([name, *wall_clock(mb(rows), "MB", 2),
                                 *(f"{statistics.median(mb(rows, field)):.2f}" for field in ("rollup_rss", "pss",
                                                                                               "pss_anon"))]) + " |")
    differences = [
        ("quiz − plain-Qt run, at the results", paired(mb(held["quiz"]), mb(held["plain"]))),
        ("quiz − plain-Qt run, with About open", paired(mb(held_about["quiz"]), mb(held_about["plain"]))),
        ("quiz at the results − content baseline", paired(mb(held["quiz"]), mb(held["content"]))),
        ("quiz with About open − content baseline", paired(mb(held_about["quiz"]), mb(held["content"]))),
    ]
    for name, values in differences:
        print("| " + " | ".join([name, *wall_clock(values, "MB", 2), "", "", ""]) + " |")
    print()
    print("| picture | size | decode median | min – max |")
    print("|---|---|---|---|")
    for p in pictures:
        print(f"| {p['name']}.jpg | {p['size']} | {float(p['median_ms']):.3f} ms | "
              f"{float(p['min_ms']):.3f} – {float(p['max_ms']):.3f} ms |")
    decode_total = sum(float(p["median_ms"]) for p in pictures)
    print(f"| all five | | {decode_total:.3f} ms | |")
    banner_once = counts.get("after_questions") == "1"
    clean_exits = sum(int(r["exit_clean"]) for r in results["quiz"])
    print()
    print(f"Decodes over a whole run in process: {counts.get('after_questions')} after the twelve question windows "
          f"(each showing the banner) were drawn, {counts.get('after_results')} after the results window; "
          f"banner decoded once for all {counts.get('banner_windows')} windows showing it: {'yes' if banner_once else 'no'}.")
    print(f"Quiz runs that ended by 'Выход' with exit code 0: {clean_exits} of {complete}.")
    print(("Every program ran on the session's own bus (dbus-run-session)" if own_bus
           else "The session's own bus (dbus-run-session) was gone by the end")
          + "; left running by a program: " + (", ".join(left_behind) if left_behind else "nothing") + ".")
    print(f"Memory maps: {os.path.join(build, 'bench', 'smaps')}/<program>-results.smaps and -about.smaps.")
    compared = pixel_differences(os.path.join(build, "bench", "pixels"))
    differing = [d for d, _ in compared]
    misplaced = [n for n, (_, same) in zip(WINDOW_NAMES, compared) if same is False]
    print("Pixels that differ between the plain-Qt run and the quiz, window by window (questions 1 to 12, the "
          "results, About): " + ", ".join("–" if d is None else str(d) for d in differing)
          + "; windows in another place on the screen: " + (", ".join(misplaced) if misplaced else "none")
          + f"; the pictures are in {os.path.join(build, 'bench', 'pixels')}.")
    print(f"Profiles for callgrind_annotate: {os.path.join(build, 'bench', 'callgrind')}/<program>.out.1-01 "
          f"for the start-up, <program>.out.<N + 1>-01 for transition N, .out.{TRANSITIONS + 2}-01 for About.")
    print()

    quiz_count, content_count = instructions["quiz"], instructions["content"]
    counted = quiz_count is not None and content_count is not None
    startup_figure = (f"{quiz_count / content_count:.3f}× ({millions(quiz_count)} against {millions(content_count)}; "
                      f"at most {millions(content_count * STARTUP_RATIO_TARGET)}, aim "
                      f"{millions(content_count * STARTUP_RATIO_AIM)})" if counted else "not counted")
    step_counts = list(zip(instructions["quiz steps"], instructions["plain steps"]))
    steps_counted = all(q is not None and p is not None for q, p in step_counts)
    over_in_instructions = [n for n, (q, p) in enumerate(step_counts, start=1) if steps_counted and q > p]
    step_time = [statistics.median(paired(q, p)) for q, p in zip(steps["quiz"], steps["plain"])]
    over_in_time = [n for n, d in enumerate(step_time, start=1) if d > 0]
    worst_ratio = max((q / p for q, p in step_counts), default=None) if steps_counted else None
    memory_results = mean_interval(differences[0][1])
    memory_about = mean_interval(differences[1][1])
    plain_count = instructions["plain"]
    plain_counted = quiz_count is not None and plain_count is not None
    about_counts = instructions["quiz about"], instructions["plain about"]
    about_counted = None not in about_counts

    def listed(numbers):
        return ", ".join(str(n) for n in numbers) if numbers else "none"

    targets = [
        # Judged by the instruction counts, which do not vary from run to run; the
        # wall-clock ratio of the same rounds is shown beside them.
        (f"start-up within {STARTUP_RATIO_TARGET:.2f}× the content baseline in instructions "
         f"(aim {STARTUP_RATIO_AIM:.2f}×)",
         f"{startup_figure}; wall-clock median {statistics.median(ratios(startup['quiz'], startup['content'])):.2f}×",
         counted and quiz_count <= STARTUP_RATIO_TARGET * content_count),
        (f"start-up at most {PLAIN_STARTUP_TARGET:.2f}× the plain-Qt run's instructions",
         (f"{quiz_count / plain_count:.3f}× ({millions(quiz_count)} against {millions(plain_count)})"
          if plain_counted else "not counted"),
         plain_counted and quiz_count <= PLAIN_STARTUP_TARGET * plain_count),
        (f"each of the {TRANSITIONS} steps, counted whole, at most {PLAIN_STEP_TARGET:.2f}× the plain-Qt run's "
         "instructions",
         (f"highest quiz / plain {worst_ratio:.3f}×; over: {listed(over_in_instructions)}" if steps_counted
          else "not counted"), steps_counted and not over_in_instructions),
        (f"About's opening at most {PLAIN_ABOUT_TARGET:.2f}× the plain-Qt run's instructions",
         f"{about_counts[0] / about_counts[1]:.3f}×" if about_counted else "not counted",
         about_counted and about_counts[0] <= PLAIN_ABOUT_TARGET * about_counts[1]),
        (f"each of the {TRANSITIONS} steps at most the plain-Qt run's, in time (median of paired differences)",
         f"largest {max(step_time):+.2f} ms; over: {listed(over_in_time)}; all steps pooled "
         f"{statistics.median([d for q, p in zip(steps['quiz'], steps['plain']) for d in paired(q, p)]):+.2f} ms",
         not over_in_time),
        ("peak memory (VmHWM) at the results at most the plain-Qt run's: the 95 % interval of the mean paired "
         "difference below zero",
         f"{memory_results[0] * 1024:+.0f} kB ({memory_results[1] * 1024:+.0f} to {memory_results[2] * 1024:+.0f}) "
         f"over {len(differences[0][1])} rounds", memory_results[2] < 0),
        ("peak memory (VmHWM) with About open at most the plain-Qt run's: the 95 % interval of the mean paired "
         "difference below zero",
         f"{memory_about[0] * 1024:+.0f} kB ({memory_about[1] * 1024:+.0f} to {memory_about[2] * 1024:+.0f}) "
         f"over {len(differences[1][1])} rounds", memory_about[2] < 0),
        (f"all five pictures decoded in under {DECODE_TARGET_MS:.0f} ms", f"{decode_total:.2f} ms",
         decode_total < DECODE_TARGET_MS),
        ("banner decoded once for every window showing it", "yes" if banner_once else "no", banner_once),
        ("the plain-Qt run draws the quiz's pixels in every window, in the same place",
         f"{sum(d is not None and d > 0 for d in differing)} of {len(differing)} windows differ, "
         f"{len(misplaced)} lie elsewhere"
         + (f", {sum(d is None for d in differing)} not compared" if None in differing else ""),
         all(d == 0 for d in differing) and not misplaced),
    ]
    print("| target | figure | result |")
    print("|---|---|---|")
    for name, figure, met in targets:
        print(f"| {name} | {figure} | {verdict(met)} |")
    return 0 if all(failures[k] == 0 for k in failures) else 1


if __name__ == "__main__":
    sys.exit(main())
