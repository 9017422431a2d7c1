#include "data/UpgradeDataFixes.h"

#include "base/LocalText.h"
#include "base/TextHelpers.h"
#include "data/DatabaseGlobals.h"
#include "data/FieldResize.h"
#include "data/SchemaBuilding.h"
#include "data/RankPasses.h"
#include "data/RecentDatabases.h"
#include "data/ResultKinds.h"
#include "data/StandardSets.h"
#include "platform/db/EngineError.h"
#include "platform/db/Types.h"
#include "platform/ui/Host.h"

namespace ks {

namespace {

struct LayoutField {
    const char* criterion;
    const char* fieldName;
    const char* description;
    int size;
    const char* abbr;
};

void AddLayoutFields(std::initializer_list<LayoutField> rows)
{
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT * FROM CustomLayoutFields"), db::dbOpenDynaset);
    for (const LayoutField& row : rows) {
        rs.FindFirst(QString::fromLatin1(row.criterion));
        if (!rs.NoMatch())
            continue;
        rs.AddNew();
        rs.SetValue(QStringLiteral("FieldName"), QString::fromLatin1(row.fieldName));
        rs.SetValue(QStringLiteral("Description"), QString::fromLatin1(row.description));
        rs.SetValue(QStringLiteral("Size"), row.size);
        rs.SetValue(QStringLiteral("Abbr"), QString::fromLatin1(row.abbr));
        rs.Update();
    }
    rs.Close();
}

QString Text(const db::Recordset& rs, const char* field)
{
    return rs.Value(QString::fromLatin1(field)).nzString();
}

} // namespace

void AddCompNoLayoutField()
{
    AddLayoutFields({{"FIELDNAME='Comp_No'", "Comp_No", "Comp #", 8, "Comp #"}});
}

void AddRegLayoutFields()
{
    AddLayoutFields({
        {"FIELDNAME='RegDate'", "RegDate", "Reg Date", 8, "Reg Date"},
        {"FIELDNAME='Reg3'", "Reg3", "Reg Types", 12, "Reg Types"},
    });
}

void AddCustomLayoutFields()
{
    AddLayoutFields({
        {"FIELDNAME='CUSVALUE4'", "CUSVALUE4", "Custom Field 4", 20, "Custom4"},
        {"FIELDNAME='CUSVALUE5'", "CUSVALUE5", "Custom Field 5", 20, "Custom5"},
        {"FIELDNAME='CUSVALUE6'", "CUSVALUE6", "Custom Field 6", 20, "Custom6"},
        {"FIELDNAME='CUSVALUE7'", "CUSVALUE7", "Custom Field 7", 20, "Custom7"},
        {"FIELDNAME='CUSVALUE8'", "CUSVALUE8", "Custom Field 8", 20, "Custom8"},
    });
}

void SetDefaultFavorite()
{
    QString code;
    {
        db::Recordset teams = gDb.OpenRecordset(QStringLiteral("select TCODE from team"), db::dbOpenSnapshot);
        if (!teams.Eof()) {
            teams.MoveLast();
            if (teams.RecordCount() > 1)
                return;
            code = teams.Value(0).nzString();
        }
    }
    db::Recordset fav = gDb.OpenRecordset(QStringLiteral("SELECT * FROM FAVORITES"), db::dbOpenDynaset);
    if (!fav.Eof())
        return;
    fav.AddNew();
    fav.SetValue(QStringLiteral("FavName"), code);
    fav.SetValue(QStringLiteral("FavTeam"), code);
    fav.Update();
    fav.Close();
    gDb.Execute(QStringLiteral("UPDATE OPTIONS SET Favorite=?"), 0, db::Params{db::Variant(code)});
}

void SetRecordNameVenue()
{
    db::Recordset files = gDb.OpenRecordset(QStringLiteral("SELECT * FROM RECNAME"), db::dbOpenDynaset);
    if (files.Eof())
        return;
    db::Recordset pairs = gDb.OpenRecordset(QStringLiteral("SELECT DISTINCT RECORD,OUT_DOOR FROM RECORDS"), db::dbOpenSnapshot);
    if (pairs.Eof())
        return;
    while (!files.Eof()) {
        pairs.FindFirst(QStringLiteral("RECORD=%1").arg(files.Value(QStringLiteral("Record")).nzLong()));
        if (!pairs.NoMatch()) {
            files.Edit();
            files.SetValue(QStringLiteral("OUTDOOR"), Text(pairs, "OUT_DOOR"));
            files.Update();
        }
        files.MoveNext();
    }
}

void SplitRecordNamesByVenue()
{
    try {
        struct RecordFile {
            qint64 number;
            QString description;
            QString ageGroups;
            QString venue;
        };
        // Only the files present when the pass starts: the ones it adds are not looked at again.
        std::vector<RecordFile> list;
        {
            db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT * FROM RECNAME"), db::dbOpenSnapshot);
            for (; !rs.Eof(); rs.MoveNext())
                list.push_back({rs.Value(QStringLiteral("Record")).nzLong(), Text(rs, "Descript"), Text(rs, "AgeGroups"),
                                Text(rs, "OUTDOOR")});
        }
        for (const RecordFile& f : list) {
            const db::Params which{db::Variant(f.number), db::Variant(f.venue)};
            db::Recordset other = gDb.OpenRecordset(
                QStringLiteral("SELECT * FROM RECORDS WHERE RECORDS.RECORD=? AND OUT_DOOR<>?"), db::dbOpenSnapshot, 0, which);
            if (other.Eof())
                continue;
            other.Close();
            const QString venue = f.venue == QLatin1String("I") ? QStringLiteral("O") : QStringLiteral("I");
            gCurrentRecordFile = 0;
            const qint32 added = AddRecordDefinition(f.description, f.ageGroups, QString(), venue);
            // Without a new file to move them to, the records stay where they are.
            if (added <= 0)
                continue;
            gDb.Execute(QStringLiteral("UPDATE RECORDS SET RECORD=? WHERE RECORD=? AND OUT_DOOR<>?"), db::dbFailOnError,
                        db::Params{db::Variant(static_cast<qint64>(added)), db::Variant(f.number), db::Variant(f.venue)});
        }
    } catch (const db::EngineError& e) {
        ui::MsgBox(e.description(), ui::vbOKOnly);
    }
}

void FixGoalsMeetEvents(const std::vector<long>& men, const std::vector<long>& women, const QString& venue)
{
    qint64 meet = 0;
    {
        db::Recordset meets = gDb.OpenRecordset(QStringLiteral("select * from meet where left(mname,5)='Goals' and out_door=?"),
                                                db::dbOpenSnapshot, 0, db::Params{db::Variant(venue)});
        if (meets.Eof())
            return;
        meet = meets.Value(QStringLiteral("MEET")).nzLong();
    }
    db::Recordset ev =
        gDb.OpenRecordset(QStringLiteral("SELECT * FROM MTEVENT WHERE MEET=%1 order by MTEV").arg(meet), db::dbOpenDynaset);
    qint64 next = 1;
    if (!ev.Eof()) {
        ev.MoveLast();
        next = ev.Value(QStringLiteral("MTEV")).nzLong() + 1;
    }
    auto addMissing = [&](long distance, long event, const char* sex) {
        ev.FindFirst(QStringLiteral("EVENT=%1 AND DISTANCE=%2 and SEX='%3'").arg(event).arg(distance).arg(QLatin1String(sex)));
        if (!ev.NoMatch())
            return;
        ev.AddNew();
        ev.SetValue(QStringLiteral("EVENT"), db::Variant(static_cast<qint64>(event)));
        ev.SetValue(QStringLiteral("DISTANCE"), db::Variant(static_cast<qint64>(distance)));
        ev.SetValue(QStringLiteral("MEET"), db::Variant(meet));
        // The Mile Run is measured in miles.
        ev.SetValue(QStringLiteral("EVENT_YM"), event == 3 ? QStringLiteral("E") : QStringLiteral("M"));
        ev.SetValue(QStringLiteral("LO_HI"), 99);
        ev.SetValue(QStringLiteral("I_R"), QString(kKindIndividual));
        ev.SetValue(QStringLiteral("SEX"), QString::fromLatin1(sex));
        ev.SetValue(QStringLiteral("MTEV"), db::Variant(next));
        ev.Update();
        ++next;
    };
    for (size_t i = 0; i + 1 < men.size(); i += 2) {
        addMissing(men[i], men[i + 1], "M");
        if (i + 1 < women.size())
            addMissing(women[i], women[i + 1], "F");
    }
}

void SplitCoachNames()
{
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("select * from COACHES"), db::dbOpenDynaset);
    for (; !rs.Eof(); rs.MoveNext()) {
        // A single blank first name (a one-word full name) counts as split, so it is not redone.
        if (!Text(rs, "cLastName").isEmpty() || !Text(rs, "cFirstName").isEmpty())
            continue;
        const QString name = Text(rs, "CName").trimmed();
        const NameParts parts = name.contains(QLatin1Char(',')) ? SplitNameComma(name) : SplitNameSpace(name);
        rs.Edit();
        rs.SetValue(QStringLiteral("cLastName"), parts.last);
        rs.SetValue(QStringLiteral("cFirstName"), parts.first);
        if (rs.Value(QStringLiteral("Head")).nzBool()) {
            rs.SetValue(QStringLiteral("PrimaryMale"), true);
            rs.SetValue(QStringLiteral("PrimaryFemale"), true);
        }
        rs.Update();
    }
}

