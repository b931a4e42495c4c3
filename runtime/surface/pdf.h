#pragma once

#include "runtime/surface/page.h"

#include <QByteArray>
#include <QMarginsF>
#include <QSizeF>

namespace rt {

// A sheet of paper: its size and the margins the printer cannot print on, in millimetres.
struct Sheet
{
    QSizeF size { 210, 297 };
    QMarginsF margins { 5, 5, 5, 5 };
};

// The page as a PDF document of one sheet, the content fitted and centred on it; A4 with
// 5 mm margins unless told otherwise.
QByteArray renderPdf(const PageContent &page, const Sheet &sheet);

} // namespace rt
