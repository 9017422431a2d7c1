#include "data/UpdateDatabase.h"

#include "base/ErrorHandler.h"
#include "base/LocalText.h"
#include "data/DatabaseGlobals.h"
#include "data/FieldResize.h"
#include "data/SchemaBuilding.h"
#include "data/UpgradeDataFixes.h"
#include "platform/db/EngineError.h"
#include "platform/db/Types.h"
#include "platform/sys/Error.h"
#include "platform/ui/Host.h"

#include <vector>

namespace ks {

namespace {

struct NewField {
    const char* table;
    const char* name;
    int type;
    int size;
};

// Fields of the current layout that earlier 4.x databases lack, in the order they are added.
std::vector<NewField> FirstGroup()
{
    std::vector<NewField> out = {
        {"OPTIONS", "DefaultDir", db::dbText, 120},
        {"OPTIONS", "LastDir", db::dbText, 120},
        {"OPTIONS", "rptLastFirst", db::dbBoolean, 0},
        {"OPTIONS", "rptShowMI", db::dbBoolean, 0},
        {"OPTIONS", "rptFILast", db::dbBoolean, 0},
        {"OPTIONS", "rptFirstLI", db::dbBoolean, 0},
        {"OPTIONS", "rptShowPref", db::dbBoolean, 0},
        {"OPTIONS", "UseProvince", db::dbBoolean, 0},
        {"OPTIONS", "UseState", db::dbByte, 0},
        {"MEET", "MEET_PLACE_MEN", db::dbInteger, 0},
        {"MEET", "MEET_PLACE_WOMEN", db::dbInteger, 0},
        {"TEAM", "Region", db::dbText, 3},
        {"TEAM", "Contact", db::dbText, 30},
        {"OPTIONS", "IncludeSignature", db::dbBoolean, 0},
        {"OPTIONS", "SIGNATURE1", db::dbText, 78},
        {"OPTIONS", "SIGNATURE2", db::dbText, 78},
        {"OPTIONS", "ORGANIZATION", db::dbText, 78},
        {"OPTIONS", "STAN1", db::dbText, 4},
        {"OPTIONS", "STAN2", db::dbText, 4},
        {"OPTIONS", "STAN3", db::dbText, 4},
        {"OPTIONS", "STAN4", db::dbText, 4},
        {"OPTIONS", "STAN5", db::dbText, 4},
        {"OPTIONS", "Place1", db::dbInteger, 0},
        {"OPTIONS", "Place2", db::dbInteger, 0},
        {"OPTIONS", "Place3", db::dbInteger, 0},
        {"OPTIONS", "Place4", db::dbInteger, 0},
        {"OPTIONS", "Place5", db::dbInteger, 0},
        {"OPTIONS", "Place6", db::dbInteger, 0},
        {"OPTIONS", "Place7", db::dbInteger, 0},
        {"OPTIONS", "Place8", db::dbInteger, 0},
        {"OPTIONS", "Place9", db::dbInteger, 0},
        {"OPTIONS", "Place10", db::dbInteger, 0},
        {"OPTIONS", "PointsByPlace", db::dbBoolean, 0},
        {"RESULT", "MultiResultID", db::dbLong, 0},
        {"RECNAME", "OUTDOOR", db::dbText, 1},
        {"RECNAME", "Flag", db::dbText, 1},
        {"COACHES", "Cert4", db::dbText, 15},
        {"COACHES", "cLastName", db::dbText, 20},
        {"COACHES", "cFirstName", db::dbText, 20},
        {"COACHES", "cCell", db::dbText, 20},
        {"COACHES", "PrimaryMale", db::dbBoolean, 0},
        {"COACHES", "PrimaryFemale", db::dbBoolean, 0},
        {"COACHES", "MaleOnly", db::dbBoolean, 0},
        {"COACHES", "FemaleOnly", db::dbBoolean, 0},
    };
    return out;
}

std::vector<NewField> SecondGroup()
{
    std::vector<NewField> out = {
        {"ATHLETE", "DateClubJoined", db::dbDate, 0}, {"ATHLETE", "DateGroupJoined", db::dbDate, 0},
        {"MEET", "DeadLine", db::dbDate, 0},          {"MEET", "ExportEntriesDate", db::dbDate, 0},
        {"AthInfo", "CusPrompt4", db::dbText, 20},    {"AthInfo", "CusPrompt5", db::dbText, 20},
        {"AthInfo", "CusPrompt6", db::dbText, 20},    {"AthInfo", "CusPrompt7", db::dbText, 20},
        {"AthInfo", "CusPrompt8", db::dbText, 20},    {"AthInfo", "CusValue4", db::dbText, 20},
        {"AthInfo", "CusValue5", db::dbText, 20},     {"AthInfo", "CusValue6", db::dbText, 20},
        {"AthInfo", "CusValue7", db::dbText, 20},     {"AthInfo", "CusValue8", db::dbText, 20},
        {"OPTIONS", "CusPrompt4", db::dbText, 20},    {"OPTIONS", "CusPrompt5", db::dbText, 20},
        {"OPTIONS", "CusPrompt6", db::dbText, 20},    {"OPTIONS", "CusPrompt7", db::dbText, 20},
        {"OPTIONS", "CusPrompt8", db::dbText, 20},    {"OPTIONS", "ShowAverageKilo", db::dbBoolean, 0},
    };
    return out;
}

void AddFields(const std::vector<NewField>& fields)
{
    for (const NewField& f : fields)
        AddField(0, QString::fromLatin1(f.table), f.type, QString::fromLatin1(f.name), f.size);
}

// The events every outdoor Goals meet offers, for men and women alike: (distance, event code).
const std::vector<long> kOutdoorGoalEvents = {4000, 2, 6000, 2, 8000, 2, 3, 3, 2000, 6};

} // namespace

QString GetDbVersion()
{
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("select DbVersion from Options"), db::dbOpenSnapshot);
    if (rs.Eof())
        return QString();
    return rs.Value(0).nzString().trimmed();
}

