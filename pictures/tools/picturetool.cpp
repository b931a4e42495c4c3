// Renders the colouring pictures with Qt's own SVG renderer and reports what
// a colouring page needs: size, pure-black outlines, a white ground and
// enough closed regions to colour. Also assembles the README's contact sheet.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>
#include <QFileInfo>
#include <QFont>

#include "pictures/tools/picturestats.h"
#include "runtime/failure.h"
#include "runtime/surface/picture.h"

namespace {

QTextStream out(stdout);

// The drawing on a white ground at scale times its own size; a null image if unreadable.
QImage render(const QString &path, double scale)
{
    try {
        const rt::Picture picture = rt::Picture::fromSvg(path, {});
        QImage img((QSizeF(picture.size()) * scale).toSize(), QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter(&img).drawImage(QPoint(0, 0), picture.render(img.size()));
        return img;
    } catch (const rt::Failure &) {
        return {};
    }
}

int check(const QStringList &files)
{
    int bad = 0;
    for (const QString &f : files) {
        const QImage img = render(f, 1.0);
        if (img.isNull()) {
            out << f << ": cannot render\n";
            ++bad;
            continue;
        }
        const PictureStats s = measurePicture(img);
        out << QFileInfo(f).fileName() << ": " << img.width() << "x" << img.height()
            << "  black px " << s.blackPixels << "  coloured px " << s.colouredPixels
            << "  closed regions >=" << PictureStats::kMinRegion << "px: " << s.closedRegions
            << "  largest closed " << qRound(s.largestClosedFraction * 100) << "%"
            << "  white corners " << (s.whiteCorners ? "yes" : "NO") << "\n";
    }
    out.flush();
    return bad;
}

int sheet(const QString &target, const QStringList &files)
{
    const int cell = 300, pad = 16, label = 28, cols = 5;
    const int rows = (int(files.size()) + cols - 1) / cols;
    QImage sheetImg(cols * (cell + pad) + pad, rows * (cell + label + pad) + pad, QImage::Format_RGB32);
    sheetImg.fill(QColor(235, 235, 235));
    QPainter p(&sheetImg);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont font = p.font();
    font.setPixelSize(18);
    font.setBold(true);
    p.setFont(font);
    for (int i = 0; i < files.size(); ++i) {
        QSvgRenderer svg(files[i]);
        const QSizeF size = svg.defaultSize();
        const double scale = qMin(cell / size.width(), cell / size.height());
        const QSizeF drawn = size * scale;
        const int x = pad + (i % cols) * (cell + pad);
        const int y = pad + (i / cols) * (cell + label + pad);
        const QRectF box(x + (cell - drawn.width()) / 2, y + label + (cell - drawn.height()) / 2,
                         drawn.width(), drawn.height());
        p.fillRect(box, Qt::white);
        svg.render(&p, box);
        p.setPen(Qt::black);
        p.drawText(QRect(x, y, cell, label), Qt::AlignCenter,
                   QStringLiteral("%1 (%2 x %3)").arg(i + 1).arg(size.width()).arg(size.height()));
    }
    p.end();
    return sheetImg.save(target) ? 0 : 1;
}

// The drawing scaled to a square of side pixels on a transparent ground, as the desktop's
// icon themes want it at each size.
int icon(const QString &file, int side, const QString &target)
{
    QSvgRenderer svg(file);
    if (!svg.isValid() || side <= 0) {
        out << file << ": cannot render at " << side << " px\n";
        out.flush();
        return 1;
    }
    QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p, QRectF(0, 0, side, side));
    p.end();
    return img.save(target, "PNG") ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    // A tool for the build and the command line: it draws off screen and needs no display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const QString usage = "usage: picturetool check FILE.svg... | render FILE.svg OUT.png [SCALE] | sheet OUT.png FILE.svg... | icon FILE.svg SIZE OUT.png\n";
    if (args.size() < 2) {
        out << usage;
        return 2;
    }
    const QString cmd = args.takeFirst();
    if (cmd == "check")
        return check(args);
    if (cmd == "render" && args.size() >= 2) {
        const QImage img = render(args[0], args.size() > 2 ? args[2].toDouble() : 1.0);
        return !img.isNull() && img.save(args[1]) ? 0 : 1;
    }
    if (cmd == "icon" && args.size() == 3)
        return icon(args[0], args[1].toInt(), args[2]);
    if (cmd == "sheet")
        return sheet(args.takeFirst(), args);
    out << usage;
    return 2;
}
