#pragma once
// IMPERR.LOG in the program folder: what an import left out, for the user to read. It is emptied
// at the start of every run and written as fixed 80-character records: the text in columns 1-78
// (cut, padded with blanks), CR LF in 79-80, single-byte characters.
#include <QFile>
#include <QSet>
#include <QString>

namespace ks {

class ImportLog {
public:
    static constexpr int kRecord = 80;

    // The log's path in the program folder.
    static QString Path();

    // Empties the file at PATH (the program folder's log without one) and keeps it open.
    bool open(const QString& path = QString());
    void close();
    bool isOpen() const { return file_.isOpen(); }

    // One record per 78 characters of TEXT: a longer text is not lost but continues on the next.
    void write(const QString& text);
    // The left-out line: its index, the reason, then the line itself.
    void writeLine(qsizetype index, const QString& reason, const QString& line);
    // How many lines writeLine named since the log was opened, each once.
    qsizetype linesWritten() const { return lines_.size(); }

private:
    void writeRecord(const QString& text);
    QFile file_;
    QSet<qsizetype> lines_;
};

} // namespace ks
