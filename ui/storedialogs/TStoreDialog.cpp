#include "TStoreDialog.h"

#include "DrawListItem.h"
#include "LumistoError.h"
#include "Platform_Dialogs.h"
#include "Platform_Message.h"
#include "Resources_Icons.h"
#include "TNoxDsgEdit.h"
#include "TVistaQuadButton.h"
#include "WindowActions.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace {
const QColor WindowBack(106, 118, 125);
constexpr int ListLineHeight = 16;
constexpr int ButtonHeight = 25;

QFont ArialPx(int px)
{
    QFont font(u"Arial"_s);
    font.setPixelSize(px);
    return font;
}
} // namespace

QList<QKeySequence> EnterKeys()
{
    return {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)};
}

TStoreDialog::TStoreDialog(TSQLiteDatabase &db, QWidget *owner, int clientWidth, int clientHeight)
    : QDialog(owner)
    , FDb(db)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(clientWidth, clientHeight);
    setFont(ArialPx(13));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, WindowBack);
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
}

TStoreDialog::~TStoreDialog() = default;

TVistaQuadButton *TStoreDialog::AddButton(const QString &name, const QString &caption, const QRect &geometry)
{
    auto *button = new TVistaQuadButton(this);
    button->setObjectName(name);
    button->SetProgramLook();
    button->SetCaption(caption);
    button->setFont(ArialPx(13));
    button->setGeometry(geometry);
    return button;
}

TVistaQuadButton *TStoreDialog::AddHelpButton(int context, int top)
{
    // The same picture button as in the program's other windows.
    TVistaQuadButton *button = AddButton(u"Button_Help"_s, QString(), QRect(16, top, 32, ButtonHeight));
    button->SetPicIdle(OwnIcon(u"lumisto-help"_s).pixmap(16, 16).toImage());
    button->setToolTip(u"Hilfe"_s);
    connect(button, &TVistaQuadButton::OnClick, this, [this, context] { ShowHelp(this, context); });
    return button;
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
    list->setFont(ArialPx(13));
    list->setUniformItemSizes(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setFrameShape(QFrame::Box);
    list->setFrameShadow(QFrame::Plain);
    QPalette pal = list->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::WindowText, QColor(159, 169, 175));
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

void TStoreDialog::SetSaveAction(TVistaQuadButton *button, std::function<void()> save)
{
    QAction *action = AddWindowAction(this, u"Action_Save"_s, {QKeySequence(Qt::CTRL | Qt::Key_S)},
                                      Qt::WindowShortcut, std::move(save));
    TriggerOnClick(button, action);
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
