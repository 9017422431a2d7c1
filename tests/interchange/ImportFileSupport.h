#pragma once
// Interchange files for the import tests, built line by line by their columns, and a feedback
// that keeps what a run shows as a dialog would.
#include "interchange/ImportFeedback.h"
#include "interchange/ImportMessages.h"
#include "interchange/InterchangeFile.h"
#include "InterchangeTestSupport.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <map>
#include <optional>

namespace ks::test {

// Writes DATA to PATH; PATH.
inline QString WriteTestFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
    return path;
}

// The lines of one file, the header first.
class ImportFileBuilder {
public:
    explicit ImportFileBuilder(const char* type = "05")
    {
        add(MakeLine("A1", {{3, 4, type}, {30, 54, "Test Club"}, {55, 56, "KS"}, {58, 62, "4.0"}}));
    }
    ImportFileBuilder& add(const QByteArray& line)
    {
        lines_ << line;
        return *this;
    }
    ImportFileBuilder& meet(const char* name, const char* start = "04/18-26", const char* groups = "O")
    {
        return add(MakeLine("B1", {{3, 47, name}, {93, 100, start}, {101, 108, start}, {109, 109, groups}}));
    }
    ImportFileBuilder& team(const char* code, const char* name, const char* head = "", const char* assistant = "")
    {
        return add(MakeLine("C1", {{3, 6, code}, {7, 31, name}, {32, 56, head}, {57, 81, assistant}}));
    }
    // An athlete line; ID is the athlete key a runner slot names it by.
    ImportFileBuilder& athlete(const char* sex, const char* last, const char* first, const char* initial = "",
                               const char* id = "", const char* birth = "")
    {
        return add(
            MakeLine("D1", {{3, 3, sex}, {4, 8, id, true}, {9, 23, last}, {24, 35, first}, {36, 36, initial}, {54, 61, birth}}));
    }
    // A result event: the event letter, its distance, the event number and suffix.
    ImportFileBuilder& event(const char* letter, const char* distance, const char* number = "", const char* suffix = "",
                             const char* sex = "M")
    {
        // clang-format off
        return add(MakeLine("E1", {{15, 15, sex}, {16, 21, distance, true}, {22, 22, letter}, {23, 26, "0099"},
                                   {65, 67, number, true}, {84, 84, suffix}}));
        // clang-format on
    }
    // One result line: the first result, and a second one when FP2 is given.
    ImportFileBuilder& result(const char* fp, const char* mark, const char* status = "", const char* timing = "A",
                              const char* fp2 = "", const char* mark2 = "")
    {
        // clang-format off
        return add(MakeLine("E2", {{3, 3, fp}, {4, 11, mark, true}, {12, 12, "M"}, {13, 13, status}, {14, 14, timing},
                                   {57, 57, fp2}, {58, 65, mark2, true}}));
        // clang-format on
    }
    ImportFileBuilder& relay(const char* code, const char* letter, const char* distance = "400", const char* number = "")
    {
        // clang-format off
        return add(MakeLine("F1", {{3, 6, code}, {7, 7, letter}, {15, 15, "M"}, {16, 21, distance, true}, {22, 22, "A"},
                                   {23, 26, "0099"}, {61, 63, number, true}}));
        // clang-format on
    }
    ImportFileBuilder& relayResult(const char* fp, const char* mark, const char* fp2 = "", const char* mark2 = "")
    {
        // clang-format off
        return add(MakeLine("F2", {{3, 3, fp}, {4, 11, mark, true}, {12, 12, "M"}, {14, 14, "A"}, {38, 38, fp2},
                                   {39, 46, mark2, true}, {47, 47, "M"}, {49, 49, "A"}}));
        // clang-format on
    }
    // Runner slots: each "id|letters|fp|leg" (letters padded to five).
    struct Runner {
        const char* id;
        const char* letters;
        const char* fp;
        const char* leg;
    };
    ImportFileBuilder& runners(std::initializer_list<Runner> entries)
    {
        InterchangeLine line;
        line.put(1, 2, QStringLiteral("F3"));
        int k = 0;
        for (const Runner& r : entries) {
            const int at = 3 + 13 * k++;
            line.put(at, at, QStringLiteral("M"));
            line.putRight(at + 1, at + 5, QString::fromLatin1(r.id));
            line.put(at + 6, at + 10, QString::fromLatin1(r.letters));
            line.put(at + 11, at + 11, QString::fromLatin1(r.fp));
            line.put(at + 12, at + 12, QString::fromLatin1(r.leg));
        }
        line.seal();
        return add(line.bytes());
    }

