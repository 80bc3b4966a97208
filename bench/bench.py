#!/usr/bin/env python3
"""Measures the quiz against two baselines on a private X server (Xvfb with openbox) and
prints the figures with the targets they are held to.

Usage: bench.py BUILD_DIR [RUNS]

Each round starts the blank baseline, the content baseline and the quiz once, in an order
that turns from round to round. The quiz is then driven through all twelve questions and
ended with "Выход". Times come from bench/xwatch, which watches the X server's DAMAGE
events: a window has finished drawing when nothing has been drawn into it for 200 ms, and
the time taken is that of the last drawing before the pause.
"""

import os
import statistics
import subprocess
import sys

from harness.xsession import XSession, build_site_address, missing_tools

FIRST_CAPTION = None  # from the SITE_ADDRESS of the build measured
LATER_CAPTION = None
TRANSITIONS = 12

STARTUP_RATIO_TARGET = 1.10
TRANSITION_TARGET_MS = 16.0
DECODE_TARGET_MS = 5.0
MEMORY_TARGET_MB = 4.0


def parse_figures(line):
    return dict(field.split("=", 1) for field in line.split())


class Bench:
    def __init__(self, build, session):
        self.build = build
        self.session = session
        self.xwatch = os.path.join(build, "bench", "xwatch")

    def watch(self, args, program):
        out = self.session.run([self.xwatch, *args, "--", program]).strip()
        figures = parse_figures(out.splitlines()[-1]) if out else {"ok": "0"}
        return figures if figures.get("ok") == "1" else None

    def blank(self):
        return self.watch(["--caption", "blank baseline"], os.path.join(self.build, "bench", "blank_window"))

    def content(self):
        return self.watch(["--caption", "content baseline", "--min-colours", "8"],
                          os.path.join(self.build, "bench", "content_window"))

    def quiz(self):
        return self.watch(["--caption", FIRST_CAPTION, "--next-caption", LATER_CAPTION, "--transitions",
                           str(TRANSITIONS), "--min-colours", "8", "--exit-click"],
                          os.path.join(self.build, "app", "tiveron"))


def spread(values):
    values = sorted(values)
    quartiles = statistics.quantiles(values, n=4) if len(values) > 1 else [values[0]] * 3
    return statistics.median(values), values[0], values[-1], quartiles[0], quartiles[2]


def row(name, values, unit="ms", digits=1):
    median, low, high, q1, q3 = spread(values)
    f = f"{{:.{digits}f}}"
    return (f"| {name} | {f.format(median)} {unit} | {f.format(low)} – {f.format(high)} | "
            f"{f.format(q1)} – {f.format(q3)} | {len(values)} |")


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
    missing = missing_tools()
    if missing:
        print("bench: missing tools: " + ", ".join(missing))
        return 2

    results = {"blank": [], "content": [], "quiz": []}
    failures = {"blank": 0, "content": 0, "quiz": 0}
    session = XSession()
    try:
        bench = Bench(build, session)
        kinds = ["blank", "content", "quiz"]
        for round_number in range(runs):
            order = kinds[round_number % 3:] + kinds[:round_number % 3]
            this_round = {}
            for kind in order:
                figures = getattr(bench, kind)()
                if figures is None:
                    failures[kind] += 1
                this_round[kind] = figures
            if all(this_round.values()):
                for kind in kinds:
                    results[kind].append(this_round[kind])
            print(f"round {round_number + 1}/{runs}: " + ", ".join(
                f"{kind} {float(this_round[kind]['startup_ms']):.1f} ms" if this_round[kind] else f"{kind} failed"
                for kind in kinds), file=sys.stderr, flush=True)
    finally:
        session.close()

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
    print()
    print("| figure | median | min – max | IQR | runs |")
    print("|---|---|---|---|---|")
    print(row("start-up, blank baseline", startup["blank"]))
    print(row("start-up, content baseline", startup["content"]))
    print(row("start-up, quiz", startup["quiz"]))
    print(row("start-up, quiz / blank", ratio_blank, "×", 2))
    print(row("start-up, quiz / content", ratio_content, "×", 2))
    for number, values in enumerate(per_step, start=1):
        name = f"Дальше {number} → " + (f"question {number + 1}" if number < TRANSITIONS else "results")
        print(row(name, values))
    print(row("peak memory, blank baseline", rss_mb["blank"], "MB"))
    print(row("peak memory, content baseline", rss_mb["content"], "MB"))
    print(row("peak memory, quiz (whole run)", rss_mb["quiz"], "MB"))
    print(row("peak memory, quiz − content", memory_over_content, "MB"))
    print(row("peak memory, quiz / blank", memory_ratio_blank, "×", 2))
    print(row("peak memory, quiz / content", memory_ratio_content, "×", 2))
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
    print()

    startup_median = statistics.median(ratio_content)
    worst_step = max(statistics.median(values) for values in per_step)
    memory_median = statistics.median(memory_over_content)
    targets = [
        (f"start-up within {STARTUP_RATIO_TARGET:.2f}× the content baseline", f"{startup_median:.2f}×",
         startup_median <= STARTUP_RATIO_TARGET),
        (f"every transition within {TRANSITION_TARGET_MS:.0f} ms median", f"slowest median {worst_step:.1f} ms",
         worst_step <= TRANSITION_TARGET_MS),
        (f"all five pictures decoded in under {DECODE_TARGET_MS:.0f} ms", f"{decode_total:.2f} ms",
         decode_total < DECODE_TARGET_MS),
        ("banner decoded once for every window showing it", "yes" if banner_once else "no", banner_once),
        (f"peak memory within {MEMORY_TARGET_MB:.0f} MB of the content baseline", f"{memory_median:+.1f} MB",
         memory_median <= MEMORY_TARGET_MB),
    ]
    print("| target | figure | result |")
    print("|---|---|---|")
    for name, figure, met in targets:
        print(f"| {name} | {figure} | {verdict(met)} |")
    return 0 if all(failures[k] == 0 for k in failures) else 1


if __name__ == "__main__":
    sys.exit(main())
