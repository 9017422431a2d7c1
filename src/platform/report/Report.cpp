/*
 * Holds an adjustable template together with its row source and a cached page model. A change to
 * grouping, sorting, paper or source drops the cache, and the next pages() or preview() call
 * builds it again from the current settings. Both calls share that one cache: preview() fills it
 * lazily, and a later pages() call completes the same model instead of building a new one. The
 * references they return last only until the next invalidation.
 */
#include "platform/report/Report.h"

#include "platform/report/Layout.h"
#include "platform/report/ReportError.h"
#include "platform/sys/ProgramFolder.h"

#include <QFileInfo>

namespace ks::report {

// The paper is read from tpl_, not from the moved-from argument, which works because tpl_ is
// declared before paper_.
Report::Report(Template tpl) : tpl_(std::move(tpl)), paper_(tpl_.page.paper)
{}

QString ResolveTemplatePath(const QString& path)
{
    QString p = path;
    p.replace(u'\\', u'/');
    p = sys::ResolvePathCase(p);
    return QFileInfo(p).isFile() ? p : QString();
}

std::unique_ptr<Report> Report::open(const QString& path)
{
    const QString p = ResolveTemplatePath(path);
    if (p.isEmpty())
        throw ReportError(QStringLiteral("Report template %1 not found").arg(path));
    return std::make_unique<Report>(LoadTemplate(p));
}

QString Report::title() const
{
    return tpl_.name.isEmpty() ? QFileInfo(tpl_.path).completeBaseName() : tpl_.name;
}

GroupSpec& Report::area(const QString& name)
{
    GroupSpec* g = tpl_.group(name);
    if (!g)
        throw ReportError(QStringLiteral("The report %1 has no group area %2").arg(title(), name));
    return *g;
}

bool Report::setGroupFormula(const QString& name, const QString& areaName)
{
    GroupSpec& g = area(areaName);
    if (findFormulaField(name) < 0)
        return false;
    g.by = ValueRef::parse(name);
    g.order = SortOrder::Ascending;
    invalidate();
    return true;
}

void Report::setGroupField(const QString& areaName, int tableNo, int fieldNo)
{
    GroupSpec& g = area(areaName);
    // Table numbers start at 1: with two tables, 0 and 3 both throw, before the group is touched.
    if (tableNo < 1 || tableNo > int(tpl_.tables.size()))
        throw ReportError(QStringLiteral("The report %1 has no database table %2").arg(title()).arg(tableNo));
    g.by = ValueRef{};
    // Starting from an empty ValueRef drops whatever the group was bound to before, such as a
    // formula set by setGroupFormula.
    g.by.tableNo = tableNo;
    g.by.fieldNo = fieldNo;
    g.order = SortOrder::Ascending;
    invalidate();
}

void Report::setGroupOrder(const QString& areaName, SortOrder order)
{
    area(areaName).order = order;
    invalidate();
}

void Report::setNewPagePerGroup(const QString& areaName, bool on)
{
    GroupSpec& g = area(areaName);
    // The whole condition is replaced, so nothing of the template's own new-page condition remains
    // beside the constant.
    g.newPage = Condition{};
    g.newPage.constant = on;
    invalidate();
}

void Report::removeSortField(int index)
{
    if (index < 0 || index >= int(tpl_.sort.size()))
        return;
    // Later fields move down by one, so clearing a list of three means removing index 0 three
    // times, or going from index 2 down to 0.
    tpl_.sort.erase(tpl_.sort.begin() + index);
    invalidate();
}

void Report::appendSortField(int tableNo, int fieldNo, bool descending)
{
    if (tableNo < 1 || tableNo > int(tpl_.tables.size()))
        throw ReportError(QStringLiteral("The report %1 has no database table %2").arg(title()).arg(tableNo));
    ValueRef r;
    r.tableNo = tableNo;
    r.fieldNo = fieldNo;
    appendSortField(r, descending);
}

void Report::appendSortField(const ValueRef& by, bool descending)
{
    tpl_.sort.push_back(SortSpec{by, descending});
    invalidate();
}

void Report::setPaperSize(const QPageSize& size)
{
    // An invalid size keeps both the current paper and the pages already laid out.
    if (!size.isValid())
        return;
    paper_ = size;
    invalidate();
}

QPageLayout Report::pageLayout() const
{
    return TemplatePageLayout(tpl_, paper_);
}

void Report::setRowSource(std::shared_ptr<RowSource> source)
{
    source_ = std::move(source);
    invalidate();
}

const PageModel& Report::pages()
{
    if (!pages_)
        pages_ = layoutFor(paper_);
    else
        pages_->layOutAll();
    return *pages_;
}

const PageModel& Report::preview()
{
    if (!pages_) {
        if (!source_)
            throw ReportError(QStringLiteral("The report %1 has no database to read").arg(title()));
        pages_ = LayOutReportLazily(tpl_, *source_, pageLayout());
    }
    return *pages_;
}

PageModel Report::layoutFor(const QPageSize& paper)
{
    if (!source_)
        throw ReportError(QStringLiteral("The report %1 has no database to read").arg(title()));
    // The result goes to the caller and is not cached here; pages() stores it itself when it asks
    // for the report's own paper.
    return LayOutReport(tpl_, *source_, TemplatePageLayout(tpl_, paper));
}

} // namespace ks::report
