// The last guards of the program: an error that a handler lets escape is
// named in a German box and logged, and the program goes on; short of memory,
// the program refuses to start with a message instead of hanging or crashing.
#include "Lumisto_Application.h"
#include "Lumisto_Start.h"
#include "LumistoError.h"
#include "TVistaQuadButton.h"
#include "TestRecorders.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <stdexcept>

#include <signal.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using namespace Qt::StringLiterals;

namespace {
// Qt's own event bookkeeping is not unwound when an error passes through its
// frames, which is exactly what the guard catches: what Qt allocates then is
// not a leak of the program.
struct TQtUnwindLeaksIgnored
{
    TQtUnwindLeaksIgnored()
    {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable();
#endif
    }
    ~TQtUnwindLeaksIgnored()
    {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }
    TQtUnwindLeaksIgnored(const TQtUnwindLeaksIgnored &) = delete;
    TQtUnwindLeaksIgnored &operator=(const TQtUnwindLeaksIgnored &) = delete;
};

// A field whose key handler fails, as a handler of the program's windows might.
class TFailingField : public QWidget
{
public:
    std::function<void()> OnKey;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Ctrl comes as a key of its own first.
        if (event->key() == Qt::Key_D)
            OnKey();
    }
};
} // namespace

class tst_errorguard : public QObject
{
    Q_OBJECT

private slots:
    void escapingErrorIsShownAndTheProgramGoesOn_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("thrown");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("error");
        QTest::newRow("program's error from a push button")
            << u"push"_s << u"program"_s << u"Drucken"_s << u"Es ist kein Drucker eingerichtet."_s;
        QTest::newRow("no memory from a tool button")
            << u"tool"_s << u"memory"_s << u"Titelseite exportieren"_s << u"Zu wenig Arbeitsspeicher."_s;
        QTest::newRow("library error from the program's button")
            << u"quad"_s << u"library"_s << u"Übernehmen"_s << u"Interner Fehler (vector::at)."_s;
        QTest::newRow("anything from a key")
            << u"key"_s << u"other"_s << u"Taste Strg+D"_s << u"Unbekannter interner Fehler."_s;
    }
    void escapingErrorIsShownAndTheProgramGoesOn()
    {
        QFETCH(QString, control);
        QFETCH(QString, thrown);
        QFETCH(QString, action);
        QFETCH(QString, error);
        TMessageRecorder messages;
        int calls = 0;
        const auto fail = [&] {
            ++calls;
            if (thrown == u"program"_s)
                throw ELumistoError(u"Es ist kein Drucker eingerichtet."_s);
            if (thrown == u"memory"_s)
                throw std::bad_alloc();
            if (thrown == u"library"_s)
                throw std::out_of_range("vector::at");
            throw 42;
        };

        QWidget window;
        window.setWindowTitle(u"Jahreskalender erstellen"_s);
        auto *layout = new QVBoxLayout(&window);
        auto *push = new QPushButton(u"&Drucken"_s, &window);
        connect(push, &QPushButton::clicked, this, fail);
        auto *tool = new QToolButton(&window);
        auto *exportAction = new QAction(u"Titelseite &exportieren (Strg+E)"_s, tool);
        tool->setDefaultAction(exportAction);
        connect(exportAction, &QAction::triggered, this, fail);
        auto *quad = new TVistaQuadButton(&window);
        quad->SetCaption(u"Übernehmen"_s);
        connect(quad, &TVistaQuadButton::OnClick, this, fail);
        auto *field = new TFailingField;
        field->OnKey = fail;
        field->setFocusPolicy(Qt::StrongFocus);
        for (QWidget *widget : {static_cast<QWidget *>(push), static_cast<QWidget *>(tool),
                                static_cast<QWidget *>(quad), static_cast<QWidget *>(field)})
            layout->addWidget(widget);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QString expected =
            u"\"%1\" wurde wegen eines Fehlers abgebrochen:\n\n%2\n\nNox Lumisto läuft weiter."_s.arg(action, error);
        for (int round = 1; round <= 2; ++round) {
            QTest::ignoreMessage(QtCriticalMsg, qPrintable(expected));
            {
                const TQtUnwindLeaksIgnored unwinding;
                if (control == u"push"_s)
                    QTest::mouseClick(push, Qt::LeftButton);
                else if (control == u"tool"_s)
                    QTest::mouseClick(tool, Qt::LeftButton);
                else if (control == u"quad"_s)
                    QTest::mouseClick(quad, Qt::LeftButton);
                else
                    QTest::keyClick(field, Qt::Key_D, Qt::ControlModifier);
            }
            // The window goes on: the same control answers again.
            QCOMPARE(calls, round);
            QCOMPARE(messages.Texts, QStringList(round, expected));
        }
        QVERIFY(window.isVisible());
    }

    void initTestCase()
    {
        // A display of the test's own: the program's connection to the window
        // system starts a thread of its own, which the offscreen platform does not.
        FDisplay.start(u"Xvfb"_s, {u"-displayfd"_s, u"1"_s, u"-nolisten"_s, u"tcp"_s, u"-screen"_s, u"0"_s,
                                   u"1280x1024x24"_s});
        QVERIFY2(FDisplay.waitForStarted(), "Xvfb (scripts/install-deps.sh --test) does not start");
        QTRY_VERIFY_WITH_TIMEOUT(FDisplay.canReadLine() || FDisplay.state() != QProcess::Running, 20000);
        FDisplayName = u":"_s + QString::fromLatin1(FDisplay.readLine()).trimmed();
        QVERIFY2(FDisplayName.size() > 1, "Xvfb named no display");
    }

    void cleanupTestCase()
    {
        FDisplay.terminate();
        FDisplay.waitForFinished();
    }

    void shortMemoryEndsWithAMessage_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("limits");
        QTest::addColumn<QString>("outcome");
        // Every thread reserves its stack, as large as the stack limit: with
        // stacks of 4 GB in 3 GB of address space no thread can start.
        const QString noThreads = u"ulimit -s 4194304 && ulimit -v 3145728"_s;
        QTest::newRow("no thread starts, offscreen") << u"offscreen"_s << noThreads << u"refused"_s;
        QTest::newRow("no thread starts, X11") << u"xcb"_s << noThreads << u"refused"_s;
        // Around the program's start-up needs: refused, or started for real.
        for (const int megabytes : {110, 120, 140, 170, 200, 240, 300})
            QTest::newRow(qPrintable(u"X11, %1 MB"_s.arg(megabytes)))
                << u"xcb"_s << u"ulimit -v %1"_s.arg(megabytes * 1024) << u"either"_s;
        QTest::newRow("X11, 4 GB") << u"xcb"_s << u"ulimit -v 4194304"_s << u"started"_s;
    }

    // Refused: the German message and status 2 (after a box, where the window
    // system is up). Started: the window is up and a logout ends it as usual,
    // saving its settings. Never a hang or a crash.
    void shortMemoryEndsWithAMessage()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("The address sanitizer reserves terabytes of address space.");
