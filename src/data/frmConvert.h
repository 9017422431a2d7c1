#pragma once
// "Convert Database to Kestrun 4.1 Format": a team database of the Windows file formats (the two
// older layouts, or the current layout written by the Windows program) is archived, read into a
// new engine file under a fresh name, given its indexes, fields, password and the current layout,
// and only then put in place of the old file or into the data folder. The old file is never
// written; a conversion that stops leaves nothing behind.
#include "data/ConvertIndexes.h"
#include "platform/db/Database.h"
#include "platform/ui/FormBase.h"

#include <array>

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace ks {

// Reads the Windows-format file at gDbPath, tells its format and runs the conversion dialog. True
// when gDbPath then names the converted file, which opens as any team database; false when the
// file was refused or the person gave up (gDbPath is then empty and no database is open).
bool ConvertWindowsDatabase();

class frmConvert : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmConvert(QWidget* parent = nullptr);

    bool IsKS10 = false;          // in: the file is of the version-1 layout
    bool IsKS20 = false;          // in: the file is of the version-2 layout
    bool IsCurrentLayout = false; // in: the file has the current layout (a Windows copy of it)
    bool Canceled = true;         // out: false once the file was converted

    std::array<QPushButton*, 2> cmdSave{};
    QGroupBox* pnlConvert = nullptr;
    std::array<QRadioButton*, 2> optConvert{};
    std::array<QLabel*, 1> lblAth{};
    QLabel* lblDBName = nullptr;
    QLabel* lblInfo = nullptr;
    QLabel* pnlInfo = nullptr;
    std::array<QProgressBar*, 2> dynastat1{};

    // Fills the form from the in members and the open state; call before showing it.
    void Form_Load();

    // What the archive step left: an archive of the old file exists (made now or kept).
    bool ArchiveOldVersion();
    // The conversion proper; true when the converted file is in place.
    bool ConvertToKS3();

public slots:
    void cmdSave_Click(int index);

protected:
    void LoadFormStrings() override;
    void reject() override;

private:
    void status(const QString& text);
    void stopped(const QString& step, const QString& reason);
    void zipProgress(int percent, int filePercent, const QString& file);

    QString gsNewPathDB_; // where the converted file goes
    QString workPath_;    // the file being built
    bool targetExists_ = false;
    bool converting_ = false;
    bool abandoned_ = false; // given up in the archive's error box
    RelaxedIndexes relaxed_;
    QStringList problems_;
};

} // namespace ks
