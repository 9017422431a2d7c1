#pragma once
// A meet's entries or results as one flat web page: the filled report tables listed in fixed
// columns, a heading per meet event (and relay letter), relay runners and splits on lines of their
// own; saved as temphtml.htm in the program folder, then copied where the coach chooses.
#include "reports/FixedWidthHtml.h"

#include <QString>

namespace ks {

// What the listing reads of the meet report form.
struct MeetHtmlOptions {
    bool entries = false; // the entries mode; else results
    int eventKind = 0;    // 0 individual, 1 relay, 2 individual and relays
    bool standards = false;
    int splits = 0;   // 0 none, 1 cumulative, 2 subtractive
    QString meetKind; // "C" cross country
};

// The listing of the report table the mode and event kind fill, after the report header of
// RPTWINKS. Throws the engine's error when a table cannot be read.
FixedWidthHtmlPage MeetHtmlListing(const MeetHtmlOptions& o);

// The proposed file name from the meet box's text ("<date> <name>"): "<name>-<date>" made safe
// for a file name, followed by "Entries.htm" or "Results.htm".
QString MeetHtmlFileName(const QString& meetListText, bool entries);

// Writes the listing and lets the person save a copy; a failure while it is written is shown once
// ("Error: ...") and ends the export. True when the copy was saved.
bool ExportMeetHtml(const MeetHtmlOptions& o, const QString& meetListText);

} // namespace ks
