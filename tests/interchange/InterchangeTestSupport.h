#pragma once
// Shared by the interchange tests: readable texts in failures and lines built by their columns.
#include "interchange/ImportMessages.h"
#include "interchange/InterchangeLine.h"
#include "interchange/RunQuestions.h"
#include "interchange/RecordLayouts.h"

#include <QFile>
#include <QList>
#include <QPair>
#include <QString>

#include <gtest/gtest.h>
#include <zip.h>

#include <initializer_list>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace ks::test {

// The matching's questions put to the test host, as a dialog puts them to a person: a test
// scripts the answers.
struct BoxQuestions : MatchQuestions {
    bool sameMeet(const QString& question) override { return AskSameMeet(question); }
    bool newTeamOfSameCode(const QString& question) override { return AskNewTeamOfSameCode(question); }
    void meetNotice(const QString& text) override { ShowMeetNotice(text); }
};

struct Placed {
    int first;
    int last;
    const char* text;
    bool right = false;
};

// A sealed 120-column line of CODE with the texts placed (UTF-8 texts, written in the code page).
inline QByteArray MakeLine(const char* code, std::initializer_list<Placed> values, int columns = 120)
{
    InterchangeLine line(columns);
    line.put(1, 2, QString::fromLatin1(code));
    for (const Placed& p : values) {
        if (p.right)
            line.putRight(p.first, p.last, QString::fromUtf8(p.text));
        else
            line.put(p.first, p.last, QString::fromUtf8(p.text));
    }
    line.seal();
    return line.bytes();
}

// Writes the zip PATH holding MEMBERS (name, bytes).
inline void WriteZip(const QString& path, const QList<QPair<QByteArray, QByteArray>>& members)
{
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(za, nullptr);
    for (const auto& m : members) {
        zip_source_t* src = zip_source_buffer(za, m.second.constData(), zip_uint64_t(m.second.size()), 0);
        EXPECT_GE(zip_file_add(za, m.first.constData(), src, ZIP_FL_ENC_RAW), 0);
    }
    EXPECT_EQ(zip_close(za), 0);
}

// The lines after the header of NAME in the interchange fixtures, each with its CR LF: a file
// written by hand from docs/interchange.md, its fields each a value of its own.
inline QList<QByteArray> HandMadeLines(const char* name)
{
    QFile f(QStringLiteral(KESTRUN_TEST_DATA "/interchange/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    QList<QByteArray> lines = f.readAll().split('\n');
    if (!lines.isEmpty())
        lines.removeFirst();
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray& l : lines)
        l += '\n';
    return lines;
}

} // namespace ks::test
