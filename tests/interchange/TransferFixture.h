#pragma once
// Record files and standard sets in a team database, the transfer files that carry them built by
// their columns, and a feedback whose answers the test gives.
#include "InterchangeTestSupport.h"
#include "QueryRows.h"
#include "records/RecordsFixture.h"

#include "data/StandardSets.h"
#include "interchange/HeaderRecord.h"
#include "interchange/ImportLog.h"
#include "interchange/InterchangeFile.h"
#include "interchange/TransferImport.h"
#include "records/StandardSetChanges.h"

#include <QFile>
#include <QList>

namespace ks::test {

// Answers the replace questions from YES (No once it runs out) and keeps what was asked.
struct Answers : TransferImportFeedback {
    QList<bool> yes;
    QStringList asked;
    int lastPercent = -1;
    void progress(int percent, bool) override { lastPercent = percent; }
    bool confirm(const QString& prompt) override
    {
        asked << prompt;
        return !yes.isEmpty() && yes.takeFirst();
    }
};

// A transfer file of TYPE: its A1 line (VERSION in columns 58-62 when given), then LINES.
inline QByteArray TransferFile(const char* type, std::initializer_list<QByteArray> lines, const char* version = nullptr)
{
    InterchangeLine a1 = A1Line(QString::fromLatin1(type));
    if (version)
        a1.put(58, 62, QString::fromLatin1(version));
    QByteArray out = a1.closed();
    for (const QByteArray& l : lines)
        out += l + "\r\n";
    return out;
}

inline InterchangeFile Loaded(const QByteArray& data)
{
    InterchangeFile f;
    f.setData(data);
    return f;
}

// An I1 line of set SET: a 100 m dash (or EVENT at DISTANCE) of MARK for ages 9 to 14.
struct Std {
    const char* set = "AAAA";
    const char* mark = "12.34";
    const char* sex = "M";
    const char* distance = "100";
    const char* event = "A";
    const char* grouping = "A";
    const char* ages = "0914";
    const char* division = " 099YY";
    const char* description = "Boys club";
};
inline QByteArray StdLine(const Std& s)
{
    return MakeLine("I1", {{4, 4, s.sex},
                           {5, 10, s.distance, true},
                           {11, 11, s.event},
                           {12, 12, s.grouping},
                           {13, 16, s.ages},
                           {17, 22, s.division},
                           {23, 23, "M"},
                           {45, 48, s.set},
                           {49, 56, s.mark, true},
                           {58, 77, s.description}});
}

class TransferTest : public RecordsTest {
protected:
    void addStandard(const QString& set, int low, int high, const QString& sex, int event, qint32 distance, qint32 score,
                     const QString& english = QStringLiteral("M"), int bracket = 0)
    {
        exec(QStringLiteral("INSERT INTO [%1] (Lo_Age, Hi_Age, Score, Distance, Event, Sex, I_R, EV_SPEC, ENGLISH, BRACKET) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, '', ?, ?)")
                 .arg(set),
             {db::Variant(low), db::Variant(high), db::Variant(score), db::Variant(distance), db::Variant(event),
              db::Variant(sex), db::Variant(event >= 19 && event <= 22 ? "R" : "I"), db::Variant(english), db::Variant(bracket)});
    }
    // The OK boxes shown next, answered as they come.
    void okTo(int boxes)
    {
        for (int i = 0; i < boxes; ++i)
            host.queueAnswer(ui::vbOK);
    }
    int rowsOf(const QString& set) { return number(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(set)); }
    int sets() { return number(QStringLiteral("SELECT COUNT(*) FROM STDNAME")); }
    QStringList rows(const QString& sql) { return QueryRows(sql); }
    QString write(const QString& name, const QByteArray& data)
    {
        const QString path = homeFile(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return path;
    }
    static QString logText()
    {
        QFile f(ImportLog::Path());
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
};

} // namespace ks::test
