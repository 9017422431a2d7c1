#pragma once
// "Purge Meets": the meets checked in a list (narrowed by start dates and meet type) are
// deleted, each with everything of it in one transaction. The ranks are rebuilt once meets went,
// and the close command also compacts the database.
#include "platform/ui/FormBase.h"

#include <QList>
#include <array>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace ks {

namespace ui {
class DateCombo;
class MultiColumnCombo;
class Panel3D;
} // namespace ui

class frmPurgeMeets : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmPurgeMeets(QWidget* parent = nullptr);

    QListWidget* lstMeets = nullptr;
    ui::DateCombo* SSDateSince = nullptr;
    ui::DateCombo* SSDateUntil = nullptr;
    QCheckBox* chkUseSince = nullptr;
    QCheckBox* chkUseUntil = nullptr;
    ui::MultiColumnCombo* CSCboMeetType = nullptr;
    std::array<QPushButton*, 2> cmdClear{};
    QPushButton* cmdPurge = nullptr;
    QPushButton* cmdExit = nullptr;
    QLabel* SSPanelInfo = nullptr;
    ui::Panel3D* SSPProgress = nullptr;
    QLabel* StatusBar = nullptr;

public slots:
    void cmdPurge_Click();
    void cmdExit_Click();
    void cmdClear_Click(int index);

protected:
    void LoadFormStrings() override;
    void done(int result) override;

private:
    void LoadMeets(bool check);
    // False when the meet's deletion was refused (nothing of it went).
    bool PurgeMeet(qint32 meet);
    void status(const QString& text);
    void rerank();

    QList<qint32> MeetKeys;
    bool purged_ = false;
    bool reranked_ = false;
    std::array<QWidget*, 6> captioned_{};
};

} // namespace ks
