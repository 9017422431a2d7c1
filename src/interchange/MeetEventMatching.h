#pragma once
// The meet event of the current meet (the current row of gRsMeet) an imported result belongs
// to: found by the file's event number when that event is the line's, else by its description,
// else created; and the component events of a combined event, linked to its own event.
#include "data/ResultKinds.h"
#include "interchange/FileNumber.h"

#include <QString>
#include <QtGlobal>

namespace ks {

// What a result or relay line says of its event. DIVISION and RUNNERS may come back changed
// from a new event (the division it was given, 4 runners for a relay without a count).
struct ResultEventLine {
    qint32 distance = 0;
    int event = 0;
    int loHi = 0;
    QString sex;
    int eventNo = 0;
    QString suffix;
    QString iR = QString(kKindIndividual);
    QString ageCode;      // the bracket code of the line
    QString divisionCode; // its two-column division number
    QString unit;
    QString note;
    QString division;
    int runners = 0;
    QString meetGroups;       // the AGEGROUPS of the file's meet line: "D" matches events by bracket
    bool bracketMeet = false; // the stored meet groups by age divisions: a new event takes a bracket
    bool codeAdded = false;   // set by the matching: a new event's division was added as a code
};

// The event part of a parsed result or relay line (ImpEvent, ImpRelay) for its meet event, in
// a meet of the file's age groups MEETGROUPS.
template <class Line>
ResultEventLine EventLineOf(const Line& r, const QString& iR, const QString& meetGroups)
{
    ResultEventLine line;
    line.distance = r.Distance;
    line.event = r.Event;
    line.loHi = r.Lo_Hi;
    line.sex = r.EvSex;
    line.eventNo = WholeNumberOf(r.MtevText);
    line.suffix = r.MtevX;
    line.iR = iR;
    line.ageCode = r.Bracket;
    line.divisionCode = r.DivisionCode;
    line.unit = r.Mark_YD;
    line.note = r.Ev_Spec;
    line.division = r.Division;
    line.meetGroups = meetGroups;
    return line;
}

// The current meet's key.
qint32 CurrentImportMeet();

// The MTEVENT key of the line's event in the current meet, created when missing.
qint32 GetMeetEvent(ResultEventLine& line);
// The same for MEET, without the run's memory of the events it met.
qint32 FindOrAddMeetEvent(qint32 meet, ResultEventLine& line);
// Forgets the events the run met (at the start of a run, and when its work was taken back).
void ForgetImportEvents();
// While a run stores a file (KEEP), the events it meets are kept, so each line's event is looked
// up once; outside a run every look-up reads the database.
void KeepImportEvents(bool keep);
// The MTEVENT key of component COMPONENTNO (1 to 10) of the combined event PARENTKEY, created
// when missing; LINE holds the component's distance and event and the combined event's rest.
qint32 GetMeetSubEvent(const ResultEventLine& line, int componentNo, qint32 parentKey);

} // namespace ks
