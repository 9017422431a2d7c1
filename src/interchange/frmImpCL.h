#pragma once
// The results import dialog: a results or roster file, loose or in a zip, with its header and
// first meet shown; the options of the import, or in report mode the variant of the file report.
#include "interchange/ImportDialog.h"
#include "interchange/FileReport.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace ks {

namespace ui {
class DateCombo;
}

class frmImpCL : public ImportDialog {
    Q_OBJECT
public:
    explicit frmImpCL(QWidget* parent = nullptr);

    QGroupBox* SSFImp = nullptr;
    std::array<QCheckBox*, 7> SSChkImport{}; // 0, 1, 2, 5 and 6
    std::array<ui::DateCombo*, 2> SSDateCbo{};
    QCheckBox* chkIncCompNO = nullptr;
    std::array<QLabel*, 4> lblStan{}; // 3
    QLineEdit* txtTeam = nullptr;
    QGroupBox* SSFSDIF = nullptr;
    std::array<QRadioButton*, 3> SSOSDIF{};
    std::array<QRadioButton*, 2> optInOut{};
    QGroupBox* SSPCounts = nullptr;
    std::array<QLabel*, 2> lblSDIF{}; // 1
    std::array<QLabel*, 4> lblRecs{};
    std::array<QLabel*, 4> lblImported{};
    QLabel* lblRank = nullptr;

    void count(int index, int value) override;
    void countCaption(int index, const QString& caption) override;
    void rankCaption(const QString& caption) override;

public slots:
    void cmdImp_Click(int index);

protected:
    void LoadFormStrings() override;
    bool OpenCLFile() override;
    QString noFileText() const override;
    void activated() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeOptions(QLayout* layout);
    void makeCounts(QLayout* layout);
    void setReportMode();
    void runImport();
    void runReport();
};

} // namespace ks
