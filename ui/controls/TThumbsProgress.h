#pragma once

#include <QString>
#include <QWidget>

class TNoxProgressBar;

/// The small panel a thumbnail browser shows in its middle while it makes
/// the tiles' pictures: a title, a progress bar and a status line.
class TThumbsProgress : public QWidget
{
    Q_OBJECT

public:
    explicit TThumbsProgress(QWidget *parent = nullptr);

    int Min() const;
    int Max() const;
    int Position() const;
    void SetRange(int min, int max);
    void SetPosition(int position);
    QString StatusText() const { return FStatusText; }
    void SetStatusText(const QString &text);
    bool FlatStyle() const { return FFlatStyle; }
    void SetFlatStyle(bool flat);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TNoxProgressBar *FBar;
    QString FStatusText;
    bool FFlatStyle = false;
};
