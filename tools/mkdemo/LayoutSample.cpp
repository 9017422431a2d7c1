/*
 * Fills a new team database with one team and a short table of invented athletes, each with a row
 * of contact details. MakeTeamDatabase creates the file and is handed a function that does the
 * inserts; its message is passed on unchanged as the result. The order of the inserts matters: the
 * team's key goes into each athlete's row, and the athlete's key into the details row.
 */
#include "LayoutSample.h"

#include "DemoDatabase.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Types.h"

#include <QDate>

namespace ks::demo {

namespace {

struct SampleAthlete {
    const char *last, *first, *initial, *pref, *sex;
    int year, month, day;
    const char *idNo, *group, *cls;
    const char *addr, *city, *state, *zip, *email, *phone, *cell, *parentLast, *parentFirst, *doctor;
};

// Rows are inserted in this order, and the designer's preview shows the first athlete, so a new
// one belongs at the end.
const SampleAthlete kAthletes[] = {
    // clang-format off
    {"Marlowe", "Tessaly", "J", "Tess", "F", 2008, 4, 17, "2291-044", "SPR", "11", "418 Larkspur Lane", "Havelock Springs",
     "OR", "97310", "tess.marlowe@example.org", "(503) 555-0142", "(503) 555-0177", "Marlowe", "Dana", "Dr. Ilse Varga"},
    {"Okonkwo-Reyes", "Bastian", "", "", "M", 2007, 11, 2, "2291-051", "DST", "12", "77 Quarry Road", "Havelock Springs",
     "OR", "97311", "bastian.or@example.org", "(503) 555-0188", "", "Reyes", "Marisol", "Dr. Pell Anders"},
    {"Lindqvist", "Arwen", "M", "", "F", 2009, 1, 30, "2291-063", "JMP", "10", "9 Ferncliff Court", "Dunmore Flats", "OR",
     "97320", "", "(503) 555-0101", "(503) 555-0109", "Lindqvist", "Soren", ""},
    {"Achterberg", "Callum", "R", "Cal", "M", 2008, 7, 9, "2291-070", "THR", "11", "2150 Old Mill Pike", "Dunmore Flats",
     "OR", "97321", "cal.achterberg@example.org", "", "(503) 555-0163", "Achterberg", "Ruth", "Dr. Ilse Varga"},
    // clang-format on
};

} // namespace

QString MakeLayoutSampleDatabase(const QString& path)
{
    return MakeTeamDatabase(path, [](db::Database& d) {
        d.Execute(QStringLiteral("INSERT INTO TEAM (TCode, TName, Short, TCity, TState) VALUES (?, ?, ?, ?, ?)"),
                  db::dbFailOnError,
                  {db::Variant(QStringLiteral("HSPR")), db::Variant(QStringLiteral("Havelock Springs Harriers")),
                   db::Variant(QStringLiteral("Havelock")), db::Variant(QStringLiteral("Havelock Springs")),
                   db::Variant(QStringLiteral("OR"))});
        // Reads back the key of the row just inserted. The highest key is the right one only
        // because the database is new and nothing else writes to it, so the call must directly
        // follow its insert.
        const auto lastKey = [&d](const char* sql) {
            db::Recordset rs = d.OpenRecordset(QString::fromLatin1(sql), db::dbOpenSnapshot);
            const db::Variant key = db::Variant::fromLong(rs.Value(0).nzLong());
            rs.Close();
            return key;
        };
        const db::Variant teamKey = lastKey("SELECT MAX(Team) FROM TEAM");
        const auto text = [](const char* s) { return db::Variant(QString::fromUtf8(s)); };
        for (const SampleAthlete& a : kAthletes) {
            // Group is a reserved word in SQL, hence the brackets. Values are bound by position,
            // so columns and values must change together.
            d.Execute(QStringLiteral("INSERT INTO ATHLETE (Last, First, Initial, Pref, Sex, Birth, ID_NO, [Group], Class, Team) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      db::dbFailOnError,
                      {text(a.last), text(a.first), text(a.initial), text(a.pref), text(a.sex),
                       db::Variant(QDate(a.year, a.month, a.day)), text(a.idNo), text(a.group), text(a.cls), teamKey});
            // Has to be read inside the loop, before the next athlete is inserted, or the details
            // would go to the wrong person.
            const db::Variant athlete = lastKey("SELECT MAX(Athlete) FROM ATHLETE");
            d.Execute(QStringLiteral("INSERT INTO ATHINFO (Athlete, Addr, City, State, ZIP, EMail, DayP1, CellAthlete, "
                                     "PrimaryLast, PrimaryFirst1, DoctorName) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      db::dbFailOnError,
                      {athlete, text(a.addr), text(a.city), text(a.state), text(a.zip), text(a.email), text(a.phone),
                       text(a.cell), text(a.parentLast), text(a.parentFirst), text(a.doctor)});
        }
    });
}

} // namespace ks::demo
