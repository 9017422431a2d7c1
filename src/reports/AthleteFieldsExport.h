#pragma once
// The chosen athlete fields of the filtered athletes as a numbered CSV file for spreadsheets: one
// column per ticked field (ordered by its abbreviation), one line per athlete. The ticks are kept
// in the team database as the layout-0 rows of CUSTOMLAYOUTVALUES, shared by every user of it.
#include "reportkit/ReportHeaderLines.h"

#include <QString>
#include <QtGlobal>

#include <vector>

namespace ks {

// A field a person can tick: its athlete field (or a computed name) and its abbreviation.
struct ExportField {
    QString fieldName;
    QString abbr;
};

// The ticked fields in ascending abbreviation order, as the database sorts text.
std::vector<ExportField> TickedExportFields();
// Ticks FIELD, or unticks it when it is ticked; whether it is ticked afterwards.
bool ToggleExportField(const ExportField& field);

// The first of KSAthleteFields-01.csv to -10.csv that FOLDER lacks; -01 with ALLTAKEN set when
// all ten are there.
QString AthleteFieldsFileName(const QString& folder, bool& allTaken);

// The athletes of WHERE (a clause of GetAthleteFilterSql) joined with their details, in name order.
QString AthleteFieldsSQL(const WhereClause& where);

// Writes the file PATH: the header of FIELDS' abbreviations, then the athletes of WHERE. The
// number of athletes written. An engine error or a ks::Error when it fails; the old file stays.
qint64 WriteAthleteFieldsFile(const QString& path, const std::vector<ExportField>& fields, const WhereClause& where);

} // namespace ks
