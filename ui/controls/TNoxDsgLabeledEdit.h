#pragma once

#include "TNoxDsgEdit.h"

#include <QPointer>

#include <QLabel>

/// Designer edit with a caption label that sits above it (3 pixels apart) and
/// moves with it.
class TNoxDsgLabeledEdit : public TNoxDsgEdit
{
    Q_OBJECT

public:
    explicit TNoxDsgLabeledEdit(QWidget *parent = nullptr);
    ~TNoxDsgLabeledEdit() override;

    /// The attached label; it lives beside the edit in the same parent.
    QLabel *EditLabel() const { return FLabel; }
    void SetLabelCaption(const QString &caption);

protected:
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void PlaceLabel();

    QPointer<QLabel> FLabel;
};
