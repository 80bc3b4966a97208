#!/usr/bin/env python3
"""Measures the quiz against two baselines on a private X server (Xvfb with openbox) and
prints the figures with the targets they are held to.

Usage: bench.py BUILD_DIR [RUNS]

Each round starts the blank baseline, the content baseline and the quiz once, in an order
that turns from round to round. The quiz is then driven through all twelve questions and
ended with "Выход". Times come from bench/xwatch, which watches the X server's DAMAGE
events: a window has finished drawing when nothing has been drawn into it for 200 ms, and
the time taken is that of the last drawing before the pause.

After the rounds each program runs twice more, once for each of two figures that do not
change from run to run: its X requests and round trips, counted by bench/xcounts.so inside
it, and its instructions, counted by valgrind's callgrind in its main thread from exec until
it is idle after the first window is drawn, and over each "Дальше" of the quiz from just
before the press until it is idle after the next window is drawn. The profiles are left in
BUILD_DIR/bench/callgrind for callgrind_annotate.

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
TRANSITIONS = 12
KINDS = ["blank", "content", "quiz"]
NAMES = {"blank": "blank baseline", "content": "content baseline", "quiz": "quiz"}

STARTUP_RATIO_TARGET = 1.05
TRANSITION_TARGET_MS = 12.0
DECODE_TARGET_MS = 5.0
MEMORY_TARGET_MB = 1.0

# Under valgrind a window takes many times longer to draw, with longer pauses in between;
# choosing an option gets as long, as the program may prepare the next window then.
CALLGRIND_SETTLE_MS = 1500


def parse_figures(line):
    return dict(field.split("=", 1) for field in line.split())


class Bench:
    def __init__(self, build, session):
        self.build = build
        self.session = session
        self.xwatch = os.path.join(build, "bench", "xwatch")
        self.programs = {
            "blank": (["--caption", "blank baseline"], os.path.join(build, "bench", "blank_window")),
            "content": (["--caption", "content baseline", "--min-colours", "8"],
                        os.path.join(build, "bench", "content_window")),
            "quiz": (["--caption", FIRST_CAPTION, "--next-caption", LATER_CAPTION, "--transitions", str(TRANSITIONS),
                      "--min-colours", "8", "--exit-click"], os.path.join(build, "app", "tiveron")),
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
    """Instructions per program at start-up and per transition of the quiz, in its main
    thread; None where a run failed."""
    os.makedirs(folder, exist_ok=True)
    for old in glob.glob(os.path.join(folder, "*.out*")):
        os.remove(old)
    counts = {"steps": [None] * TRANSITIONS}
    for kind in KINDS:
        out = os.path.join(folder, f"{kind}.out")
        watch = ["--callgrind", "--settle", str(CALLGRIND_SETTLE_MS), "--choose-settle", str(CALLGRIND_SETTLE_MS)]
        valgrind = [shutil.which("valgrind"), "--tool=callgrind", "--separate-threads=yes",
                    f"--callgrind-out-file={out}"]
        figures = bench.run(kind, watch, valgrind)
        # Dump 1 holds the start-up, dump 1 + N the N-th transition; thread 1 is the main one.
        counts[kind] = main_thread_instructions(f"{out}.1-01") if figures else None
        if kind == "quiz" and figures:
            counts["steps"] = [main_thread_instructions(f"{out}.{n + 2}-01") for n in range(TRANSITIONS)]
        print(f"instructions: {NAMES[kind]} " + ("done" if figures else "failed"), file=sys.stderr, flush=True)
    return counts


def x_figure(text):
    return tuple(int(v) for v in text.split("/"))


def count_x_traffic(bench):
    """(requests, reply waits, round trips) per program at start-up and per transition of
    the quiz; None where a run failed."""
    module = os.path.abspath(os.path.join(bench.build, "bench", "xcounts.so"))
    counts = {"steps": [None] * TRANSITIONS}
    for kind in KINDS:
        figures = bench.run(kind, ["--xcounts", module])
        counts[kind] = x_figure(figures["x_startup"]) if figures else None
        if kind == "quiz" and figures:
            counts["steps"] = [x_figure(step) for step in figures["x_steps"].split(",")]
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


def row(name, values, unit="ms", digits=1):
    return "| " + " | ".join([name, *wall_clock(values, unit, digits)]) + " |"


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


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    build = sys.argv[1]
    global FIRST_CAPTION, LATER_CAPTION
    site = build_site_address(build)
    FIRST_CAPTION = "  Тиверон   " + site
    LATER_CAPTION = "  Тиверон     " + site
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 21
    missing = missing_tools() + [t for t in ("valgrind", "callgrind_control") if shutil.which(t) is None]
    if missing:
        print("bench: missing tools: " + ", ".join(missing))
        return 2

    results = {kind: [] for kind in KINDS}
    failures = {kind: 0 for kind in KINDS}
    session = XSession()
    try:
        bench = Bench(build, session)
        for round_number in range(runs):
            order = KINDS[round_number % 3:] + KINDS[:round_number % 3]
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
        traffic = count_x_traffic(bench)
        instructions = count_instructions(bench, os.path.join(build, "bench", "callgrind"))
        left_behind = bench.left_behind
        # The bus kept for the session by dbus-run-session, named to every program it started.
        own_bus = session.bus.poll() is None and bool(session.env.get("DBUS_SESSION_BUS_ADDRESS"))
    finally:
        session.close()
    failures["X counts"] = sum(traffic[kind] is None for kind in KINDS)
    failures["instruction counts"] = sum(instructions[kind] is None for kind in KINDS)
    if instructions["quiz"] is not None:
        failures["instruction counts"] += sum(count is None for count in instructions["steps"])

    pictures, counts = decode_figures(build)
    complete = len(results["quiz"])
    if complete == 0:
        print("bench: no complete round")
        return 1

    startup = {kind: [float(r["startup_ms"]) for r in results[kind]] for kind in results}
    rss_mb = {kind: [int(r["maxrss_kb"]) / 1024 for r in results[kind]] for kind in results}
    steps = [[float(v) for v in r["transitions_ms"].split(",")] for r in results["quiz"]]
    per_step = list(zip(*steps))
    ratio_blank = [q / b for q, b in zip(startup["quiz"], startup["blank"])]
    ratio_content = [q / c for q, c in zip(startup["quiz"], startup["content"])]
    memory_over_content = [q - c for q, c in zip(rss_mb["quiz"], rss_mb["content"])]
    memory_ratio_blank = [q / b for q, b in zip(rss_mb["quiz"], rss_mb["blank"])]
    memory_ratio_content = [q / c for q, c in zip(rss_mb["quiz"], rss_mb["content"])]
    clean_exits = sum(int(r["exit_clean"]) for r in results["quiz"])

    print(f"Tiveron benchmark: {complete} complete rounds of {runs}; failed runs: "
          + ", ".join(f"{k} {v}" for k, v in failures.items()))
    print("Times from the X server's DAMAGE events as the watcher receives them (clock well under 1 ms);")
    print("'painted' means the last drawing before 200 ms without any. Ratios are taken within each round.")
    print("Instructions: callgrind, main thread, from exec (start-up) or from just before the press of")
    print("'Дальше' (transitions) until idle after the window is drawn; one run each, as they do not vary.")
    print("X traffic: requests sent, waits for a reply, and round trips (waits for a request sent after")
    print("the previous round trip began), counted inside the program over the same spans; one run each.")
    print()
    header = "| wall-clock median | min – max | IQR | runs | instructions | X requests | reply waits | round trips |"
    print("| start-up " + header)
    print("|---|---|---|---|---|---|---|---|---|")
    for kind in KINDS:
        print("| " + " | ".join([NAMES[kind], *wall_clock(startup[kind]), millions(instructions[kind]),
                                 *x_cells(traffic[kind])]) + " |")
    for base in ("blank", "content"):
        ratios = ratio_blank if base == "blank" else ratio_content
        print("| " + " | ".join([f"quiz / {NAMES[base]}", *wall_clock(ratios, "×", 2),
                                 quotient(instructions["quiz"], instructions[base]),
                                 *x_quotients(traffic["quiz"], traffic[base])]) + " |")
    print()
    print("| \"Дальше\" " + header)
    print("|---|---|---|---|---|---|---|---|---|")
    for number, values in enumerate(per_step, start=1):
        name = f"{number} → " + (f"question {number + 1}" if number < TRANSITIONS else "results")
        print("| " + " | ".join([name, *wall_clock(values), millions(instructions["steps"][number - 1]),
                                 *x_cells(traffic["steps"][number - 1])]) + " |")
    print()
    print("| peak memory | median | min – max | IQR | runs |")
    print("|---|---|---|---|---|")
    print(row("blank baseline", rss_mb["blank"], "MB"))
    print(row("content baseline", rss_mb["content"], "MB"))
    print(row("quiz (whole run)", rss_mb["quiz"], "MB"))
    print(row("quiz − content", memory_over_content, "MB"))
    print(row("quiz / blank", memory_ratio_blank, "×", 2))
    print(row("quiz / content", memory_ratio_content, "×", 2))
    print()
    print("| picture | size | decode median | min – max |")
    print("|---|---|---|---|")
    for p in pictures:
        print(f"| {p['name']}.jpg | {p['size']} | {float(p['median_ms']):.3f} ms | "
              f"{float(p['min_ms']):.3f} – {float(p['max_ms']):.3f} ms |")
    decode_total = sum(float(p["median_ms"]) for p in pictures)
    print(f"| all five | | {decode_total:.3f} ms | |")
    banner_once = counts.get("after_questions") == "1"
    print()
    print(f"Decodes over a whole run in process: {counts.get('after_questions')} after the twelve question windows "
          f"(each showing the banner) were drawn, {counts.get('after_results')} after the results window; "
          f"banner decoded once for all {counts.get('banner_windows')} windows showing it: {'yes' if banner_once else 'no'}.")
    print(f"Quiz runs that ended by 'Выход' with exit code 0: {clean_exits} of {complete}.")
    print(("Every program ran on the session's own bus (dbus-run-session)" if own_bus
           else "The session's own bus (dbus-run-session) was gone by the end")
          + "; left running by a program: " + (", ".join(left_behind) if left_behind else "nothing") + ".")
    print(f"Profiles for callgrind_annotate: {os.path.join(build, 'bench', 'callgrind')}/<program>.out.1-01 "
          "for the start-up, quiz.out.<N + 1>-01 for transition N.")
    print()

    startup_median = statistics.median(ratio_content)
    medians = [statistics.median(values) for values in per_step]
    worst_step = max(medians)
    worst_name = medians.index(worst_step) + 1
    memory_median = statistics.median(memory_over_content)
    quiz_count, content_count = instructions["quiz"], instructions["content"]
    counted = quiz_count is not None and content_count is not None
    startup_figure = (f"{quiz_count / content_count:.3f}× ({millions(quiz_count)} against {millions(content_count)}; "
                      f"at most {millions(content_count * STARTUP_RATIO_TARGET)})" if counted else "not counted")
    targets = [
        # Judged by the instruction counts, which do not vary from run to run; the
        # wall-clock ratio of the same rounds is shown beside them.
        (f"start-up within {STARTUP_RATIO_TARGET:.2f}× the content baseline (instructions; wall clock shown)",
         f"{startup_figure}; wall-clock median {startup_median:.2f}×",
         counted and quiz_count <= STARTUP_RATIO_TARGET * content_count),
        (f"slowest of the {TRANSITIONS} transitions within {TRANSITION_TARGET_MS:.0f} ms median",
         f"{worst_step:.1f} ms (\"Дальше\" {worst_name})", worst_step <= TRANSITION_TARGET_MS),
        (f"peak memory within {MEMORY_TARGET_MB:.0f} MB of the content baseline", f"{memory_median:+.1f} MB",
         memory_median <= MEMORY_TARGET_MB),
        (f"all five pictures decoded in under {DECODE_TARGET_MS:.0f} ms", f"{decode_total:.2f} ms",
         decode_total < DECODE_TARGET_MS),
        ("banner decoded once for every window showing it", "yes" if banner_once else "no", banner_once),
    ]
    print("| target | figure | result |")
    print("|---|---|---|")
    for name, figure, met in targets:
        print(f"| {name} | {figure} | {verdict(met)} |")
    return 0 if all(failures[k] == 0 for k in failures) else 1


if __name__ == "__main__":
    sys.exit(main())
