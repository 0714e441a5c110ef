#pragma once

#include <QImage>

/// Size of the splash window picture and of the about box banner.
constexpr int SplashWidth = 400;
constexpr int SplashHeight = 200;
constexpr int BannerSize = 400;

/// Picture of the splash window: the evening landscape of the sample photo
/// with the program icon, room on the right for the program's name.
QImage MakeSplash(const QImage &photo);

/// Background of the about box: a darkened part of the sample photo on
/// which white text stays readable.
QImage MakeBanner(const QImage &photo);
