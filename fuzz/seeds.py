#!/usr/bin/env python3
"""Writes each fuzz target's seed corpus from the tests' own cases: the statements and criteria
of the engine tests, the report templates of the tests and of the program, the marks of the mark
parser tests. Usage: seeds.py SOURCE_ROOT OUT_DIR"""
import hashlib
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1])
out = pathlib.Path(sys.argv[2])
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
ESCAPES = {"n": "\n", "t": "\t", "r": "\r", '"': '"', "\\": "\\", "'": "'"}


def literals(paths):
    for path in paths:
        for m in LITERAL.finditer(path.read_text(encoding="utf-8", errors="replace")):
            yield re.sub(r"\\(.)", lambda e: ESCAPES.get(e.group(1), e.group(1)), m.group(1))


def write(target, seeds):
    folder = out / target
    folder.mkdir(parents=True, exist_ok=True)
    n = 0
    for s in seeds:
        data = s if isinstance(s, bytes) else s.encode("utf-8")
        if not data:
            continue
        (folder / hashlib.sha1(data).hexdigest()).write_bytes(data)
        n += 1
    print(f"{target}: {n} seeds")


engine_tests = sorted((root / "tests/platform/db").glob("*.cpp")) + sorted((root / "tests/platform/dbsql").glob("*.cpp"))
sql = [s for s in literals(engine_tests) if len(s) >= 3]
write("fuzz_sql_parser", sql)
write("fuzz_translator", sql)

templates = sorted((root / "tests/data/reports").glob("*.rpt")) + sorted((root / "resources/Reports").glob("*.rpt")) + \
    sorted((root / "resources/Reports").glob("*.RPT"))
write("fuzz_report_template", [p.read_bytes() for p in templates])

marks = [s for s in literals(sorted((root / "tests/core").glob("Mark*Test.cpp"))) if len(s) <= 40]
# Two leading bytes choose the event and the distance: a track event, a field event, a combined one.
write("fuzz_marks", [bytes(prefix) + m.encode("utf-8") for m in marks for prefix in ((1, 1), (7, 0), (30, 0), (2, 5))])

# The interchange fixture files, each behind the byte that chooses the extension and the flags.
fixtures = sorted((root / "tests/fixtures/interchange").glob("*"))
write("fuzz_interchange", [bytes([flags]) + p.read_bytes() for p in fixtures for flags in (0, 0x31, 0x72)])
