#pragma once

#include "LayoutRecorder.h"
#include "PageReplay.h"
#include "Unit_MonthSheet.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QPicture>
#include <QTemporaryDir>

#include <functional>

// The design of a first start: plain white page, grey grid, holidays shown.
inline TDesignData PlainDesign()
{
    TDesignData d;
    d.ShowHorLines = true;
    d.ShowHolidays = true;
    d.ShowTermine = true;
    d.ShowHead = true;
    d.ColorBack = RGBColor(255, 255, 255);
    d.ColorGra1 = RGBColor(192, 192, 192);
    d.ColorGra2 = RGBColor(255, 255, 255);
    d.ColorHead = RGBColor(218, 218, 219);
    d.ColorDays = RGBColor(255, 255, 255);
    d.ColorHoli = RGBColor(255, 0, 0);
    d.ColorWeek = RGBColor(128, 128, 128);
    d.ColorLine = RGBColor(128, 128, 128);
    d.TexturIndex = 1;
    d.SmoothWidth = 100;
    d.SmoothColor = RGBColor(255, 255, 255);
    d.CalendarFont = QStringLiteral("Arial");
    return d;
}

struct TSheetArgs
{
    QString Photo;
    int Month = 2;
    int Year = 2027;
    QString Caption;
    int PhotoScale = 0;
};

// Draws the sheet into a page picture, as the main window does, and replays
// it into the recorder: the operations that were really drawn.
inline QJsonArray SheetOps(const TRenderContext &context, const TSheetArgs &args)
{
    QPicture page;
    {
        QPainter painter(&page);
        DrawMonthSheet(painter, context, args.Photo, args.Month, args.Year, args.Caption, args.PhotoScale);
    }
    TLayoutRecorder recorder(QSize(PageWidth, PageHeight));
    {
        QPainter painter(&recorder);
        ReplayPage(painter, page);
    }
    return recorder.Ops();
}

inline QList<QJsonObject> OpsWhere(const QJsonArray &ops, const std::function<bool(const QJsonObject &)> &test)
{
    QList<QJsonObject> result;
    for (const QJsonValue &value : ops)
        if (test(value.toObject()))
            result << value.toObject();
    return result;
}

inline QList<QJsonObject> OpsOfKind(const QJsonArray &ops, const QString &kind)
{
    return OpsWhere(ops, [&](const QJsonObject &op) { return op.value(QStringLiteral("op")).toString() == kind; });
}

// Text operations drawn in the given font height.
inline QList<QJsonObject> TextsOfHeight(const QJsonArray &ops, int height)
{
    return OpsWhere(ops, [&](const QJsonObject &op) {
        return op.value(QStringLiteral("op")).toString() == QLatin1String("text")
            && op.value(QStringLiteral("font")).toObject().value(QStringLiteral("height")).toInt() == height;
    });
}

inline QString TextOf(const QJsonObject &op)
{
    return op.value(QStringLiteral("text")).toString();
}

inline int IntOf(const QJsonObject &op, const char *key)
{
    return op.value(QLatin1String(key)).toInt();
}

// Writes a picture file of the given size into the folder.
inline QString WritePicture(const QTemporaryDir &dir, const QString &name, QSize size,
                            QColor color = QColor(40, 120, 200))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    const QString path = dir.filePath(name);
    image.save(path, nullptr, 95);
    return path;
}
