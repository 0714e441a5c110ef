/*
 * Builds the numbered background textures as square tiles of TextureTileSize pixels, and one
 * contact sheet of all of them. MakeTexture seeds one TPeriodicNoise per texture number, walks
 * every pixel and asks that texture's function in Kinds for a TRgb. Each function receives a texel
 * holding both tile fractions (u, v) and whole pixel coordinates (x, y). The functions layer fbm,
 * fbm2, cellular and hash01 results with Mix, Add and Screen. Their explicit sine patterns use
 * whole multiples of u and v, and the coarse grain wraps at the tile edge. TextureName and
 * MakeTexture share the Kinds table, where texture number n is entry n - 1.
 */
#include "ImageGen_Textures.h"

#include "ImageGen_Colour.h"
#include "ImageGen_Noise.h"

#include <QFont>
#include <QPainter>

#include <array>
#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

constexpr double Pi = 3.141592653589793;
constexpr double TwoPi = 2.0 * Pi;

/// Coordinates of one pixel of the tile: (u, v) in [0, 1) for the periodic
/// noise, (x, y) in whole pixels for per-pixel grain.
struct TTexel
{
    // Fractions of the tile, x / TextureTileSize and y / TextureTileSize: 0 is the left or top
    // edge, and 1 is never reached.
    double u;
    double v;
    int x;
    int y;
};

using TTextureFunction = std::function<TRgb(const TTexel &)>;

// Per-pixel noise with no link between neighbours, shifted down by 0.5 and scaled by amount; salt
// gives separate grain streams from the same noise.
double Grain(const TPeriodicNoise &noise, const TTexel &t, double amount, int salt = 0)
{
    return (noise.hash01(t.x, t.y, salt) - 0.5) * amount;
}

/// Grain of two-pixel grains, softer than single pixels.
double CoarseGrain(const TPeriodicNoise &noise, const TTexel &t, double amount, int salt = 0)
{
    // Grains are two pixels wide, so the grain lattice has half as many cells as the tile has
    // pixels, and its indices wrap at that period.
    const int period = TextureTileSize / 2;
    const double gx = t.x / 2.0;
    const double gy = t.y / 2.0;
    // Each pixel is interpolated bilinearly between the four lattice points around it; odd pixels
    // fall halfway, e.g. x = 7 gives gx = 3.5, x0 = 3 and fx = 0.5.
    const int x0 = t.x / 2;
    const int y0 = t.y / 2;
    const double fx = gx - x0;
    const double fy = gy - y0;
    // The modulo wraps the right and bottom neighbours back to the start: for x = 495, x0 = 247
    // and x0 + 1 = 248 becomes 0, so the last column blends toward the first and the tile joins.
    auto h = [&](int x, int y) { return noise.hash01(x % period, y % period, salt); };
    const double a = h(x0, y0) + (h(x0 + 1, y0) - h(x0, y0)) * fx;
    const double b = h(x0, y0 + 1) + (h(x0 + 1, y0 + 1) - h(x0, y0 + 1)) * fx;
    return (a + (b - a) * fy - 0.5) * amount;
}

