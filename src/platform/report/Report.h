#pragma once
// One opened report: a template the caller may adjust (paper, group conditions, group order,
// new page per group, record sort, where the rows come from) and its laid-out pages.
#include "platform/report/PageModel.h"
#include "platform/report/RowSource.h"
#include "platform/report/Template.h"

#include <memory>
#include <optional>

namespace ks::report {

// The file a caller's template path names: "\" taken as "/", each part found without regard to
// letter case ("TFCodes.RPT" finds "tfcodes.rpt"). Empty when there is no such file.
QString ResolveTemplatePath(const QString& path);

class Report {
public:
    explicit Report(Template tpl);

    // Opens the template at PATH ("\" taken as "/", found without regard to letter case);
    // throws ReportError when it cannot be read or is not a template this program reads.
    static std::unique_ptr<Report> open(const QString& path);

    const Template& definition() const { return tpl_; }
    QString path() const { return tpl_.path; }
    QString title() const;

    // Formulas: position (from 1, declaration order) of the one named exactly NAME, or -1.
    int findFormulaField(const QString& name) const { return tpl_.findFormula(name); }
    int formulaCount() const { return int(tpl_.formulas.size()); }

    // Group areas "GH1" and "GH2". Each throws ReportError when the template lacks AREA.
    // setGroupFormula returns false (and changes nothing) when there is no formula NAME.
    // A condition set here sorts its groups ascending until setGroupOrder says otherwise.
    bool setGroupFormula(const QString& name, const QString& area);
    void setGroupField(const QString& area, int tableNo, int fieldNo);
    void setGroupOrder(const QString& area, SortOrder order);
    void setNewPagePerGroup(const QString& area, bool on);
    bool hasArea(const QString& area) const { return tpl_.group(area) != nullptr; }

    // Record sort: the list of sort fields after the group conditions.
    int sortFieldCount() const { return int(tpl_.sort.size()); }
    void removeSortField(int index); // from 0; an index past the end changes nothing
    void appendSortField(int tableNo, int fieldNo, bool descending = false);
    void appendSortField(const ValueRef& by, bool descending = false);

    // Paper: the template's own until set. Orientation stays the template's.
    QPageSize paperSize() const { return paper_; }
    void setPaperSize(const QPageSize& size);
    QPageLayout pageLayout() const;
    // A report that keeps its own paper is printed on it, whatever the printer's paper.
    bool keepsOwnPaper() const { return keepPaper_; }
    void setKeepsOwnPaper(bool keep) { keepPaper_ = keep; }

    // Where every table of the template is read from.
    void setRowSource(std::shared_ptr<RowSource> source);
    RowSource* rowSource() const { return source_.get(); }

    // The laid-out pages; the rows are read once, at the first call after a change, so paging
    // back and forth gives the same pages. Throws ReportError.
    const PageModel& pages();
    // The same pages as the viewer shows them: the rows are read and the page count known at the
    // first call, but each page is laid out only when it is first painted or asked for.
    const PageModel& preview();
    // The same report laid out on other paper (printing on the printer's paper).
    PageModel layoutFor(const QPageSize& paper);
    void invalidate() { pages_.reset(); }

private:
    GroupSpec& area(const QString& name);

    Template tpl_;
    QPageSize paper_;
    bool keepPaper_ = false;
    std::shared_ptr<RowSource> source_;
    std::optional<PageModel> pages_;
};

} // namespace ks::report
