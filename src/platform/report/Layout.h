#pragma once
// Lays a template out over its rows: bands placed on pages, groups, columns and labels.
#include "platform/report/PageModel.h"
#include "platform/report/RowSource.h"
#include "platform/report/Template.h"

namespace ks::report {

// Reads the rows of TPL from SOURCE and lays them out on PAGE (paper, orientation; margins
// come from the template). Throws ReportError on a template or data error.
PageModel LayOutReport(const Template& tpl, RowSource& source, const QPageLayout& page);

// The same pages laid out as they are asked for: the rows are read and the page breaks found at
// once, so the page count is known, and each page is laid out when PageModel::page first asks.
PageModel LayOutReportLazily(const Template& tpl, RowSource& source, const QPageLayout& page);

// The page layout a template asks for on PAPER (its own paper when PAPER is not valid).
QPageLayout TemplatePageLayout(const Template& tpl, const QPageSize& paper = QPageSize());

} // namespace ks::report