/// Plain-weave cloth with `threads` threads across the tile each way. In
/// each crossing one thread lies on top and bulges; threads differ in tone
/// and thickness, with thicker stretches (slubs) along them.
TRgb Cloth(const TPeriodicNoise &n, const TTexel &t, int threads, const TRgb &light, const TRgb &dark,
           double irregular)
{
    // Domain warp: the coordinates are pushed by fbm times a quarter of one thread's width (0.25 /
    // threads), so threads wobble instead of running ruler-straight.
    const double wu = t.u + n.fbm(t.u, t.v, 5, 2) * 0.25 / threads;
    const double wv = t.v + n.fbm(t.u + 0.37, t.v + 0.61, 5, 2) * 0.25 / threads;
    const double fu = wu * threads;
    const double fv = wv * threads;
    // Thread index in 0..threads-1. The double modulo handles warped coordinates that leave [0,
    // 1): fu = -0.3 floors to -1, and (-1 % 124 + 124) % 124 = 123, the last thread, as the repeat
    // needs.
    const int iu = ((int(std::floor(fu)) % threads) + threads) % threads;
    const int iv = ((int(std::floor(fv)) % threads) + threads) % threads;
    // Position across the current lane, in [0, 1), with the thread's centre at 0.5.
    const double ou = fu - std::floor(fu);
    const double ov = fv - std::floor(fv);
    // Slubs run along a thread: slow change along it, none across it.
    const double slubH = n.fbm2(t.u, (iv + 0.5) / threads, 5, threads, 2) + (n.hash01(iv, 0, 3) - 0.5);
    // The hash term is keyed by the thread index and gives each whole thread its own offset in
    // tone and thickness, on top of the slow fbm2 change.
    const double slubV = n.fbm2((iu + 0.5) / threads, t.v, threads, 5, 2) + (n.hash01(iu, 0, 4) - 0.5);
    // A thicker thread fills more of its lane.
    const double weft = std::pow(std::sin(Pi * ov), 0.9 - 0.5 * irregular * slubH);
    const double warp = std::pow(std::sin(Pi * ou), 0.9 - 0.5 * irregular * slubV);
    // Checkerboard of crossings: neighbouring crossings in either direction switch between weft
    // and warp on top.
    const bool weftOnTop = ((iu + iv) & 1) == 0;
    // The top thread's profile is scaled by 0.7..1.0 along its length, so it bulges at the
    // crossing's middle and dips where it passes under.
    const double relief = weftOnTop ? weft * (0.7 + 0.3 * std::sin(Pi * ou)) : warp * (0.7 + 0.3 * std::sin(Pi * ov));
    const double tone = (weftOnTop ? slubH : slubV) * irregular * 0.35;
    // With no relief the weight is 0.25 (lane edge); at full relief it is 1.0 (thread crest). Tone
    // shifts the whole thread by its slub.
    TRgb c = Mix(dark, light, Clamp01(0.25 + 0.75 * relief + tone));
    return Add(c, n.fbm(t.u, t.v, 4, 3) * 3.0 + Grain(n, t, 3.0));
}

TRgb Paper(const TPeriodicNoise &n, const TTexel &t)
{
    const TRgb base = Rgb(0xF6F2E9);
    const double cloud = n.fbm(t.u, t.v, 6, 5, 0.55) * 4.0;
    // (1 - |f|)^18 is near 1 only where the fbm crosses zero and falls fast elsewhere (f = 0.1
    // gives about 0.15), drawing thin fibre lines. The negative weight darkens them; fibre2 adds
    // thinner, lighter ones.
    const double fibre = std::pow(1.0 - std::abs(n.fbm(t.u, t.v, 14, 3)), 18.0) * -7.0;
    const double fibre2 = std::pow(1.0 - std::abs(n.fbm(t.u + 0.5, t.v, 22, 2)), 24.0) * 5.0;
    const double fine = n.fbm(t.u, t.v, 62, 2) * 2.5;
    return Add(base, cloud + fibre + fibre2 + fine + CoarseGrain(n, t, 4.0));
}

TRgb Linen(const TPeriodicNoise &n, const TTexel &t)
{
    // 124 threads over the 496-pixel tile give 4-pixel threads; Canvas uses 62 for 8-pixel
    // threads, with less irregularity.
    return Cloth(n, t, 124, Rgb(0xEEE8DB), Rgb(0xD4CCBB), 0.6);
}

TRgb Canvas(const TPeriodicNoise &n, const TTexel &t)
{
    return Cloth(n, t, 62, Rgb(0xF1E9D5), Rgb(0xCBBE9F), 0.4);
}

TRgb Parchment(const TPeriodicNoise &n, const TTexel &t)
{
    // Features stay small against the tile, so the repeat does not show
    // across a page.
    const double blotch = n.fbm(t.u, t.v, 6, 5, 0.65);
    // The 0.55 offset moves the midpoint of the blotch mix off centre; Clamp01 cuts off the fbm
    // extremes.
    TRgb c = Mix(Rgb(0xCFBC97), Rgb(0xE2D5B8), Clamp01(0.55 + blotch * 0.75));
    // Stains appear only where this fbm exceeds 0.22; at 0.5 the stain weight is (0.5 - 0.22) *
    // 1.2 ≈ 0.34.
    const double stain = std::max(0.0, n.fbm(t.u + 0.3, t.v + 0.7, 8, 4, 0.6) - 0.22);
    c = Mix(c, Rgb(0xBCA57B), Clamp01(stain * 1.2));
    const double fibre = std::pow(1.0 - std::abs(n.fbm(t.u, t.v, 18, 3)), 20.0) * -6.0;
    return Add(c, fibre + n.fbm(t.u, t.v, 62, 2) * 3.0 + CoarseGrain(n, t, 6.0));
}

