#pragma once
// The team database a benchmark fills: created and opened as the program does, with the rows its
// creation seeds removed from the tables the benchmark writes; and the shipped files it copies.
#include "data/CreateDatabase.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/OpenDatabase.h"
#include "platform/db/Types.h"
#include "platform/sys/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace ks::bench {

// Stops a benchmark whose set-up failed: its figures would mean nothing.
[[noreturn]] inline void Fail(const char* what)
{
    std::fprintf(stderr, "benchmark set-up: %s\n", what);
    std::abort();
}

// Runs SQL on the team database; a failure stops the benchmark's set-up.
inline void Exec(const QString& sql, const db::Params& params = {})
{
    gDb.Execute(sql, db::dbFailOnError, params);
}

// Copies a file the program ships (REL under the resource folder) into the program folder.
inline void Ship(const QString& rel)
{
    const QString to = sys::ProgramFolder() + QLatin1Char('/') + rel;
    QDir().mkpath(QFileInfo(to).absolutePath());
    QFile::remove(to);
    if (!QFile::copy(sys::ResourceFolder() + QLatin1Char('/') + rel, to))
        Fail("a shipped file is missing");
    QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

inline void NewTeamDatabase(const QString& path, std::initializer_list<const char*> emptied)
{
    QFile::remove(path);
    gSingleUser = true;
    if (!CreateMainDatabase(path))
        Fail("the team database was not created");
    gDb.Close();
    gDb = db::Database();
    gDbPath = path;
    if (!OpenLocalDB(false))
        Fail("the team database did not open");
    GetOptions();
    for (const char* t : emptied)
        gDb.Execute(QStringLiteral("DELETE FROM ") + QLatin1String(t), db::dbFailOnError);
}

} // namespace ks::bench
