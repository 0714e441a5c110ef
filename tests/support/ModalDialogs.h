#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <memory>

/// Runs work on the next modal dialog of type D once it shows and is the
/// active window; call it before the step that opens the dialog. Polls, so a
/// dialog that keeps the event loop busy while it builds itself is waited for. Should work leave the dialog open
/// (a failed check), it is cancelled, so the test never hangs. With a context,
/// the watch ends with it, also when no dialog came.
template <typename D, typename Work>
void WhenDialogShows(Work work, QObject *context = nullptr)
{
    auto *poll = new QTimer(context);
    poll->setInterval(10);
    auto shownFor = std::make_shared<QElapsedTimer>();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, work, shownFor] {
        auto *dialog = qobject_cast<D *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // A window's keys act once it is the active window, as a user's do. One
        // that never becomes active (no window manager) is worked on after a while.
        if (!dialog->isActiveWindow()) {
            if (!shownFor->isValid())
                shownFor->start();
            if (shownFor->elapsed() < 2000)
                return;
        }
        poll->stop();
        poll->deleteLater();
        const QPointer<D> shown(dialog);
        work(dialog);
        if (shown && shown->isVisible())
            static_cast<QDialog *>(shown.data())->done(QDialog::Rejected);
    });
    poll->start();
}
