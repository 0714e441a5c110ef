// Opens the program in a fresh account and saves a picture of each of its
// windows: the splash, the progress window, the main window (after the start,
// with each preset, with each tab), its drop-down menus, every dialog it
// opens and the dialogs those open, the questions that can be reached, the
// help window.
//
// Everything is reached as a user reaches it: tool-bar and menu actions and
// buttons found by objectName, typed names, files handed in through the
// replaceable file prompt. Windows that fill in by themselves (tile previews,
// thumbnails) are saved once their picture has stopped changing.
//
// The pictures are the same from run to run on the same build and machine
// when the date is fixed (scripts/screenshots.sh runs it so): the account,
// the photos and the calendar file are made afresh at a fixed place.
#include "Lumisto_AppDialogs.h"
#include "Lumisto_Help.h"
#include "Lumisto_Start.h"
#include "Platform_Dialogs.h"
#include "Platform_Message.h"
#include "TNoxTabsControl.h"
#include "Unit_Lumisto.h"
#include "Unit_Message.h"
#include "Unit_Presets.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QLinearGradient>
#include <QLockFile>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QStyleHints>
#include <QTableWidget>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <functional>

using namespace Qt::StringLiterals;

namespace {
QTextStream &Err()
{
    static QTextStream stream(stderr);
    return stream;
}

void Wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

/// The pictures written and the windows that could not be reached or did
/// not come to rest.
struct TRun
{
    QString Folder;
    QStringList Missing;
};
TRun Run;

/// How long a window's picture must stay the same before it is taken. The
/// year dialog draws its tiles on worker threads, one after the other, and
/// on a busy machine a tile can take a while.
constexpr int Quiet = 1000;
constexpr int QuietWhileTilesFill = 3000;

/// The window's picture once it has stopped changing for quietMs: tile
/// previews and thumbnails arrive from worker threads, so a single grab
/// could catch them half done. Null when the window did not come to rest.
QImage Settled(QWidget *window, int quietMs)
{
    constexpr int Step = 200;
    constexpr int Timeout = 120000;
    QElapsedTimer clock;
    clock.start();
    QImage last;
    int stable = 0;
    while (clock.elapsed() < Timeout) {
        Wait(Step);
        const QImage now = window->grab().toImage();
        stable = (!last.isNull() && now == last) ? stable + Step : 0;
        last = now;
        if (stable >= quietMs)
            return now;
    }
    return {};
}

void Save(QWidget *window, const QString &name, int quietMs = Quiet)
{
    const QString file = QDir(Run.Folder).filePath(name + u".png"_s);
    const QImage picture = Settled(window, quietMs);
    if (picture.isNull()) {
        Err() << "Fenster kommt nicht zur Ruhe: " << name << Qt::endl;
        Run.Missing.append(name);
        window->grab().save(file);
        return;
    }
    if (!picture.save(file)) {
        Err() << "Bild kann nicht geschrieben werden: " << file << Qt::endl;
        Run.Missing.append(name);
        return;
    }
    Err() << "  " << name << Qt::endl;
}

/// The window that open() shows, modal or as a pop-up menu: work runs while
/// it is open, then the window is closed (Escape's answer) if still open.
/// False when no window came.
bool WithWindow(const std::function<void()> &open, const std::function<void(QWidget *)> &work,
                const QString &what)
{
    const QPointer<QWidget> modalBefore = QApplication::activeModalWidget();
    const QPointer<QWidget> popupBefore = QApplication::activePopupWidget();
    bool came = false;
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *window = QApplication::activePopupWidget();
        if (!window || window == popupBefore)
            window = QApplication::activeModalWidget();
        if (!window || window == modalBefore || window == popupBefore || !window->isVisible()) {
            if (clock.elapsed() > 60000)
                poll.stop();
            return;
        }
        poll.stop();
        came = true;
        const QPointer<QWidget> shown(window);
        work(window);
        if (shown && shown->isVisible()) {
            if (auto *dialog = qobject_cast<QDialog *>(shown.data()))
                dialog->reject();
            else
                shown->close();
        }
    });
    poll.start();
    open();
    while (poll.isActive())
        Wait(20);
    if (!came) {
        Err() << "Fenster ging nicht auf: " << what << Qt::endl;
        Run.Missing.append(what);
    }
    return came;
}

