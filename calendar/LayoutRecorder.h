#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QPaintDevice>
#include <QSize>

#include <memory>

class TLayoutRecorderEngine;

/// A paint device that draws nothing and records every drawing operation in
/// page pixels: text (top left of the text cell, advance width, cell height,
/// font asked for, colour), lines, outlines, fills, gradients and images.
/// A page is replayed into it to show what was really drawn.
class TLayoutRecorder : public QPaintDevice
{
public:
    explicit TLayoutRecorder(QSize size);
    ~TLayoutRecorder() override;

    QPaintEngine *paintEngine() const override;

    /// The operations in drawing order.
    const QJsonArray &Ops() const;

    /// {"page": [w, h], "ops": [...]}, one operation per line.
    QByteArray ToJson() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize FSize;
    std::unique_ptr<TLayoutRecorderEngine> FEngine;
};
