// The screen as the end-to-end tests look at it: a screenshot of the X server's root window,
// and the questions the tests ask of one (how many pixels near a colour, where they lie, how
// bright each column is). ImageMagick answered them before, at about 0.2 s of processor a
// question, mostly spent decoding the whole screen into 16-bit pixels; the tests ask several
// thousand in a run. Here a question costs a PNG decode and a pass over its region, and a
// screenshot a PNG written at zlib's quickest level: without Qt, whose libraries alone take
// 30 ms to load.
//
//   pixels grab FILE                       the root window, as PNG
//   pixels count FILE COLOUR FUZZ GEOM...  per region, the pixels within FUZZ of COLOUR
//   pixels box FILE GEOM COLOUR FUZZ       the box of those pixels within GEOM, WxH+X+Y from
//                                          its corner (0x0+W+H when there are none)
//   pixels profile FILE GEOM x|y           the mean grey of each column (x) or row (y) of GEOM
//
// COLOUR: rgb(R,G,B), #RRGGBB, black or white; FUZZ: a percentage, with ImageMagick's meaning
// (the root mean square of the channels' differences at most that part of full scale); GEOM:
// WxH+X+Y, clipped to the image as ImageMagick's -crop clips it; grey: Rec. 709's weights on
// the sRGB values, as ImageMagick's -colorspace gray.
#include <png.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

[[noreturn]] void die(const std::string &message)
{
    std::fprintf(stderr, "pixels: %s\n", message.c_str());
    std::exit(2);
}

// An image's pixels, 0xRRGGBB each.
struct Image
{
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    const uint32_t *line(int y) const { return pixels.data() + size_t(y) * size_t(width); }
};

Image load(const char *path)
{
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path))
        die(std::string("cannot read ") + path + ": " + png.message);
    // Any transparency over white, as the images are looked at.
    png.format = PNG_FORMAT_BGRA;
    Image image;
    image.width = int(png.width);
    image.height = int(png.height);
    image.pixels.resize(size_t(png.width) * png.height);
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr))
        die(std::string("cannot read ") + path + ": " + png.message);
    for (uint32_t &p : image.pixels) {
        const uint32_t a = p >> 24;
        if (a != 255) {
            const auto over = [a](uint32_t c) { return (c * a + 255 * (255 - a) + 127) / 255; };
            p = over((p >> 16) & 0xff) << 16 | over((p >> 8) & 0xff) << 8 | over(p & 0xff);
        }
        p &= 0xffffff;
    }
    return image;
}

struct Rect
{
    int x0, y0, x1, y1; // x1, y1 past the end
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
};

Rect region(const char *text, const Image &image)
{
    int w = 0, h = 0, x = 0, y = 0;
    char sx = 0, sy = 0, rest = 0;
    if (std::sscanf(text, "%dx%d%c%d%c%d%c", &w, &h, &sx, &x, &sy, &y, &rest) != 6 || (sx != '+' && sx != '-')
        || (sy != '+' && sy != '-') || w < 0 || h < 0)
        die(std::string("not a geometry: ") + text);
    if (sx == '-')
        x = -x;
    if (sy == '-')
        y = -y;
    return { std::clamp(x, 0, image.width), std::clamp(y, 0, image.height), std::clamp(x + w, 0, image.width),
             std::clamp(y + h, 0, image.height) };
}

uint32_t colour(const char *text)
{
    unsigned r = 0, g = 0, b = 0;
    char close = 0, rest = 0;
    if (std::sscanf(text, "rgb(%u,%u,%u%c%c", &r, &g, &b, &close, &rest) == 4 && close == ')' && r < 256 && g < 256
        && b < 256)
        return r << 16 | g << 8 | b;
    if (text[0] == '#' && std::strlen(text) == 7 && std::strspn(text + 1, "0123456789abcdefABCDEF") == 6)
        return uint32_t(std::strtoul(text + 1, nullptr, 16));
    if (std::strcmp(text, "black") == 0)
        return 0x000000;
    if (std::strcmp(text, "white") == 0)
        return 0xffffff;
    die(std::string("not a colour: ") + text);
}

