"""Runs the layer check over small trees: an upward include fails with its file and line, includes
of the same floor, of lower floors and of a subsystem neighbour its list allows pass; a neighbour's
window header, or a neighbour the list does not allow, fails."""
import pathlib
import subprocess
import sys
import tempfile

CHECK = sys.argv[1]


def run(files):
    with tempfile.TemporaryDirectory() as d:
        src = pathlib.Path(d) / "src"
        for name, text in files.items():
            p = src / name
            p.parent.mkdir(parents=True, exist_ok=True)
            p.write_text(text)
        r = subprocess.run([sys.executable, CHECK, str(src)], capture_output=True, text=True)
        return r.returncode, r.stdout


cases = [
    ({"data/Open.cpp": '#include "base/LocalText.h"\n#include "platform/db/Database.h"\n'}, 0, ""),
    ({"roster/frmTeam.cpp": '#include "reports/AthleteReportLoader.h"\n#include "core/MarkParsing.h"\n'}, 0, ""),
    ({"reports/frmRptMeet.cpp": '#include "reportkit/ReportRunner.h"\n#include "reports/frmRptMeet.h"\n'}, 0, ""),
    ({"roster/frmTeam.cpp": '#include "meets/frmMeets.h"\n'}, 1, "src/roster/frmTeam.cpp:1: includes meets/frmMeets.h a window of meets"),
    ({"results/Grid.cpp": '\n#include "reports/TopMarks.h"\n'}, 1, "src/results/Grid.cpp:2: includes reports/TopMarks.h from reports"),
    ({"reportkit/ReportRunner.cpp": '#include "reports/frmRptMeet.h"\n'}, 1, "src/reportkit/ReportRunner.cpp:1: includes reports/frmRptMeet.h from a higher floor"),
    ({"app/frmMDI.cpp": '#include "roster/frmTeam.h"\n'}, 0, ""),
    ({"data/Open.cpp": '// first\n#include "app/frmMDI.h"\n'}, 1, "src/data/Open.cpp:2: includes app/frmMDI.h"),
    ({"base/Text.h": '#  include "core/Ages.h"\n'}, 1, "src/base/Text.h:1: includes core/Ages.h"),
    ({"platform/db/X.cpp": '#include "base/LocalText.h"\n'}, 1, "src/platform/db/X.cpp:1: includes base/LocalText.h"),
    ({"core/Rank.cpp": '#include "reports/Header.h"\n'}, 1, "src/core/Rank.cpp:1: includes reports/Header.h"),
]
failed = 0
for files, rc, text in cases:
    got_rc, out = run(files)
    if got_rc != rc or text not in out:
        print(f"FAIL {files}: exit {got_rc}, output {out!r}")
        failed += 1
sys.exit(1 if failed else 0)
