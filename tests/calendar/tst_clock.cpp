// The local clock as the main window reads it: one reading for each date text, so that a call
// at the stroke of midnight cannot mix two days. A clock that jumps across days and years is
// tst_window1_calendar's table of day changes.

#include "app/Window1.h"
#include "support/ProgramFolder.h"
#include "support/ShownWindow.h"
#include "ui/TextLabel.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

class TestClock : public QObject {
    Q_OBJECT
private slots:
    void oneReadingPerDateText_data();
    void oneReadingPerDateText();
};

void TestClock::oneReadingPerDateText_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("readings");

    QTest::newRow("Datum_testen") << QStringLiteral("Datum_testen") << 1;
    QTest::newRow("heute") << QStringLiteral("heute") << 1;
    QTest::newRow("tick on the same day") << QStringLiteral("tick") << 1;
    // The tick that notices a new day asks for today's date text a second time.
    QTest::newRow("tick on a new day") << QStringLiteral("midnight tick") << 2;
}

void TestClock::oneReadingPerDateText()
{
    QFETCH(QString, action);
    QFETCH(int, readings);

    ProgramFolder folder;
    folder.platform.todayDate = QDate(2024, 3, 5);
    auto window = folder.open();
    // The open sequence works out today once.
    QCOMPARE(folder.platform.todayReadings, 1);
    folder.platform.todayReadings = 0;

    if (action == QStringLiteral("Datum_testen")) {
        QCOMPARE(window->Datum_testen(), QStringLiteral("05.03.2024"));
    } else if (action == QStringLiteral("heute")) {
        QTest::mouseClick(window->go_today(), Qt::LeftButton);
    } else {
        if (action.startsWith(QStringLiteral("midnight"))) {
            folder.platform.todayDate = QDate(2024, 3, 6);
        }
        tick(*window);
    }
    QCOMPARE(folder.platform.todayReadings, readings);
    QCOMPARE(window->g_datum, window->g_tag + u'.' + window->g_monat + u'.' + window->g_jahr);
}

QTEST_MAIN(TestClock)
#include "tst_clock.moc"
