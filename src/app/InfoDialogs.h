#pragma once
// The small information windows (wait box, About box, support box, demo database notice).
#include "base/ShellLink.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/WaitBox.h"

#include <QDateTime>
#include <QString>
#include <memory>

class QLabel;
class QPushButton;

namespace ks {

namespace ui {
class Panel3D;
}

void ShowHelpAbout();
void ShowTechSupport();
void ShowDemoInfo();

// The contact texts the About and support boxes show: settings (section "Contact"), with defaults.
QString SupportPhone();
QString SupportEmail();
QString SalesPhone();
QString SalesEmail();
QString RightsNotice();

// The wait box with its caption loader: the caller sets the panel's text (SSPWait), lets it
// paint, does the work and releases it.
class frmWait : public ui::WaitBox {
    Q_OBJECT
public:
    explicit frmWait(QWidget* owner = nullptr);
    void LoadFormStrings();
    void ml_RuntimeSupport_LanguageChanged(int languageId);

private:
    QString label_; // the label text the box was last given by its loader
};
// Shows the wait box over the main window with TEXT, painted before the call returns.
std::unique_ptr<frmWait> ShowWait(const QString& text);

class frmHelpAbout : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmHelpAbout(QWidget* parent = nullptr);

    QLabel* lblTitle = nullptr;
    QLabel* lblSubtitle = nullptr;
    QLabel* lblNotice = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblRevDate = nullptr;
    QLabel* lblSales = nullptr;
    QPushButton* cmdClose = nullptr;

public slots:
    void cmdClose_Click();

protected:
    void LoadFormStrings() override;
};

class frmTechSupport : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmTechSupport(QWidget* parent = nullptr);

    ui::Panel3D* SSPanel1 = nullptr; // the background panel
    QLabel* lblTitle = nullptr;
    QLabel* lblPhoneCaption = nullptr;
    QLabel* lblPhone = nullptr;
    QLabel* lblEmailCaption = nullptr;
    QLabel* lblEmail = nullptr;
    QPushButton* cmdClose = nullptr;

public slots:
    void cmdClose_Click();

protected:
    void LoadFormStrings() override;
};

class frmDemoInfo : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmDemoInfo(QWidget* parent = nullptr);

    ui::Panel3D* pnlInfo = nullptr;
    QPushButton* cmdOK = nullptr;

public slots:
    void cmdOK_Click();

protected:
    void LoadFormStrings() override;
};

} // namespace ks
