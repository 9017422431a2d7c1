#pragma once
// The report preview window: the report the runner prepared, in the report viewer with its own
// tool bar for paging, zoom, printing and export. Closing it records that a report was shown.
#include "platform/ui/FormBase.h"
#include "reportkit/ReportRunner.h"

#include <memory>

namespace ks {

namespace report {
class Report;
class ReportViewer;
} // namespace report
namespace ui {
class ElasticPanel;
}

class frmPrint : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmPrint(QWidget* parent = nullptr);

    bool forEntry = false; // set by the runner for entry reports; the window does not read it

    ui::ElasticPanel* Elastic1 = nullptr;
    report::ReportViewer* rptViewer = nullptr;

protected:
    void LoadFormStrings() override;
    void done(int result) override;
};

// Shows the preview window modally over the main window for the report the runner prepared
// (gRptReport) and releases it.
void ShowReportPreview(bool forEntry);

} // namespace ks
