#pragma once
// Which stored meet receives a results file's meet line: the same name and start date, a meet of
// the same start date the user accepts, or a new meet. The meet settled on is the current row of
// gRsMeet; a meet outside the date window is skipped (gImpSkipMeet).
#include <QDate>
#include <QString>

namespace ks {

class ImportLog;
class InterchangeFile;

extern int gNamelessMeetCount; // meets named MEET0, MEET1, ... since the program started
extern bool gImpBracketMeet;   // the current meet groups by age divisions

// What a new meet is stored with beside the line's fields.
struct NewMeetChoices {
    bool indoors = false; // the dialog's indoor/outdoor choice
};

// Finds or adds the meet of gImpMeet (its name and start date may be filled in); false when the
// error handler said to leave.
bool ProcessMeetRec(const InterchangeFile& file, ImportLog& log, const NewMeetChoices& choices = {});

} // namespace ks
