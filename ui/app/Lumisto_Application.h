#pragma once

#include <QApplication>

/// The program's application object. It is the last guard against an error
/// that a handler let escape: instead of ending the program (and losing the
/// user's work), it names the action in a German error box, writes the error
/// to the log and lets the window go on.
class TLumistoApplication : public QApplication
{
    Q_OBJECT
public:
    TLumistoApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

/// What the user did, in German, that the event delivered to the receiver
/// stands for: the menu item, button or tool button, the key, or else the
/// window it happened in.
QString EventActionName(QObject *receiver, const QEvent *event);
