#include "ImageGen_Photo.h"

#include "ImageGen_Colour.h"
#include "ImageGen_Noise.h"

#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr int W = SamplePhotoWidth;
constexpr int H = SamplePhotoHeight;
constexpr double WaterLine = 1180.0;
constexpr double SunX = 1330.0;
constexpr double SunY = 640.0;

/// One mountain range, far to near.
struct TRange
{
    double base;      // lowest ridge line
    double height;    // how far peaks rise above it
    int period;       // ridge noise cells across the picture
    double sharpness; // 0 rounded hills .. 1 sharp peaks
    TRgb colour;
    double haze;      // share of the horizon haze
};

const std::array<TRange, 4> Ranges{{
    {910.0, 250.0, 3, 1.0, Rgb(0x6F819F), 0.38},
    {1015.0, 170.0, 5, 0.7, Rgb(0x566F88), 0.24},
    {1110.0, 110.0, 7, 0.2, Rgb(0x3D5849), 0.14},
    {1175.0, 120.0, 4, 0.0, Rgb(0x2D4128), 0.04},
}};

class TLandscape
{
public:
    TLandscape()
        : m_noise(20241)
    {
        // Ridge lines depend on x only: work them out once per column.
        for (size_t k = 0; k < Ranges.size(); ++k) {
            m_ridges[k].resize(W + 2);
            for (int x = -1; x <= W; ++x)
                m_ridges[k][size_t(x + 1)] = ridgeAt(int(k), x + 0.5);
        }
    }

    double ridge(int range, int x) const
    {
        return m_ridges[size_t(range)][size_t(std::clamp(x, -1, W) + 1)];
    }

    double ridgeAt(int range, double x) const
    {
        const TRange &r = Ranges.at(size_t(range));
        const double u = x / W;
        const double v = 0.13 + 0.21 * range;
        const double smooth = m_noise.fbm2(u, v, r.period, 1, 6, 0.5);
        const double sharp = 1.0 - std::abs(m_noise.fbm2(u, v + 0.5, r.period, 1, 7, 0.5)) * 1.8;
        double shape = smooth * (1.0 - r.sharpness) + sharp * r.sharpness;
        // The near hill rises only on the left, leaving the view open.
        if (range == 3)
            shape = shape * 0.4 + 1.6 * SmoothStep(900.0, 250.0, x) - 0.7;
        double top = r.base - r.height * shape;
        // Forested ranges: a ragged line of tree tops.
        if (range >= 2)
            top -= (6.0 + 4.0 * range) * std::pow(1.0 - std::abs(m_noise.fbm2(u, v, 420, 1, 2)), 3.0);
        return top;
    }

    TRgb sky(double x, double y) const
    {
        const double t = Clamp01(y / WaterLine);
        TRgb c = t < 0.55 ? Mix(Rgb(0x4C79AE), Rgb(0x9FBBD3), t / 0.55)
                          : Mix(Rgb(0x9FBBD3), Rgb(0xF3D5AB), (t - 0.55) / 0.45);
        const double d = std::hypot((x - SunX) / H, (y - SunY) / H);
        const double glow = std::exp(-d * d / 0.035);
        c = Mix(c, Rgb(0xFFE2B0), glow * 0.75);
        c = Screen(c, Scale(Rgb(0xFFF4DC), std::exp(-d * d / 0.0015)));
        if (d * H < 40.0)
            c = Mix(c, Rgb(0xFFFBEF), SmoothStep(40.0, 34.0, d * H));

        // Soft clouds, thinning toward the horizon and lit by the sun.
        const double u = x / W;
        const double v = y / H;
        const double density = m_noise.fbm2(u, v, 3, 10, 6, 0.55);
        const double cover = SmoothStep(0.02, 0.42, density) * (1.0 - SmoothStep(0.25, 0.62, t)) * 0.85;
        const double shade = m_noise.fbm2(u + 0.01, v + 0.012, 3, 10, 5, 0.55);
        TRgb cloud = Mix(Rgb(0xF4EEE8), Rgb(0xB8B4BA), SmoothStep(-0.1, 0.4, shade - density));
        cloud = Mix(cloud, Rgb(0xFFD8A0), glow * 0.7);
        c = Mix(c, cloud, cover);
        return c;
    }

    TRgb haze(double y) const
    {
        return Mix(Rgb(0xA3B6CC), Rgb(0xE6CFB0), Clamp01((y - 650.0) / 530.0));
    }

    /// Relief of a range's face, for light and shade.
    double surface(int range, double u, double v) const
    {
        return m_noise.fbm2(u + 0.31 * range, v, 12 + 24 * range, 6 + 16 * range, 4, 0.5);
    }

