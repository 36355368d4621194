// The local clock as the main window reads it: midnight may pass in the middle of any call that
// reads it, and the date texts still name one day, never the day of one reading and the month
// or year of another. A clock that jumps across days and years is tst_window1_calendar's table
// of day changes.

#include "support/ProgramFolder.h"
#include "support/ShownWindow.h"
#include "widgets/TextLabel.h"
#include "window/Window1.h"

#include <QPushButton>
#include <QTest>

class TestClock : public QObject {
    Q_OBJECT
private slots:
    void midnightDuringACall_data();
    void midnightDuringACall();
};

void TestClock::midnightDuringACall_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("clock");  // what the clock says when the call starts
    QTest::addColumn<QString>("turned"); // what it says once it has been read

    // At the turn of the year a day and month of one reading with the year of the other name a
    // day that neither reading was.
    const QString newYearsEve = QStringLiteral("31.12.2023");
    const QString newYear = QStringLiteral("01.01.2024");
    QTest::newRow("Datum_testen") << QStringLiteral("Datum_testen") << newYearsEve << newYear;
    QTest::newRow("heute") << QStringLiteral("heute") << newYearsEve << newYear;
    QTest::newRow("tick on the old day") << QStringLiteral("tick") << newYearsEve << newYear;
    QTest::newRow("tick that finds the new day")
        << QStringLiteral("tick") << newYear << QStringLiteral("02.01.2024");
}

void TestClock::midnightDuringACall()
{
    QFETCH(QString, action);
    QFETCH(QString, clock);
    QFETCH(QString, turned);

    ProgramFolder folder;
    folder.platform.todayDate = QDate(2023, 12, 31);
    auto window = folder.open();
    QCOMPARE(window->g_datum, QStringLiteral("31.12.2023"));
    folder.platform.log.clear();

    folder.platform.todayDate = dateOf(clock);
    folder.platform.todayAfterReading = dateOf(turned);
    if (action == QStringLiteral("Datum_testen")) {
        QCOMPARE(window->Datum_testen(), window->g_datum);
    } else if (action == QStringLiteral("heute")) {
        QTest::mouseClick(window->go_today(), Qt::LeftButton);
    } else {
        tick(*window);
    }
    folder.platform.todayAfterReading = {};

    const QString today = window->g_datum;
    QVERIFY2(today == clock || today == turned, qPrintable(today));
    QCOMPARE(window->g_tag + u'.' + window->g_monat + u'.' + window->g_jahr, today);
    if (action == QStringLiteral("Datum_testen")) {
        return;
    }
    // The day selected and shown is the one the clock read.
    const bool newDay = today != QStringLiteral("31.12.2023");
    QCOMPARE(folder.platform.log, newDay && action == QStringLiteral("tick")
                                      ? QStringList({QStringLiteral("beep")})
                                      : QStringList());
    const QString selected =
        action == QStringLiteral("tick") && !newDay ? QStringLiteral("31.12.2023") : today;
    QCOMPARE(window->t_datum, selected);
    QCOMPARE(window->t_tag + u'.' + window->t_monat + u'.' + window->t_jahr, selected);
    QVERIFY2(window->Datum()->text().section(u'\r', 0, 0).endsWith(QStringLiteral(", ") + selected),
             qPrintable(window->Datum()->text()));
}

QTEST_MAIN(TestClock)
#include "tst_clock.moc"
