#pragma once
// The meet program's meet-event files (.ev1): ";"-separated lines, the meet line first (with an
// integrity check field) and one line per event. This reads them; the program never writes one.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace ks {

// The file's lines as read: the meet line and the event lines up to the first line shorter than
// five characters without its blanks.
QStringList MeetEventFileLines(const QByteArray& bytes);

// LINE cut at every ";"; a field that opens with a double quote and holds a second one loses all
// its quotes; the first field that opens one and holds no second stops the cleaning.
QStringList GetEventFields(const QString& line);

// The file's version is lower than REFERENCE ("1.2Ka": digit, point, digit, one or two letters).
bool LowerDbVersion(const QString& fileVersion, const QString& reference);

// The meet line without its last ";" and what follows passes the integrity test: the five
// characters after its last ";" are the check of the text up to and with that ";".
bool ValidEntryFileCheckSum(const QString& text);
// The five check characters of TEXT (the meet line up to and with the ";" that opens the check
// field): for sealing a file made by hand.
QString EntryFileCheckField(const QString& text);

struct MeetEventMeet {
    QString MName, Location;
    QString StartText, EndText, AgeUpText; // in the system's order, for showing
    QDate Start, End, AgeUp;               // End and AgeUp are Start when theirs is no date
    QString AgeGroups, DivisionSwitch, Out_Door, Version;
    qint32 MaxEnt = 0;
    bool oldVersion = false; // before "1.2Ka": no runners-per-relay field
};

struct MeetEventLine {
    qint16 MTEV = 0;
    QString MTEVX, I_R, Sex;
    qint16 Lo_Hi = 0;
    qint32 Distance = 0;
    qint16 Event = 0;
    QString Ev_Spec;
    bool withDivision = false; // the event gets an age division from DivisionCode
    QString DivisionAbbr, DivisionName, DivisionCode;
    double Fee = 0;
    std::optional<qint32> Standard; // with BetterThan; none when the file gives no standard
    bool BetterThan = true;
    QString Event_YM;
    qint16 Session = 0;
    QString Session_Ltr;
    qint16 AthsInRelay = 4;
};

// The meet line's values; false when it has too few fields or no valid start date.
bool ReadMeetEventMeet(const QStringList& fields, MeetEventMeet& meet);
// An event line's values; DIVISIONS is the meet's age-division switch ("Y"). False when the
// line lacks a field it must have.
bool ReadMeetEventLine(const QStringList& fields, const MeetEventMeet& meet, MeetEventLine& event);

} // namespace ks
