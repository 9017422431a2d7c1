#pragma once
// File-dialog filter lists as the program writes them ("Text|*.a;*.b|Text|*.c"), matched without
// regard to case, since the program's files come from systems where "TEAM.MDB" and "team.mdb" are one.
#include <QList>
#include <QString>
#include <QStringList>

namespace ks::ui {

struct FileFilterEntry {
    QString text;
    QStringList patterns;
};

QList<FileFilterEntry> ParseFileFilter(const QString& filter);

// "*.mdb" -> "*.[mM][dD][bB]": a wildcard that matches whatever the case on a case-sensitive system.
QString CaseInsensitivePattern(const QString& pattern);

// The filter list as Qt dialog name filters ("Text (*.[mM]... )").
QStringList QtNameFilters(const QString& filter);

bool MatchesPattern(const QString& fileName, const QString& pattern);
bool MatchesAny(const QString& fileName, const QStringList& patterns);

// The files of FOLDER that entry INDEX (from 1) of FILTER lists, sorted by name.
QStringList FilesMatching(const QString& folder, const QString& filter, int index = 1);

// The suffix entry INDEX (from 1) of FILTER stands for: its first pattern's ("*.mdb" -> "mdb");
// empty when that pattern names no one suffix ("*.*", "*").
QString FilterDefaultSuffix(const QString& filter, int index);

// Adds ".EXT" to a chosen name that has no suffix.
QString WithDefaultExtension(const QString& path, const QString& ext);

} // namespace ks::ui
