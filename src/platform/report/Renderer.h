#pragma once
// Paints one laid-out page with QPainter, on any device: the viewer, a printer, a PDF writer.
#include "platform/report/PageModel.h"

class QPainter;

namespace ks::report {

// Paints page PAGE (from 0) of MODEL. The painter's coordinates are taken to have their origin
// at the paper's top left; SCALE is device units per point.
void PaintPage(QPainter& painter, const PageModel& model, int page, double scale);

} // namespace ks::report
