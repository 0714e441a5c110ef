#pragma once

#include <cstdint>

/// Seeded, deterministic noise for the image generator. Every function can
/// wrap around a period, so textures built from it tile without seams.
class TPeriodicNoise
{
public:
    explicit TPeriodicNoise(std::uint32_t seed);

    /// A hash of the lattice point in [0, 1).
    double hash01(int x, int y, int salt = 0) const;

    /// Gradient noise in about [-1, 1] at (x, y) in lattice units; the lattice
    /// repeats every periodX x periodY cells.
    double gradient(double x, double y, int periodX, int periodY) const;

    /// Fractal sum of gradient noise over the unit square (u, v in [0, 1)),
    /// periodic on it: the first octave has `period` cells across, each
    /// further one twice as many with `gain` times the amplitude. About [-1, 1].
    double fbm(double u, double v, int period, int octaves, double gain = 0.5) const;

    /// Like fbm but with a different cell count across and down, for
    /// stretched patterns.
    double fbm2(double u, double v, int periodX, int periodY, int octaves, double gain = 0.5) const;

    /// Distance from (u, v) to the nearest and second nearest of one jittered
    /// point per cell on a cells x cells grid over the unit square, periodic.
    /// Distances are in cell units.
    void cellular(double u, double v, int cells, double &nearest, double &second) const;

private:
    std::uint32_t hash(int x, int y, int salt) const;

    std::uint32_t m_seed;
};
