/*
 * Loads the stored filter values of the current favourite into globals and presets a form's
 * drop-downs from them. ApplyFavoriteGroups reads only those globals, so GetFavorites has to run
 * first after gFavorite changes. Database and control access runs in handled steps, which report a
 * failure under the function's name and let the code decide whether to go on.
 */
#include "core/FavoriteFilters.h"

#include "base/HandledStep.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Types.h"
#include "platform/ui/WindowKit.h"

#include <QComboBox>

namespace ks {

QString gFavGroup;
QString gFavSubGr;
QString gFavClass;
QString gFavTeam;
QString gFavMeetType;
QDate gFavSince(1900, 1, 1);
QDate gFavUntil(1900, 1, 1);

namespace {

// A date field as the favourite holds it: no date (Null, not a date) is gNoDate.
QDate FavoriteDate(const db::Variant& v)
{
    if (v.isNullOrEmpty())
        return gNoDate;
    if (v.type() == db::VarType::Date)
        return v.toDate();
    // A date stored as text is parsed; text that does not parse ends as gNoDate, like a value of
    // any other type.
    db::DateValue d;
    if (v.type() == db::VarType::Text && db::ParseDateText(v.rawText(), &d))
        return d.date;
    return gNoDate;
}

} // namespace

void GetFavorites()
{
    const LookupFailureAnswer report = ReportFailureAs(QStringLiteral("basUtil.GetFavorites"));
    db::Recordset rs;
    if (!RunHandledStep(
            [&] { rs = gDb.OpenRecordset(QStringLiteral("SELECT * FROM FAVORITES ORDER BY FavName"), db::dbOpenDynaset); },
            report))
        return;
    // Reading is a step apart from opening: a failed open returns above with nothing to close,
    // while a failed read still reaches Close below.
    RunHandledStep(
        [&] {
            if (rs.Eof()) {
                gFavorite.clear();
                return;
            }
            // The name is a value of the search, never part of its text.
            rs.FindFirst(QStringLiteral("FavName = ?"), db::Params{db::Variant(gFavorite)});
            if (rs.NoMatch()) {
                gFavorite.clear();
                return;
            }
            gFavGroup = rs.Value(QStringLiteral("FavGroup")).nzString();
            gFavSubGr = rs.Value(QStringLiteral("FavSubGr")).nzString();
            gFavClass = rs.Value(QStringLiteral("FavClass")).nzString();
            gFavTeam = rs.Value(QStringLiteral("FavTeam")).nzString();
            gFavMeetType = rs.Value(QStringLiteral("FavMeetType")).nzString();
            gFavSince = FavoriteDate(rs.Value(QStringLiteral("SinceDate")));
            gFavUntil = FavoriteDate(rs.Value(QStringLiteral("UntilDate")));
        },
        report);
    rs.Close();
}

// The comparison is case-sensitive and row order decides. "JV" finds a row "JV Junior Varsity"
// because its first two characters are equal, but "J" would find that row too if it came first. An
// empty value equals the empty cut of row 0, which is why ApplyFavoriteGroups skips empty values
// before asking.
int FavoriteRow(const QComboBox* combo, const QString& value)
{
    const int n = int(value.size());
    for (int r = 0; r < combo->count(); ++r)
        if (ui::ComboRowText(combo, r).left(n).trimmed() == value)
            return r;
    return -1;
}

void ApplyFavoriteGroups(QWidget* form, bool withTeam, bool withMeetType)
{
    const LookupFailureAnswer report = ReportFailureAs(QStringLiteral("basUtil.ApplyFavoriteGroups"));
    // Selects VALUE's row in COMBO; the row, or -1 when nothing matched.
    auto select = [](QComboBox* combo, const QString& value) {
        const int r = FavoriteRow(combo, value);
        if (r >= 0)
            combo->setCurrentIndex(r);
        return r;
    };
    const QString groups[3] = {gFavGroup, gFavSubGr, gFavClass};
    for (int i = 0; i < 3; ++i) {
        if (groups[i].isEmpty())
            continue;
        // The first failure ends the whole preset, so a form without these drop-downs is reported
        // once and not for each of them.
        if (!RunHandledStep([&] { select(ui::FormControl<QComboBox>(form, QStringLiteral("CSCboGroup"), i), groups[i]); },
                            report))
            return;
    }
    if (withTeam && !gFavTeam.isEmpty()) {
        const bool go = RunHandledStep(
            [&] {
                // setCurrentIndex emits currentIndexChanged at once when the row changes, so
                // directly connected slots run before gCurrentTeam is set. The team entries must
                // stand in the order of gTeams: row 3 takes gTeams[2]. Without a match, or on the
                // blank row, gCurrentTeam stays as it was.
                const int r = select(ui::FormControl<QComboBox>(form, QStringLiteral("CSCboTeam"), 0), gFavTeam);
                // Row 0 is the blank row: row r is team entry r - 1.
                if (r >= 1 && r - 1 < int(gTeams.size()))
                    gCurrentTeam = gTeams[std::size_t(r - 1)].Team;
            },
            report);
        if (!go)
            return;
    }
    if (withMeetType && !gFavMeetType.isEmpty())
        RunHandledStep([&] { select(ui::FormControl<QComboBox>(form, QStringLiteral("CSCboMeetType")), gFavMeetType); }, report);
}

} // namespace ks
