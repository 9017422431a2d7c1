#pragma once
// The unzip tool: any zip file unpacked into the one folder ZIPTemp at the root of the program's
// drive (the home folder here), after the folder's files are deleted with the person's leave.
// Members in folders go to subfolders; a member that would land outside is refused and named.
#include "platform/ui/FormBase.h"

#include <array>
#include <limits>

class QGroupBox;
class QLabel;
class QPushButton;

namespace ks {

class frmUnZip : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmUnZip(QWidget* parent = nullptr);

    QGroupBox* fraFile = nullptr;
    QLabel* lblFileName = nullptr;
    QLabel* pnlBottext = nullptr;
    std::array<QPushButton*, 2> cmdImport{};
    // The most the tool unpacks: the free space of the folder's drive less the program's margin,
    // or this when it is less (a test sets it, as no test can fill a disk).
    qint64 LargestUnpack = std::numeric_limits<qint64>::max();

public slots:
    void cmdImport_Click(int index);

protected:
    void LoadFormStrings() override;
    void showEvent(QShowEvent* event) override;

private:
    bool GetZipFile();
    void ClearZipDirectory();
    void UnZIPFile();

    QString UnzipFolder;
    QString SelectedZipFile; // upper-cased, as shown
    QString chosen_;         // as chosen: file names here tell case apart
    bool activated_ = false;
};

} // namespace ks
