#include "reports/AthleteEmailExport.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "core/ExportFiles.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Host.h"
#include "reports/CsvFile.h"

namespace ks {

namespace {

// One person of an athlete row: the fields of the name, the address and the phone.
struct EmailPerson {
    const char* last;
    const char* first;
    const char* email;
    const char* phone;
    bool parent;
};

constexpr EmailPerson kPersons[] = {
    {"Last", "First", "EMailAthlete", "DayP1", false},
    {"PrimaryLast", "PrimaryFirst1", "EMail", "DayP1", true},
    {"PrimaryLast", "PrimaryFirst2", "EMail1P2", "DayP1", true},
    {"SecondaryLast", "SecondaryFirst1", "EMail2", "DayP2", true},
    {"SecondaryLast", "SecondaryFirst2", "EMail2P2", "DayP2", true},
};

QString Text(const db::Recordset& rs, const char* field)
{
    return rs.Value(QString::fromLatin1(field)).nzString();
}

} // namespace

QString AthleteEmailSQL(const AthleteEmailOptions& o)
{
    QString sql = QStringLiteral("select athlete.*,athinfo.* from athlete inner join athinfo on athlete.athlete = athinfo.athlete"
                                 " WHERE (EMAIL & EMAIL2 & EMAIL1P2 & EMAIL2P2 & EMAILATHLETE <> '')");
    sql += GroupComboFilter(o.groups);
    if (!o.inactive)
        sql += QStringLiteral(" AND NOT INACTIVE");
    sql += TeamFilter(o.team);
    if (o.sex == QLatin1String("M") || o.sex == QLatin1String("F"))
        sql += QStringLiteral(" AND SEX='") + o.sex + QLatin1Char('\'');
    sql += QStringLiteral(" Order by Last,First,Initial");
    return sql;
}

qint64 WriteAthleteEmailFile(const QString& path, const AthleteEmailOptions& o)
{
    db::Recordset rs = gDb.OpenRecordset(AthleteEmailSQL(o), db::dbOpenSnapshot);
    CsvFile file(path, false); // address books take the values as they are
    file.open();
    file.writeRow({GetLocalText(723, "Name"), GetLocalText(182, "Last Name"), GetLocalText(183, "First Name"),
                   GetLocalText(1837, "E-mail Address"), GetLocalText(1838, "Home Phone"), QString()});
    qint64 lines = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        for (const EmailPerson& p : kPersons) {
            if (p.parent ? !o.parents : !o.athletes)
                continue;
            const QString email = Text(rs, p.email);
            const QString last = Text(rs, p.last);
            const QString first = Text(rs, p.first);
            if (email.isEmpty() || (p.parent && (last.isEmpty() || first.isEmpty())))
                continue;
            file.writeRow({first + QLatin1Char(' ') + last, last, first, email, Text(rs, p.phone), QString()});
            ++lines;
        }
    }
    rs.Close();
    file.commit();
    return lines;
}

bool ExportAthleteEmail(QWidget* owner, const AthleteEmailOptions& o)
{
    const QString path = GetFileName(o.folder, QStringLiteral("KSRNEmail"), QStringLiteral(".csv"), false, owner);
    if (path.isEmpty())
        return false;
    bool any = false;
    qint64 lines = 0;
    const bool done = RunHandledStep(
        [&] {
            db::Recordset rs = gDb.OpenRecordset(AthleteEmailSQL(o), db::dbOpenSnapshot);
            any = !rs.Eof();
            rs.Close();
            if (any)
                lines = WriteAthleteEmailFile(path, o);
        },
        ReportFailureOnceAs(QStringLiteral("basReport.ExportAthleteEmail")));
    if (!done)
        return false;
    if (!any) {
        ui::MsgBox(GetLocalText(1836, "No Email addresses found to export for selected options."), ui::vbOKOnly, QString(),
                   owner);
        return false;
    }
    ui::MsgBox(QString::number(lines) + GetLocalText(1839, " Email addresses exported to ") + path + QStringLiteral("\r\n\r\n")
                   + GetLocalText(1840, "In Outlook, use 'File/Import/Other Address Book/Text File' to import."),
               ui::vbOKOnly, QString(), owner);
    return true;
}

} // namespace ks
