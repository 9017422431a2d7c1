#pragma once
// The layout designer's sample team database that ships as KSRN4-2LayoutSample.mdb: a new team
// database made by the program's own creation code, holding one team and a few athletes with
// their details, the first of them the athlete the designer's preview shows.
#include <QString>

namespace ks::demo {

inline constexpr const char* kLayoutSampleFileName = "KSRN4-2LayoutSample.mdb";

// Makes the sample at PATH, replacing a file that is there. Empty on success, otherwise what went
// wrong (the half-made file is removed). Leaves no database open.
QString MakeLayoutSampleDatabase(const QString& path);

} // namespace ks::demo
