/*
 * Small widget helpers: a panel painted in the window colour with a two-pixel grey line along its
 * top, a wrapper that fills a combo box from the archive list and maps its selection back to
 * archive data, and the setup of the archive thumbnail strip. TArchivChoice keeps FArchivList in
 * the same order as the combo's items, so an item index is also an index into the list.
 */
#include "Workflow_Widgets.h"

#include "DrawListItem.h"
#include "Lumisto_Look.h"
#include "Unit_Picture.h"

#include <QComboBox>
#include <QPainter>

void TLinePanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(Look::WindowBack));
    painter.fillRect(0, 0, width(), 2, QColor(Look::FrameGrey));
}

TArchivChoice::TArchivChoice(QComboBox *combo, QPoint at) : FCombo(combo)
{
    FCombo->setObjectName(QStringLiteral("ComboBox_Archive"));
    FCombo->setGeometry(at.x(), at.y(), 203, 22);
    FCombo->setMaxVisibleItems(12);
    FCombo->setToolTip(QStringLiteral("Bildarchiv wählen"));
    SetListItemPainter(FCombo);
}

void TArchivChoice::Fill(TSQLiteDatabase &db)
{
    FArchivList = LoadArchivList(db);
    FCombo->clear();
    for (const TArchivData &archiv : FArchivList)
        FCombo->addItem(archiv.Name, archiv.Archiv_ID);
    // After filling, nothing is selected, so SelectedID and SelectedName return empty strings
    // until SelectFirst or Select is called.
    FCombo->setCurrentIndex(-1);
}

bool TArchivChoice::SelectFirst()
{
    // On an empty list the combo's selection is left as it is.
    if (FArchivList.isEmpty())
        return false;
    FCombo->setCurrentIndex(0);
    return true;
}

bool TArchivChoice::Select(const QString &archivID)
{
    // The first item with that ID is chosen; with no match the selection stays unchanged and false
    // is returned.
    for (int i = 0; i < FArchivList.size(); ++i) {
        if (FArchivList[i].Archiv_ID == archivID) {
                    FCombo->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

QString TArchivChoice::SelectedID() const
{
    const int index = FCombo->currentIndex();
    // Index -1, as after clear or Fill, or any index outside the list gives an empty string.
    return index >= 0 && index < FArchivList.size() ? FArchivList[index].Archiv_ID : QString();
}

QString TArchivChoice::SelectedName() const
{
    const int index = FCombo->currentIndex();
    return index >= 0 && index < FArchivList.size() ? FArchivList[index].Name : QString();
}

void TArchivChoice::Rename(int index, const QString &name)
{
    if (index < 0 || index >= FArchivList.size())
        return;
    // List and item text are renamed together to stay in step; an index out of range is ignored.
    FArchivList[index].Name = name;
    FCombo->setItemText(index, name);
}

void SetUpArchivStrip(TNoxFilesThumbs *browser, TThumbsDragMode dragMode)
{
    browser->setObjectName(QStringLiteral("ScrollBox_Archiv"));
    QPalette dark = browser->palette();
    dark.setColor(QPalette::Window, QColor(Look::WindowBack));
    browser->setPalette(dark);
    browser->setFrameShape(QFrame::NoFrame);
    browser->SetShowProgress(false);
    browser->SetDefaultWidth(105);
    browser->SetDefaultHeight(95);
    browser->SetThumbsOrientation(toLandscape);
    browser->SetThumbsSize(tsDefault);
    browser->SetThumbsDragMode(dragMode);
    browser->SetPreViewSelf(false);
    // Thumbnails in the strip are decoded by LoadPictureFile.
    browser->SetPictureDecoder(LoadPictureFile);
    browser->SetShowOnlyIcons(false);
    browser->SetFlatStyle(false);
}
