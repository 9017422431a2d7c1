#include "reports/AthleteReportLoader.h"

#include "base/Clock.h"
#include "base/HandledStep.h"
#include "core/Ages.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "platform/ui/Host.h"
#include "reportkit/ReportHeaderLines.h"
#include "reportkit/ReportRowWriter.h"
#include "reportkit/ReportText.h"

#include <array>

namespace ks {

namespace {

QString Trimmed(const db::Recordset& rs, const char* field)
{
    return rs.Value(QLatin1String(field)).nzString().trimmed();
}
QString AsText(const db::Recordset& rs, const char* field)
{
    return rs.Value(QLatin1String(field)).nzString();
}

// The three captions of the custom fields or of the phones.
const std::array<QString, 3> PromptsFor(bool phones)
{
    return phones ? gPhonePrompts : std::array<QString, 3>{gCusPrompts[0], gCusPrompts[1], gCusPrompts[2]};
}

void WritePrompts(ReportRowWriter& row, const std::array<QString, 3>& prompts)
{
    for (int n = 0; n < 3; ++n)
        row.text(QStringLiteral("CUSPROMPT%1").arg(n + 1), prompts[size_t(n)]);
}

// The identity columns every row has, in the order the templates expect them.
void WriteIdentity(ReportRowWriter& row, const db::Recordset& a)
{
    row.set(QStringLiteral("INACTIVE"), a.Value(QStringLiteral("Inactive")));
    row.text(QStringLiteral("GROUPCODES"), JoinWithSlash(Trimmed(a, "Group"), Trimmed(a, "SubGr")));
    row.text(QStringLiteral("CLASS"), AsText(a, "Class"));
    row.set(QStringLiteral("ATHLETE"), a.Value(QStringLiteral("Athlete")));
    row.text(QStringLiteral("NAME"),
             FormatAthleteName(Trimmed(a, "Last"), Trimmed(a, "First"), Trimmed(a, "Initial"), Trimmed(a, "Pref")));
    for (const char* f : {"Last", "First", "Pref", "Initial"})
        row.set(QString::fromLatin1(f).toUpper(), a.Value(QLatin1String(f)));
    const db::Variant birth = a.Value(QStringLiteral("Birth"));
    const QDate ageDate = gOptAgeupToCurrent ? Today() : gOptSysAgeUp;
    row.set(QStringLiteral("AGE"), db::Variant::fromInteger(birth.isNullOrEmpty() ? 0 : AgeOnDate(birth.toDate(), ageDate)));
    row.set(QStringLiteral("SEX"), a.Value(QStringLiteral("Sex")));
    row.set(QStringLiteral("BIRTH"), birth);
    if (gOptUseReg1) {
        row.text(QStringLiteral("ID_NO"), AsText(a, "ID_NO"));
        row.text(QStringLiteral("REG2"), AsText(a, "REG2"));
        row.text(QStringLiteral("REG1PROMPT"), gOptReg1);
        row.text(QStringLiteral("REG2PROMPT"), gOptReg2);
    } else {
        row.text(QStringLiteral("ID_NO"), AsText(a, "REG2"));
    }
    row.set(QStringLiteral("COMP_NO"), db::Variant::fromLong(a.Value(QStringLiteral("Comp_No")).nzLong()));
    row.text(QStringLiteral("TEAM"), AsText(a, "TCode"));
    row.set(QStringLiteral("TEAMID"), a.Value(QStringLiteral("Team")));
    row.text(QStringLiteral("TNAME"), AsText(a, "TName"));
}

// A city line without an addressee or street that is too short to mean anything (a state code
// alone) prints nothing.
QString CityLine(const QString& mailTo, const QString& addr, const QString& cityLine)
{
    return (mailTo + addr).trimmed().isEmpty() && cityLine.size() < 4 ? QString() : cityLine;
}

struct Address {
    QString mailTo, addr, secAddr, cityLine, country, zip;
};

// One of the detail row's two addresses (SUFFIX "" or "2"), cased by CASER.
Address ReadAddress(const db::Recordset& info, const QString& suffix, QString (*caser)(const QString&))
{
    const auto v = [&](const char* f) { return info.Value(QLatin1String(f) + suffix).nzString(); };
    Address a;
    a.mailTo = caser(v("MailTo"));
    a.addr = caser(v("Addr"));
    a.secAddr = caser(v("SecAddr"));
    a.cityLine = CityLine(a.mailTo, a.addr, FormatCityStateZip(v("City").trimmed(), v("State").trimmed(), v("ZIP").trimmed()));
    a.country = v("Cntry");
    a.zip = v("ZIP");
    return a;
}

void WriteDetails(ReportRowWriter& row, const db::Recordset& a, const db::Recordset& info, const AthleteLoadOptions& o)
{
    const bool second = o.forMailing && (info.Value(QStringLiteral("UseMailTo")).nzBool() || o.secondAddressPass);
    Address mail = ReadAddress(info, second ? QStringLiteral("2") : QString(), ReportNameCase);
    for (const char* f : {"DAYP1", "EVEP1", "FAXP1", "CellP1", "DAYP2", "EVEP2", "FAXP2", "CellP2"})
        row.text(QLatin1String(f), AsText(info, f));
    if (o.useAthletesName) {
        if (*o.useAthletesName)
            mail.mailTo = ReportNameCase(Trimmed(a, "First") + QLatin1Char(' ') + Trimmed(a, "Last"));
        else if (mail.mailTo.trimmed().isEmpty() && !mail.addr.trimmed().isEmpty() && !mail.cityLine.trimmed().isEmpty())
            mail.mailTo = AsText(a, "First") + QLatin1Char(' ') + AsText(a, "Last");
    }
    row.text(QStringLiteral("MAILTO"), mail.mailTo);
    row.text(QStringLiteral("ADDR"), mail.addr);
    row.text(QStringLiteral("SECADDR"), mail.secAddr);
    row.text(QStringLiteral("CITYSTZIP"), mail.cityLine);
    row.text(QStringLiteral("CNTRY"), mail.country);
    row.text(QStringLiteral("ZIP"), mail.zip);

    const Address other = ReadAddress(info, QStringLiteral("2"), ReportCase);
    row.text(QStringLiteral("MAILTO2"), other.mailTo);
    row.text(QStringLiteral("ADDR2"), other.addr);
    row.text(QStringLiteral("SECADDR2"), other.secAddr);
    row.text(QStringLiteral("CITYSTZIP2"), other.cityLine);
    row.text(QStringLiteral("EMAIL"), AsText(info, "EMail"));
    row.text(QStringLiteral("EMAIL2"), AsText(info, "EMail2"));
    if (o.withMedical)
        for (const char* f : {"MedCondition", "Medication", "DoctorName", "DoctorPhone", "EmerContact", "EmerPhone"})
            row.text(QString::fromLatin1(f).toUpper(), AsText(info, f));
    for (const char* f :
         {"CellP1P2", "EveP2P2", "CellP2P2", "EveP1P2", "EMail1P2", "EMail2P2", "PrimaryFirst1", "PrimaryFirst2", "PrimaryLast",
          "SecondaryFirst1", "SecondaryFirst2", "SecondaryLast", "CellAthlete", "EMailAthlete", "Middle"})
        row.text(QLatin1String(f), AsText(info, f));
    // The phone lists print their phones under the phone captions, custom fields or not.
    if (!o.withCustom) {
        if (o.usePhonePrompts)
            WritePrompts(row, gPhonePrompts);
        return;
    }
    const std::array<QString, 3> prompts = PromptsFor(o.usePhonePrompts);
    WritePrompts(row, prompts);
    if (o.usePhonePrompts)
        return;
    for (int n = 0; n < 3; ++n)
        row.text(QStringLiteral("CUSVALUE%1").arg(n + 1),
                 prompts[size_t(n)].isEmpty() ? QString() : info.Value(QStringLiteral("CusValue%1").arg(n + 1)).nzString());
}

bool SeekDetails(db::Recordset& info, const db::Variant& athlete)
{
    info.Seek(QStringLiteral("="), athlete);
    return !info.NoMatch();
}

bool LoadAthletes(const ReportFilterValues& form, const AthleteLoadOptions& o)
{
    WhereClause where = GetAthleteFilterSql(form, o.singleAthlete, o.inactiveOnly, o.useAgeRange, o.division);
    if (o.birthMonth > 0 && o.birthMonth <= 12)
        where.sql += QStringLiteral(" AND MONTH(ATHLETE.BIRTH)=") + QString::number(o.birthMonth);
    // Each athlete once, with its team's code and name; an athlete whose team is not there is left out.
    db::Recordset athletes = gDb.OpenRecordset(
        QStringLiteral("SELECT ATHLETE.*, TEAM.TCode, TEAM.TName FROM ATHLETE INNER JOIN TEAM ON ATHLETE.Team = TEAM.Team")
            + where.sql + o.orderClause,
        db::dbOpenSnapshot, 0, where.params);

    db::Transaction transaction(gRptDb);
    if (!o.secondAddressPass)
        gRptDb.Execute(QStringLiteral("DELETE * FROM RAthInfo "));
    if (athletes.Eof()) {
        // Nobody chosen: nothing to print, though a second pass keeps the first pass's rows.
        transaction.commit();
        return false;
    }
    db::Recordset info = gDb.OpenRecordset(QStringLiteral("ATHINFO"), db::dbOpenTable);
    info.SetIndex(QStringLiteral("ZID"));
    if (o.withCustom && !o.usePhonePrompts && SeekDetails(info, athletes.Value(QStringLiteral("Athlete")))
        && (gCusPrompts[0] + gCusPrompts[1] + gCusPrompts[2]).trimmed().isEmpty()) {
        transaction.commit();
        return false;
    }
    db::Recordset table = gRptDb.OpenRecordset(QStringLiteral("RATHINFO"), db::dbOpenTable);
    ReportRowWriter row(table);
    for (; !athletes.Eof(); athletes.MoveNext()) {
        const bool found = o.withDetails && SeekDetails(info, athletes.Value(QStringLiteral("Athlete")));
        if (found && o.secondAddressPass && !info.Value(QStringLiteral("UseBoth")).nzBool())
            continue;
        table.AddNew();
        WriteIdentity(row, athletes);
        if (!o.withDetails) {
            if (o.usePhonePrompts)
                WritePrompts(row, gPhonePrompts);
            else
                row.text(QStringLiteral("CUSPROMPT1"), gOptUseReg2 ? gOptReg2 : gOptReg1);
        } else if (!found) {
            if (o.withCustom || o.usePhonePrompts)
                WritePrompts(row, PromptsFor(o.usePhonePrompts));
        } else {
            WriteDetails(row, athletes, info, o);
        }
        table.Update();
    }
    const bool any = table.RecordCount() > 0;
    table.Close();
    info.Close();
    athletes.Close();
    transaction.commit();
    return any;
}

} // namespace

bool GetAthletesForReports(const ReportFilterValues& form, const AthleteLoadOptions& options)
{
    ui::BusyCursor busy;
    bool any = false;
    // Any failure (the query above all) ends the load: its rows are taken back and nothing prints.
    if (!RunHandledStep([&] { any = LoadAthletes(form, options); },
                        ReportFailureOnceAs(QStringLiteral("basReport.GetAthletesForReports"))))
        return false;
    return any;
}

} // namespace ks
