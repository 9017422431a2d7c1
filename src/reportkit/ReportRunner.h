#pragma once
// The report runner: shows one template over the report database. A report form fills its work
// tables and the header row, then hands RunReport the template's path; the runner opens it,
// sets paper, grouping and sorting as asked, reads the rows from the report database and shows
// the preview window modally. Viewing, printing and exporting are the preview's.
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace ks {

namespace report {
class Report;
}

// The template opened by the last run; the preview window shows it, and it stays after the
// preview has closed until the next run replaces it.
extern std::unique_ptr<report::Report> gRptReport;

// The paper of the printer reports go to; not valid when there is no printer. The default
// printer's unless a test sets its own (an empty function restores that).
void SetPrinterPaperProbe(std::function<QPageSize()> probe);

// How RunReport shows a template; the defaults give a plain run.
struct ReportRunOptions {
    QString sortMode = {};   // "Name", "Points" or "HiPtName" (case counts) regroups or re-sorts
    QString title = {};      // the report's name as the caller gives it
    bool onePerPage = false; // each group starts on a new page
    bool forEntry = false;   // an entry report, grouped as entrySort says
    int entrySort = 0;
    bool mfSort = false; // groups by age group (field 21 of table 2) then by {@mfsort}
    // Fields ("TABLE.FIELD") the rows are sorted by, ascending, after the template's own groups
    // and sort fields and before the order they were written in.
    QStringList thenBy = {};
};

// Shows the template at REPORTPATH ("<program folder>/Reports/<name>", found without regard to
// case) as OPTIONS say. A template that lacks a formula or area the options need is reported by
// name and not shown. Afterwards the report database is open for shared use, whatever happened,
// unless the template file was missing.
void RunReport(const QString& ReportPath, const ReportRunOptions& options = {});

// Makes the formula FORMULANAME of gRptReport the group condition of area AREANAME; false when
// the template has no such formula, or no such area.
bool SetGroupFormula(const QString& FormulaName, const QString& AreaName);

// The position (from 1) of gRptReport's formula named exactly FORMULANAME, or -1.
int FindFormulaField(const QString& FormulaName);

} // namespace ks
