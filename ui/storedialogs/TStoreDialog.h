#pragma once

#include <QDialog>
#include <QList>
#include <QPair>

#include <functional>

class QKeyEvent;
class QLabel;
class QListWidget;
class TNoxDsgEdit;
class TSQLiteDatabase;
class TVistaQuadButton;

/// The frame of the program's store dialogs: a fixed client area in the
/// window colours, centred on the screen, reading and writing the database
/// it is handed. Database errors of its handlers are shown as the program's
/// error box and leave the dialog open.
class TStoreDialog : public QDialog
{
    Q_OBJECT

public:
    TStoreDialog(TSQLiteDatabase &db, QWidget *owner, int clientWidth, int clientHeight);
    ~TStoreDialog() override;

protected:
    TSQLiteDatabase &Db() const { return FDb; }

    /// A push button of the dialogs' look at the given place.
    TVistaQuadButton *AddButton(const QString &name, const QString &caption, const QRect &geometry);
    /// The help button at the bottom left; a click opens the help at context.
    TVistaQuadButton *AddHelpButton(int context, int top);
    /// A white label whose text starts at (x, y).
    QLabel *AddLabel(const QString &name, const QString &text, int x, int y);
    /// An owner-drawn list box with 16-pixel lines.
    QListWidget *AddListBox(const QString &name, const QRect &geometry);
    /// A one-line text field taking at most maxLength characters.
    TNoxDsgEdit *AddEdit(const QString &name, const QRect &geometry, int maxLength);

    /// Refills a list box with (identifier, name) entries; no entry is
    /// selected afterwards.
    static void FillList(QListWidget *list, const QList<QPair<QString, QString>> &entries);
    /// The identifier of the list's selected entry, empty when none is.
    static QString SelectedID(const QListWidget *list);

    /// Runs database work. A database error is shown and false returned.
    bool Guarded(const std::function<void()> &work);

    /// Lets the dialog see every key press of its controls first.
    void SetKeyPreview(bool on);
    /// Ctrl+S anywhere in the dialog runs save (turns the key preview on).
    void SetSaveKey(std::function<void()> save);
    /// A key pressed anywhere in the dialog (with key preview on). True when
    /// the dialog handled it; the control then does not get it.
    virtual bool FormKeyDown(QKeyEvent *event);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    TSQLiteDatabase &FDb;
    bool FKeyPreview = false;
    std::function<void()> FSaveKey;
};

/// True when the key event is exactly Ctrl plus that key.
bool IsCtrlKey(const QKeyEvent *event, int key);
/// True for Return or the keypad's Enter without modifiers.
bool IsEnterKey(const QKeyEvent *event);
