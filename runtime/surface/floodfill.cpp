#include "runtime/surface/floodfill.h"

#include <algorithm>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rt {
namespace {

constexpr QRgb kRgb = 0x00ffffff;

// Runs of pixels that are, or are not, of the border colour. Painting in the border's own
// colour closes a pixel by itself, which is the fill of the game; another paint colour
// also needs marks of what was painted (see Marked).
class Unmarked
{
public:
    Unmarked(QImage &, QRgb border) : m_border(border)
    {
#if defined(__SSE2__)
        m_mask4 = _mm_set1_epi32(int(kRgb));
        m_border4 = _mm_set1_epi32(int(border));
#endif
    }
    bool open(const QRgb *row, int x, int) const { return (row[x] & kRgb) != m_border; }
    void painted(int, int, int) {}
    // The first x from `from` up to `to` (inclusive) that is closed; to + 1 when none is.
    int closedFrom(const QRgb *row, int from, int to, int) const
    {
        int x = from;
#if defined(__SSE2__)
        for (; x + 3 <= to; x += 4) {
            const unsigned closed = closedBits(row + x);
            if (closed)
                return x + __builtin_ctz(closed);
        }
#endif
        while (x <= to && open(row, x, 0))
            ++x;
        return x;
    }
    // The first x from `from` up to `to` that is open; to + 1 when none is.
    int openFrom(const QRgb *row, int from, int to, int) const
    {
        int x = from;
#if defined(__SSE2__)
        for (; x + 3 <= to; x += 4) {
            const unsigned open4 = ~closedBits(row + x) & 0xfu;
            if (open4)
                return x + __builtin_ctz(open4);
        }
#endif
        while (x <= to && !open(row, x, 0))
            ++x;
        return x;
    }
    // The last x from `from` down to `to` that is closed; to - 1 when none is.
    int closedDownFrom(const QRgb *row, int from, int to, int) const
    {
        int x = from;
#if defined(__SSE2__)
        for (; x - 3 >= to; x -= 4) {
            const unsigned closed = closedBits(row + x - 3);
            if (closed)
                return x - 3 + (31 - __builtin_clz(closed));
        }
#endif
        while (x >= to && open(row, x, 0))
            --x;
        return x;
    }

private:
#if defined(__SSE2__)
    // Bit i set when pixel i of the four at p has the border colour.
    unsigned closedBits(const QRgb *p) const
    {
        const __m128i v = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)), m_mask4);
        return unsigned(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(v, m_border4))));
    }
    __m128i m_mask4, m_border4;
#endif
    QRgb m_border;
};

class Marked
{
public:
    Marked(QImage &image, QRgb border)
        : m_border(border), m_width(image.width()), m_done(size_t(image.width()) * size_t(image.height()), 0)
    {
    }
    bool open(const QRgb *row, int x, int y) const
    {
        return (row[x] & kRgb) != m_border && !m_done[size_t(y) * size_t(m_width) + size_t(x)];
    }
    void painted(int left, int right, int y)
    {
        std::fill_n(m_done.begin() + qsizetype(y) * m_width + left, right - left + 1, 1);
    }
    int closedFrom(const QRgb *row, int from, int to, int y) const
    {
        while (from <= to && open(row, from, y))
            ++from;
        return from;
    }
    int openFrom(const QRgb *row, int from, int to, int y) const
    {
        while (from <= to && !open(row, from, y))
            ++from;
        return from;
    }
    int closedDownFrom(const QRgb *row, int from, int to, int y) const
    {
        while (from >= to && open(row, from, y))
            --from;
        return from;
    }

private:
    QRgb m_border;
    int m_width;
    std::vector<unsigned char> m_done;
};

// Told of nothing.
struct NoOne
{
    void operator()(int, int, int) const {}
};

template <typename Runs, typename Tell>
QRect fillSpans(QImage &image, QPoint start, QRgb border, QRgb paint, const Tell &tell)
{
    const int w = image.width(), h = image.height();
    const qsizetype stride = image.bytesPerLine() / qsizetype(sizeof(QRgb));
    QRgb *const bits = reinterpret_cast<QRgb *>(image.bits());
    Runs runs(image, border);
    if (!runs.open(bits + start.y() * stride, start.x(), start.y()))
        return {};

    int minX = w, minY = h, maxX = -1, maxY = -1;
    // A seed is an open pixel to widen into its run; it came from the span [from, to] of
    // the row dy away (dy 0 for the first), which needs no second look.
    struct Seed
    {
        int x, y, dy, from, to;
    };
    std::vector<Seed> seeds;
    seeds.reserve(256);
    seeds.push_back({ start.x(), start.y(), 0, 0, -1 });
    const auto seedRuns = [&](int ny, int left, int right, int dy, int from, int to) {
        const QRgb *next = bits + ny * stride;
        int x = runs.openFrom(next, left, right, ny);
        while (x <= right) {
            seeds.push_back({ x, ny, dy, from, to });
            x = runs.openFrom(next, runs.closedFrom(next, x, right, ny), right, ny);
        }
    };
    while (!seeds.empty()) {
        const Seed s = seeds.back();
        seeds.pop_back();
        const int y = s.y;
        QRgb *row = bits + y * stride;
        if (!runs.open(row, s.x, y))
            continue;
        // Widen the seed into the whole run of open pixels on its row, and paint it.
        const int left = runs.closedDownFrom(row, s.x - 1, 0, y) + 1;
        const int right = runs.closedFrom(row, s.x + 1, w - 1, y) - 1;
        std::fill(row + left, row + right + 1, (row[left] & ~kRgb) | paint);
        runs.painted(left, right, y);
        tell(y, left, right);
        minX = std::min(minX, left);
        maxX = std::max(maxX, right);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
        // Seeds for the runs just above and just below; on the row the seed came from, the
        // span it came from is painted already and is skipped.
        for (const int dy : { -1, 1 }) {
            const int ny = y + dy;
            if (ny < 0 || ny >= h)
                continue;
            if (dy == -s.dy && s.from <= s.to) {
                if (left < s.from)
                    seedRuns(ny, left, std::min(right, s.from - 1), dy, left, right);
                if (right > s.to)
                    seedRuns(ny, std::max(left, s.to + 1), right, dy, left, right);
            } else {
                seedRuns(ny, left, right, dy, left, right);
            }
        }
    }
    return QRect(QPoint(minX, minY), QPoint(maxX, maxY));
}

// Picks the kind of runs that suits the paint colour.
template <typename Tell>
QRect fill(QImage &image, QPoint start, QRgb border, QRgb paint, const Tell &tell)
{
    if (!QRect(0, 0, image.width(), image.height()).contains(start))
        return {};
    border &= kRgb;
    paint &= kRgb;
    return paint == border ? fillSpans<Unmarked>(image, start, border, paint, tell)
                           : fillSpans<Marked>(image, start, border, paint, tell);
}

} // namespace

QRect floodFill(QImage &image, QPoint start, QRgb border, QRgb paint)
{
    return fill(image, start, border, paint, NoOne {});
}

QRect floodFill(QImage &image, QPoint start, QRgb border, QRgb paint, std::vector<FillRun> &runs)
{
    // Appended in place: at double density a fill paints a thousand runs and more.
    return fill(image, start, border, paint, [&runs](int y, int left, int right) { runs.push_back({ y, left, right }); });
}

} // namespace rt
