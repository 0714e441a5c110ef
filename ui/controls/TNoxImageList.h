#pragma once

#include <QImage>
#include <QList>
#include <QObject>

/// A list of small pictures shared by several controls (tab symbols, group box
/// images). Controls hold it through a guarded pointer, so freeing the list
/// clears their reference.
class TNoxImageList : public QObject
{
    Q_OBJECT

public:
    explicit TNoxImageList(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    int Count() const { return static_cast<int>(FImages.size()); }
    bool HasImage(int index) const { return index >= 0 && index < Count(); }
    /// The picture at index, or a null image.
    QImage Image(int index) const { return HasImage(index) ? FImages.at(index) : QImage(); }
    void Add(const QImage &image)
    {
        FImages.append(image);
        emit Changed();
    }
    void Clear()
    {
        FImages.clear();
        emit Changed();
    }

signals:
    void Changed();

private:
    QList<QImage> FImages;
};
