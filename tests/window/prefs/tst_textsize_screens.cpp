// The two long texts on a desktop of two screens with different scale factors: the size is
// computed with the main screen's factor, and the texts keep the size that the labels beside them
// have on every screen, also when the window moves or a size button is pressed on the other one.
//
// Run on Qt's offscreen platform with two screens (CMake names their configuration in
// QT_QPA_PLATFORM): the main screen at 200 % and a monitor at 100 %, and the other way round.

#include "support/ProgramFolder.h"
#include "support/ShownWindow.h"
#include "widgets/TextArea.h"
#include "widgets/TextLabel.h"
#include "window/Window1.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace {

// Puts the shown window on `screen`, as the user drags it there.
bool putOn(QWidget &window, QScreen *screen)
{
    window.windowHandle()->setScreen(screen);
    window.move(screen->geometry().topLeft() + QPoint(40, 40));
    window.show();
    return QTest::qWaitForWindowExposed(&window) && window.screen() == screen;
}

} // namespace

class TestTextSizeScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sameSizeOnEveryScreen();
};

void TestTextSizeScreens::initTestCase()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    QVERIFY2(screens.size() == 2 &&
                 screens[0]->devicePixelRatio() != screens[1]->devicePixelRatio(),
             "needs two screens with different scale factors: QT_QPA_PLATFORM="
             "offscreen:configfile=tests/window/prefs/screens/laptop-main.json, as CMake sets it");
}

void TestTextSizeScreens::sameSizeOnEveryScreen()
{
    QScreen *main = QGuiApplication::primaryScreen();
    QScreen *other = QGuiApplication::screens().constLast();
    ProgramFolder folder;
    folder.platform.scale = main->devicePixelRatio();
    auto window = openShown(folder);
    QVERIFY(window);
    const QFont labelFont = window->Losungsvers()->font();

    // Where the window is, and the size the user sets there.
    const struct {
        QScreen *screen;
        QString buttons;
        qint64 size;
    } steps[] = {
        {main, {}, 12},
        {other, {}, 12},
        {other, QStringLiteral("+"), 13},
        {main, {}, 13},
        {main, QStringLiteral("0"), 12},
        {other, QStringLiteral("-"), 11},
    };
    for (const auto &step : steps) {
        const QByteArray where = step.screen == main ? "on the main screen" : "on the other screen";
        QVERIFY2(putOn(*window, step.screen), where);
        pressSizeButtons(*window, step.buttons);
        QCOMPARE(window->Text_Size, step.size);
        for (TextArea *area : {window->Lehrtext(), window->Losungstext()}) {
            QCOMPARE(area->devicePixelRatioF(), step.screen->devicePixelRatio());
            // The computed size stays what the main screen's factor makes of it.
            QCOMPARE(area->fontSize(), float(double(step.size) * main->devicePixelRatio()));
            // Drawn as large as a label's text of that many pixels, wherever the window is.
            QCOMPARE(area->font().pixelSize(), int(step.size));
        }
        QCOMPARE(window->Losungsvers()->font(), labelFont);
    }
}

QTEST_MAIN(TestTextSizeScreens)
#include "tst_textsize_screens.moc"
