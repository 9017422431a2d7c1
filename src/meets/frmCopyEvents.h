#pragma once
// "Copy Events": gives the current meet the entry events, the result events or both of another
// meet of the same age grouping, all of them or only the individual or relay ones, and with entry
// events on request their entries. Every event of that kind the current meet had is replaced.
#include "platform/ui/FormBase.h"
#include "platform/ui/OptionArray.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace ks {

class frmEvent;

class frmCopyEvents : public ui::Dialog {
    Q_OBJECT
public:
    frmCopyEvents(frmEvent* events, QWidget* parent = nullptr);

    QComboBox* cboMeets = nullptr;
    QLabel* lblCurrentMeet = nullptr;
    QLabel* lblAgeGrouping = nullptr;
    QGroupBox* SSFOptions = nullptr;
    ui::OptionArray* SSOCopy = nullptr;
    QCheckBox* chkIncludeEntries = nullptr;
    ui::OptionArray* SSOEvent = nullptr;
    std::array<QPushButton*, 2> cmdDone{};
    QGroupBox* SSFResults = nullptr;
    std::array<QLabel*, 3> lblCopied{}; // 0 entry events, 1 entries, 2 result events

    bool AlreadyHasEvents(bool entryEvents);
    bool AlreadyHasEntries();
    bool AlreadyHasResults();
    bool CopyEvents();

public slots:
    void SSOEvent_Click(int index);
    void cmdDone_Click(int index);

protected:
    void LoadFormStrings() override;
    void showEvent(QShowEvent* e) override;

private:
    bool any(const QString& sql);

    frmEvent* events_;
    QString grouping_;
    bool entryEvents_ = true;
    bool both_ = false;
    bool activated_ = false;
};

} // namespace ks