/// Saves the window that open() shows under name and closes it.
void Shot(const std::function<void()> &open, const QString &name,
          const std::function<void(QWidget *)> &after = {})
{
    WithWindow(open, [&](QWidget *window) {
        Save(window, name);
        if (after)
            after(window);
    }, name);
}

template <typename T = QWidget>
T *Child(QWidget *parent, const QString &name)
{
    T *child = parent->findChild<T *>(name);
    if (!child) {
        Err() << "Nicht gefunden: " << name << Qt::endl;
        Run.Missing.append(name);
    }
    return child;
}

std::function<void()> Trigger(QWidget *window, const QString &action)
{
    return [window, action] {
        if (QAction *item = Child<QAction>(window, action))
            item->trigger();
    };
}

/// Clicks the control once it is enabled (some windows enable their
/// buttons a moment after a name was typed or a row chosen).
std::function<void()> Click(QWidget *window, const QString &control)
{
    return [window, control] {
        QWidget *widget = Child(window, control);
        if (!widget)
            return;
        QElapsedTimer clock;
        clock.start();
        while (!widget->isEnabled() && clock.elapsed() < 10000)
            Wait(20);
        if (!widget->isEnabled()) {
            Err() << "Nicht freigegeben: " << control << Qt::endl;
            Run.Missing.append(control);
        }
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, 5));
    };
}

void Type(QWidget *window, const QString &edit, const QString &text)
{
    auto *line = Child<QLineEdit>(window, edit);
    if (!line)
        return;
    line->setFocus();
    line->clear();
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(line, char(c.unicode()));
        else // umlauts: the key of the capital letter with the character typed
            QTest::sendKeyEvent(QTest::Click, line, Qt::Key(c.toUpper().unicode()), QString(c), {});
    }
}

/// Questions are answered Yes (so "leave the assistant?" lets the dialog
/// go) unless a picture of the next one is asked for: then the program's
/// own message window shows and is saved and closed with Escape.
TMessageBoxHandler RealMessageBox;
QString NextMessagePicture;

TModalResult AnswerMessage(const QString &text, TMsgDlgType type, int sound, TMsgButtons buttons, int help)
{
    if (NextMessagePicture.isEmpty()) {
        Err() << "  (Meldung beantwortet: " << QString(text).replace(u'\n', u' ') << ")" << Qt::endl;
        return buttons == TMsgButtons::OK ? TModalResult::OK : TModalResult::Yes;
    }
    const QString name = std::exchange(NextMessagePicture, QString());
    TModalResult answer = TModalResult::Cancel;
    Shot([&] { answer = RealMessageBox(text, type, sound, buttons, help); }, name);
    return answer;
}

/// The next question the program asks is saved as name.
void PictureOfNextMessage(const QString &name) { NextMessagePicture = name; }

/// Files handed to the next file prompts, in order; an empty answer once used up.
QList<QStringList> OpenAnswers;

/// A photo made here, so every run draws the same picture: sky, sun and
/// hills in a tint of its own.
QString MakePhoto(const QString &file, int tint)
{
    QImage photo(1600, 1200, QImage::Format_RGB32);
    QPainter painter(&photo);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 800);
    sky.setColorAt(0, QColor::fromHsv((200 + tint * 40) % 360, 160, 230));
    sky.setColorAt(1, QColor::fromHsv((180 + tint * 40) % 360, 40, 255));
    painter.fillRect(photo.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 220, 120));
    painter.drawEllipse(QPoint(1150 - tint * 150, 280), 110, 110);
    for (int hill = 0; hill < 3; ++hill) {
        painter.setBrush(QColor::fromHsv((100 + tint * 25 + hill * 12) % 360, 140, 170 - hill * 40));
        painter.drawEllipse(QPoint(300 + hill * 500 - tint * 60, 1250 + hill * 60), 900, 520);
    }
    painter.end();
    photo.save(file, "JPG", 90);
    return file;
}

