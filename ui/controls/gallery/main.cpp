/*
 * Opens the control gallery as a window, or with --screenshot FOLDER saves each page as
 * gallery-1.png, gallery-2.png and so on, then exits with 0, or with 2 when the folder cannot be
 * made or a picture cannot be saved.
 */
#include "TGalleryWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>
#include <QTimer>

using namespace Qt::StringLiterals;

// Without options the gallery opens as a window; with --screenshot it writes
// one picture per page and ends.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Zeigt alle Steuerelemente von Nox Lumisto."_s);
    parser.addHelpOption();
    const QCommandLineOption screenshot(u"screenshot"_s, u"Bilder der Seiten in ORDNER schreiben."_s, u"ORDNER"_s);
    parser.addOption(screenshot);
    parser.process(app);

    TGalleryWindow window;
    window.resize(1180, 760);
    window.show();
    if (!parser.isSet(screenshot)) {
        // Queued with zero delay, so the states are frozen only after the event loop runs and the
        // window is shown.
        QTimer::singleShot(0, &window, &TGalleryWindow::FreezeStates);
        return app.exec();
    }

    const QDir folder(parser.value(screenshot));
    if (!QDir().mkpath(folder.path())) {
        QTextStream(stderr) << u"Ordner kann nicht angelegt werden: "_s << folder.path() << Qt::endl;
        return 2;
    }
    for (int page = 0; page < window.PageCount(); ++page) {
        window.ShowPage(page);
        // The page must lay out and paint before its samples are frozen, and the frozen looks must
        // repaint before grab() takes the picture.
        QApplication::processEvents();
        window.FreezeStates();
        QApplication::processEvents();
        const QString file = folder.filePath(u"gallery-%1.png"_s.arg(page + 1));
        if (!window.grab().save(file)) {
            QTextStream(stderr) << u"Bild kann nicht geschrieben werden: "_s << file << Qt::endl;
            return 2;
        }
    }
    return 0;
}
