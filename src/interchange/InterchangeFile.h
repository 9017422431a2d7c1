#pragma once
// A loaded interchange file and its loader. The file is held as its bytes with the offsets of its
// lines, so a large file costs about its own size. Line 0 is the header line as read; every
// further line must have the format's length and, for ".TCL" and ".REC" files, its checksum.
// A line ends at CR LF, at a lone CR and at a lone LF alike.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <vector>

namespace ks {

class InterchangeFile {
public:
    // The file's bytes split into lines; a line end at the very end opens no further line.
    void setData(QByteArray data);
    // Reads PATH; false with the reason when it cannot be read.
    bool read(const QString& path, QString* error);

    qsizetype size() const { return qsizetype(starts_.size()); }
    bool isEmpty() const { return starts_.empty(); }
    QByteArrayView line(qsizetype i) const;
    QString text(qsizetype i) const; // decoded from Windows-1252
    // The record code of line I (columns 1-2).
    QString code(qsizetype i) const;
    // Whether line I begins with the two-letter record code CODE, read without decoding.
    bool codeIs(qsizetype i, const char* code) const;

    // What editors and older programs add around the lines is no line: drops a byte-order mark
    // before the first line, blank lines after the last and end-of-file marks (Ctrl-Z) at its end.
    void dropEditorMarks();
    // Keeps lines 0 to N-1 only (a failed load keeps what it tested).
    void truncate(qsizetype n);
    void clear();

private:
    QByteArray data_;
    std::vector<qsizetype> starts_;
    std::vector<qsizetype> lengths_;
};

// The header values of the last tested file.
extern QString gFileTypeCode; // columns 3-4 of the header line
extern bool gFileHasEntries;  // the file holds meet entries
extern QString gFileCreator;  // "KS" this program, "DV" the meet program, "HV" the business program

// Why a load failed.
enum class LoadFault : unsigned char { None, Unreadable, FileType, LineLength, Checksum };

struct LoadOutcome {
    LoadFault fault = LoadFault::None;
    QString message;     // what the user is shown
    qsizetype line = -1; // the failing line's index (0 the header)
    bool ok() const { return fault == LoadFault::None; }
};

// The header test: accepts or gives the refusal's text; sets the three header values.
LoadOutcome TestFileType(QByteArrayView header, bool allowEntries, bool allowRecords);

// The line tests of an interchange file already split into lines, by the file's extension
// (capitals with the dot): ".TCL" tests the header's type and every line's checksum, ".REC"
// only the checksums, any other only the lengths. The lines past a failing one are dropped.
LoadOutcome CheckInterchangeLines(InterchangeFile& file, const QString& extension, bool allowEntries, bool allowRecords);
// Reads PATH and checks it so.
LoadOutcome LoadInterchangeFile(InterchangeFile& file, const QString& path, const QString& extension, bool allowEntries,
                                bool allowRecords);

// The line has exactly LENGTH characters; the failure's text otherwise.
bool LineHasLength(QByteArrayView line, int length, QString* message = nullptr);
// Columns 119-120 equal the checksum of columns 1-116 (of the bytes as written).
bool CheckLineChecksum(QByteArrayView line);

// The loaders as the import dialogs call them: the status text while a file is read goes to
// STATUS (may be empty), and a failure is shown in its message box.
using StatusText = std::function<void(const QString&)>;
bool LoadTclFile(const StatusText& status, const QString& path, InterchangeFile& file, const QString& extension,
                 bool allowEntries, bool allowRecords);
bool CheckFileType(QByteArrayView header, bool allowEntries, bool allowRecords);
bool CheckLineLength(QByteArrayView line, int length);
// A failed load's message: the program-error box for a wrong length, the plain box otherwise.
void ShowLoadFailure(const LoadOutcome& outcome);

// The meet's indoor/outdoor letter: column 59 of the first B2 line where it is not blank.
QString GetIndoorFlag(const InterchangeFile& file);
// An E1 or F1 line carries an age division (columns 28-30 other than "099").
bool FileHasDivisionEvents(const InterchangeFile& file);

// Stores the three captions of athlete custom fields in the options row when all three there are
// empty and one given is not; true when it stored them. A failure reaches the caller.
bool CopyCustomPrompts(const QString& prompt1, const QString& prompt2, const QString& prompt3);

} // namespace ks
