#pragma once
// What the results and roster import dialogs share: the file pick when the dialog opens (a loose
// file or one unpacked from a zip), the file's header on labels, the run's progress and status,
// and a run that a Cancel, Esc, Alt+C or the close box stops only after the question. The import
// tables close when the dialog does, never under a running import.
#include "interchange/FileReportRows.h"
#include "interchange/ImportFeedback.h"
#include "interchange/ImportZip.h"
#include "interchange/InterchangeFile.h"
#include "platform/ui/FormBase.h"

#include <array>
#include <functional>
#include <map>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;

namespace ks {

namespace ui {
class Panel3D;
class PanelStatusBar;
class RunningWork;
struct FileDialogRequest;
} // namespace ui

class ImportDialog : public ui::Dialog, public ImportFeedback {
    Q_OBJECT
    Q_PROPERTY(bool forReports MEMBER forReports)
public:
    explicit ImportDialog(QWidget* parent = nullptr);
    ~ImportDialog() override;

    bool forReports = false;

    std::array<QLabel*, 5> lbPrompt{};
    QLabel* lblClfile = nullptr;
    std::array<QLabel*, 4> lblInfo{};
    ui::Panel3D* SSPProgress = nullptr;
    ui::PanelStatusBar* StatusBarImport = nullptr;
    std::array<QPushButton*, 2> cmdImp{};

    void progress(int percent, bool shown) override;
    void statusText(const QString& text) override;
    void count(int, int) override {}
    void countCaption(int, const QString&) override {}
    void fileInfo(const QString& creatorLine, const QString& typeText) override;
    void meetInfo(const QString& name, const QString& startDate) override;
    void keptOut(const KeptOutResult& result) override;
    bool canShowExceptionReport() const override;
    void showExceptionReport() override;
    bool importRestWithout(qsizetype lines) override;
    void stopped(const QString& message) override;
    void rosterImported(int athletes) override;
    bool wantsExceptionReport() override;
    bool sameMeet(const QString& question) override;
    bool newTeamOfSameCode(const QString& question) override;
    void meetNotice(const QString& text) override;
    bool cancelAsked() override { return cancelled_; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    // Picks, loads and checks the file and opens the tables; false closes the dialog.
    virtual bool OpenCLFile() = 0;
    // Shown when the dialog closes without a file.
    virtual QString noFileText() const = 0;
    // After the pick, before the user sets the options.
    virtual void activated() {}

    // The pick: the file dialog of REQUEST, a zip refused by REFUSEDZIP (its message) or unpacked
    // by TEXTS; the chosen path shown, or false.
    bool pickFile(const ui::FileDialogRequest& request, const std::function<QString(const QString&)>& refusedZip,
                  const ImportZipTexts& texts);
    // Opens the import tables (the entries import's with ENTRIES); false after "Error opening tables".
    bool openTables(bool entries = false);
    // Runs RUN while Cancel and every close ask whether to stop it.
    bool runImport(const std::function<bool(ui::RunningWork*)>& run);
    // Cancel: while a run works, asks whether to stop it; else closes the dialog.
    void cancelClicked();
    // The layout's rows shared by both dialogs.
    QWidget* makeFileRows(int prompts);
    void makeBottom(QLayout* layout);

    QString path_;
    QString extension_;
    InterchangeFile lines_;

private:
    bool askStop();

    ImportUnpackFolder unpack_;
    ExceptionReportRows exceptions_;         // what the last run kept out
    std::map<QString, int> keptOutByReason_; // how many, by the exception report's reason
    std::unique_ptr<ui::RunningWork> work_;
    bool cancelled_ = false; // the run under way was asked to stop, and the user said Yes
    bool tablesOpen_ = false;
    bool activated_ = false;
};

// A check box of an import dialog's options, named NAME.
QCheckBox* ImportCheckBox(QWidget* parent, const QString& name, const char* text);

// The question of a Cancel while an import runs.
QString StopImportQuestion();

} // namespace ks