bool HasField(const QString& table, const QString& field)
{
    try {
        return TeamFieldExists(table, field);
    } catch (const db::EngineError& e) {
        ui::MsgBox(GetLocalText(5944, "Has Field err: ") + e.description(), ui::vbOKOnly);
        return false;
    }
}

namespace {

// Val of the first three characters: the leading decimal number, 0 when there is none.
double VersionNumber(const QString& v)
{
    const QString head = v.left(3).trimmed();
    int end = 0;
    bool point = false;
    while (end < head.size() && (head.at(end).isDigit() || (!point && head.at(end) == QLatin1Char('.')))) {
        point = point || head.at(end) == QLatin1Char('.');
        ++end;
    }
    return head.left(end).toDouble();
}

std::pair<int, int> VersionLetters(const QString& v)
{
    QString rest = v.mid(3);
    rest.remove(QLatin1Char(' '));
    const int first = rest.size() > 0 ? rest.at(0).unicode() : 0;
    const int second = rest.size() > 1 ? rest.at(1).unicode() : 0;
    return {first, second};
}

} // namespace

bool IsOlderVersion(const QString& stored, const QString& threshold)
{
    if (stored == threshold)
        return false;
    if (stored.isEmpty())
        return true;
    const double s = VersionNumber(stored);
    const double t = VersionNumber(threshold);
    if (t > s)
        return true;
    if (s > t)
        return false;
    const auto [s1, s2] = VersionLetters(stored);
    const auto [t1, t2] = VersionLetters(threshold);
    if (s1 != t1)
        return s1 < t1;
    return s2 < t2;
}

namespace {

// RESULT.TRANK carries the combined-event codes (event x 100000 + ...), beyond an Integer: an
// older file's field becomes a Long, every value kept (the engine converts all or none).
void WidenResultTRank()
{
    const db::Field f = gDb.TableDefs().Item(QStringLiteral("RESULT")).Fields().Item(QStringLiteral("TRANK"));
    if (f.Type() == db::dbInteger)
        gDb.Execute(QStringLiteral("ALTER TABLE RESULT ALTER COLUMN TRANK LONG"), db::dbFailOnError);
}

} // namespace

void UpdateDatabase()
{
    try {
        const QString current = QString::fromLatin1(kCurrentDbVersion);
        if (GetDbVersion() != current)
            gDb.Execute(QStringLiteral("Update options set DbVersion=?"), 0, db::Params{db::Variant(current)});

        AddStandardsIndexes();
        AddFields(FirstGroup());

        if (!HasField(QStringLiteral("COACHES"), QStringLiteral("EXPORT"))) {
            AddField(0, QStringLiteral("COACHES"), db::dbBoolean, QStringLiteral("Export"), 0);
            gDb.Execute(QStringLiteral("UPDATE COACHES SET EXPORT=TRUE"));
        }

        EnlargeEmailFields();
        SplitCoachNames();
        FixGoalsMeetEvents(kOutdoorGoalEvents, kOutdoorGoalEvents, QStringLiteral("O"));
        AddRegLayoutFields();
        AddFields(SecondGroup());
        AddCustomLayoutFields();
        WidenResultTRank();
    } catch (const db::EngineError& e) {
        SetPendingError(e.number(), e.description());
    } catch (const Error& e) {
        SetPendingError(e.number(), e.description());
    }
}

} // namespace ks
