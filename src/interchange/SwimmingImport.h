#pragma once
// The swimming program's roster: its athlete lines (130 columns, their own layout) are read into
// the parsed athlete and stored, with their details, in the team the user chose.
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace ks {

namespace ui {
class RunningWork;
}

class ImportFeedback;
class InterchangeFile;

struct ImpAthlete;

// Reads athlete line LINE of CODE ("D1" .. "DF"; "DC" and others change nothing) into A.
void LoadCV3SwimmingAthleteRec(QByteArrayView line, QStringView code, ImpAthlete& a);

// Imports the athletes of FILE into gCurrentTeam; OVERLAY is "Overlay existing administrative
// information". The same all-or-nothing rule as an interchange import. True when stored whole.
bool CV3SwimmingImport(ImportFeedback& feedback, bool overlay, const QString& fileName, const InterchangeFile& file,
                       ui::RunningWork* work = nullptr);

} // namespace ks