/// A small calendar file with yearly birthdays and one-off dates.
QString MakeCalendarFile(const QString &file)
{
    const QList<QByteArray> events{
        "DTSTART;VALUE=DATE:19500312\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:Geburtstag Oma Erna\r\n",
        "DTSTART;VALUE=DATE:20270704\r\nSUMMARY:Sommerfest\r\n",
        "DTSTART:20270915T120000Z\r\nDTEND:20270915T140000Z\r\nSUMMARY:Elternabend\r\n",
        "DTSTART;VALUE=DATE:20270106\r\nRRULE:FREQ=WEEKLY\r\nSUMMARY:Chorprobe\r\n",
        "DTSTART;VALUE=DATE:19850621\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:Hochzeitstag\r\n",
    };
    QByteArray text = "BEGIN:VCALENDAR\r\nPRODID:-//Lumisto//Bilder//DE\r\nVERSION:2.0\r\n";
    int uid = 0;
    for (const QByteArray &event : events)
        text += "BEGIN:VEVENT\r\nUID:bild-" + QByteArray::number(++uid) + "\r\nDTSTAMP:20270101T000000Z\r\n" + event
            + "END:VEVENT\r\n";
    text += "END:VCALENDAR\r\n";
    QFile out(file);
    if (out.open(QIODevice::WriteOnly))
        out.write(text);
    return file;
}

void AppointmentShots(TForm_Lumisto &window, const QString &calendarFile)
{
    Shot(Trigger(&window, u"TB_Termine"_s), u"dialog-termine-leer"_s);
    WithWindow(Trigger(&window, u"TB_Termine"_s), [&](QWidget *list) {
        OpenAnswers = {{calendarFile}};
        Shot(Click(list, u"Button_Termin_Import"_s), u"dialog-termine-import"_s, [](QWidget *preview) {
            Click(preview, u"Button_Import"_s)();
        });
        Save(list, u"dialog-termine"_s);
        if (auto *grid = Child<QTableWidget>(list, u"StringGrid_Termine"_s)) {
            const QRect cell = grid->visualRect(grid->model()->index(1, 1));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        }
        Shot(Click(list, u"Button_Termin_Edit"_s), u"dialog-termin-bearbeiten"_s);
        Shot(Click(list, u"Button_Termin_New"_s), u"dialog-termin-neu"_s, [](QWidget *edit) {
            // The date's drop-down calendar, opened with F4, shows today's month.
            if (QWidget *date = Child(edit, u"DatePickerEdit_Datum"_s))
                QTest::keyClick(date, Qt::Key_F4);
            Wait(100);
            for (QWidget *top : QApplication::topLevelWidgets())
                if (top->inherits("TNoxDropWindow") && top->isVisible()) {
                    Save(top, u"kalender-auswahl"_s);
                    top->close();
                    return;
                }
            Err() << "Kalender zur Datumswahl ging nicht auf" << Qt::endl;
            Run.Missing.append(u"kalender-auswahl"_s);
        });
    }, u"dialog-termine"_s);
}

void ArchiveShots(TForm_Lumisto &window, const QStringList &photos)
{
    auto *tabs = Child<TNoxTabsControl>(&window, u"TabsControl_Designer"_s);
    tabs->SetTabIndex(2);
    Shot(Trigger(&window, u"PM_Archiv_Menu_Add"_s), u"dialog-bildarchiv-name"_s, [](QWidget *dialog) {
        Type(dialog, u"Edit_Name"_s, u"Urlaub am See"_s);
        Click(dialog, u"Button_Save"_s)();
    });
    OpenAnswers = {photos};
    Trigger(&window, u"PM_Archiv_Menu_AddPicture"_s)();
    Save(&window, u"tab-bildarchiv"_s, QuietWhileTilesFill);
    tabs->SetTabIndex(0);
}

