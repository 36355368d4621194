// The size buttons "+", "0" and "-" and the font size they give the two long texts.

#include "support/ProgramFolder.h"
#include "support/ShownWindow.h"
#include "support/SizeLimits.h"
#include "widgets/TextArea.h"
#include "widgets/TextLabel.h"
#include "window/Window1.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

// Each test opens the real window through a ProgramFolder, presses the buttons a row names with
// pressSizeButtons, and reads Text_Size and the font sizes of Lehrtext and Losungstext.
class TestTextSize : public QObject {
    Q_OBJECT
private slots:
    void buttons_data();
    void buttons();
    void endsOfTheRange_data();
    void endsOfTheRange();
    void drawnSize_data();
    void drawnSize();
};

// Every row is added once for scale 1 and once for scale 2. Its expected font size is size times
// scale, worked in double and then cut to float. Twenty + at scale 2, for example, gives size 32
// and font size 64.
void TestTextSize::buttons_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<float>("fontSize");

    for (const double scale : {1.0, 2.0}) {
        const auto row = [scale](const char *name, const QString &buttons, qint64 size) {
            QTest::addRow("%s, scale %g", name, scale)
                << scale << buttons << size << float(double(size) * scale);
        };
        row("none", {}, 12);
        row("one +", QStringLiteral("+"), 13);
        row("twenty +", QString(20, u'+'), 32);
        row("one -", QStringLiteral("-"), 11);
        // Twelve presses take the standard 12 down to 0, and further presses keep counting below
        // zero.
        row("twelve -", QString(12, u'-'), 0);
        row("thirteen -", QString(13, u'-'), -1);
        row("thirty -", QString(30, u'-'), -18);
        row("0 after +", QStringLiteral("+++0"), 12);
        row("0 below zero", QString(13, u'-') + u'0', 12);
        row("0 twice", QStringLiteral("00"), 12);
        // Three - take 12 to 9 and 0 brings back 12, so the following + gives 13. It starts from
        // the standard size, not from 9.
        row("+ after 0", QStringLiteral("---0+"), 13);
    }
}

void TestTextSize::buttons()
{
    QFETCH(double, scale);
    QFETCH(QString, buttons);
    QFETCH(qint64, size);
    QFETCH(float, fontSize);

    ProgramFolder folder;
    folder.platform.scale = scale;
    auto window = openShown(folder);
    QVERIFY(window);
    // The label and date fonts are taken before any press, so the comparisons below show that the
    // presses left them as they were.
    const QFont labelFont = window->Losungsvers()->font();
    const QFont dateFont = window->Datum()->font();

    pressSizeButtons(*window, buttons);

    QCOMPARE(window->Text_Size, size);
    QCOMPARE(window->Lehrtext()->fontSize(), fontSize);
    QCOMPARE(window->Losungstext()->fontSize(), fontSize);
    // Only the two long texts change size.
    QCOMPARE(window->Losungsvers()->font(), labelFont);
    QCOMPARE(window->Lehrtextvers()->font(), labelFont);
    QCOMPARE(window->Datum()->font(), dateFont);
    // No press beeps or shows a message box.
    QCOMPARE(folder.platform.log, QStringList());
}

// Rows start from stored numbers far beyond any size, such as 1e400, and check that the buttons
// stop at top and bottom.
void TestTextSize::endsOfTheRange_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<qint64>("size");

    QTest::newRow("+ at the top stays") << QByteArray("Size=1e400") << QStringLiteral("++") << top;
    QTest::newRow("- below the top") << QByteArray("Size=1e400") << QStringLiteral("-") << top - 1;
    QTest::newRow("- and + at the top")
        << QByteArray("Size=9223372036854775807") << QStringLiteral("+-") << top - 1;
    QTest::newRow("- at the bottom stays")
        << QByteArray("Size=-1e400") << QStringLiteral("--") << bottom;
    QTest::newRow("+ above the bottom")
        << QByteArray("Size=-9223372036854775808") << QStringLiteral("+") << bottom + 1;
    // 0 goes straight back to 12, even from the top of the range.
    QTest::newRow("0 from the top")
        << QByteArray("Size=1e400") << QStringLiteral("0") << qint64(12);
}

