#pragma once

#include <QImage>
#include <QList>
#include <QString>

/// Edge length of a background texture tile in pixels.
constexpr int TextureTileSize = 496;

/// Number of built-in background textures.
constexpr int TextureCount = 15;

/// The background texture `number` (1..15) as a seamless tile.
QImage MakeTexture(int number);

/// A short German name of texture `number`, for the overview sheet.
QString TextureName(int number);

/// All textures, each tiled 3 x 3 and scaled by `scale`, on one sheet of
/// five columns and three rows, labelled with their numbers.
QImage MakeTextureOverview(const QList<QImage> &textures, double scale);
