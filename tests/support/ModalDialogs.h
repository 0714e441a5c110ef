#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

/// Runs work on the next modal dialog of type D once it shows; call it before
/// the step that opens the dialog. Polls, so a dialog that keeps the event loop
/// busy while it builds itself is waited for. Should work leave the dialog open
/// (a failed check), it is cancelled, so the test never hangs. With a context,
/// the watch ends with it, also when no dialog came.
template <typename D, typename Work>
void WhenDialogShows(Work work, QObject *context = nullptr)
{
    auto *poll = new QTimer(context);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, work] {
        auto *dialog = qobject_cast<D *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        const QPointer<D> shown(dialog);
        work(dialog);
        if (shown && shown->isVisible())
            static_cast<QDialog *>(shown.data())->done(QDialog::Rejected);
    });
    poll->start();
}
