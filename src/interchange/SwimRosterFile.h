#pragma once
// The swimming program's roster files (.cv3): lines of 130 characters with a checksum of their own
// in columns 129-130, and a header line whose creator and type are tested when the file comes
// with the interchange extension.
#include "interchange/InterchangeFile.h"

namespace ks {

inline constexpr int kSwimLineColumns = 130;

// The two checksum characters of a roster line over its first 128 characters: the interchange
// rule over 128 columns.
QString SwimLineChecksum(QByteArrayView first128);
bool CheckSwimLineChecksum(QByteArrayView line);

// The creator and roster-type test; sets the three header values from the type on.
LoadOutcome TestSwimHeader(QByteArrayView header);
// Every further line 130 long with its checksum; the header tested only for EXTENSION ".TCL".
LoadOutcome CheckSwimRosterLines(InterchangeFile& file, const QString& extension);
LoadOutcome LoadSwimRosterFile(InterchangeFile& file, const QString& path, const QString& extension);

// As the roster dialog calls them: a failure is shown in its message box.
bool ReadSwimRosterFile(const QString& path, InterchangeFile& file, const QString& extension);
bool CheckSwimHeader(QByteArrayView header);

// The accepted creators' names, settings of the installation ("Interchange" section): the
// maker's name (whole columns 30-44, trimmed) and two organisations (columns 30-37, 30-40).
QString SwimCreatorName(int which);

} // namespace ks
