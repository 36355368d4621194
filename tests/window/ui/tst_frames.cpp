// The frames of the two text areas, as the window paints them at the screen's
// scale factor. ctest runs this once for each of the scale factors 1, 1.25, 1.5, 1.75 and 2
// (QT_SCALE_FACTOR): at a fractional factor a frame edge can fall on a half device pixel, where
// it is easily painted over by the text or cut off at the control's edge.

#include "support/ProgramFolder.h"
#include "support/ShownWindow.h"
#include "widgets/TextArea.h"
#include "window/Window1.h"

#include <QImage>
#include <QPixmap>
#include <QTest>
#include <cmath>

class TestFrames : public QObject {
    Q_OBJECT
private slots:
    void textAreasAreFramedOnEverySide_data();
    void textAreasAreFramedOnEverySide();
};

void TestFrames::textAreasAreFramedOnEverySide_data()
{
    QTest::addColumn<QString>("area");
    for (const char *area : {"Losungstext", "Lehrtext"}) {
        QTest::newRow(area) << QString::fromLatin1(area);
    }
}

void TestFrames::textAreasAreFramedOnEverySide()
{
    QFETCH(QString, area);

    ProgramFolder folder;
    folder.platform.todayDate = QDate(2024, 3, 5);
    auto window = openShown(folder);
    QVERIFY(window);
    auto *text = window->findChild<TextArea *>(area);
    QVERIFY(text);

    // What the window paints, in device pixels.
    const QImage shown = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double scale = window->devicePixelRatioF();
    QCOMPARE(shown.width(), int(std::lround(window->width() * scale)));
    const QRectF logical(text->mapTo(window.get(), QPoint(0, 0)), QSizeF(text->size()));
    const QRectF device(logical.topLeft() * scale, logical.size() * scale);
    const QRgb outside = window->palette().color(QPalette::Window).rgb();
    const QRgb inside = text->palette().color(QPalette::Base).rgb();

    // Across each edge, from a pixel outside the control to the first pixels of the text
    // background, at the middle of the edge: some pixel on the way is neither of the two
    // backgrounds, i.e. a line is drawn there.
    const int middleX = int(device.center().x());
    const int middleY = int(device.center().y());
    const int reach = int(std::ceil(scale)) + 1;
    struct Edge {
        const char *name;
        QPoint start;
        QPoint step;
    };
    const Edge edges[] = {
        {"top", {middleX, int(std::floor(device.top())) - 1}, {0, 1}},
        {"left", {int(std::floor(device.left())) - 1, middleY}, {1, 0}},
        {"right", {int(std::ceil(device.right())), middleY}, {-1, 0}},
        {"bottom", {middleX, int(std::ceil(device.bottom()))}, {0, -1}},
    };
    for (const Edge &edge : edges) {
        QStringList seen;
        bool lined = false;
        for (int i = 0; i <= reach + 1; ++i) {
            const QPoint at = edge.start + edge.step * i;
            const QRgb pixel = shown.pixel(at);
            seen << QColor(pixel).name();
            lined = lined || (pixel != outside && pixel != inside);
        }
        QVERIFY2(lined, qPrintable(QStringLiteral("no %1 edge at scale %2 across %3")
                                       .arg(QString::fromLatin1(edge.name))
                                       .arg(scale)
                                       .arg(seen.join(u' '))));
    }
}

QTEST_MAIN(TestFrames)
#include "tst_frames.moc"
