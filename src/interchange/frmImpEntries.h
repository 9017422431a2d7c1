#pragma once
// The entries import dialog: an entries file, loose or in a zip, with its header and meet shown,
// checked as soon as it is picked; OK imports it into its meet, merged with the meet's entries or
// replacing them, all or nothing.
#include "interchange/EntriesImport.h"
#include "interchange/ImportDialog.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace ks {

class frmImpEntries : public ImportDialog, public EntriesImportFeedback {
    Q_OBJECT
public:
    explicit frmImpEntries(QWidget* parent = nullptr);

    QLabel* lbPrompt6 = nullptr; // lbPrompt(6)
    QLabel* lblInfo5 = nullptr;  // lblInfo(5)
    QGroupBox* fEntries = nullptr;
    std::array<QRadioButton*, 2> optMerge{};
    QGroupBox* fAthletes = nullptr;
    QCheckBox* chkAddNew = nullptr;
    QLabel* lblCustomTimes = nullptr;
    std::array<QLabel*, 1> lblMismatch{};

    void progress(int percent, bool shown) override { ImportDialog::progress(percent, shown); }
    void statusText(const QString& text) override { ImportDialog::statusText(text); }
    void count(int, int) override {}
    void countCaption(int, const QString&) override {}
    void fileInfo(const QString& creatorLine, const QString& typeText) override { ImportDialog::fileInfo(creatorLine, typeText); }
    void meetInfo(const QString& name, const QString& startDate) override { ImportDialog::meetInfo(name, startDate); }
    bool addNewChecked() const override;
    bool addNewShown() const override;
    void newAthletesFound() override;
    void mismatchedEvents() override;
    void customTimes(const QString& caption) override;
    bool sameMeet(const QString& question) override { return ImportDialog::sameMeet(question); }
    bool newTeamOfSameCode(const QString& question) override { return ImportDialog::newTeamOfSameCode(question); }
    void meetNotice(const QString& text) override { ImportDialog::meetNotice(text); }
    bool cancelAsked() override { return ImportDialog::cancelAsked(); }

public slots:
    void cmdImp_Click(int index);

protected:
    void LoadFormStrings() override;
    bool OpenCLFile() override;
    QString noFileText() const override;

private:
    bool checkFile();
    void import();

    qint32 meetKey_ = 0;
};

} // namespace ks
