#pragma once
// "Create New Record File": creates a record file (name, venue, age grouping, report flag),
// optionally filled with a copy of another file's records, or describes the current file anew.
// A new file is left current in gCurrentRecordFile.
#include "platform/ui/FormBase.h"
#include "platform/ui/OptionArray.h"

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ks {

namespace ui {
class MultiColumnCombo;
}

class frmRecCr : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmRecCr(QWidget* parent = nullptr);

    bool ForEdit = false;

    QLineEdit* txtRecName = nullptr;
    ui::OptionArray* optOutDoor = nullptr; // 0 outdoors, 1 indoors
    QComboBox* cboMeetAge = nullptr;
    QLineEdit* txtFlag = nullptr;
    QLabel* pnlBottext = nullptr;
    QGroupBox* ssfCopy = nullptr;
    ui::MultiColumnCombo* cboRecords = nullptr;
    std::array<QPushButton*, 2> cmdDone{};

    QString OldName;
    QString OldFlag;
    QString OldInOut;

    // The opening, once the opener has set ForEdit.
    void FormLoad();
    // Copies the chosen file's records into file NEWFILE of VENUE.
    void CopyRecords(qint32 newFile, const QString& venue);

public slots:
    void cmdDone_Click(int index);

protected:
    void LoadFormStrings() override;
};

} // namespace ks
