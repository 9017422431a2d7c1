#include "app/frmPrint.h"

#include "app/MainWindowLink.h"
#include "base/ShellLink.h"
#include "base/LocalText.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/ElasticPanel.h"
#include "platform/ui/Host.h"

#include <QApplication>
#include <QVBoxLayout>

namespace ks {

frmPrint::frmPrint(QWidget* parent) : ui::Dialog(parent)
{
    setWindowTitle(QStringLiteral("Print/Export Reports"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    Elastic1 = new ui::ElasticPanel(this, QStringLiteral("Elastic1"));
    rptViewer = new report::ReportViewer(Elastic1);
    rptViewer->setObjectName(QStringLiteral("rptViewer"));
    Elastic1->addChild(rptViewer);
    outer->addWidget(Elastic1);
    // Everything the viewer asks of the person goes through the host.
    rptViewer->showMessage = [this](const QString& message) { ui::MsgBox(message, ui::vbOKOnly, QString(), this); };
    rptViewer->exportFileName = [this](const QString& suggested) {
        ui::FileDialogRequest request;
        request.fileName = suggested;
        request.filter = QStringLiteral("PDF (*.pdf)|*.pdf");
        request.defaultExt = QStringLiteral("pdf");
        request.fileMustExist = false;
        request.overwritePrompt = true;
        request.owner = this;
        const ui::FileDialogResult chosen = ui::host().saveFile(request);
        return chosen ? chosen.path : QString();
    };
    rptViewer->printDialog = [this](QPrinter& printer) { return ui::host().choosePrinter(printer, this); };
    connect(rptViewer, &report::ReportViewer::closeRequested, this, &QDialog::close);

    formLoad(QStringLiteral("frmPrint"));
    setWindowState(windowState() | Qt::WindowMaximized);

    // The report's preparation may have left the busy pointer on.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    try {
        rptViewer->setReport(gRptReport.get());
    } catch (const report::ReportError& e) {
        rptViewer->setReport(nullptr);
        ui::MsgBox(QStringLiteral("Error: ") + e.description(), ui::vbOKOnly, QString(), this);
    }
}

void frmPrint::LoadFormStrings()
{
    setWindowTitle(GetLocalText(1290, "Print/Export Reports"));
}

void frmPrint::done(int result)
{
    gReportsShown = true;
    ui::Dialog::done(result);
}

void ShowReportPreview(bool forEntry)
{
    frmPrint preview(gShell.window);
    preview.forEntry = forEntry;
    ui::ShowModal(preview);
}

} // namespace ks