/// A watercolour wash: soft clouds of pigment with darker rims where the
/// water dried, on grainy paper.
TRgb Wash(const TPeriodicNoise &n, const TTexel &t, const TRgb &light, const TRgb &deep, const TRgb &accent)
{
    const double wash = n.fbm(t.u, t.v, 7, 5, 0.6);
    TRgb c = Mix(light, deep, Clamp01(0.45 + wash * 0.75));
    const double tint = n.fbm(t.u + 0.41, t.v + 0.13, 6, 4);
    // Only positive tint counts after Clamp01, and the factor 0.5 limits the accent to at most
    // half.
    c = Mix(c, accent, Clamp01(tint * 1.3) * 0.5);
    const double rim = n.fbm(t.u + 0.7, t.v + 0.2, 6, 5, 0.5);
    // A narrow Gaussian band where the rim noise passes 0.08: at 0.08 ± 0.035 the weight has
    // fallen to about e^-1 (≈ 0.36). The dried edges therefore stay thin lines, darkened by at
    // most 12 %.
    const double edge = std::exp(-(rim - 0.08) * (rim - 0.08) / 0.0012);
    c = Mix(c, deep, edge * 0.12);
    return Add(c, n.fbm(t.u, t.v, 62, 2) * 2.0 + CoarseGrain(n, t, 3.0));
}

TRgb Dream(const TPeriodicNoise &n, const TTexel &t)
{
    // Dream and Sage differ only in the three colours they pass to Wash.
    return Wash(n, t, Rgb(0xF8D6DF), Rgb(0xECA8BA), Rgb(0xE9BFD8));
}

TRgb Marble(const TPeriodicNoise &n, const TTexel &t)
{
    const double turb = n.fbm(t.u, t.v, 3, 5, 0.45);
    // The whole multiples of u and v (3 and 2) make the sine repeat exactly from one tile edge to
    // the other; turb bends the stripes.
    const double m = std::sin(TwoPi * (t.u * 3.0 + t.v * 2.0 + turb * 1.4));
    // Near 1 only where m crosses zero, so the veins are thin; the power 60 on vein2 makes the
    // second set thinner still.
    const double vein = std::pow(1.0 - std::abs(m), 22.0);
    const double turb2 = n.fbm(t.u + 0.5, t.v + 0.25, 3, 5, 0.5);
    const double m2 = std::sin(TwoPi * (t.u * 1.0 - t.v * 3.0 + turb2 * 1.2));
    const double vein2 = std::pow(1.0 - std::abs(m2), 60.0);
    TRgb c = Mix(Rgb(0xEDEBE7), Rgb(0xF8F7F4), Clamp01(0.5 + n.fbm(t.u, t.v, 5, 5) * 1.2));
    // Soft grey clouds around the veins.
    c = Mix(c, Rgb(0xDDDAD6), std::pow(1.0 - std::abs(m), 4.0) * 0.3);
    c = Mix(c, Rgb(0xA8A4A0), vein * 0.38);
    c = Mix(c, Rgb(0xC2BBB2), vein2 * 0.45);
    return Add(c, Grain(n, t, 2.0));
}

TRgb Wave(const TPeriodicNoise &n, const TTexel &t)
{
    const double warp = n.fbm(t.u, t.v, 3, 4) * 0.45;
    // Six whole swells along v, and a sine of two cycles along u, so the explicit terms repeat
    // across the tile edges.
    const double phase = t.v * 6.0 + 0.22 * std::sin(TwoPi * (t.u * 2.0 + warp * 0.6)) + warp;
    const double s = std::sin(TwoPi * phase);
    // Soft swell: broad light backs, narrower shaded troughs.
    const double shade = std::pow(0.5 + 0.5 * s, 0.7);
    TRgb c = Mix(Rgb(0xA7D2E8), Rgb(0xB9DEEF), shade);
    // shade^14 stays near zero except on the crests (shade 0.9 gives about 0.23), adding a faint
    // highlight only there.
    c = Mix(c, Rgb(0xD6EDF7), std::pow(shade, 14.0) * 0.25);
    c = Add(c, n.fbm(t.u, t.v, 5, 3) * 3.0 + n.fbm2(t.u, t.v, 31, 62, 2) * 1.5);
    return Add(c, Grain(n, t, 2.0));
}

