#pragma once
// What the standards and records import dialogs share: the file taken while the dialog opens
// (it closes at once when none is), the frame with the file's path and the editable name, OK
// and Cancel, the hint, the progress panel and the loader's status bar, and the question when
// the user changed the name the file gave.
#include "interchange/ImportZip.h"
#include "interchange/InterchangeFile.h"
#include "interchange/TransferImport.h"
#include "platform/ui/FormBase.h"

#include <array>
#include <functional>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace ks {

namespace ui {
class Panel3D;
class PanelStatusBar;
} // namespace ui

class TransferImportDialog : public ui::Dialog, public TransferImportFeedback {
    Q_OBJECT
public:
    QGroupBox* Frame2 = nullptr;
    std::array<QLabel*, 1> lbPrompt{};
    QLabel* lblFileName = nullptr;
    std::array<QLabel*, 1> Label2{};
    std::array<QPushButton*, 2> cmdImport{};
    QLabel* lblHelp = nullptr;
    ui::Panel3D* SSPImp = nullptr;
    ui::PanelStatusBar* StatusBarImport = nullptr;

    void progress(int percent, bool shown) override;
    bool confirm(const QString& prompt) override;

public slots:
    void cmdImport_Click(int index);

protected:
    // NAMEBOX is the name's text box ("txtStdName"), FRAME the frame's caption.
    TransferImportDialog(QWidget* parent, const QString& nameBox, const char* frame);

    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    // Chooses and loads the file; false when none was taken (the dialog closes at once).
    virtual bool OpenFile() = 0;
    // The import after OK and the name question; true when the dialog is to close.
    virtual bool Import() = 0;

    // Loads PATH as a transfer file, the status bar shown meanwhile.
    bool load(const QString& path);
    // The name typed is another than NAME: asks (FROMID, "You have changed the ... name from ")
    // whether to go on with it; Yes takes it into NAME, No leaves the focus in the box.
    bool takeTypedName(QString& name, int fromId, const char* fromText);
    // The hint of the two texts; the caption rows every such dialog has.
    void setHelp(int firstId, const char* first, int secondId, const char* second);
    std::vector<ui::CaptionItem> sharedCaptions(int frameId) const;

    QLineEdit* nameBox_ = nullptr;
    QGridLayout* frameGrid_ = nullptr;
    QVBoxLayout* outer_ = nullptr;
    InterchangeFile lines_;
    QString path_;
    ImportUnpackFolder unpack_;

private:
    bool activated_ = false;
};

// The buttons cmdImport(0) "OK" and cmdImport(1) "Cancel" of DIALOG, each calling CLICK with its index.
std::array<QPushButton*, 2> MakeImportButtons(QWidget* dialog, const std::function<void(int)>& click);

// Whether a zip's upper-case NAME marks it as a standards package; the refusal's text when not.
QString StandardsZipRefusal(const QString& name);

} // namespace ks
