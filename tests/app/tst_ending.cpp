// Ending the program: every way saves the text size and asks for exit code 0.

#include "ShownWindow.h"
#include "app/QtPlatform.h"
#include "app/Window1.h"
#include "support/ProgramFolder.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

void endBy(Window1 &window, const QString &way)
{
    if (way == QLatin1String("Schließen")) {
        QTest::mouseClick(window.PushButton1(), Qt::LeftButton);
    } else if (way == QLatin1String("Return")) {
        QTest::keyClick(window.focusWidget(), Qt::Key_Return);
    } else if (way == QLatin1String("Beenden")) {
        window.FileQuit()->trigger();
    } else if (way == QLatin1String("Ctrl+Q")) {
        QTest::keyClick(window.focusWidget(), Qt::Key_Q, Qt::ControlModifier);
    } else {
        window.close();
    }
}

// Quitting closes the windows that are still open, as QtPlatform does.
void quitAsTheApplicationDoes(Window1 &window)
{
    if (window.isVisible()) {
        window.close();
    }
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

class TestEnding : public QObject {
    Q_OBJECT
private slots:
    void everyWaySavesAndEndsWithZero_data();
    void everyWaySavesAndEndsWithZero();
    void failedSaveIsReportedOnceAndStillEnds();
    void quitBeforeTheEventLoopEndsIt();
};

void TestEnding::everyWaySavesAndEndsWithZero_data()
{
    QTest::addColumn<QString>("way");
    for (const char *way : {"Schließen", "Return", "Beenden", "Ctrl+Q", "close box"}) {
        QTest::newRow(way) << QString::fromUtf8(way);
    }
}

void TestEnding::everyWaySavesAndEndsWithZero()
{
    QFETCH(QString, way);
    ProgramFolder folder;
    folder.writePrefs("Size=12\n");
    auto window = folder.open();
    QVERIFY(showActive(*window));
    window->Text_Size = 17;

    endBy(*window, way);
    QCOMPARE(folder.readPrefs(), QByteArray("Size=17\n"));
    QVERIFY(!folder.platform.quits.isEmpty());

    // The close that quitting brings saves the same line once more.
    quitAsTheApplicationDoes(*window);
    QCOMPARE(folder.readPrefs(), QByteArray("Size=17\n"));
    QVERIFY(!window->isVisible());
    for (const QString &entry : std::as_const(folder.platform.log)) {
        QCOMPARE(entry, QStringLiteral("quit: 0"));
    }
}

void TestEnding::failedSaveIsReportedOnceAndStillEnds()
{
    ProgramFolder folder;
    // A folder where the preferences file should be: it can be neither read nor replaced.
    QVERIFY(QDir().mkpath(folder.prefsFile()));
    auto window = folder.open();
    QVERIFY(showActive(*window));
    folder.platform.log.clear();
    window->Text_Size = 17;

    QTest::mouseClick(window->PushButton1(), Qt::LeftButton);
    quitAsTheApplicationDoes(*window);

    QCOMPARE(folder.platform.log.size(), 4);
    QCOMPARE(folder.platform.log[0], QStringLiteral("beep"));
    QVERIFY(folder.platform.log[1].startsWith(QStringLiteral("message: ")));
    QCOMPARE(folder.platform.log.mid(2),
             QStringList({QStringLiteral("quit: 0"), QStringLiteral("quit: 0")}));
    QVERIFY(QFileInfo(folder.prefsFile()).isDir());
}

void TestEnding::quitBeforeTheEventLoopEndsIt()
{
    QtPlatform platform;
    ClosingWindow window;
    window.show();

    // As on a missing data file during start-up: asked before the event loop runs.
    platform.quit(0);
    platform.quit(3);
    QVERIFY(platform.quitRequested());
    QCOMPARE(platform.exitCode(), 0);

    // Should the request get lost, the loop still ends, with a code that fails the test.
    QTimer lost;
    lost.setSingleShot(true);
    connect(&lost, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
    lost.start(60000);

    QCOMPARE(QApplication::exec(), 0);
    // The window was closed first, so that its close handler ran.
    QCOMPARE(window.closes, 1);
    QVERIFY(!window.isVisible());
}

QTEST_MAIN(TestEnding)
#include "tst_ending.moc"
