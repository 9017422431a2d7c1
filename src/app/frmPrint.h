#pragma once
// The report preview window: the report the runner prepared, in the report viewer with its own
// tool bar for paging, zoom, printing and export. Closing it records that a report was shown.
#include "platform/ui/FormBase.h"

#include <memory>

namespace ks {

namespace report {
class Report;
class ReportViewer;
}
namespace ui {
class ElasticPanel;
}

// The report opened and configured by the report runner, shown by the next preview window.
extern std::unique_ptr<report::Report> gRptReport;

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

} // namespace ks
