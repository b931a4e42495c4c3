// The screen as the end-to-end tests look at it: a screenshot of the X server's root window,
// and the questions the tests ask of one (how many pixels near a colour, where they lie, how
// bright each column is). ImageMagick answered them before, at about 0.2 s of processor a
// question, mostly spent decoding the whole screen into 16-bit pixels; the tests ask several
// thousand in a run. Here a question costs a PNG decode and a pass over its region.
//
//   pixels grab FILE                       the root window, as PNG
//   pixels count FILE COLOUR FUZZ GEOM...  per region, the pixels within FUZZ of COLOUR
//   pixels box FILE GEOM COLOUR FUZZ       the box of those pixels within GEOM, WxH+X+Y from
//                                          its corner (0x0+W+H when there are none)
//   pixels profile FILE GEOM x|y           the mean grey of each column (x) or row (y) of GEOM
//
// COLOUR: rgb(R,G,B), #RRGGBB or a colour name; FUZZ: a percentage, with ImageMagick's meaning
// (the root mean square of the channels' differences at most that part of full scale); GEOM:
// WxH+X+Y, clipped to the image as ImageMagick's -crop clips it; grey: Rec. 709's weights on
// the sRGB values, as ImageMagick's -colorspace gray.
#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <QRegularExpression>
#include <QString>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

[[noreturn]] void die(const QString &message)
{
    std::fprintf(stderr, "pixels: %s\n", qPrintable(message));
    std::exit(2);
}

QImage load(const char *path)
{
    QImage image(QString::fromLocal8Bit(path));
    if (image.isNull())
        die(QStringLiteral("cannot read %1").arg(QString::fromLocal8Bit(path)));
    return image.convertToFormat(QImage::Format_RGB32);
}

QRect region(const char *text, const QImage &image)
{
    static const QRegularExpression geometry(QStringLiteral("^(\\d+)x(\\d+)\\+?([+-]?\\d+)\\+?([+-]?\\d+)$"));
    const QRegularExpressionMatch m = geometry.match(QLatin1String(text));
    if (!m.hasMatch())
        die(QStringLiteral("not a geometry: %1").arg(QLatin1String(text)));
    const QRect r(m.captured(3).toInt(), m.captured(4).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    return r.intersected(image.rect());
}

QRgb colour(const char *text)
{
    static const QRegularExpression rgb(QStringLiteral("^rgb\\((\\d+),(\\d+),(\\d+)\\)$"));
    const QString t = QString::fromLatin1(text).remove(QLatin1Char(' '));
    const QRegularExpressionMatch m = rgb.match(t);
    if (m.hasMatch())
        return qRgb(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QColor c = QColor::fromString(t);
    if (!c.isValid())
        die(QStringLiteral("not a colour: %1").arg(t));
    return c.rgb();
}

// Whether p is within fuzz (a part of full scale) of c, as ImageMagick's -fuzz with -opaque.
struct Near
{
    Near(QRgb c, const char *fuzz)
        : target(c)
    {
        char *end = nullptr;
        const double percent = std::strtod(fuzz, &end);
        if (end == fuzz || (*end != '%' && *end != '\0'))
            die(QStringLiteral("not a fuzz: %1").arg(QLatin1String(fuzz)));
        const double limit = percent / 100.0 * 255.0;
        limit3 = 3.0 * limit * limit;
    }
    bool operator()(QRgb p) const
    {
        const int dr = qRed(p) - qRed(target), dg = qGreen(p) - qGreen(target), db = qBlue(p) - qBlue(target);
        return double(dr * dr + dg * dg + db * db) <= limit3;
    }
    QRgb target;
    double limit3;
};

int grab(const char *path)
{
    int screenNumber = 0;
    xcb_connection_t *c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c))
        die(QStringLiteral("no X server"));
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&it);
    const xcb_screen_t *screen = it.data;
    const int w = screen->width_in_pixels, h = screen->height_in_pixels;
    QImage image(w, h, QImage::Format_RGB32);
    // A band at a time: one reply for the whole of a large screen can pass the server's limit.
    const int band = std::max(1, (4 << 20) / (4 * w));
    for (int y = 0; y < h; y += band) {
        const int rows = std::min(band, h - y);
        std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(
                xcb_get_image_reply(c,
                                    xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, 0, int16_t(y),
                                                  uint16_t(w), uint16_t(rows), ~0u),
                                    nullptr),
                &std::free);
        if (!reply || reply->depth < 24 || xcb_get_image_data_length(reply.get()) < 4 * w * rows)
            die(QStringLiteral("the screen's pixels could not be read (depth 24 or 32 needed)"));
        const uint8_t *data = xcb_get_image_data(reply.get());
        for (int r = 0; r < rows; ++r) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y + r));
            const auto *from = reinterpret_cast<const uint32_t *>(data + size_t(r) * 4 * size_t(w));
            for (int x = 0; x < w; ++x)
                line[x] = from[x] | 0xff000000u;
        }
    }
    xcb_disconnect(c);
    QImageWriter writer(QString::fromLocal8Bit(path), "png");
    // The least compression: the file is read back at once and seldom kept.
    writer.setQuality(100);
    if (!writer.write(image))
        die(writer.errorString());
    return 0;
}

