#pragma once

#include <QColor>
#include <QRgb>

#include <algorithm>
#include <cmath>

/// Colour with double channels in 0..255, for smooth blending before the
/// final rounding to 8 bits.
struct TRgb
{
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

inline TRgb Rgb(int hex)
{
    return TRgb{double((hex >> 16) & 0xff), double((hex >> 8) & 0xff), double(hex & 0xff)};
}

inline TRgb Mix(const TRgb &a, const TRgb &b, double t)
{
    return TRgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

inline TRgb Scale(const TRgb &c, double f)
{
    return TRgb{c.r * f, c.g * f, c.b * f};
}

inline TRgb Add(const TRgb &c, double d)
{
    return TRgb{c.r + d, c.g + d, c.b + d};
}

inline TRgb AddRgb(const TRgb &a, const TRgb &b)
{
    return TRgb{a.r + b.r, a.g + b.g, a.b + b.b};
}

/// Screen blend: light added to a picture without clipping hard.
inline TRgb Screen(const TRgb &base, const TRgb &light)
{
    auto s = [](double x, double y) { return 255.0 - (255.0 - x) * (255.0 - y) / 255.0; };
    return TRgb{s(base.r, light.r), s(base.g, light.g), s(base.b, light.b)};
}

inline double Clamp01(double x)
{
    return std::clamp(x, 0.0, 1.0);
}

inline double SmoothStep(double edge0, double edge1, double x)
{
    const double t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0 - 2.0 * t);
}

/// Rounds to 8-bit channels; `dither` (-0.5 .. 0.5) breaks up banding in
/// smooth gradients.
inline QRgb ToQRgb(const TRgb &c, double dither = 0.0)
{
    auto channel = [dither](double v) { return std::clamp(int(std::floor(v + 0.5 + dither)), 0, 255); };
    return qRgb(channel(c.r), channel(c.g), channel(c.b));
}

inline TRgb FromQRgb(QRgb c)
{
    return TRgb{double(qRed(c)), double(qGreen(c)), double(qBlue(c))};
}
