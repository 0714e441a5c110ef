#pragma once

#include <QImage>

/// Size of the sample photo.
constexpr int SamplePhotoWidth = 2304;
constexpr int SamplePhotoHeight = 1728;

/// The sample photo: a mountain lake at evening light.
QImage MakeSamplePhoto();
