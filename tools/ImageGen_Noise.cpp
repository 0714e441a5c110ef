/*
 * Builds tileable, seeded noise from an integer hash of lattice points. gradient hashes each
 * corner of the cell around (x, y), after wrapping it into the period, to pick one of 256 fixed
 * unit vectors, then blends the four dot products with a quintic fade. fbm2 adds octaves of that
 * noise, doubling the periods each time. cellular hashes one jittered point per wrapped cell.
 * Because every lookup goes through wrap, results for u and v in [0, 1) join seamlessly at the
 * edges.
 */
#include "ImageGen_Noise.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Xor-shifts and odd multiplies spread each input bit over the whole word, so neighbouring lattice
// points give unrelated hashes.
std::uint32_t mix(std::uint32_t h)
{
    // Integer finaliser with good avalanche; plain integer maths keeps the
    // pictures identical on every machine.
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

int wrap(int i, int period)
{
    // The C++ remainder keeps the sign of the dividend, so negatives need the added period:
    // wrap(-1, 4) is -1 % 4 = -1, then 3.
    const int r = i % period;
    return r < 0 ? r + period : r;
}

struct TGradient
{
    double x;
    double y;
};

/// 256 unit vectors evenly round the circle, picked by hash.
const std::array<TGradient, 256> &Gradients()
{
    // A function-local static is built once, on the first call, and shared by every noise object.
    static const std::array<TGradient, 256> table = [] {
        std::array<TGradient, 256> t{};
        for (size_t i = 0; i < t.size(); ++i) {
            // The half-step offset puts each angle at (i + 0.5) of 1/256 of a turn, so no vector
            // lies exactly on an axis.
            const double angle = 6.283185307179586 * (double(i) + 0.5) / double(t.size());
            t[i] = TGradient{std::cos(angle), std::sin(angle)};
        }
        return t;
    }();
    return table;
}

double fade(double t)
{
    // 6t^5 - 15t^4 + 10t^3 runs from 0 to 1, and its first and second derivatives vanish at both
    // ends, so cell borders show no creases.
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

} // namespace

// Mixing the seed first means nearby seeds such as 1 and 2 still give unrelated patterns.
TPeriodicNoise::TPeriodicNoise(std::uint32_t seed)
    : m_seed(mix(seed ^ 0x9e3779b9U))
{
}

std::uint32_t TPeriodicNoise::hash(int x, int y, int salt) const
{
    std::uint32_t h = m_seed ^ static_cast<std::uint32_t>(x) * 0x85ebca6bU;
    h = mix(h ^ static_cast<std::uint32_t>(y) * 0xc2b2ae35U);
    return mix(h ^ static_cast<std::uint32_t>(salt) * 0x27d4eb2fU);
}

double TPeriodicNoise::hash01(int x, int y, int salt) const
{
    // The top 24 bits divided by 2^24 give a value in [0, 1) that never reaches 1.
    return static_cast<double>(hash(x, y, salt) >> 8) / 16777216.0;
}

double TPeriodicNoise::gradient(double x, double y, int periodX, int periodY) const
{
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const double dx = x - fx;
    const double dy = y - fy;

    // The salt makes layers with different periods use different gradients at the same lattice
    // point: periods 3 and 1 give salt 23758.
    const int salt = periodX * 7919 + periodY;
    auto corner = [&](int cx, int cy, double ox, double oy) {
        // Wrapping both corners makes the last cell reuse the gradients of the first one, so a
        // cell at ix = periodX - 1 borrows its right corners from ix = 0.
        const TGradient &g = Gradients()[hash(wrap(ix + cx, periodX), wrap(iy + cy, periodY), salt) & 255U];
        return g.x * ox + g.y * oy;
    };

    const double n00 = corner(0, 0, dx, dy);
    const double n10 = corner(1, 0, dx - 1.0, dy);
    const double n01 = corner(0, 1, dx, dy - 1.0);
    const double n11 = corner(1, 1, dx - 1.0, dy - 1.0);
    const double sx = fade(dx);
    const double sy = fade(dy);
    const double a = n00 + (n10 - n00) * sx;
    const double b = n01 + (n11 - n01) * sx;
    // The blended dot products stay within about ±0.71, and the factor of √2 stretches them toward
    // [-1, 1].
    return (a + (b - a) * sy) * 1.41421356;
}

double TPeriodicNoise::fbm(double u, double v, int period, int octaves, double gain) const
{
    return fbm2(u, v, period, period, octaves, gain);
}

double TPeriodicNoise::fbm2(double u, double v, int periodX, int periodY, int octaves, double gain) const
{
    double sum = 0.0;
    double amplitude = 1.0;
    double norm = 0.0;
    for (int octave = 0; octave < octaves; ++octave) {
        // Each octave doubles the periods (3, 6, 12 …). Multiplying u by the period makes [0, 1)
        // span exactly that many cells, so every octave tiles.
        const int px = periodX << octave;
        const int py = periodY << octave;
        sum += amplitude * gradient(u * px, v * py, px, py);
        norm += amplitude;
        amplitude *= gain;
    }
    // Dividing by the summed amplitudes keeps the result near [-1, 1] whatever the gain. octaves
    // must be at least 1, otherwise norm stays 0.
    return sum / norm;
}

void TPeriodicNoise::cellular(double u, double v, int cells, double &nearest, double &second) const
{
    const double x = u * cells;
    const double y = v * cells;
    const int ix = static_cast<int>(std::floor(x));
    const int iy = static_cast<int>(std::floor(y));
    // Both distances start far beyond any possible neighbour, so the first two points found
    // replace them.
    nearest = 1e9;
    second = 1e9;
    // Each jittered point lies 0.1 to 0.9 inside its cell, so the search covers the 5 x 5 block of
    // cells around the sample.
    for (int cy = iy - 2; cy <= iy + 2; ++cy) {
        for (int cx = ix - 2; cx <= ix + 2; ++cx) {
            const int hx = wrap(cx, cells);
            const int hy = wrap(cy, cells);
            // The hash uses the wrapped cell, but the position uses the unwrapped cx and cy. A
            // point copied across the tile edge therefore sits at its true distance.
            const double px = cx + 0.1 + 0.8 * hash01(hx, hy, 101);
            const double py = cy + 0.1 + 0.8 * hash01(hx, hy, 202);
            const double d = std::hypot(px - x, py - y);
            if (d < nearest) {
                second = nearest;
                nearest = d;
            } else if (d < second) {
                second = d;
            }
        }
    }
}
