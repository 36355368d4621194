// The local clock as the main window reads it: one reading for each date text, so that a call
// at the stroke of midnight cannot mix two days, and a clock that jumps back or forth across
// days and years through the day-change timer, as it ticks in the running program.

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
    void clockJumps_data();
    void clockJumps();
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

void TestClock::clockJumps_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("found"); // whether the data files have the new day

    QTest::newRow("back across the turn of the year")
        << QStringLiteral("01.01.2024") << QStringLiteral("31.12.2023") << true;
    QTest::newRow("a year back, same day and month")
        << QStringLiteral("05.03.2024") << QStringLiteral("05.03.2023") << true;
    QTest::newRow("a month forward, same day")
        << QStringLiteral("05.03.2024") << QStringLiteral("05.04.2024") << true;
    QTest::newRow("back out of the data years")
        << QStringLiteral("01.01.2023") << QStringLiteral("31.12.2022") << false;
    QTest::newRow("years ahead") << QStringLiteral("05.03.2024") << QStringLiteral("05.03.2031")
                                 << false;
    QTest::newRow("years back") << QStringLiteral("05.03.2024") << QStringLiteral("05.03.1999")
                                << false;
    QTest::newRow("from a year without data back into the data")
        << QStringLiteral("05.03.2031") << QStringLiteral("29.02.2024") << true;
}

void TestClock::clockJumps()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, found);

    ProgramFolder folder;
    folder.platform.todayDate = dateOf(from);
    auto window = folder.open();
    const QString shownBefore = window->Datum()->text();
    folder.platform.log.clear();

    folder.platform.todayDate = dateOf(to);
    tick(*window);

    QStringList expected({QStringLiteral("beep")});
    if (!found) {
        expected << QStringLiteral("beep")
                 << QStringLiteral("message: Es gibt keine Losung für das heutige Datum");
    }
    QCOMPARE(folder.platform.log, expected);
    QCOMPARE(window->g_datum, to);
    QCOMPARE(window->t_datum, to);
    QCOMPARE(window->t_tag + u'.' + window->t_monat + u'.' + window->t_jahr, to);
    if (found) {
        QVERIFY2(window->Datum()->text().section(u'\r', 0, 0).endsWith(QStringLiteral(", ") + to),
                 qPrintable(window->Datum()->text()));
    } else {
        QCOMPARE(window->Datum()->text(), shownBefore);
    }

    // The next tick finds the day unchanged.
    folder.platform.log.clear();
    tick(*window);
    QCOMPARE(folder.platform.log, QStringList());
}

QTEST_MAIN(TestClock)
#include "tst_clock.moc"