    TRgb above(int px, double y) const
    {
        const double x = px + 0.5;
        for (int k = int(Ranges.size()) - 1; k >= 0; --k) {
            const double top = ridge(k, px);
            if (y < top)
                continue;
            const TRange &r = Ranges.at(size_t(k));
            const double u = x / W;
            const double v = y / H;
            // Facets: each point below the ridge belongs to the slope of the
            // peak above it; the deeper it lies, the broader the slope it
            // follows. Slopes that fall away to the right face the sun.
            const double depth = y - top;
            const int reach = int(std::clamp(6.0 + depth * 0.6, 6.0, 400.0));
            const int jitter = int(m_noise.fbm2(u, v, 30, 15, 3) * (10.0 + depth * 0.25));
            const double fall = (ridge(k, px + jitter + reach) - ridge(k, px + jitter - reach)) / (2.0 * reach);
            const double s0 = surface(k, u, v);
            const double light = std::tanh(fall * 2.5 + s0 * 0.6);
            const double rock = m_noise.fbm2(u, v, 160 + 80 * k, 120 + 60 * k, 3, 0.5);
            TRgb c = Scale(r.colour, 1.0 + light * 0.16 + rock * 0.07 * (1.0 - r.haze));
            // The rim of the ridge catches a little light.
            c = Mix(c, Rgb(0xF2D7AE), SmoothStep(2.5, 0.0, depth) * (0.3 - 0.06 * k));
            if (k >= 2) {
                // Clumps of trees.
                const double trees = m_noise.fbm2(u, v, 600, 300, 3, 0.5);
                c = Scale(c, 1.0 + trees * 0.25);
            }
            if (k == 0) {
                // Snow on the high slopes, thinning downward and into the gullies.
                const double snow = SmoothStep(70.0 + 60.0 * s0, 15.0, depth) * SmoothStep(760.0, 690.0, top)
                                    * SmoothStep(-0.2, 0.4, light);
                c = Mix(c, Rgb(0xE6E6EC), Clamp01(snow) * 0.8);
            }
            // Haze grows with distance; mist lies at the foot of each range.
            const double mist = SmoothStep(r.base - 20.0, r.base + 80.0, y) * 0.35;
            c = Mix(c, haze(y), Clamp01(r.haze + mist * (1.0 - r.haze)));
            return c;
        }
        return sky(x, y);
    }

    const TPeriodicNoise &noise() const { return m_noise; }

private:
    TPeriodicNoise m_noise;
    std::array<std::vector<double>, 4> m_ridges;
};

TRgb Sample(const std::vector<TRgb> &scene, double x, double y)
{
    const int rows = int(WaterLine);
    x = std::clamp(x, 0.0, double(W - 1));
    y = std::clamp(y, 0.0, double(rows - 1));
    const int x0 = std::min(int(x), W - 2);
    const int y0 = std::min(int(y), rows - 2);
    const double fx = x - x0;
    const double fy = y - y0;
    const auto at = [&](int xx, int yy) { return scene[size_t(yy) * W + size_t(xx)]; };
    return Mix(Mix(at(x0, y0), at(x0 + 1, y0), fx), Mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx), fy);
}

double Shore(const TPeriodicNoise &n, double x)
{
    return 1500.0 + 70.0 * n.fbm2(x / W, 0.77, 3, 1, 5) - 120.0 * SmoothStep(700.0, 0.0, x)
           + 40.0 * SmoothStep(1500.0, 2304.0, x);
}

void DrawReeds(QImage &image, const TPeriodicNoise &n)
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 90; ++i) {
        // Denser and taller toward the middle of the clump.
        const double spread = n.hash01(i, 1, 31) + n.hash01(i, 1, 37) - 1.0;
        const double x = 470.0 + 260.0 * spread;
        const double base = Shore(n, x) + 40.0;
        const double length = (120.0 + 300.0 * n.hash01(i, 1, 32)) * (1.0 - 0.6 * std::abs(spread));
        const double lean = (n.hash01(i, 1, 33) - 0.4) * 0.5 * length;
        const double tone = n.hash01(i, 1, 34);
        const QColor colour(int(52 + 40 * tone), int(62 + 36 * tone), int(30 + 12 * tone));
        const bool leaf = n.hash01(i, 1, 36) > 0.35;
        QPainterPath path(QPointF(x, base));
        if (leaf) {
            // A leaf: a long blade that bends over under its own weight.
            const QPointF tip(x + lean * 1.6, base - length * 0.8);
            path.quadTo(QPointF(x + lean * 0.1, base - length * 0.9), tip);
            path.quadTo(QPointF(x + lean * 0.15 + 3.0, base - length * 0.85), QPointF(x + 6.0, base));
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
        } else {
            path.quadTo(QPointF(x + lean * 0.2, base - length * 0.6), QPointF(x + lean, base - length));
            painter.setPen(QPen(colour, 2.0 + 2.0 * n.hash01(i, 1, 35), Qt::SolidLine, Qt::RoundCap));
            painter.setBrush(Qt::NoBrush);
        }
        painter.drawPath(path);
        if (!leaf && n.hash01(i, 1, 38) > 0.5) {
            // A cattail head just below the top of the stem.
            const QPointF head(x + lean * 0.86, base - length * 0.86);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(int(78 + 16 * tone), int(56 + 10 * tone), int(36 + 6 * tone)));
            painter.save();
            painter.translate(head);
            painter.rotate(std::atan2(lean, length) * 57.2958);
            painter.drawRoundedRect(QRectF(-4.5, -20.0, 9.0, 40.0), 4.5, 4.5);
            painter.restore();
        }
    }
}

} // namespace

