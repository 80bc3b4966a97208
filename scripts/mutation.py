#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Plants small faults in the program's sources one at a time, rebuilds, runs the tests and
reports every fault that no test catches.

Two sets of faults ("mutants"):
  - rule-based: comparison and arithmetic operators flipped, integer and colour constants
    changed, a call dropped, two neighbouring statements swapped. They are found in the
    sources listed in RULE_FILES and a seeded, fixed-size sample of them is taken, so the
    same sources always give the same set;
  - curated: the rows of scripts/mutants.txt, for faults rules cannot make (a text, a
    colour, a font, an order, a focus rule).

Each mutant is applied to a scratch copy of the tree under build-mutation/ (the working
tree itself is never changed), built there incrementally with ninja, and the tests are run
with ctest: the quick window and unit tests first, stopping at the first failure, then the
tests on the X server. A mutant is
  killed      when a test fails,
  timed out   when the tests run out of time (counted apart: a hang may be the fault seen,
              or a slow machine),
  survived    when every test passes,
  not built   when it does not compile (counted apart, neither killed nor survived).
Survivors listed in scripts/harmless.txt are reported as known harmless, with their reason.

Usage: scripts/mutation.sh [--curated-only | --rules-only] [--file PATH ...] [--only ID ...]
                           [--list] [--workers N] [--seed N] [--cap N] [--timeout SECONDS]
