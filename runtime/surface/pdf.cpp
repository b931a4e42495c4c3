#include "runtime/surface/pdf.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace rt {
namespace {
// The document's title and maker, as a PDF reader shows them.
constexpr char kTitle[] = "Il gravicchio";
} // namespace

QByteArray renderPdf(const PageContent &page, const Sheet &sheet)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QString::fromLatin1(kTitle));
        writer.setTitle(QString::fromLatin1(kTitle));
        writer.setResolution(600);
        writer.setPageLayout(QPageLayout(QPageSize(sheet.size, QPageSize::Millimeter), QPageLayout::Portrait,
                                         sheet.margins, QPageLayout::Millimeter));
        QPainter painter(&writer);
        // The painter starts at the corner of the printable part.
        const QRectF printable(QPointF(0, 0), writer.pageLayout().paintRectPixels(writer.resolution()).size());
        drawFitted(painter, page, printable);
    }
    return bytes;
}

} // namespace rt
