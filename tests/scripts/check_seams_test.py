"""Runs the seam check over small trees: code and list that agree pass; a seam missing from the
list, a listed name the code lacks, a row without a Seam name, a seam that is no function object and
a Seam name used without its declaration each fail, named."""
import pathlib
import subprocess
import sys
import tempfile

CHECK = sys.argv[1]

HEADER = "| seam | declared in | disabled while empty | stands for | filled by |\n|---|---|---|---|---|\n"
RELAY = "extern std::function<void(QWidget* owner)> SeamShowRelayReport;\n"
ALIASED = "using Opener = std::function<void(QWidget*)>;\nextern Opener SeamOpenFees;\n"


def run(files, rows):
    with tempfile.TemporaryDirectory() as d:
        root = pathlib.Path(d)
        for name, text in files.items():
            p = root / "src" / name
            p.parent.mkdir(parents=True, exist_ok=True)
            p.write_text(text)
        (root / "docs").mkdir()
        (root / "docs" / "seams.md").write_text("# Seams\n\n" + HEADER + "".join(f"| {r} | x | x | x | x |\n" for r in rows))
        r = subprocess.run([sys.executable, CHECK, str(root / "src")], capture_output=True, text=True)
        return r.returncode, r.stdout


cases = [
    ({"entries/frmRelay.h": RELAY, "entries/frmRelay.cpp": "// SeamShowRelayReport stays empty\nstd::function<void(QWidget*)> SeamShowRelayReport;\n",
      "meets/Fees.h": ALIASED}, ["`SeamShowRelayReport`", "`SeamOpenFees`"], 0, ""),
    # Names inside other words, comments and strings are no seams.
    ({"meets/frmMeets.cpp": 'void EnableSeamCommands(); // SeamOld was here\nauto t = "SeamText";\n'}, [], 0, ""),
    ({"entries/frmRelay.h": RELAY}, [], 1, "src/entries/frmRelay.h: SeamShowRelayReport is missing from docs/seams.md"),
    ({"entries/frmRelay.h": RELAY}, ["`SeamShowRelayReport`", "`SeamGone`"], 1, "docs/seams.md:6: SeamGone is no seam in src/"),
    ({}, ["`gOrgLine` (empty)"], 1, "docs/seams.md:5: the row names no seam"),
    ({"roster/frmTeam.h": "void SeamShowTeamReport(QWidget* owner);\nextern bool SeamReady;\n"}, ["`SeamReady`"], 1,
     "src/roster/frmTeam.h: SeamReady is not a function object (bool)"),
    ({"roster/frmTeam.cpp": "void SeamShowTeamReport(QWidget*) {}\n"}, [], 1,
     "src/roster/frmTeam.cpp: SeamShowTeamReport is not declared extern in a header"),
]
failed = 0
for files, rows, rc, text in cases:
    got_rc, out = run(files, rows)
    if got_rc != rc or text not in out:
        print(f"FAIL {files} {rows}: exit {got_rc}, output {out!r}")
        failed += 1
sys.exit(1 if failed else 0)
