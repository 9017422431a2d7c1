#pragma once
// The report of combined events with their components: the listed totals and component results
// copied display-ready into the report table RMEETI, in the order of the list, and shown through
// one of two templates (by event and place, or by athlete).
#include "platform/db/Recordset.h"

#include <QString>
#include <functional>

namespace ks {

class ResultRow;

// The mark texts of a listed row for the reports: the mark and, where there is one, the
// converted mark. Every exhibition mark carries its "X", as the grid shows it.
struct MarkTexts {
    QString score;
    QString converted;
    bool hasConverted = false;
};
MarkTexts MultiEventMarks(const ResultRow& r);

// The template of the report: by event when the list was sorted by its Distance or Event heading.
QString MultiEventTemplate(bool sortByEvent);

// What a report adds to a row of RMEETI before it is saved (columns of its own); false leaves
// the row out.
using MultiEventRowHook = std::function<bool(const ResultRow& row, db::Recordset& out)>;

// Fills RMEETI from every row of LIST (the team results of combined events with their
// components; the list ends on its first row), each row passed to HOOK when there is one, and
// answers how many rows it wrote.
int FillMultiEventTable(db::Recordset& list, const MultiEventRowHook& hook = {});

// Fills RTT4ONE from every row of LIST, in list order (the list ends on its first row), with
// AGE as every row's age and, when STANDARDS, each row's standard met; answers the title
// ("Multi Event Report for " and the athlete's name), empty for an empty list.
QString FillAthleteMultiTable(db::Recordset& list, int age, bool standards);

// The same fill, each row passed to HOOK before it is saved (false leaves it out); answers how
// many rows it wrote.
int FillAthleteReportTable(db::Recordset& list, int age, bool standards, const MultiEventRowHook& hook = {});

// The athlete of LIST's first row as the reports title it: the preferred and the last name, or
// the first name, the initial when there is one and the last name.
QString AthleteReportName(db::Recordset& list);

// Fills RMEETI, writes the header row and shows the report; an empty list shows nothing.
void PrintMultiWithSubEvents(db::Recordset& list, bool sortByEvent, const MultiEventRowHook& hook = {});

} // namespace ks
