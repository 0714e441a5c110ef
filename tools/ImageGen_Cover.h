#pragma once

#include <QImage>

/// Size of the title page placeholder, the picture slot of the title page
/// dialog.
constexpr int CoverPlaceholderWidth = 100;
constexpr int CoverPlaceholderHeight = 75;

/// Size of a layout preview picture of the title page dialog.
constexpr int LayoutPreviewWidth = 120;
constexpr int LayoutPreviewHeight = 170;

/// The picture shown in a title page picture slot that holds no photo.
QImage MakeCoverPlaceholder();

/// Title page layout `layout` (1..4) in miniature, with `photo` standing in
/// for the user's pictures.
QImage MakeLayoutPreview(int layout, const QImage &photo);