TRgb Wood(const TPeriodicNoise &n, const TTexel &t)
{
    const double bend = n.fbm2(t.u, t.v, 3, 2, 4) * 0.8 + n.fbm2(t.u, t.v, 7, 1, 3) * 0.3;
    // Nine rings across the tile along u, bent by the fbm2 sum.
    const double rings = t.u * 9.0 + bend;
    // Each growth ring: light early wood, then a darker band that ends sharply.
    const double f = rings - std::floor(rings);
    // Late wood rises over f = 0.45..0.88, then falls to nothing within 0.9..0.97, so each dark
    // band ends abruptly before the next ring starts at f = 0.
    const double late = SmoothStep(0.45, 0.88, f) * (1.0 - SmoothStep(0.9, 0.97, f));
    TRgb c = Mix(Rgb(0xDFC49C), Rgb(0xC7A072), late * 0.6 + n.fbm(t.u, t.v, 4, 3) * 0.15);
    // Fine parallel fibres along the grain.
    c = Add(c, n.fbm2(t.u + bend / 9.0, t.v, 248, 3, 2) * 6.0 + n.fbm(t.u, t.v, 4, 3) * 3.0);
    // Pores: short dark dashes along the grain.
    const double pore = n.fbm2(t.u + bend / 9.0, t.v, 124, 16, 1);
    // Only pore values above 0.55 darken, fully from 0.8, and by at most a quarter toward the pore
    // colour.
    c = Mix(c, Rgb(0xA07448), SmoothStep(0.55, 0.8, pore) * 0.25);
    return Add(c, Grain(n, t, 3.0));
}

TRgb Sand(const TPeriodicNoise &n, const TTexel &t)
{
    // Seven ripples along v per tile, tilted by one cycle along u.
    const double ripple = std::sin(TwoPi * (t.v * 7.0 + t.u * 1.0 + n.fbm(t.u, t.v, 3, 4) * 0.9));
    TRgb c = Add(Rgb(0xE5D2AD), ripple * 5.0 + n.fbm(t.u, t.v, 2, 4) * 6.0);
    c = Add(c, CoarseGrain(n, t, 16.0, 1));
    // The per-pixel hash picks rare single-pixel specks: values above 0.985 turn dark, values
    // below 0.012 turn light.
    const double h = n.hash01(t.x, t.y, 7);
    if (h > 0.985)
        c = Mix(c, Rgb(0x8D7452), 0.45);
    else if (h < 0.012)
        c = Mix(c, Rgb(0xFFFBF0), 0.6);
    return c;
}

TRgb Leather(const TPeriodicNoise &n, const TTexel &t)
{
    double nearest = 0.0;
    double second = 0.0;
    const double du = n.fbm(t.u, t.v, 6, 3) * 0.01;
    const double dv = n.fbm(t.u + 0.5, t.v + 0.5, 6, 3) * 0.01;
    // cellular fills nearest and second with the distances to the nearest and second-nearest cell
    // points. The small fbm offset on the lookup position bends the cell borders.
    n.cellular(t.u + du, t.v + dv, 96, nearest, second);
    // Pebbled grain: small domes lit from the top left, soft creases between.
    const double crease = 1.0 - SmoothStep(0.0, 0.3, second - nearest);
    // second - nearest is small only near a border between two cells, which gives the creases; a
    // small nearest lies close to a cell's point, which gives the dome.
    const double dome = 1.0 - SmoothStep(0.0, 0.75, nearest);
    TRgb c = Mix(Rgb(0xB3845B), Rgb(0xC19367), Clamp01(0.5 + n.fbm(t.u, t.v, 6, 5) * 0.8));
    c = Add(c, dome * 9.0 - crease * 10.0);
    // A few long, soft folds.
    c = Add(c, -std::pow(1.0 - std::abs(n.fbm(t.u, t.v, 5, 3)), 12.0) * 6.0);
    return Add(c, Grain(n, t, 3.0));
}