namespace {

QString AskUnit(const QString& meetName, int questionId, const char* question)
{
    const QString text = GetLocalText(3167, "Error found in events for Meet: ") + meetName + GetLocalText(1497, ".")
                         + QStringLiteral("\n\n") + GetLocalText(questionId, QString::fromLatin1(question));
    return ui::MsgBox(text, ui::vbYesNo) == ui::vbYes ? QStringLiteral("M") : QStringLiteral("E");
}

void SetUnits(qint64 meet, const QString& unit, const char* distanceTest)
{
    const db::Params p{db::Variant(unit), db::Variant(meet)};
    gDb.Execute(QStringLiteral("UPDATE MTEVENT SET EVENT_YM=? WHERE MEET=? AND EVENT_YM & '' <> 'E' AND EVENT_YM & '' "
                               "<> 'M' and %1")
                    .arg(QLatin1String(distanceTest)),
                0, p);
    gDb.Execute(QStringLiteral("UPDATE RESULT SET MARK_YD=? WHERE MEET=? AND MARK_YD & '' <> 'E' AND MARK_YD & '' "
                               "<> 'M' AND %1")
                    .arg(QLatin1String(distanceTest)),
                0, p);
}

} // namespace

void UpgradeOldDatabase()
{
    if (TeamFieldExists(QStringLiteral("OPTIONS"), QStringLiteral("VERSION")))
        return;
    AddResultEvSpecFromEvents();
    RetypeTeamRegFields();
    AddStandardsIndexes();

    AddField(0, QStringLiteral("TEAM"), db::dbInteger, QStringLiteral("TEAM_REG"), 0);
    AddField(0, QStringLiteral("OPTIONS"), db::dbBoolean, QStringLiteral("ShowBirthYear"), 0);
    AddField(0, QStringLiteral("OPTIONS"), db::dbText, QStringLiteral("PhonePrompt1"), 14, QStringLiteral("Phone 1"));
    AddField(0, QStringLiteral("OPTIONS"), db::dbText, QStringLiteral("PhonePrompt2"), 14, QStringLiteral("Phone 2"));
    AddField(0, QStringLiteral("OPTIONS"), db::dbText, QStringLiteral("PhonePrompt3"), 14, QStringLiteral("FAX"));
    AddField(0, QStringLiteral("RECORDS"), db::dbText, QStringLiteral("Division"), 3, QString());
    AddField(0, QStringLiteral("OPTIONS"), db::dbText, QStringLiteral("Version"), 5);

    std::vector<std::pair<qint64, QString>> meets;
    {
        db::Recordset rs = gDb.OpenRecordset(
            QStringLiteral("select distinct mtevent.meet,meet.mname from mtevent inner join meet on mtevent.meet = "
                           "meet.meet where event_ym & '' = '' order by mname"),
            db::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            meets.emplace_back(rs.Value(0).nzLong(), rs.Value(1).nzString());
    }
    for (const auto& [meet, name] : meets) {
        SetUnits(meet, AskUnit(name, 3168, "Were the RUNNING events for the above meet in Meters ?"), "DISTANCE>0");
        SetUnits(meet, AskUnit(name, 3169, "Were the FIELD events for the above meet in Meters ?"), "DISTANCE=0");
    }
    gDb.Execute(QStringLiteral(
        "UPDATE RESULT INNER JOIN MTEVENT ON RESULT.MTEVENT=MTEVENT.MTEVENT SET MARK_YD=EVENT_YM WHERE  RESULT.DISTANCE>0"));

    const PassProgress progress = MainWindowProgress();
    AddRank(progress);
    AddRankFieldEvents(progress);
    AddRankRelay(progress);
}

} // namespace ks