#endif
        QFETCH(QString, platform);
        QFETCH(QString, limits);
        QFETCH(QString, outcome);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QString run = home.filePath(u"run"_s);
        QVERIFY(QDir().mkpath(run));
        QVERIFY(QFile::setPermissions(run, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QT_QPA_PLATFORM"_s, platform);
        env.insert(u"DISPLAY"_s, FDisplayName);
        env.insert(u"HOME"_s, home.path());
        env.insert(u"XDG_CONFIG_HOME"_s, home.filePath(u"config"_s));
        env.insert(u"XDG_RUNTIME_DIR"_s, run);
        env.remove(u"DBUS_SESSION_BUS_ADDRESS"_s);
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(u"sh"_s, {u"-c"_s, limits + u" && exec \"$0\""_s, QStringLiteral(LUMISTO_BINARY_DIR "/ui/app/lumisto")});
        QVERIFY(program.waitForStarted());

        // The marker is taken before the program looks for memory: from then
        // on a logout ends it, a window or a message box alike.
        const TSingleInstance marker(run);
        QTRY_VERIFY_WITH_TIMEOUT(program.state() != QProcess::Running || QFileInfo::exists(marker.FileName()), 30000);
        if (program.state() == QProcess::Running)
            ::kill(pid_t(program.processId()), SIGTERM);
        QVERIFY2(program.state() == QProcess::NotRunning || program.waitForFinished(30000), "the program hangs");
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(program.exitStatus() == QProcess::NormalExit, qPrintable(u"crashed: "_s + errors));
        qInfo("%s", program.exitCode() == 0 ? "started" : "refused");
        if (program.exitCode() == 0) {
            QVERIFY2(outcome != u"refused"_s, "started although no thread can start");
            QVERIFY(QFileInfo::exists(home.filePath(u"config/Nox Lumisto/Lumisto.ini"_s)));
        } else {
            QVERIFY2(outcome != u"started"_s, qPrintable(errors));
            QCOMPARE(program.exitCode(), 2);
            QVERIFY2(errors.contains(u"Zu wenig Arbeitsspeicher: Nox Lumisto kann nicht gestartet werden."_s),
                     qPrintable(errors));
        }
    }

private:
    QProcess FDisplay;
    QString FDisplayName;
};

int main(int argc, char **argv)
{
    TLumistoApplication app(argc, argv);
    tst_errorguard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_errorguard.moc"
