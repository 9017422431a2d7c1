#include "reports/AthleteFieldsExport.h"

#include "base/TextHelpers.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "reports/CsvFile.h"
#include "reportkit/ReportText.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>

#include <functional>

namespace ks {

namespace {

QString CellText(const db::Variant& v)
{
    if (v.type() == db::VarType::Date)
        return QLocale().toString(v.toDate(), QLocale::ShortFormat);
    return v.nzString();
}

// Code of every team and short name of every registration type by their keys.
QHash<qint64, QString> TeamCodes()
{
    QHash<qint64, QString> codes;
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT Team, TCode FROM TEAM"), db::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        codes.insert(rs.Value(0).nzLong(), rs.Value(1).nzString());
    return codes;
}

QHash<QString, QString> RegistrationNames()
{
    QHash<QString, QString> names;
    db::Recordset rs =
        gDb.OpenRecordset(QStringLiteral("select ATH_REG, AREG_NAME from ATHREG order by ath_reg"), db::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString letter = rs.Value(0).nzString().toUpper();
        if (!names.contains(letter)) // the first row of a letter names it
            names.insert(letter, rs.Value(1).nzString());
    }
    return names;
}

// The names of the registration letters of REG3 joined by "-"; a letter without a type leaves an
// empty part ("-Club").
QString RegistrationText(const QString& reg3, const QHash<QString, QString>& names)
{
    const QString letters = reg3.trimmed();
    QStringList parts;
    for (QChar c : letters)
        parts << names.value(QString(c).toUpper());
    return parts.join(QLatin1Char('-'));
}

} // namespace

std::vector<ExportField> TickedExportFields()
{
    std::vector<ExportField> fields;
    db::Recordset rs =
        gDb.OpenRecordset(QStringLiteral("SELECT * FROM CUSTOMLAYOUTVALUES WHERE LAYOUTID=0 order by Abbr"), db::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        fields.push_back({rs.Value(QStringLiteral("FieldName")).nzString(), rs.Value(QStringLiteral("Abbr")).nzString()});
    return fields;
}

bool ToggleExportField(const ExportField& field)
{
    // One statement each way, the abbreviation bound: a field is never ticked twice.
    const db::Params key{0, field.abbr};
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM CUSTOMLAYOUTVALUES WHERE LayoutID=? AND Abbr=?"),
                                         db::dbOpenSnapshot, 0, key);
    const bool ticked = rs.Value(0).nzLong() > 0;
    rs.Close();
    if (ticked) {
        gDb.Execute(QStringLiteral("DELETE FROM CUSTOMLAYOUTVALUES WHERE LayoutID=? AND Abbr=?"), db::dbFailOnError, key);
        return false;
    }
    gDb.Execute(QStringLiteral("INSERT INTO CUSTOMLAYOUTVALUES (LayoutID, Abbr, FieldName) VALUES (?, ?, ?)"), db::dbFailOnError,
                db::Params{0, field.abbr, field.fieldName});
    return true;
}

QString AthleteFieldsFileName(const QString& folder, bool& allTaken)
{
    const QDir dir(folder);
    allTaken = false;
    for (int n = 1; n <= 10; ++n) {
        const QString path = dir.filePath(QStringLiteral("KSAthleteFields-") + PadLeft(QString::number(n), 2, QStringLiteral("0"))
                                          + QStringLiteral(".csv"));
        if (!QFileInfo::exists(path))
            return path;
    }
    allTaken = true;
    return dir.filePath(QStringLiteral("KSAthleteFields-01.csv"));
}

QString AthleteFieldsSQL(const WhereClause& where)
{
    return QStringLiteral("select * from athlete left join athinfo on athlete.athlete=athinfo.athlete") + where.sql
           + QStringLiteral(" order by Last,First");
}

qint64 WriteAthleteFieldsFile(const QString& path, const std::vector<ExportField>& fields, const WhereClause& where)
{
    // Read once, front to back: the rows stream into the file and memory stays flat.
    db::Recordset rs = gDb.OpenRecordset(AthleteFieldsSQL(where), db::dbOpenForwardOnly, 0, where.params);
    const QHash<qint64, QString> teams = TeamCodes();
    QHash<QString, QString> registrations;
    bool registrationsRead = false;

    // Each column's value of the current row, its field looked up once.
    std::vector<std::function<QString()>> columns;
    for (const ExportField& f : fields) {
        if (f.fieldName == QLatin1String("NAME")) {
            const db::Field last = rs.Fields(QStringLiteral("Last")), first = rs.Fields(QStringLiteral("First")),
                            initial = rs.Fields(QStringLiteral("Initial")), pref = rs.Fields(QStringLiteral("Pref"));
            columns.push_back([=] {
                return FormatAthleteName(last.Value().nzString(), first.Value().nzString(), initial.Value().nzString(),
                                         pref.Value().nzString());
            });
        } else if (f.fieldName == QLatin1String("BIRTH")) {
            const db::Field birth = rs.Fields(QStringLiteral("Birth"));
            columns.push_back([=] {
                const db::Variant v = birth.Value();
                return v.type() == db::VarType::Date ? CellText(v) : QString();
            });
        } else if (f.fieldName == QLatin1String("TEAM")) {
            const db::Field team = rs.Fields(QStringLiteral("Team"));
            columns.push_back([=, &teams] { return teams.value(team.Value().nzLong()); });
        } else if (f.fieldName == QLatin1String("Reg3")) {
            const db::Field reg3 = rs.Fields(QStringLiteral("REG3"));
            columns.push_back([=, &registrations, &registrationsRead] {
                const QString letters = reg3.Value().nzString().trimmed();
                if (letters.isEmpty())
                    return QString();
                if (!registrationsRead) {
                    registrations = RegistrationNames();
                    registrationsRead = true;
                }
                return RegistrationText(letters, registrations);
            });
        } else {
            const db::Field field = rs.Fields(f.fieldName);
            columns.push_back([=] { return CellText(field.Value()); });
        }
    }

    CsvFile file(path, true); // spreadsheets read it: no value may run as a formula
    file.open();
    QStringList row;
    for (const ExportField& f : fields)
        row << f.abbr;
    file.writeRow(row);
    qint64 athletes = 0;
    for (; !rs.Eof(); rs.MoveNext(), ++athletes) {
        row.clear();
        for (const auto& column : columns)
            row << column();
        file.writeRow(row);
    }
    rs.Close();
    file.commit();
    return athletes;
}

} // namespace ks
