/*
 * Splits a filter string into entries of text and patterns, and builds on them the name filters
 * for Qt dialogs, the listing of a folder and the default suffix. ParseFileFilter() is the common
 * first step of all three. For Qt the disregard of case is written into the pattern itself, while
 * the matching done here leaves it to a regular expression option.
 */
#include "platform/ui/FileFilter.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace ks::ui {

QList<FileFilterEntry> ParseFileFilter(const QString& filter)
{
    QList<FileFilterEntry> out;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Parts are taken in pairs, so a last text without patterns is dropped: "Text|*.a;*.b|Text"
    // gives one entry with two patterns.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        FileFilterEntry e;
        e.text = parts[i].trimmed();
        for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            e.patterns << p.trimmed();
        out << e;
    }
    return out;
}

QString CaseInsensitivePattern(const QString& pattern)
{
    QString out;
    for (const QChar c : pattern) {
        // Digits, wildcards and letters without two cases are copied as they are.
        if (c.isLetter() && c.toLower() != c.toUpper())
            out += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
        else
            out += c;
    }
    return out;
}

QStringList QtNameFilters(const QString& filter)
{
    QStringList out;
    for (const FileFilterEntry& e : ParseFileFilter(filter)) {
        QStringList pats;
        for (const QString& p : e.patterns)
            pats << CaseInsensitivePattern(p);
        QString text = e.text;
        // The program's texts often already end with "(*.mdb)"; Qt reads the patterns from the last
        // parentheses, so keep the text and put ours after it.
        out << text + QStringLiteral(" (") + pats.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return out;
}

bool MatchesPattern(const QString& fileName, const QString& pattern)
{
    // The converted wildcard is anchored at both ends, so "*.mdb" does not match "team.mdb.bak".
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                                QRegularExpression::CaseInsensitiveOption);
    return re.match(fileName).hasMatch();
}

bool MatchesAny(const QString& fileName, const QStringList& patterns)
{
    // An empty pattern list matches nothing.
    for (const QString& p : patterns)
        if (MatchesPattern(fileName, p))
            return true;
    return false;
}

QStringList FilesMatching(const QString& folder, const QString& filter, int index)
{
    const QList<FileFilterEntry> entries = ParseFileFilter(filter);
    // INDEX counts from 1; one outside the list gives no files.
    if (index < 1 || index > entries.size())
        return {};
    QStringList out;
    const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString& n : names)
        if (MatchesAny(n, entries[index - 1].patterns))
            out << n;
    return out;
}

QString FilterDefaultSuffix(const QString& filter, int index)
{
    const QList<FileFilterEntry> entries = ParseFileFilter(filter);
    if (index < 1 || index > entries.size() || entries[index - 1].patterns.isEmpty())
        return {};
    // Only the first pattern counts. What follows "*." must be plain letters, digits or
    // underscores, so "*.md?" and "*.tar.gz" both give an empty suffix.
    const QString& first = entries[index - 1].patterns.first();
    if (!first.startsWith(QLatin1String("*.")))
        return {};
    const QString suffix = first.mid(2);
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]+$"));
    return plain.match(suffix).hasMatch() ? suffix : QString();
}

QString WithDefaultExtension(const QString& path, const QString& ext)
{
    if (path.isEmpty() || ext.isEmpty())
        return path;
    QString e = ext;
    // EXT may come with or without its dot.
    if (e.startsWith(QLatin1Char('.')))
        e.remove(0, 1);
    // Any suffix the name already has is kept: with "txt", "report" becomes "report.txt" but
    // "report.old" stays.
    if (!QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + e;
}

} // namespace ks::ui