TRgb Bokeh(const TPeriodicNoise &n, const TTexel &t)
{
    TRgb c = Mix(Rgb(0xEFE2C9), Rgb(0xF2D9C3), Clamp01(0.5 + n.fbm(t.u, t.v, 5, 3) * 0.9));
    c = Mix(c, Rgb(0xE5E5CA), Clamp01(n.fbm(t.u + 0.5, t.v + 0.5, 5, 3) * 1.1));
    // Lights spread evenly (one per cell of a jittered grid), so the tile
    // has no crowded corner that would mark the repeat.
    constexpr int Grid = 7;
    constexpr int Lights = Grid * Grid;
    for (int i = 0; i < Lights; ++i) {
        // Light i sits in grid cell (i % 7, i / 7), jittered by a hash within that cell, so each
        // of the 49 cells holds exactly one light.
        const double cx = (i % Grid + n.hash01(i, 0, 11)) / Grid;
        const double cy = (i / Grid + n.hash01(i, 0, 12)) / Grid;
        // Radius of 14 to 60 pixels, converted to tile fractions; the power 1.6 favours small
        // lights.
        const double radius = (14.0 + 46.0 * std::pow(n.hash01(i, 0, 13), 1.6)) / TextureTileSize;
        double dx = std::abs(t.u - cx);
        double dy = std::abs(t.v - cy);
        // Distance wraps around the tile: a light at u = 0.98 is 0.03 from a pixel at u = 0.01, so
        // a light crossing an edge continues on the opposite side.
        dx = std::min(dx, 1.0 - dx);
        dy = std::min(dy, 1.0 - dy);
        const double d = std::hypot(dx, dy) / radius;
        // Beyond 1.1 radii the disc is zero (from 1.05) and the rim is below 0.001, so the light
        // is skipped.
        if (d >= 1.1)
            continue;
        const double disc = 1.0 - SmoothStep(0.88, 1.05, d);
        // A bright ring peaking at d = 0.93, just inside the disc's soft edge.
        const double rim = std::exp(-(d - 0.93) * (d - 0.93) / 0.004) * 0.35;
        const double strength = 0.06 + 0.16 * n.hash01(i, 0, 14);
        const TRgb light = Mix(Rgb(0xFFF6E2), Rgb(0xFFD9A8), n.hash01(i, 0, 15));
        // Screen only lightens. A strength of 0.06..0.22 keeps each light faint, and overlapping
        // lights build up.
        c = Mix(c, Screen(c, light), Clamp01((disc + rim) * strength));
    }
    return Add(c, Grain(n, t, 2.0));
}

TRgb Stone(const TPeriodicNoise &n, const TTexel &t)
{
    // layers is near 1 along the zero crossings of fbm2 and falls off to each side, drawing bands
    // across the stone.
    const double layers = 1.0 - std::abs(n.fbm2(t.u, t.v, 5, 8, 5, 0.55));
    TRgb c = Mix(Rgb(0xB2B7B9), Rgb(0xCCCFCE), Clamp01(layers * 1.1 - 0.1));
    c = Add(c, n.fbm(t.u, t.v, 8, 4) * 6.0);
    const double fleck = n.hash01(t.x, t.y, 9);
    // Hash values above 0.99 give a light single-pixel fleck, values below 0.01 a dark one.
    if (fleck > 0.99)
        c = Add(c, 18.0);
    else if (fleck < 0.01)
        c = Add(c, -16.0);
    return Add(c, CoarseGrain(n, t, 8.0, 2));
}

TRgb Sage(const TPeriodicNoise &n, const TTexel &t)
{
    return Wash(n, t, Rgb(0xE2EDD9), Rgb(0xB9D2AE), Rgb(0xD6E6CF));
}

TRgb Muse(const TPeriodicNoise &n, const TTexel &t)
{
    // Warm brown suede: soft mottling and a short, brushed nap.
    TRgb c = Mix(Rgb(0x80411A), Rgb(0x965125), Clamp01(0.5 + n.fbm(t.u, t.v, 6, 5, 0.6) * 1.0));
    c = Add(c, n.fbm2(t.u, t.v, 16, 124, 2) * 3.5 + n.fbm(t.u, t.v, 62, 2) * 3.0);
    return Add(c, CoarseGrain(n, t, 5.0) + Grain(n, t, 3.0));
}

TRgb Night(const TPeriodicNoise &n, const TTexel &t)
{
    TRgb c = Mix(Rgb(0x1D2844), Rgb(0x2A3858), Clamp01(0.5 + n.fbm(t.u, t.v, 6, 5, 0.6) * 1.0));
    c = Add(c, n.fbm(t.u, t.v, 31, 2) * 2.0);
    const double speck = n.hash01(t.x, t.y, 5);
    // Only hash values above 0.997 become specks, each with its own strength from a second hash.
    if (speck > 0.997)
        c = Mix(c, Rgb(0xC8D2E8), 0.35 + 0.4 * n.hash01(t.x, t.y, 6));
    return Add(c, Grain(n, t, 3.0));
}

