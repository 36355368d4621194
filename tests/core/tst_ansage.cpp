// What a screen reader is told of a new day, from the date line and the watchword as shown.

#include "core/data/Ansage.h"

#include <QTest>

// Checks the announcement built from a date line and a watchword text.
class TestAnsage : public QObject {
    Q_OBJECT
private slots:
    void tagesAnsage_data();
    void tagesAnsage();
};

void TestAnsage::tagesAnsage_data()
{
    QTest::addColumn<QString>("datumZeile");
    QTest::addColumn<QString>("losungstext");
    QTest::addColumn<QString>("ansage");

    // Texts are read as UTF-8 because they hold umlauts and ß.
    const auto row = [](const char *name, const char *datum, const char *losung,
                        const char *ansage) {
        QTest::newRow(name) << QString::fromUtf8(datum) << QString::fromUtf8(losung)
                            << QString::fromUtf8(ansage);
    };
    row("weekday: its empty second line is not said", "Dienstag, 05.03.2024\r", "Größe und Güte.",
        "Dienstag, 05.03.2024. Größe und Güte.");
    row("Sunday: its name is a sentence of its own",
        "Sonntag, 31.12.2023\r1. Sonntag nach dem Christfest",
        "Er sprach:", "Sonntag, 31.12.2023. 1. Sonntag nach dem Christfest. Er sprach:");
    row("a line that already ends a sentence gets no second stop", "Sonntag, 24.03.2024\rPalmarum!",
        "Text", "Sonntag, 24.03.2024. Palmarum! Text");
    // The double blank after the comma, the CR LF and LF line ends and the blanks around the text
    // each become one blank or one stop.
    row("line feeds and runs of blanks are said as one pause", "Sonntag,  10.03.2024\r\nLätare\n",
        "  Freuet euch\r\n mit Jerusalem ",
        "Sonntag, 10.03.2024. Lätare. Freuet euch mit Jerusalem");
    // With an empty watchword text only the date line is said, with no stop after it.
    row("a day without watchword text says its date line", "Montag, 04.03.2024\r", "",
        "Montag, 04.03.2024");
}

void TestAnsage::tagesAnsage()
{
    QFETCH(QString, datumZeile);
    QFETCH(QString, losungstext);
    QFETCH(QString, ansage);

    // The scope operator reaches the free function, which the slot of the same name would
    // otherwise hide.
    QCOMPARE(::tagesAnsage(datumZeile, losungstext), ansage);
}

QTEST_GUILESS_MAIN(TestAnsage)
#include "tst_ansage.moc"
