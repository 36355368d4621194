// The real platform: its message box stands over the main window, which is put on screen first
// when the box comes before it was shown; its quit closes the windows on screen, so that the main
// window's close handler runs, and then ends the event loop, also when asked before it ran.

#include "support/ShownWidget.h"
#include "system/QtPlatform.h"

#include <QCloseEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

// What the box was, read while it is open; then it is dismissed. The box comes only after the
// events have run for a while, so a timer looks for it again and again.
struct OpenBox {
    QString text;
    QWindow *transientParent = nullptr;
    bool mainWindowOnScreen = false;
};

void readAndDismiss(OpenBox &seen, QMainWindow &mainWindow, QTimer &looking)
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (box == nullptr) {
        return;
    }
    looking.stop();
    seen.text = box->text();
    seen.transientParent = box->windowHandle()->transientParent();
    seen.mainWindowOnScreen =
        mainWindow.windowHandle() != nullptr && mainWindow.windowHandle()->isExposed();
    box->accept();
}

// Counts its close events.
class ClosingWindow : public QWidget {
public:
    int closes = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++closes;
        event->accept();
    }
};

} // namespace

class TestQtPlatform : public QObject {
    Q_OBJECT
private slots:
    void standsOverTheMainWindow_data();
    void standsOverTheMainWindow();
    void quitBeforeTheEventLoopEndsIt();
};

void TestQtPlatform::standsOverTheMainWindow_data()
{
    QTest::addColumn<bool>("shownBefore");
    QTest::newRow("while the main window opens") << false;
    QTest::newRow("while it is on screen") << true;
}

void TestQtPlatform::standsOverTheMainWindow()
{
    QFETCH(bool, shownBefore);
    QMainWindow mainWindow;
    if (shownBefore) {
        QVERIFY(showExposed(mainWindow));
    }
    QtPlatform platform;
    OpenBox seen;
    QTimer looking;
    connect(&looking, &QTimer::timeout, &mainWindow,
            [&] { readAndDismiss(seen, mainWindow, looking); });
    looking.start(10);

    platform.messageBox(QStringLiteral("Es gibt keine Losung für das heutige Datum."));

    QCOMPARE(seen.text, QStringLiteral("Es gibt keine Losung für das heutige Datum."));
    QCOMPARE(seen.transientParent, mainWindow.windowHandle());
    QVERIFY(seen.mainWindowOnScreen);
    QVERIFY(mainWindow.isVisible());
}

void TestQtPlatform::quitBeforeTheEventLoopEndsIt()
{
    QtPlatform platform;
    ClosingWindow window;
    window.show();

    // As on a missing data file during start-up: asked before the event loop runs.
    platform.quit(0);
    QCOMPARE(platform.exitCode(), 0);

    // Should the request get lost, the loop still ends, with a code that fails the test.
    QTimer lost;
    lost.setSingleShot(true);
    connect(&lost, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
    lost.start(60000);

    QCOMPARE(QApplication::exec(), 0);
    // The window was closed first, so that its close handler ran.
    QCOMPARE(window.closes, 1);
    letEventsRun();
    QVERIFY(!window.isVisible());
}

QTEST_MAIN(TestQtPlatform)
#include "tst_qtplatform.moc"