// One catalogue entry: the name shown on the overview sheet and the function that colours a texel.
struct TTextureKind
{
    const char16_t *name;
    TRgb (*function)(const TPeriodicNoise &, const TTexel &);
};

// The order fixes the numbers: entry n - 1 is texture n, for both names and images.
constexpr std::array<TTextureKind, TextureCount> Kinds{{
    {u"Papier", Paper},
    {u"Leinen", Linen},
    {u"Leinwand", Canvas},
    {u"Antik", Parchment},
    {u"Traum", Dream},
    {u"Marmor", Marble},
    {u"Welle", Wave},
    {u"Holz", Wood},
    {u"Sand", Sand},
    {u"Leder", Leather},
    {u"Lichter", Bokeh},
    {u"Stein", Stone},
    {u"Aquarell", Sage},
    {u"Muse", Muse},
    {u"Nacht", Night},
}};

} // namespace

QString TextureName(int number)
{
    // at() throws std::out_of_range for numbers outside 1..TextureCount; 0 wraps through size_t to
    // a huge index and is caught as well.
    return QString::fromUtf16(Kinds.at(size_t(number - 1)).name);
}

QImage MakeTexture(int number)
{
    const TTextureKind &kind = Kinds.at(size_t(number - 1));
    // The seed depends only on the number, so each texture has its own noise and the same seed
    // every time.
    const TPeriodicNoise noise(std::uint32_t(1000 + number));
    QImage image(TextureTileSize, TextureTileSize, QImage::Format_RGB32);
    for (int y = 0; y < TextureTileSize; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < TextureTileSize; ++x) {
            // u = x / 496 runs from 0 to 495/496, so the next tile's first pixel continues where
            // this one ends.
            const TTexel texel{double(x) / TextureTileSize, double(y) / TextureTileSize, x, y};
            // A second per-pixel hash, centred by subtracting 0.5, goes to ToQRgb with the colour;
            // salt 99 keeps it apart from the texture functions' salts.
            line[x] = ToQRgb(kind.function(noise, texel), noise.hash01(x, y, 99) - 0.5);
        }
    }
    return image;
}

QImage MakeTextureOverview(const QList<QImage> &textures, double scale)
{
    constexpr int Columns = 5;
    constexpr int Gap = 24;
    constexpr int Label = 40;
    // Each cell shows a 3 x 3 tiling, so its side is 3 * 496 * scale, rounded; scale 0.25 gives
    // 372 pixels.
    const int cell = int(std::lround(3 * TextureTileSize * scale));
    // Rows round up: 15 textures give 3 rows, 16 would give 4.
    const int rows = int((textures.size() + Columns - 1) / Columns);
    // Each column and row has a Gap before it, and one more Gap closes the sheet; each row also
    // reserves Label pixels above its images for the captions.
    QImage sheet(Columns * (cell + Gap) + Gap, rows * (cell + Gap + Label) + Gap, QImage::Format_RGB32);
    sheet.fill(QColor(106, 118, 125));
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont font(u"Liberation Sans"_s);
    font.setPixelSize(24);
    painter.setFont(font);
    painter.setPen(Qt::white);
    for (int i = 0; i < textures.size(); ++i) {
        const int left = Gap + (i % Columns) * (cell + Gap);
        const int top = Gap + (i / Columns) * (cell + Gap + Label);
        QImage tiled(3 * TextureTileSize, 3 * TextureTileSize, QImage::Format_RGB32);
        {
            QPainter tiler(&tiled);
            for (int ty = 0; ty < 3; ++ty)
                for (int tx = 0; tx < 3; ++tx)
                    tiler.drawImage(tx * TextureTileSize, ty * TextureTileSize, textures.at(i));
        }
        // Tiles are joined at full size and only then scaled, so any seam in a texture shows as a
        // line across the cell.
        painter.drawImage(QRect(left, top + Label, cell, cell), tiled);
        painter.drawText(QRect(left, top, cell, Label), Qt::AlignLeft | Qt::AlignVCenter,
                         u"%1  %2"_s.arg(i + 1, 2, 10, QLatin1Char('0')).arg(TextureName(i + 1)));
    }
    return sheet;
}