    // The file's bytes, each line ended as the program writes it.
    QByteArray data() const
    {
        QByteArray data;
        for (const QByteArray& l : lines_)
            data += l + "\r\n";
        return data;
    }
    InterchangeFile file() const
    {
        InterchangeFile f;
        f.setData(data());
        return f;
    }
    qsizetype size() const { return lines_.size(); }

private:
    QList<QByteArray> lines_;
};

// The smallest results file: at the County Open (or MEET of START), Tom Baker (101) of the Abbey
// Club runs the 100 in 12.34 (or the final and preliminary marks given).
inline ImportFileBuilder OneDashFile(const char* meet = "County Open", const char* start = "04/18-26",
                                     const char* final = "12.34", const char* preliminary = "")
{
    ImportFileBuilder b;
    b.meet(meet, start)
        .team("ABC", "Abbey Club")
        .athlete("M", "Baker", "Tom", "", "101")
        .event("A", "100")
        .result("F", final, "", "A", *preliminary ? "P" : "", preliminary);
    return b;
}

// Keeps what a run shows, as a dialog would.
struct RunFeedback : ImportFeedback {
    int percent = -1;
    bool shown = false;
    QString status, rank;
    QStringList rankCaptions;
    std::map<int, int> counts;
    QList<KeptOutResult> kept;
    // Called with each progress step: a test's Cancel button, which sets CANCEL (the dialog's
    // Cancel answered Yes).
    std::function<void(int)> onProgress;
    bool cancel = false;
    bool cancelAsked() override { return cancel; }

    void progress(int p, bool s) override
    {
        percent = p, shown = s;
        if (onProgress)
            onProgress(p);
    }
    void statusText(const QString& t) override { status = t; }
    void count(int i, int v) override { counts[i] = v; }
    void countCaption(int, const QString&) override {}
    void fileInfo(const QString&, const QString&) override {}
    void meetInfo(const QString&, const QString&) override {}
    void keptOut(const KeptOutResult& r) override { kept << r; }
    void rankCaption(const QString& c) override
    {
        if (!c.isEmpty())
            rankCaptions << c;
    }
    // A dialog's boxes, through the test host, unless the test answers here.
    std::optional<bool> importRest;
    QStringList stops;
    bool importRestWithout(qsizetype lines) override { return importRest ? *importRest : AskImportRestWithout(lines); }
    void stopped(const QString& message) override
    {
        stops << message;
        ShowImportStopped(message);
    }
    void rosterImported(int athletes) override { ShowRosterImported(athletes); }
    bool wantsExceptionReport() override { return AskExceptionReport(); }
    // The matching's questions as they reached the feedback: answered here when the test sets an
    // answer, else by the shared boxes through the test host.
    QStringList questions;
    std::optional<bool> sameMeetAnswer, newTeamAnswer;
    bool sameMeet(const QString& question) override
    {
        questions << question;
        return sameMeetAnswer ? *sameMeetAnswer : AskSameMeet(question);
    }
    bool newTeamOfSameCode(const QString& question) override
    {
        questions << question;
        return newTeamAnswer ? *newTeamAnswer : AskNewTeamOfSameCode(question);
    }
    void meetNotice(const QString& text) override { ShowMeetNotice(text); }
    QStringList reasons() const
    {
        QStringList r;
        for (const KeptOutResult& k : kept)
            r << k.reason;
        return r;
    }
};

} // namespace ks::test
