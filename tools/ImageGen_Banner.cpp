#include "ImageGen_Banner.h"

#include "ImageGen_Icons.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

/// The part of the photo with the sun over the mountains, scaled to cover
/// `size` completely.
QImage SunsetCrop(const QImage &photo, const QSize &size)
{
    const QRect around(photo.width() * 3 / 10, photo.height() / 5, photo.width() * 11 / 20,
                       photo.height() * 11 / 20);
    return photo.copy(around).scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
        .copy(QRect(QPoint(0, 0), size))
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace

QImage MakeSplash(const QImage &photo)
{
    QImage splash = SunsetCrop(photo, QSize(SplashWidth, SplashHeight));
    QPainter painter(&splash);
    painter.setRenderHint(QPainter::Antialiasing);
    // Darken the left and right for the icon and the name, keep the sun.
    QLinearGradient shade(0, 0, SplashWidth, 0);
    shade.setColorAt(0.0, QColor(20, 30, 50, 150));
    shade.setColorAt(0.35, QColor(20, 30, 50, 40));
    shade.setColorAt(0.65, QColor(20, 30, 50, 40));
    shade.setColorAt(1.0, QColor(20, 30, 50, 170));
    painter.fillRect(splash.rect(), shade);
    painter.drawImage(QPoint(24, (SplashHeight - 96) / 2), MakeProgramIcon(96));
    painter.setPen(QColor(159, 169, 175));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(splash.rect().adjusted(0, 0, -1, -1));
    return splash;
}

QImage MakeBanner(const QImage &photo)
{
    QImage banner = SunsetCrop(photo, QSize(BannerSize, BannerSize));
    QPainter painter(&banner);
    // Dark enough everywhere for small white text; lightest at the top.
    QLinearGradient shade(0, 0, 0, BannerSize);
    shade.setColorAt(0.0, QColor(26, 36, 56, 120));
    shade.setColorAt(0.4, QColor(26, 36, 56, 185));
    shade.setColorAt(1.0, QColor(26, 36, 56, 215));
    painter.fillRect(banner.rect(), shade);
    return banner;
}