void TemplateShots(TForm_Lumisto &window)
{
    Shot(Trigger(&window, u"PM_Vorlage_Save"_s), u"dialog-vorlage-speichern"_s, [](QWidget *dialog) {
        Type(dialog, u"Edit_Name"_s, u"Herbst für Jörg"_s);
        Click(dialog, u"Button_Save"_s)();
    });
    Shot(Trigger(&window, u"PM_Vorlage_Open"_s), u"dialog-vorlage-oeffnen"_s);
}

/// The project (or cover) dialogs of a workflow window: saved once under
/// name, then the open dialog lists it.
void ProjectShots(QWidget *workflow, const QString &prefix, const QString &name)
{
    Shot(Trigger(workflow, u"TB_Projekt_Save"_s), prefix + u"-speichern"_s, [&](QWidget *dialog) {
        Type(dialog, u"Edit_Name"_s, name);
        Click(dialog, u"Button_Save"_s)();
    });
    Shot(Trigger(workflow, u"TB_Projekt_Open"_s), prefix + u"-oeffnen"_s);
}

void YearShots(TForm_Lumisto &window, const QString &photo)
{
    WithWindow(Trigger(&window, u"PM_Assistent_Jahr"_s), [&](QWidget *year) {
        Save(year, u"dialog-jahreskalender"_s, QuietWhileTilesFill);
        OpenAnswers = {{photo}};
        Click(year, u"Image_1"_s)();
        Save(year, u"dialog-jahreskalender-foto"_s, QuietWhileTilesFill);
        ProjectShots(year, u"dialog-projekt"_s, u"Sommer 2027"_s);
        Shot(Trigger(year, u"TB_Export"_s), u"menue-jahreskalender-erstellen"_s);
        PictureOfNextMessage(u"frage-fotos-vorschlagen"_s);
        Trigger(year, u"PM_Suggest_Archiv"_s)();
        PictureOfNextMessage(u"frage-assistent-verlassen"_s);
        Trigger(year, u"TB_Close"_s)();
        if (!NextMessagePicture.isEmpty()) {
            Run.Missing.append(std::exchange(NextMessagePicture, QString()));
            Err() << "Keine Frage beim Schließen des Jahreskalenders" << Qt::endl;
        }
    }, u"dialog-jahreskalender"_s);
}