int count(int argc, char **argv)
{
    const QImage image = load(argv[2]);
    const Near near(colour(argv[3]), argv[4]);
    for (int i = 5; i < argc; ++i) {
        const QRect r = region(argv[i], image);
        long n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = r.left(); x <= r.right(); ++x)
                n += near(line[x]);
        }
        std::printf("%ld\n", n);
    }
    return 0;
}

int box(char **argv)
{
    const QImage image = load(argv[2]);
    const QRect r = region(argv[3], image);
    const Near near(colour(argv[4]), argv[5]);
    int x0 = r.width(), y0 = r.height(), x1 = -1, y1 = -1;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = r.left(); x <= r.right(); ++x)
            if (near(line[x])) {
                x0 = std::min(x0, x - r.left());
                x1 = std::max(x1, x - r.left());
                y0 = std::min(y0, y - r.top());
                y1 = std::max(y1, y - r.top());
            }
    }
    if (x1 < 0)
        std::printf("0x0+%d+%d\n", r.width(), r.height());
    else
        std::printf("%dx%d+%d+%d\n", x1 - x0 + 1, y1 - y0 + 1, x0, y0);
    return 0;
}

int profile(char **argv)
{
    const QImage image = load(argv[2]);
    const QRect r = region(argv[3], image);
    const bool columns = argv[4] == QLatin1String("x");
    const int n = columns ? r.width() : r.height(), across = columns ? r.height() : r.width();
    std::vector<double> sum(size_t(std::max(n, 0)), 0.0);
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = line[x];
            const double grey = 0.212656 * qRed(p) + 0.715158 * qGreen(p) + 0.072186 * qBlue(p);
            sum[size_t(columns ? x - r.left() : y - r.top())] += grey;
        }
    }
    for (const double s : sum)
        std::printf("%.2f\n", s / across);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const QString command = argc > 1 ? QString::fromLatin1(argv[1]) : QString();
    if (command == QLatin1String("grab") && argc == 3)
        return grab(argv[2]);
    if (command == QLatin1String("count") && argc >= 6)
        return count(argc, argv);
    if (command == QLatin1String("box") && argc == 6)
        return box(argv);
    if (command == QLatin1String("profile") && argc == 5 && (argv[4] == QLatin1String("x") || argv[4] == QLatin1String("y")))
        return profile(argv);
    std::fprintf(stderr,
                 "usage: pixels grab FILE | count FILE COLOUR FUZZ GEOM... | box FILE GEOM COLOUR FUZZ"
                 " | profile FILE GEOM x|y\n");
    return 2;
}