void TestTextSize::endsOfTheRange()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, buttons);
    QFETCH(qint64, size);

    ProgramFolder folder;
    // The scale is fixed at 2. The expected font size is worked in double, so doubling a size near
    // the top cannot overflow as integer arithmetic would.
    folder.platform.scale = 2;
    folder.writePrefs(stored);
    auto window = openShown(folder);
    QVERIFY(window);
    pressSizeButtons(*window, buttons);

    QCOMPARE(window->Text_Size, size);
    QCOMPARE(window->Lehrtext()->fontSize(), float(double(size) * 2));
    QCOMPARE(window->Losungstext()->fontSize(), float(double(size) * 2));
}

// Each row gives the computed font size, which may be fractional, zero or negative, and the
// device-pixel size the area draws. That drawn size is held between 1 and
// TextArea::largestDrawnSize, or is 0 where the default font is drawn instead.
void TestTextSize::drawnSize_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<double>("scale");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<float>("fontSize");
    QTest::addColumn<int>("drawn"); // device pixels; 0 for the default font

    const auto row = [](const char *name, const QByteArray &stored, double scale, qint64 size,
                        float fontSize, int drawn, const QString &buttons = {}) {
        QTest::newRow(name) << stored << buttons << scale << size << fontSize << drawn;
    };
    const int largest = TextArea::largestDrawnSize;
    row("standard", "Size=12", 1, 12, 12, 12);
    row("standard at scale 2", "Size=12", 2, 12, 24, 24);
    row("one", "Size=1", 1, 1, 1, 1);
    // At scale 0.25, size 1 computes a font size of 0.25, below one device pixel, yet it is drawn
    // at 1.
    row("below one pixel", "Size=1", 0.25, 1, 0.25f, 1);
    // Size 1 less one press is 0. This row passes its button string as the last argument.
    row("zero draws the default", "Size=1", 2, 0, 0, 0, QStringLiteral("-"));
    row("negative draws the default", "Size=-3", 2, -3, -6, 0);
    row("largest drawn", "Size=400", 1, 400, 400, largest);
    row("one above is held", "Size=401", 1, 401, 401, largest);
    // 300 at scale 2 computes 600, past the largest drawn size, so the drawing is held there.
    row("scaled above is held", "Size=300", 2, 300, 600, largest);
    row("top of the range", "Size=1e400", 2, top, float(double(top) * 2), largest);
    row("bottom of the range", "Size=-1e400", 1, bottom, float(double(bottom)), 0);
}

void TestTextSize::drawnSize()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, buttons);
    QFETCH(double, scale);
    QFETCH(qint64, size);
    QFETCH(float, fontSize);
    QFETCH(int, drawn);

    ProgramFolder folder;
    folder.platform.scale = scale;
    folder.writePrefs(stored);
    auto window = openShown(folder);
    QVERIFY(window);
    pressSizeButtons(*window, buttons);

    QCOMPARE(window->Text_Size, size);
    for (TextArea *area : {window->Lehrtext(), window->Losungstext()}) {
        // The computed size is kept as it is; only the drawing is held to what can be drawn.
        QCOMPARE(area->fontSize(), fontSize);
        QCOMPARE(area->drawnPixelSize(), drawn);
        // A drawn size of 0 means the area uses the application's font for that widget.
        if (drawn == 0) {
            QCOMPARE(area->font(), QApplication::font(area));
        } else {
            // Otherwise the font's pixel size is in logical pixels: the drawn device pixels
            // divided by the scale, rounded and at least 1. At scale 2 a drawn 24 gives 12; at
            // scale 0.25 a drawn 1 gives 4.
            QCOMPARE(area->font().pixelSize(), std::max(1, qRound(drawn / scale)));
        }
    }
}

QTEST_MAIN(TestTextSize)
#include "tst_textsize.moc"
