// The last guard of the program: an error that a handler lets escape is
// named in a German box and logged, and the program goes on.
#include "Lumisto_Application.h"
#include "LumistoError.h"
#include "TVistaQuadButton.h"
#include "TestRecorders.h"

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <stdexcept>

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
};

int main(int argc, char **argv)
{
    TLumistoApplication app(argc, argv);
    tst_errorguard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_errorguard.moc"
