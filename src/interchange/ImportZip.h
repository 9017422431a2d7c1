#pragma once
// The zip pick of the import dialogs: the members that match the dialog's mask are unpacked, by
// their own names, into a fresh folder under KSRNTemp for this pick, and the user picks one of
// them in a second file dialog. The folder goes when the dialog closes.
#include <QString>
#include <QStringList>

#include <memory>

class QTemporaryDir;
class QWidget;

namespace ks {

// What differs between the dialogs that unpack a zip.
struct ImportZipTexts {
    QString mask;         // "*.tcl"
    QString noMatch;      // shown when no member matches the mask
    QString pickVerb;     // the end of the listing message: "import." or "report."
    QString note;         // added after the listing message (may be empty)
    QString pickFilter;   // the second file dialog's filter
    QStringList accepted; // the ends (upper-case) a picked name may have: "TCL"
};

// One dialog's unpack folders: each pick gets a fresh one, and the last is removed with this.
class ImportUnpackFolder {
public:
    ImportUnpackFolder();
    ~ImportUnpackFolder();
    ImportUnpackFolder(const ImportUnpackFolder&) = delete;
    ImportUnpackFolder& operator=(const ImportUnpackFolder&) = delete;

    // A new empty folder (the earlier one removed); empty when none can be made.
    QString fresh();
    QString path() const;
    // Removes the folder of the last pick.
    void clear();

private:
    std::unique_ptr<QTemporaryDir> dir_;
};

// The most a zip pick unpacks, counted while unpacking: far beyond any season's exchange file,
// yet a size the reader can hold.
inline constexpr qint64 kImportZipLimit = qint64(256) * 1024 * 1024;

// Unpacks the matching members of ZIPPATH into a fresh folder of FOLDER and lets the user pick
// one; the picked path, or an empty text after the message that says why.
QString ImportZip(QWidget* owner, const QString& zipPath, ImportUnpackFolder& folder, const ImportZipTexts& texts);

} // namespace ks