void TitleShots(TForm_Lumisto &window)
{
    WithWindow(Trigger(&window, u"PM_Assistent_Titel"_s), [&](QWidget *title) {
        Save(title, u"dialog-titelseite"_s);
        ProjectShots(title, u"dialog-titelseite"_s, u"Titel 2027"_s);
    }, u"dialog-titelseite"_s);
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    PrepareApplication(app);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 2) {
        Err() << "Aufruf: lumisto-screenshots ORDNER [FOTO.jpg]" << Qt::endl;
        return 1;
    }
    Run.Folder = arguments.at(1);
    QDir().mkpath(Run.Folder);
    // A steady caret: a blinking one would make two runs differ.
    QGuiApplication::styleHints()->setCursorFlashTime(0);

    // The account lives at a fixed place, since dialogs show its paths;
    // runs at the same time wait for each other.
    const QString base = QDir::temp().filePath(u"lumisto-screenshots"_s);
    QLockFile lock(base + u".lock"_s);
    lock.setStaleLockTime(0);
    if (!lock.lock())
        return 2;
    QDir(base).removeRecursively();
    const QDir home(base);
    home.mkpath(u"Bilder"_s);
    const QString photo = home.filePath(u"Bilder/Foto.jpg"_s);
    if (arguments.size() > 2)
        QFile::copy(arguments.at(2), photo);
    else
        MakePhoto(photo, 0);
    QStringList archive;
    for (int tint = 1; tint <= 3; ++tint)
        archive.append(MakePhoto(home.filePath(u"Bilder/See-%1.jpg"_s.arg(tint)), tint));
    const QString calendarFile = MakeCalendarFile(home.filePath(u"Familie.ics"_s));

    InstallMessageBoxDialogs();
    RealMessageBox = SetMessageBoxHandler(AnswerMessage);
    SetOpenFileHandler([](QWidget *, const TOpenFileRequest &) {
        return OpenAnswers.isEmpty() ? QStringList() : OpenAnswers.takeFirst();
    });

    {
        const std::unique_ptr<QWidget> splash = AppDialogs::ShowSplash();
        Save(splash.get(), u"splash"_s);
    }
    {
        // The progress window as the year dialog shows it while it draws its tiles.
        TForm_Message progress;
        progress.show();
        progress.SetProgressMinMax(1, 12);
        progress.SetProgressPosition(3);
        progress.SetMessage(u"Vorschau Kalenderjahr 2027 wird erstellt..."_s);
        progress.SetStatus(u"März"_s);
        progress.Refresh();
        Save(&progress, u"fortschritt"_s);
    }

    const TStartPaths paths{home.filePath(u"config/"_s), home.filePath(u"docs/"_s),
                            QStringLiteral(LUMISTO_BUILT_HELP)};
    THelpWindow help(paths.HelpFolder);
    InstallHelpWindow(help, paths.HelpFolder);
    TForm_Lumisto window(paths);
    // As the program's start does.
    AppDialogs::InstallOwnColorChooser(window.Design());
    window.resize(1100, 820);
    window.show();
    Save(&window, u"start"_s);

    OpenAnswers = {{photo}};
    Trigger(&window, u"PM_Picture_Open"_s)();
    if (auto *caption = Child<QLineEdit>(&window, u"Edit_Text"_s))
        caption->setText(u"Sommer am See"_s);
    Click(&window, u"Button_Text"_s)();
    Save(&window, u"start-foto"_s);

    // The presets as their tiles in the "Vorlagen" tab apply them.
    const QStringList tiles = {u"Shape_Standard"_s, u"Shape_Sandy"_s, u"Shape_Blue"_s, u"Shape_Lemon"_s,
                               u"Shape_Black"_s,    u"Shape_Exot"_s,  u"Shape_Dream"_s, u"Shape_Wave"_s,
                               u"Shape_Muse"_s,     u"Shape_Antique"_s};
    for (int tag = 0; tag < tiles.size(); ++tag) {
        Click(&window, tiles.at(tag))();
        const int preset = PresetForSwatchTag(tag);
        Save(&window, u"preset-%1-%2"_s.arg(preset, 2, 10, QLatin1Char('0')).arg(PresetName(preset)));
    }
    auto *tabs = Child<TNoxTabsControl>(&window, u"TabsControl_Designer"_s);
    tabs->SetTabIndex(1);
    Save(&window, u"tab-vorlagen"_s);
    tabs->SetTabIndex(0);
    Click(&window, tiles.at(6))();

    Shot(Trigger(&window, u"TB_Print"_s), u"dialog-drucken"_s);
    Shot(Trigger(&window, u"TB_Config"_s), u"dialog-einstellungen"_s);
    Shot(Trigger(&window, u"TB_Info"_s), u"dialog-info"_s);
    Shot(Click(&window, u"Shape_SmoothColor"_s), u"dialog-farbe"_s);
    Shot(Click(&window, u"Button_Textur_Change"_s), u"dialog-muster"_s);
    Shot(Trigger(&window, u"TB_Picture"_s), u"menue-bild"_s);
    Shot(Trigger(&window, u"TB_Vorlagen"_s), u"menue-vorlagen"_s);
    Shot(Trigger(&window, u"TB_Assistent"_s), u"menue-assistent"_s);
    Shot(Trigger(&window, u"TB_Fit"_s), u"menue-ansicht"_s);
    TemplateShots(window);
    AppointmentShots(window, calendarFile);
    ArchiveShots(window, archive);
    YearShots(window, photo);
    TitleShots(window);

    ShowHelp(&window, 1000);
    help.resize(760, 640);
    Save(&help, u"hilfe"_s);

    if (!Run.Missing.isEmpty()) {
        Err() << "Nicht erreicht oder nicht zur Ruhe gekommen: " << Run.Missing.join(u", "_s) << Qt::endl;
        return 2;
    }
    return 0;
}
