/*
 * Builds the shared frame and widget helpers of the store dialogs. A subclass passes its client
 * size to the constructor and then places its controls with the Add helpers, which parent each
 * widget to the dialog and give it the common font and look. FillList and SelectedID keep each
 * list entry's identifier in the item's Qt::UserRole data, so the shown name and the stored key
 * travel together. Guarded wraps database work so that an ELumistoError becomes a message box
 * instead of leaving the handler.
 */
#include "TStoreDialog.h"

#include "DrawListItem.h"
#include "Lumisto_Look.h"
#include "LumistoError.h"
#include "Platform_Message.h"
#include "TNoxDsgEdit.h"
#include "TVistaQuadButton.h"
#include "WindowActions.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace {
constexpr int ListLineHeight = 16;
constexpr int ButtonHeight = 25;
} // namespace

// Both keys are listed because Qt tells the main Return key and the keypad's Enter apart; a
// shortcut bound to only one of them would miss the other.
QList<QKeySequence> EnterKeys()
{
    return {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)};
}

TStoreDialog::TStoreDialog(TSQLiteDatabase &db, QWidget *owner, int clientWidth, int clientHeight)
    : QDialog(owner)
    , FDb(db)
{
    // No minimise or maximise buttons; together with setFixedSize the window cannot be resized.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(clientWidth, clientHeight);
    Look::SetWindowLook(this, 13);
}

TStoreDialog::~TStoreDialog() = default;

TVistaQuadButton *TStoreDialog::AddButton(const QString &name, const QString &caption, const QRect &geometry)
{
    auto *button = new TVistaQuadButton(this);
    button->setObjectName(name);
    button->SetProgramLook();
    button->SetCaption(caption);
    button->setFont(Look::ArialPx(13));
    button->setGeometry(geometry);
    return button;
}

TVistaQuadButton *TStoreDialog::AddHelpButton(int context, int top)
{
    // Sits 16 pixels from the left edge in a 32 × 25 box, the same height as the dialogs' other
    // buttons.
    return Look::AddHelpButton(this, QRect(16, top, 32, ButtonHeight), context);
}

QLabel *TStoreDialog::AddLabel(const QString &name, const QString &text, int x, int y)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(name);
    label->move(x, y);
    // Sizes the label to its text once; later setText calls do not grow it, so callers that change
    // the text set a width themselves.
    label->adjustSize();
    return label;
}

QListWidget *TStoreDialog::AddListBox(const QString &name, const QRect &geometry)
{
    auto *list = new QListWidget(this);
    list->setObjectName(name);
    list->setGeometry(geometry);
    list->setFont(Look::ArialPx(13));
    // FillList gives every item the same height, so uniform sizes let the view skip measuring each
    // row.
    list->setUniformItemSizes(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setFrameShape(QFrame::Box);
    list->setFrameShadow(QFrame::Plain);
    QPalette pal = list->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::WindowText, QColor(Look::FrameGrey));
    list->setPalette(pal);
    SetListItemPainter(list);
    return list;
}

TNoxDsgEdit *TStoreDialog::AddEdit(const QString &name, const QRect &geometry, int maxLength)
{
    auto *edit = new TNoxDsgEdit(this);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    edit->setMaxLength(maxLength);
    return edit;
}

void TStoreDialog::FillList(QListWidget *list, const QList<QPair<QString, QString>> &entries)
{
    // clear() deletes the old items, so pointers to them must not be kept across a refill.
    list->clear();
    for (const auto &[id, name] : entries) {
        auto *item = new QListWidgetItem(name, list);
        item->setData(Qt::UserRole, id);
        // Width 0 leaves the width to the view; only the 16-pixel line height is fixed.
        item->setSizeHint(QSize(0, ListLineHeight));
    }
    // Both calls are needed: clearing the current row alone can leave a selection behind, and the
    // open dialog's buttons follow the selection.
    list->setCurrentRow(-1);
    list->clearSelection();
}

QString TStoreDialog::SelectedID(const QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    // With single selection at most one item is selected, so the first is the only one.
    return selected.isEmpty() ? QString() : selected.first()->data(Qt::UserRole).toString();
}

bool TStoreDialog::Guarded(const std::function<void()> &work)
{
    // The program's general error box: the error's text, the window stays usable.
    try {
        work();
        return true;
    } catch (const ELumistoError &error) {
        // Only ELumistoError is caught; any other exception passes through Guarded.
        ShowMessageBox(error.Message(), TMsgDlgType::Error, SoundError, TMsgButtons::OK);
    }
    return false;
}

void TStoreDialog::SetSaveAction(TVistaQuadButton *button, std::function<void()> save)
{
    // A window shortcut fires wherever the focus is inside the dialog, not only on the button.
    QAction *action = AddWindowAction(this, u"Action_Save"_s, {QKeySequence(Qt::CTRL | Qt::Key_S)},
                                      Qt::WindowShortcut, std::move(save));
    TriggerOnClick(button, action);
}

void TStoreDialog::showEvent(QShowEvent *event)
{
    if (const QScreen *screen = this->screen()) {
        // frameGeometry includes the title bar and borders, so the whole window, not just the
        // client area, is centred on the screen's available area.
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}