QImage MakeSamplePhoto()
{
    const TLandscape land;
    const TPeriodicNoise &n = land.noise();
    const int rows = int(WaterLine);

    std::vector<TRgb> scene(size_t(W) * size_t(rows));
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < W; ++x)
            scene[size_t(y) * W + size_t(x)] = land.above(x, y + 0.5);

    std::vector<double> shore(W);
    std::vector<double> bladeTop(W);
    for (int x = 0; x < W; ++x) {
        shore[size_t(x)] = Shore(n, x + 0.5);
        bladeTop[size_t(x)] = shore[size_t(x)]
                              - 35.0 * std::pow(Clamp01(n.fbm2(x / double(W), 0.3, 700, 1, 2) + 0.5), 2.0);
    }

    QImage image(W, H, QImage::Format_RGB32);
    for (int y = 0; y < H; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < W; ++x) {
            TRgb c;
            if (y < rows) {
                c = scene[size_t(y) * W + size_t(x)];
            } else {
                const double depth = (y - WaterLine) / (H - WaterLine);
                const double u = double(x) / W;
                const double v = double(y) / H;
                // Ripples grow toward the viewer.
                const double ripple = n.fbm2(u, v, 6, 260, 3) * (4.0 + 40.0 * depth);
                const double mirrorY = WaterLine - (y - WaterLine) * 1.0 - 2.0 + n.fbm2(u, v, 4, 160, 2) * 6.0 * depth;
                TRgb reflection = Sample(scene, x + ripple, mirrorY);
                c = Mix(Scale(reflection, 0.86), Rgb(0x2F4B63), 0.18 + 0.35 * depth);
                const double streak = n.fbm2(u, v, 3, 300, 3);
                c = Scale(c, 1.0 + streak * 0.08);
                // Sun glitter in a widening column below the sun.
                const double spread = 30.0 + 260.0 * depth;
                const double column = std::exp(-(x - SunX) * (x - SunX) / (2.0 * spread * spread));
                const double sparkle = std::pow(Clamp01(n.fbm2(u, v, 120, 500, 2) + 0.35), 6.0);
                c = Screen(c, Scale(Rgb(0xFFE6B4), Clamp01(column * (0.25 + sparkle * 2.5)) * (1.0 - depth * 0.5)));
                // Thin mist lying on the water at the far shore.
                c = Mix(c, Rgb(0xE7D7C0), SmoothStep(40.0, 0.0, y - WaterLine) * 0.35);
            }
            const double top = bladeTop[size_t(x)];
            if (y >= top) {
                const double u = double(x) / W;
                const double v = double(y) / H;
                const double blades = n.fbm2(u, v, 500, 40, 3);
                const double patches = n.fbm(u, v, 6, 4);
                TRgb grass = Mix(Rgb(0x3C4A25), Rgb(0x6E7A3A), Clamp01(0.5 + patches * 1.3));
                grass = Mix(grass, Rgb(0x8C7F48), Clamp01(n.fbm(u + 0.3, v, 5, 3) * 1.5) * 0.6);
                grass = Scale(grass, 0.85 + blades * 0.35 + 0.15 * SmoothStep(top, top + 40.0, y));
                // Evening light catches the top of the bank.
                grass = Mix(grass, Rgb(0xB8A060), SmoothStep(top + 50.0, top, y) * 0.35);
                c = Mix(c, grass, SmoothStep(top, top + 2.0, y));
            }
            line[x] = ToQRgb(c, (n.hash01(x, y, 77) - 0.5) * 2.5);
        }
    }
    DrawReeds(image, n);
    return image;
}
