#pragma once

#include "Platform_Guards.h"

#include "NoxFilesThumbs.h"
#include "Unit_StoreArchive.h"

#include <QList>
#include <QString>
#include <QWidget>

class QComboBox;
class TNoxFilesThumbs;
class TSQLiteDatabase;

/// A panel in the window colour with a 2 pixel grey line along its top.
class TLinePanel : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};

/// The archive choice of a combo box: one item per archive, its record kept
/// beside it, the items drawn by the program's item painter. Its changes
/// fire the combo box's signals: callers fill and select under their change
/// lock.
class TArchivChoice
{
public:
    /// Sets up the combo box: 203 x 22 at `at`, 12 items dropped down, hint.
    explicit TArchivChoice(QComboBox *combo, QPoint at);

    /// Refills the items from the database, none selected. Database errors are raised.
    void Fill(TSQLiteDatabase &db);
    /// Selects the first archive; false when there is none.
    bool SelectFirst();
    /// Selects the archive of that identifier; false when none has it.
    bool Select(const QString &archivID);
    /// The selected archive's identifier and name; empty when none is selected.
    QString SelectedID() const;
    QString SelectedName() const;
    /// Gives the item at index a new name.
    void Rename(int index, const QString &name);

private:
    QComboBox *FCombo;
    QList<TArchivData> FArchivList;
};

/// The archive browser as both windows show it: "ScrollBox_Archiv" on the
/// window colour, 105 x 95 landscape tiles, no progress panel, no opening
/// of files.
void SetUpArchivStrip(TNoxFilesThumbs *browser, TThumbsDragMode dragMode);