// Whether p is within fuzz (a part of full scale) of c, as ImageMagick's -fuzz with -opaque:
// the root mean square of the three channels' differences.
struct Near
{
    Near(uint32_t c, const char *fuzz)
        : target(c)
    {
        char *end = nullptr;
        const double percent = std::strtod(fuzz, &end);
        if (end == fuzz || (*end != '%' && *end != '\0'))
            die(std::string("not a fuzz: ") + fuzz);
        const double limit = percent / 100.0 * 255.0;
        limit3 = 3.0 * limit * limit;
    }
    bool operator()(uint32_t p) const
    {
        const int dr = int(p >> 16 & 0xff) - int(target >> 16 & 0xff);
        const int dg = int(p >> 8 & 0xff) - int(target >> 8 & 0xff);
        const int db = int(p & 0xff) - int(target & 0xff);
        return double(dr * dr + dg * dg + db * db) <= limit3;
    }
    uint32_t target;
    double limit3;
};

int grab(const char *path)
{
    int screenNumber = 0;
    xcb_connection_t *c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c))
        die("no X server");
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&it);
    const xcb_screen_t *screen = it.data;
    const int w = screen->width_in_pixels, h = screen->height_in_pixels;
    std::vector<uint8_t> rgb(size_t(w) * size_t(h) * 3);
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
            die("the screen's pixels could not be read (depth 24 or 32 needed)");
        const auto *from = reinterpret_cast<const uint32_t *>(xcb_get_image_data(reply.get()));
        uint8_t *to = rgb.data() + size_t(y) * size_t(w) * 3;
        for (size_t i = 0; i < size_t(w) * size_t(rows); ++i) {
            *to++ = uint8_t(from[i] >> 16);
            *to++ = uint8_t(from[i] >> 8);
            *to++ = uint8_t(from[i]);
        }
    }
    xcb_disconnect(c);

    FILE *file = std::fopen(path, "wb");
    if (!file)
        die(std::string("cannot write ") + path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)))
        die(std::string("cannot write ") + path);
    png_init_io(png, file);
    // The least work: the file is read back at once and seldom kept.
    png_set_compression_level(png, 1);
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y)
        png_write_row(png, rgb.data() + size_t(y) * size_t(w) * 3);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    if (std::fclose(file) != 0)
        die(std::string("cannot write ") + path);
    return 0;
}

int count(int argc, char **argv)
{
    const Image image = load(argv[2]);
    const Near near(colour(argv[3]), argv[4]);
    for (int i = 5; i < argc; ++i) {
        const Rect r = region(argv[i], image);
        long n = 0;
        for (int y = r.y0; y < r.y1; ++y) {
            const uint32_t *line = image.line(y);
            for (int x = r.x0; x < r.x1; ++x)
                n += near(line[x]);
        }
        std::printf("%ld\n", n);
    }
    return 0;
}

int box(char **argv)
{
    const Image image = load(argv[2]);
    const Rect r = region(argv[3], image);
    const Near near(colour(argv[4]), argv[5]);
    int x0 = r.width(), y0 = r.height(), x1 = -1, y1 = -1;
    for (int y = r.y0; y < r.y1; ++y) {
        const uint32_t *line = image.line(y);
        for (int x = r.x0; x < r.x1; ++x)
            if (near(line[x])) {
                x0 = std::min(x0, x - r.x0);
                x1 = std::max(x1, x - r.x0);
                y0 = std::min(y0, y - r.y0);
                y1 = std::max(y1, y - r.y0);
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
    const Image image = load(argv[2]);
    const Rect r = region(argv[3], image);
    const bool columns = std::strcmp(argv[4], "x") == 0;
    const int n = columns ? r.width() : r.height(), across = columns ? r.height() : r.width();
    std::vector<double> sum(size_t(std::max(n, 0)), 0.0);
    for (int y = r.y0; y < r.y1; ++y) {
        const uint32_t *line = image.line(y);
        for (int x = r.x0; x < r.x1; ++x) {
            const uint32_t p = line[x];
            const double grey = 0.212656 * (p >> 16 & 0xff) + 0.715158 * (p >> 8 & 0xff) + 0.072186 * (p & 0xff);
            sum[size_t(columns ? x - r.x0 : y - r.y0)] += grey;
        }
    }
    for (const double s : sum)
        std::printf("%.2f\n", s / across);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "grab" && argc == 3)
        return grab(argv[2]);
    if (command == "count" && argc >= 6)
        return count(argc, argv);
    if (command == "box" && argc == 6)
        return box(argv);
    if (command == "profile" && argc == 5 && (std::strcmp(argv[4], "x") == 0 || std::strcmp(argv[4], "y") == 0))
        return profile(argv);
    std::fprintf(stderr,
                 "usage: pixels grab FILE | count FILE COLOUR FUZZ GEOM... | box FILE GEOM COLOUR FUZZ"
                 " | profile FILE GEOM x|y\n");
    return 2;
}
