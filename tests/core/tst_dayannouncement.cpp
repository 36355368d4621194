// What a screen reader is told of a new day, from the date line and the watchword as shown.

#include "core/data/DayAnnouncement.h"

#include <QTest>

// Checks dayAnnouncement through a data-driven table: the _data slot fills a date line, a
// watchword text and the expected result per row, and the test slot compares them. The rows show
// the rules: a carriage return in the date line becomes a full stop, an empty second line adds
// nothing, a line already ending in "!" gets no extra stop, blanks and line breaks shrink to one
// blank, and an empty watchword leaves the bare date line.
class TestAnnouncement : public QObject {
    Q_OBJECT
private slots:
    void dayAnnouncement_data();
    void dayAnnouncement();
};

void TestAnnouncement::dayAnnouncement_data()
{
    QTest::addColumn<QString>("dateLine");
    QTest::addColumn<QString>("watchwordText");
    QTest::addColumn<QString>("announcement");

    const auto row = [](const char *name, const char *date, const char *watchword,
                        const char *announcement) {
        // The rows go through fromUtf8 so that umlauts such as in "Größe" and "Lätare" reach the
        // QString columns intact.
        QTest::newRow(name) << QString::fromUtf8(date) << QString::fromUtf8(watchword)
                            << QString::fromUtf8(announcement);
    };
    row("weekday: its empty second line is not said", "Dienstag, 05.03.2024\r", "Größe und Güte.",
        "Dienstag, 05.03.2024. Größe und Güte.");
    row("Sunday: its name is a sentence of its own",
        "Sonntag, 31.12.2023\r1. Sonntag nach dem Christfest",
        "Er sprach:", "Sonntag, 31.12.2023. 1. Sonntag nach dem Christfest. Er sprach:");
    row("a line that already ends a sentence gets no second stop", "Sonntag, 24.03.2024\rPalmarum!",
        "Text", "Sonntag, 24.03.2024. Palmarum! Text");
    row("line feeds and runs of blanks are said as one pause", "Sonntag,  10.03.2024\r\nLätare\n",
        "  Freuet euch\r\n mit Jerusalem ",
        "Sonntag, 10.03.2024. Lätare. Freuet euch mit Jerusalem");
    row("a day without watchword text says its date line", "Montag, 04.03.2024\r", "",
        "Montag, 04.03.2024");
}

void TestAnnouncement::dayAnnouncement()
{
    QFETCH(QString, dateLine);
    QFETCH(QString, watchwordText);
    QFETCH(QString, announcement);

    QCOMPARE(::dayAnnouncement(dateLine, watchwordText), announcement);
}

QTEST_GUILESS_MAIN(TestAnnouncement)
#include "tst_dayannouncement.moc"
