#include "TStoreDialog.h"

#include "DrawListItem.h"
#include "Lumisto_Look.h"
#include "LumistoError.h"
#include "Platform_Message.h"
#include "TNoxDsgEdit.h"
#include "TVistaQuadButton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace {
constexpr int ListLineHeight = 16;
constexpr int ButtonHeight = 25;
} // namespace

bool IsCtrlKey(const QKeyEvent *event, int key)
{
    return event->key() == key && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

bool IsEnterKey(const QKeyEvent *event)
{
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

TStoreDialog::TStoreDialog(TSQLiteDatabase &db, QWidget *owner, int clientWidth, int clientHeight)
    : QDialog(owner)
    , FDb(db)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(clientWidth, clientHeight);
    Look::SetWindowLook(this, 13);
}

TStoreDialog::~TStoreDialog()
{
    SetKeyPreview(false);
}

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
    return Look::AddHelpButton(this, QRect(16, top, 32, ButtonHeight), context);
}

QLabel *TStoreDialog::AddLabel(const QString &name, const QString &text, int x, int y)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(name);
    label->move(x, y);
    label->adjustSize();
    return label;
}

QListWidget *TStoreDialog::AddListBox(const QString &name, const QRect &geometry)
{
    auto *list = new QListWidget(this);
    list->setObjectName(name);
    list->setGeometry(geometry);
    list->setFont(Look::ArialPx(13));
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
    list->clear();
    for (const auto &[id, name] : entries) {
        auto *item = new QListWidgetItem(name, list);
        item->setData(Qt::UserRole, id);
        item->setSizeHint(QSize(0, ListLineHeight));
    }
    list->setCurrentRow(-1);
    list->clearSelection();
}

QString TStoreDialog::SelectedID(const QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->data(Qt::UserRole).toString();
}

bool TStoreDialog::Guarded(const std::function<void()> &work)
{
    // The program's general error box: the error's text, the window stays usable.
    try {
        work();
        return true;
    } catch (const ELumistoError &error) {
        ShowMessageBox(error.Message(), TMsgDlgType::Error, SoundError, TMsgButtons::OK);
    }
    return false;
}

void TStoreDialog::SetKeyPreview(bool on)
{
    if (on == FKeyPreview)
        return;
    FKeyPreview = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void TStoreDialog::SetSaveKey(std::function<void()> save)
{
    FSaveKey = std::move(save);
    SetKeyPreview(true);
}

bool TStoreDialog::FormKeyDown(QKeyEvent *event)
{
    if (!FSaveKey || !IsCtrlKey(event, Qt::Key_S))
        return false;
    FSaveKey();
    return true;
}

bool TStoreDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (FKeyPreview && event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this && isVisible())
        return FormKeyDown(static_cast<QKeyEvent *>(event));
    return QDialog::eventFilter(watched, event);
}

void TStoreDialog::showEvent(QShowEvent *event)
{
    if (const QScreen *screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}