"""

import argparse
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import threading
import time
from dataclasses import dataclass

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WORK = os.path.join(ROOT, "build-mutation")
CURATED = os.path.join(ROOT, "scripts", "mutants.txt")
HARMLESS = os.path.join(ROOT, "scripts", "harmless.txt")

# The program's own behaviour: the quiz, the results, start-up and the About window, and the
# toolkit's activation, focus, buttons, showing and closing of windows, the opener, centring
# and pictures.
RULE_FILES = [
    "quiz/Chain.cpp", "quiz/Score.cpp", "quiz/Unit1.cpp", "quiz/Unit3.cpp", "quiz/Unit4.cpp", "quiz/Unit5.cpp", "quiz/Unit6.cpp",
    "quiz/Unit7.cpp", "quiz/Unit8.cpp", "quiz/Unit9.cpp", "quiz/Unit10.cpp", "quiz/Unit11.cpp", "quiz/Unit12.cpp",
    "quiz/Unit13.cpp", "results/Unit15.cpp", "app/Startup.cpp", "app/Unit2.cpp", "app/VersionSection.cpp",
    "toolkit/windows/Application.cpp", "toolkit/windows/Form.cpp", "toolkit/windows/InputRules.cpp", "toolkit/controls/Button.cpp", "toolkit/controls/RadioButton.cpp",
    "toolkit/controls/HeldWork.cpp", "toolkit/controls/Caption.cpp",
    "toolkit/windows/MessageBox.cpp", "toolkit/platform/Shell.cpp", "toolkit/platform/Centring.cpp", "toolkit/platform/Picture.cpp",
    "toolkit/controls/PictureBox.cpp", "toolkit/platform/Jpeg.cpp", "toolkit/controls/Panel.cpp", "toolkit/platform/SystemColors.cpp", "toolkit/platform/Palette.cpp",
    "toolkit/platform/SystemColors.h",
]

# How many mutants of each rule the sample keeps.
RULE_CAPS = {"compare": 28, "arith": 14, "integer": 30, "colour": 10, "drop-call": 28, "swap": 14}
DEFAULT_SEED = 16

# The quick tests run first: those that tests/CMakeLists.txt labels "fast" (the unit and the
# window tests), then all the others.
FAST = "^fast$"


@dataclass
class Mutant:
    ident: str
    file: str
    original: str  # text replaced, found exactly once in the file
    replacement: str
    description: str
    rule: str
    line: int = 0

    @property
    def key(self):
        """What names the mutant in scripts/harmless.txt: no line number, so that it stays
        the same when lines above it come or go."""
        return f"{self.file}: {self.description}"

    def where(self):
        return f"{self.file}:{self.line}" if self.line else self.file


# --- rule-based mutants -------------------------------------------------------------

def code_spans(line):
    """The parts of a line outside string and character literals and outside a // comment,
    as (start, end) pairs."""
    spans, start, i = [], 0, 0
    while i < len(line):
        c = line[i]
        if line.startswith("//", i):
            break
        if c in "\"'":
            spans.append((start, i))
            quote, i = c, i + 1
            while i < len(line) and line[i] != quote:
                i += 2 if line[i] == "\\" else 1
            start = i + 1
        i += 1
    spans.append((start, min(i, len(line))))
    return [(a, b) for a, b in spans if b > a]


def in_code(line, pos, length):
    return any(a <= pos and pos + length <= b for a, b in code_spans(line))


def is_statement(text):
    """A whole statement on one line: ends with ';', brackets balanced, no block."""
    if not text.endswith(";") or "{" in text.replace("{}", "") and text.count("{") != text.count("}"):
        return False
    return text.count("(") == text.count(")") and text.count("{") == text.count("}")


COMPARE = [(" == ", " != "), (" != ", " == "), (" <= ", " < "), (" >= ", " > "), (" < ", " <= "), (" > ", " >= ")]
ARITH = [(" + ", " - "), (" - ", " + "), (" * ", " / "), (" / ", " * "), ("++", "--"), ("--", "++")]
INTEGER = re.compile(r"(?<![\w.])\d+(?![\w.'])")
COLOUR = re.compile(r"(QColor\(|\{)\s*(\d+),\s*(\d+),\s*(\d+)\s*(\)|\})")
CALL = re.compile(r"^[A-Za-z_][\w:]*(\s*(->|\.)\s*[A-Za-z_]\w*)*\s*\(.*\);$")
DECLARATION = re.compile(r"^(const\s+)?(auto|int|bool|double|QString|QColor|QImage|QPoint|QRect|QSize|QMargins|"
                         r"QFont|QPalette|QProcess|QList|std::|unsigned|char|Form|tk::)")


def replace_at(line, pos, old, new):
    return line[:pos] + new + line[pos + len(old):]


def rule_candidates(path, text):
    """Every rule-based mutant of one file, as (rule, line number, old line, new line(s))."""
    lines = text.split("\n")
    found = []
    for n, line in enumerate(lines):
        stripped = line.strip()
        if not stripped or stripped.startswith(("#", "//", "*", "/*", "namespace", "}")):
            continue
        for rule, pairs in (("compare", COMPARE), ("arith", ARITH)):
            for old, new in pairs:
                for occurrence, m in enumerate(re.finditer(re.escape(old), line), start=1):
                    pos = m.start()
                    if not in_code(line, pos, len(old)):
                        continue
                    if rule == "arith" and old.strip() in "+-" and "QString" in line and old == " + ":
                        continue  # joining texts: a minus would not compile
                    if old == " < " and "<<" in line or old in (" > ", " < ") and "template" in line:
                        continue
                    if old in ("++", "--") and (line[pos - 1:pos] in "+-" or line[pos + 2:pos + 3] in "+-"):
                        continue
                    # The second and later operators of a line are named by their place in it.
                    nth = f" (#{occurrence})" if occurrence > 1 else ""
                    found.append((rule, n, line, replace_at(line, pos, old, new), f"{old.strip()} -> {new.strip()}{nth}"))
        for m in COLOUR.finditer(line):
            if not in_code(line, m.start(), m.end() - m.start()):
                continue
            for k in (2, 3, 4):
                value = int(m.group(k))
                changed = value - 64 if value >= 64 else value + 64
                new = line[:m.start(k)] + str(changed) + line[m.end(k):]
                found.append(("colour", n, line, new, f"colour component {value} -> {changed}"))
        colour_spans = [(m.start(), m.end()) for m in COLOUR.finditer(line)]
        seen_values = {}
        for m in INTEGER.finditer(line):
            if not in_code(line, m.start(), len(m.group())) or any(a <= m.start() < b for a, b in colour_spans):
                continue
            value = int(m.group())
            seen_values[value] = seen_values.get(value, 0) + 1
            nth = f" (#{seen_values[value]})" if seen_values[value] > 1 else ""
            new = line[:m.start()] + str(value + 1) + line[m.end():]
            found.append(("integer", n, line, new, f"{value} -> {value + 1}{nth}"))
        if CALL.match(stripped) and is_statement(stripped) and not stripped.startswith(("return", "delete")):
            indent = line[:len(line) - len(line.lstrip())]
            found.append(("drop-call", n, line, indent + ";", "call dropped"))
        if n + 1 < len(lines):
            nxt = lines[n + 1]
            a, b = stripped, nxt.strip()
            same_indent = len(line) - len(stripped) == len(nxt) - len(b)
            if same_indent and a != b and all(is_statement(s) and not s.startswith(("return", "break", "continue"))
                                              and not DECLARATION.match(s) for s in (a, b)):
                found.append(("swap", n, line + "\n" + nxt, nxt + "\n" + line, "two statements swapped"))
    return found


def rule_candidates_by_rule(sources, files):
    """Every mutant the rules can make, by rule, as (file, line index, original, replacement,
    description)."""
    by_rule = {rule: [] for rule in RULE_CAPS}
    for path in RULE_FILES:
        if files and not any(path.startswith(f) for f in files):
            continue
        text = sources[path]
        for rule, n, old, new, what in rule_candidates(path, text):
            # Unique context: the mutated line with its neighbours.
            lines = text.split("\n")
            span = old.count("\n") + 1
            before, after = lines[max(0, n - 1):n], lines[n + span:n + span + 1]
            original = "\n".join(before + [old] + after)
            replacement = "\n".join(before + [new] + after)
            if text.count(original) != 1:
                continue
            code = " / ".join(part.strip() for part in old.split("\n"))[:90]
            by_rule[rule].append((path, n, original, replacement, f"{what}: {code}"))
    return by_rule


def rule_mutants(sources, seed, caps, files):
    by_rule = rule_candidates_by_rule(sources, files)
    chosen = []
    rng = random.Random(seed)
    for rule, cap in caps.items():
        candidates = by_rule[rule]
        # Round robin over the files, each file's candidates in a seeded order, so every file
        # gets its share before any file gets a second one.
        per_file = {}
        for c in candidates:
            per_file.setdefault(c[0], []).append(c)
        for items in per_file.values():
            rng.shuffle(items)
        order = sorted(per_file)
        rng.shuffle(order)
        picked = []
        while len(picked) < cap and any(per_file[f] for f in order):
            for f in order:
                if per_file[f] and len(picked) < cap:
                    picked.append(per_file[f].pop())
        for path, n, original, replacement, what in sorted(picked, key=lambda c: (c[0], c[1])):
            chosen.append((rule, path, n + 1, original, replacement, what))
    return [Mutant(f"R{i + 1:03d}", path, original, replacement, what, rule, line)
            for i, (rule, path, line, original, replacement, what) in enumerate(chosen)]


# --- curated mutants ----------------------------------------------------------------

def unescape(field):
    return field.replace("\\n", "\n").replace("\\t", "\t")


def curated_mutants(sources, files):
    mutants = []
    with open(CURATED, encoding="utf-8") as f:
        for number, row in enumerate(f, start=1):
            row = row.rstrip("\n")
            if not row.strip() or row.lstrip().startswith("#"):
                continue
            fields = row.split("\t")
            if len(fields) != 4:
                sys.exit(f"{CURATED}:{number}: expected file, original, replacement, description separated by tabs")
            path, original, replacement, description = fields[0], unescape(fields[1]), unescape(fields[2]), fields[3]
            if files and not any(path.startswith(p) for p in files):
                continue
            count = sources.get(path, "").count(original)
            if count != 1:
                sys.exit(f"{CURATED}:{number}: the original text occurs {count} times in {path}, not once")
            mutants.append(Mutant(f"C{len(mutants) + 1:02d}", path, original, replacement, description, "curated"))
    return mutants


def stale_harmless_rows(sources):
    """The rows of scripts/harmless.txt that name no mutant the rules or scripts/mutants.txt
    can make any more: the code they name has changed or gone."""
    keys = {f"{c[0]}: {c[4]}" for candidates in rule_candidates_by_rule(sources, None).values() for c in candidates}
    keys |= {m.key for m in curated_mutants(sources, None)}
    return [key for key in known_harmless() if key not in keys]


def known_harmless():
    reasons = {}
    if os.path.exists(HARMLESS):
        with open(HARMLESS, encoding="utf-8") as f:
            for row in f:
                row = row.rstrip("\n")
                if row.strip() and not row.startswith("#") and "\t" in row:
                    key, reason = row.split("\t", 1)
                    reasons[key] = reason
    return reasons


# --- the scratch tree ---------------------------------------------------------------

def tree_files():
    out = subprocess.run(["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard"], cwd=ROOT,
                         stdout=subprocess.PIPE, check=True).stdout
    return [p for p in out.decode().split("\0") if p and os.path.isfile(os.path.join(ROOT, p))]


def sync_tree(target):
    """Copies the working tree into `target`, touching only files whose content differs, so
    that the scratch build stays incremental."""
    for path in tree_files():
        source, copy = os.path.join(ROOT, path), os.path.join(target, path)
        with open(source, "rb") as f:
            data = f.read()
        if os.path.exists(copy):
            with open(copy, "rb") as f:
                if f.read() == data:
                    continue
        os.makedirs(os.path.dirname(copy), exist_ok=True)
        with open(copy, "wb") as f:
            f.write(data)
        shutil.copymode(source, copy)


def run(args, cwd, timeout=None, log=None):
    """Runs a command in its own process group; on time-out the whole group is ended."""
    process = subprocess.Popen(args, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                               start_new_session=True)
    try:
        out, _ = process.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        out, _ = process.communicate()
        if log:
            log.write(out.decode(errors="replace"))
        return None
    if log:
        log.write(out.decode(errors="replace"))
    return process.returncode


class Worker:
    def __init__(self, number, timeout):
        self.dir = os.path.join(WORK, f"worker{number}")
        self.src = os.path.join(self.dir, "src")
        self.build = os.path.join(self.dir, "build")
        self.timeout = timeout
        self.log_path = os.path.join(self.dir, "last.log")

    def prepare(self):
        os.makedirs(self.src, exist_ok=True)
        sync_tree(self.src)
        with open(os.path.join(self.dir, "setup.log"), "w") as log:
            if run(["cmake", "-S", self.src, "-B", self.build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                    "-DTIVERON_WERROR=OFF"], self.dir, log=log) != 0:
                raise SystemExit(f"configuring the scratch build failed, see {log.name}")
            if run(["cmake", "--build", self.build], self.dir, log=log) != 0:
                raise SystemExit(f"building the unchanged tree failed, see {log.name}")
            if self.tests(log) != "passed":
                raise SystemExit(f"the tests fail on the unchanged tree, see {log.name}")

    def tests(self, log):
        deadline = time.time() + self.timeout
        for selection in (["-L", FAST, "-j4"], ["-LE", FAST, "-j3"]):
            left = deadline - time.time()
            code = run(["ctest", "--stop-on-failure", "--output-on-failure", *selection], self.build,
                       timeout=max(1, left), log=log)
            if code is None:
                return "timed out"
            if code != 0:
                return "killed"
        return "passed"

    def try_mutant(self, mutant):
        path = os.path.join(self.src, mutant.file)
        with open(path, encoding="utf-8") as f:
            pristine = f.read()
        try:
            with open(path, "w", encoding="utf-8") as f:
                f.write(pristine.replace(mutant.original, mutant.replacement, 1))
            with open(self.log_path, "w") as log:
                if run(["cmake", "--build", self.build], self.dir, log=log) != 0:
                    return "not built"
                outcome = self.tests(log)
                return "survived" if outcome == "passed" else outcome
        finally:
            with open(path, "w", encoding="utf-8") as f:
                f.write(pristine)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--curated-only", action="store_true", help="only the rows of scripts/mutants.txt")
    parser.add_argument("--rules-only", action="store_true", help="only the rule-based mutants")
    parser.add_argument("--file", action="append", default=[], help="only mutants of files starting with PATH")
    parser.add_argument("--only", action="append", default=[], help="only the mutant with this id (R001, C01)")
    parser.add_argument("--list", action="store_true", help="print the mutants and stop")
    parser.add_argument("--workers", type=int, default=3, help="scratch trees built and tested side by side")
    parser.add_argument("--seed", type=int, default=DEFAULT_SEED)
    parser.add_argument("--cap", type=float, default=1.0, help="scale every rule's sample size by this factor")
    parser.add_argument("--timeout", type=int, default=240, help="seconds for one mutant's tests")
    args = parser.parse_args()

    sources = {}
    for path in tree_files():
        if path.endswith((".cpp", ".h")):
            with open(os.path.join(ROOT, path), encoding="utf-8") as f:
                sources[path] = f.read()
    for key in stale_harmless_rows(sources):
        print(f"warning: scripts/harmless.txt names no mutant there is now: {key}", flush=True)
    mutants = []
    if not args.rules_only:
        mutants += curated_mutants(sources, args.file)
    if not args.curated_only:
        caps = {rule: max(1, round(cap * args.cap)) for rule, cap in RULE_CAPS.items()}
        mutants += rule_mutants(sources, args.seed, caps, args.file)
    if args.only:
        mutants = [m for m in mutants if m.ident in args.only]
    if args.list:
        for m in mutants:
            print(f"{m.ident} {m.rule:9} {m.where()}: {m.description}")
        print(f"{len(mutants)} mutants")
        return 0
    if not mutants:
        print("no mutants")
        return 0

    os.makedirs(WORK, exist_ok=True)
    workers = [Worker(n, args.timeout) for n in range(max(1, min(args.workers, len(mutants))))]
    print(f"{len(mutants)} mutants, {len(workers)} scratch trees under {os.path.relpath(WORK, ROOT)}/", flush=True)
    errors = []

    def prepare(worker):
        try:
            worker.prepare()
        except SystemExit as e:
            errors.append(str(e))

    threads = [threading.Thread(target=prepare, args=(w,)) for w in workers]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    if errors:
        print("\n".join(errors), file=sys.stderr)
        return 2

    results = {}
    lock = threading.Lock()
    queue = list(mutants)
    started = time.time()

    def work(worker):
        while True:
            with lock:
                if not queue:
                    return
                mutant = queue.pop(0)
            outcome = worker.try_mutant(mutant)
            with lock:
                results[mutant.ident] = outcome
                print(f"[{len(results)}/{len(mutants)}] {mutant.ident} {outcome:18} {mutant.where()}: "
                      f"{mutant.description}", flush=True)

    threads = [threading.Thread(target=work, args=(w,)) for w in workers]
    for t in threads:
        t.start()
    for t in threads:
        t.join()

    harmless = known_harmless()
    killed = [m for m in mutants if results[m.ident] == "killed"]
    timed_out = [m for m in mutants if results[m.ident] == "timed out"]
    unbuilt = [m for m in mutants if results[m.ident] == "not built"]
    survived = [m for m in mutants if results[m.ident] == "survived"]
    explained = [m for m in survived if m.key in harmless]
    unexplained = [m for m in survived if m.key not in harmless]
    built = len(mutants) - len(unbuilt)
    lines = [f"mutants: {len(mutants)}, built: {built}, not built: {len(unbuilt)}",
             f"killed: {len(killed)} of {built} built, timed out: {len(timed_out)}",
             f"survived: {len(survived)} ({len(explained)} known harmless, {len(unexplained)} not)"]
    changing = built - len(explained)
    if changing:
        lines.append(f"killed among those that change behaviour: {len(killed)} of {changing} "
                     f"({100.0 * len(killed) / changing:.1f}%)")
    lines.append(f"time: {(time.time() - started) / 60:.1f} min")
    for title, group in (("survivors", unexplained), ("timed out", timed_out), ("known harmless survivors", explained)):
        if group:
            lines.append(f"\n{title}:")
            for m in group:
                reason = f"\n      harmless: {harmless[m.key]}" if m.key in harmless else ""
                lines.append(f"  {m.ident} {m.rule:9} {m.where()}: {m.description}{reason}")
    report = "\n".join(lines)
    print("\n" + report)
    with open(os.path.join(WORK, "report.txt"), "w", encoding="utf-8") as f:
        f.write(report + "\n")
    return 1 if unexplained else 0


if __name__ == "__main__":
    sys.exit(main())
