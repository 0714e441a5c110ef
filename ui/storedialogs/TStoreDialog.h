#pragma once

#include <QDialog>
#include <QKeySequence>
#include <QList>
#include <QPair>

#include <functional>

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

    /// "Speichern" as the dialog's save action: the button and Ctrl+S
    /// anywhere in the dialog run save.
    void SetSaveAction(TVistaQuadButton *button, std::function<void()> save);

    void showEvent(QShowEvent *event) override;

private:
    TSQLiteDatabase &FDb;
};

/// Return and the keypad's Enter.
QList<QKeySequence> EnterKeys();
