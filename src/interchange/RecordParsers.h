#pragma once
// The readers of the interchange records: each takes one line apart by its layout (RecordLayouts)
// into the parsed record it is given, a value the run that reads the file owns (ImpRecords) and
// hands to the steps that store it. A reader never touches the database. A field it cannot read
// makes the whole line malformed: the record is left as it was and the reason comes back; the
// caller decides. A reader overwrites only the fields its line feeds; the others keep what
// earlier lines of the record gave (an E2 line's marks join its E1 line's event).
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <string_view>

namespace ks {

class InterchangeFile;

// Why a line is malformed.
enum class LineFaultReason : unsigned char {
    None,
    NotANumber,      // a timed mark that is blank or holds no number
    NotPlainSeconds, // a field of plain seconds holds something after its number ("3:21.45")
    TooLarge,        // a number too large for its field
};

struct ParseOutcome {
    LineFaultReason reason = LineFaultReason::None;
    std::string_view field; // the layout's name of the field

    bool ok() const { return reason == LineFaultReason::None; }
    // The id of the reason's text in the string tables, and the text naming the field.
    int textId() const;
    QString text() const;
};

// What a caller's options change in the reading.
struct ParseOptions {
    bool includeCompNo = false; // athletes' competitor numbers are taken
    bool entries = false;       // an entries file: an E2 line without a mark is an entry's heat and lane
    // The lines are only checked (the check pass): an event line's numbers are read and checked
    // as ever, and of its record only what the lines after it read (the event, the distance, a
    // component's number) is kept; no text of it is made.
    bool checkOnly = false;
};

struct ImpMeet {
    QString MeetName, Location;
    QDate StartDate, EndDate;
    QString AgeGroups;
    QDate AgeUpDate;
    QString MeetKind, MeetType;
    QString Remarks, Venue; // B2 3-47 and 59, for the dialogs that show them
};

struct ImpTeam {
    QString Tcode, TName, HeadCoach, AsstCoach, Short, AltAbbr;
    QString Mailto, TAddr, TCity, TState, TZip, TCntry, TType;
    QString Day, Eve, FAX, EMail;
    QString Region, RegionDesc, Contact;
};

struct ImpCoach {
    QString cLastName, cFirstName, cTitle, cPhone, cCell;
    QString HeadFlag, PrimaryFemaleFlag, PrimaryMaleFlag, FemaleOnlyFlag, MaleOnlyFlag, ExportFlag;
    QString cEMail, Cert1, Cert2, Cert3, Cert4;
};

struct ImpAthlete {
    // D1
    QString Sex, Last, First, Initial, IdNo;
    qint32 CompNo = 0;
    QDate Birth;
    qint16 Age = 0;
    QString Class, Group, City, State, InactiveMark, SubGr;
    // the detail lines
    QString Addr, SecAddr, ZIP, Cntry, DayP1, EveP1, faxP1;
    QString Mailto, MailTo2, DayP2, Reg2, Reg3, Prev_Yr, Curr_Yr;
    QDate RegDate, DateClubJoined, DateGroupJoined;
    QString City2, State2, Zip2, Cntry2, Addr2, SecAddr2;
    QString CusPrompt1, CusValue1, CusPrompt2, CusValue2, CusPrompt3, CusValue3;
    QString DoctorName, DoctorPhone, EmerContact, EmerPhone;
    QString EveP2, FaxP2, EMail, Email2;
    QString MedCondition, Medication;
    QString PrimaryLast, PrimaryFirst1, PrimaryFirst2, SecondaryLast, SecondaryFirst1, SecondaryFirst2;
    QString Pref;
    QString CellP1, EveP1P2, CellP2, CellP1P2, EveP2P2;
    QString Email1P2, Email2P2, CellP2P2;
    QString Middle, CellAthlete, EmailAthlete;
};

struct ImpEvent {
    // E1 (E3 overwrites Event, Distance, SeedScore, Points and Place)
    QString EvSex;
    qint16 Event = 0;
    qint32 Distance = 0;
    qint16 Lo_Hi = 0;
    QString Bracket, DivisionCode, MtevText, MtevX;
    qint16 Points = 0;
    qint32 SeedScore = 0;
    QString Course, SeedUnit, SeedText, SeedTiming, EntryEx, SeedCustom, Division, Ev_Spec;
    // E2 and E3
    QString F_P;
    qint32 Score = 0;
    QString Mark_YD, MarkText, NtCode, Timing, Wind, Ex;
    qint16 Place = 0;
    QString F_P2;
    qint32 Score2 = 0;
    QString Mark_YD2, MarkText2, NtCode2, Timing2, Wind2, Ex2;
    qint16 Place2 = 0;
    qint16 Heat = 0, Lane = 0;
    qint16 ComponentNo = 0;
};

struct ImpRelay {
    // F1
    QString Tcode, RelayLetter, EvSex;
    qint32 Distance = 0;
    qint16 Event = 0;
    qint16 Lo_Hi = 0;
    QString Bracket, MtevText, MtevX;
    qint16 Points = 0;
    QString DivisionCode;
    qint32 SeedScore = 0;
    QString SeedText, SeedUnit, SeedCustom, EntryEx, Division;
    qint16 AthsInRelay = 0;
    QString Ev_Spec;
    // F2
    QString F_P;
    qint32 Score = 0;
    QString MarkText, Mark_YD, NtCode, Timing, Ex;
    qint16 Place = 0;
    QString F_P2;
    qint32 Score2 = 0;
    QString MarkText2, Mark_YD2, NtCode2, Timing2, Ex2;
    qint16 Place2 = 0;
    qint16 Heat = 0, Lane = 0;
};

// The records one walk over a file has read so far, one of each kind: the lines of a group read
// into the record of their kind, and the lines after them read what they left (a result line
// its athlete, a relay's runners its relay).
struct ImpRecords {
    ImpMeet meet;
    ImpTeam team;
    ImpCoach coach;
    ImpAthlete athlete;
    ImpEvent event;
    ImpRelay relay;
};

// Meet and team lines.
ParseOutcome LoadCV3B1Rec(QByteArrayView line, ImpMeet& meet);
ParseOutcome LoadCV3B2Rec(QByteArrayView line, ImpMeet& meet);
ParseOutcome LoadCV3C1Rec(QByteArrayView line, ImpTeam& team);
ParseOutcome LoadCV3C2Rec(QByteArrayView line, ImpTeam& team);
ParseOutcome LoadCV3C3Rec(QByteArrayView line, ImpTeam& team);
ParseOutcome LoadCV3C4Rec(QByteArrayView line, ImpTeam& team);
ParseOutcome LoadCV3C7Rec(QByteArrayView line, ImpTeam& team);
// From line FROM up to LAST of FILE: the team group's C6 line, when the scan reaches one, adds
// its tails to the team's mailing name, address, city and phones.
void LoadCV3C6Tails(const InterchangeFile& file, qsizetype from, qsizetype last, ImpTeam& team);
// The up to three coach names of a C4 or C5 line, up to the first blank one.
QStringList CoachNamesOfLine(QByteArrayView line);
// A C8 or C9 line (CODE as the caller read it); any other code changes nothing.
ParseOutcome LoadCV3CoachesRec(QByteArrayView line, QStringView code, ImpCoach& coach);

// An athlete's D line (CODE "D1" .. "DI"); a code without fields changes nothing.
ParseOutcome LoadCV3AthleteRec(QByteArrayView line, QStringView code, ImpAthlete& athlete, const ParseOptions& options = {});
// Empties what an athlete's detail lines fill, and the ID number, before the next athlete's D1.
void ClearAthInfoFields(ImpAthlete& athlete);

// E1, E2, E3 and F1, F2 lines; any other code changes nothing.
ParseOutcome LoadCV3EventRec(QByteArrayView line, QStringView code, ImpEvent& event, const ParseOptions& options = {});
ParseOutcome LoadCV3RelayRec(QByteArrayView line, QStringView code, ImpRelay& relay);

// Sex letters of event lines: "X" stays, "M" or "B" give "M", anything else "F".
QString EventSexLetter(const QString& letter);

} // namespace ks
