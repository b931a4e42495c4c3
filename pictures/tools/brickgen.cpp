// Draws the game's brick picture and its small wall icon.
// Usage: brickgen OUTDIR  ->  OUTDIR/brick.png, brick@2x.png and wall-icon-32.png
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QColor>
#include <QDir>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

// Mixes two integers into a repeatable pseudo-random 32-bit value.
uint32_t hash(uint32_t a, uint32_t b)
{
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// Repeatable noise in [-1, 1] for a cell (a, b) and a channel k.
double noise(int a, int b, int k = 0)
{
    return (hash(uint32_t(a) + uint32_t(k) * 7919u, uint32_t(b)) & 0xFFFF) / 32767.5 - 1.0;
}

// Blends colour a towards b by t (0..1).
QColor mix(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// Adds d to each channel, kept inside 6..249 so no pixel is pure black or white.
QRgb shade(const QColor &c, double dr, double dg, double db)
{
    auto ch = [](double v) { return std::clamp(int(std::lround(v)), 6, 249); };
    return qRgb(ch(c.red() + dr), ch(c.green() + dg), ch(c.blue() + db));
}

// The 113 x 113 brick: five rows in running bond, cream joints, grainy, yellow to orange.
// At scale 2 the same design is drawn on 226 x 226 pixels, for screens of double density.
QImage brick(int scale)
{
    const int design = 113, rows = 5, mortar = 3;
    const int size = design * scale;
    const double length = design / 2.0; // two bricks per row
    QImage img(size, size, QImage::Format_RGB32);
    for (int py = 0; py < size; ++py) {
        const int y = py / scale; // design pixel of this row
        const int row = y * rows / design;
        const int top = (row * design + rows - 1) / rows;        // first pixel row of this course
        const int bottom = ((row + 1) * design + rows - 1) / rows; // first pixel row of the next one
        const double offset = (row % 2) ? length / 2 : 0.0;
        for (int px = 0; px < size; ++px) {
            const int x = px / scale;
            const double t = (x + y) / (2.0 * (design - 1)); // 0 top-left, 1 bottom-right
            const double u = std::fmod(x - offset + design, length); // position along the brick
            const int col = int(std::floor((x - offset + design) / length)) % 2; // wraps round the tile
            // the grain follows the output pixels, so the denser picture is as fine-grained
            const double grain = noise(px, py) * 9 + noise(px / (3 * scale), py / (2 * scale), 1) * 5;
            if (y - top < mortar || u < mortar) {
                // joint: cream at the top-left, light ochre at the bottom-right
                const QColor m = mix(QColor(244, 232, 184), QColor(236, 206, 140), t);
                const double dent = (y - top == mortar - 1 || u >= mortar - 1) ? -10 : 0;
                img.setPixel(px, py, shade(m, grain * 0.6 + dent, grain * 0.6 + dent, grain * 0.5 + dent));
                continue;
            }
            // brick body: yellow to orange, every brick its own slight tint
            QColor c = mix(QColor(252, 224, 58), QColor(236, 108, 22), t);
            const double tint = noise(row, col, 2) * 8;
            // a light top-left rim and a darker bottom-right rim give depth
            const double rim = (y - top < mortar + 2 || u < mortar + 1) ? 16
                             : (y >= bottom - 2 || u > length - 2) ? -22 : 0;
            const double fleck = (hash(uint32_t(px), uint32_t(py) + 999u) % 29 == 0) ? -28 : 0;
            const double d = grain + tint + rim + fleck;
            img.setPixel(px, py, shade(c, d, d * 0.9, d * 0.6));
        }
    }
    return img;
}

// The 32 x 32 wall icon in the 16 VGA colours: yellow bricks, black joints, red flecks.
QImage wallIcon()
{
    const QRgb black = qRgb(0, 0, 0), yellow = qRgb(255, 255, 0);
    const QRgb red = qRgb(255, 0, 0), maroon = qRgb(128, 0, 0);
    QImage img(32, 32, QImage::Format_RGB32);
    img.fill(yellow);
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(black));
    const int lines[] = {0, 8, 16, 24, 31};
    for (int y : lines)
        p.drawRect(0, y, 32, 1);
    p.drawRect(0, 0, 1, 32);
    p.drawRect(31, 0, 1, 32);
    for (int row = 0; row < 4; ++row) {
        const int y = lines[row];
        const int h = lines[row + 1] - y;
        if (row % 2 == 0)
            p.drawRect(16, y, 1, h);
        else {
            p.drawRect(8, y, 1, h);
            p.drawRect(24, y, 1, h);
        }
    }
    p.end();
    // scatter single-pixel flecks on the bricks, never two touching
    for (int y = 1; y < 31; ++y)
        for (int x = 1; x < 31; ++x) {
            bool free = true;
            for (int dx = -1; dx <= 1; ++dx)
                free = free && img.pixel(x + dx, y - 1) == yellow;
            if (img.pixel(x, y) != yellow || img.pixel(x - 1, y) != yellow || !free)
                continue;
            const uint32_t h = hash(uint32_t(x) + 500u, uint32_t(y)) % 100;
            if (h < 8)
                img.setPixel(x, y, red);
            else if (h < 13)
                img.setPixel(x, y, maroon);
        }
    return img;
}

} // namespace

// Writes both pictures into the folder named on the command line.
int main(int argc, char **argv)
{
    // Drawing needs no display: use the offscreen platform unless one is asked for.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    const bool ok = brick(1).save(dir.filePath(QStringLiteral("brick.png")), "PNG")
                 && brick(2).save(dir.filePath(QStringLiteral("brick@2x.png")), "PNG")
                 && wallIcon().save(dir.filePath(QStringLiteral("wall-icon-32.png")), "PNG");
    if (!ok)
        std::fprintf(stderr, "brickgen: cannot write into %s\n", argv[1]);
    return ok ? 0 : 1;
}
