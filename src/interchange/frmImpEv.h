#pragma once
// "Import Events": a new meet with all its events, division codes, age divisions and entry
// charges from the meet program's meet-event file (.ev1, or one taken out of a tfdv zip). A
// damaged file or a meet already stored is refused before anything is shown.
#include "interchange/ImportZip.h"
#include "interchange/MeetEventsImport.h"
#include "platform/ui/FormBase.h"

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;

namespace ks {

class frmImpEv : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmImpEv(QWidget* parent = nullptr);

    QGroupBox* Frame2 = nullptr;
    std::array<QLabel*, 1> lbPrompt{};
    std::array<QLabel*, 3> Label2{}; // 1 start date, 2 meet name
    QLabel* lblFileName = nullptr;
    QLabel* lblMeetName = nullptr;
    QLabel* lblStartDate = nullptr;
    std::array<QPushButton*, 2> cmdImport{};

public slots:
    void cmdImport_Click(int index);

protected:
    void LoadFormStrings() override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    // The file chosen (from a zip too); empty when none was.
    QString OpenEventFile();
    // Reads and tests the file's meet line; false after the refusal's message.
    bool ProcessMeet(const QString& path);

    MeetEventFileRead file_;
    ImportUnpackFolder unpack_;
    bool activated_ = false;
    bool divisionsAdded_ = false;
};

} // namespace ks
