// The missing-data dialog: how it looks, its two buttons, and the program's end after it.

#include "support/ProgramFolder.h"
#include "support/ShownWindow.h"
#include "widgets/TextArea.h"
#include "widgets/TextLabel.h"
#include "widgets/Window2.h"
#include "window/Window1.h"

#include <QPushButton>
#include <QTest>
#include <QWindow>

namespace {

// Closes the dialog the way a user would; the dialog is on screen meanwhile.
void closeBy(Window2 &dialog, const QString &way)
{
    if (way == QLatin1String("homepage button")) {
        QTest::mouseClick(dialog.PushButton1(), Qt::LeftButton);
    } else if (way == QLatin1String("Abbruch")) {
        QTest::mouseClick(dialog.PushButton2(), Qt::LeftButton);
    } else if (way == QLatin1String("Return")) {
        QTest::keyClick(&dialog, Qt::Key_Return);
    } else if (way == QLatin1String("Escape")) {
        QTest::keyClick(&dialog, Qt::Key_Escape);
    } else {
        dialog.close();
    }
}

// Shows the dialog when the program asks for it, closes it by `way` and notes in the log when
// it has closed.
void answerDialog(FakePlatform &platform, const QString &way)
{
    platform.onModal = [&platform, way](QDialog &shown) {
        auto &dialog = static_cast<Window2 &>(shown);
        QObject::connect(&dialog, &QDialog::finished, &dialog,
                         [&platform] { platform.log << QStringLiteral("closed"); });
        QVERIFY(showExposed(dialog));
        closeBy(dialog, way);
        QVERIFY(!dialog.isVisible());
    };
}

// The buttons that the dialog's title bar asks the window system for.
QStringList titleBarButtons(const QWidget &dialog)
{
    const Qt::WindowFlags flags = dialog.windowHandle()->flags();
    QStringList buttons;
    if (!(flags & Qt::CustomizeWindowHint)) {
        buttons << QStringLiteral("whatever the window system gives");
    }
    const std::pair<Qt::WindowType, const char *> hints[] = {
        {Qt::WindowCloseButtonHint, "close"},
        {Qt::WindowMinimizeButtonHint, "minimise"},
        {Qt::WindowMaximizeButtonHint, "maximise"},
        {Qt::WindowFullscreenButtonHint, "full screen"},
    };
    for (const auto &[hint, name] : hints) {
        if (flags & hint) {
            buttons << QString::fromLatin1(name);
        }
    }
    return buttons;
}

const QStringList expectedButtons = {QStringLiteral("close"), QStringLiteral("minimise")};

} // namespace

class TestWindow2 : public QObject {
    Q_OBJECT
private slots:
    void dialogAsBuilt_data();
    void dialogAsBuilt();
    void closingEndsTheProgram_data();
    void closingEndsTheProgram();
    void missingFileNoticedWhileRunning();
    void theClockWaitsForTheAnswer_data();
    void theClockWaitsForTheAnswer();
};

void TestWindow2::dialogAsBuilt_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isDefault");

    QTest::newRow("PushButton1") << QStringLiteral("PushButton1") << QRect(72, 166, 324, 20)
                                 << QStringLiteral("Zur Homepage des Losungsprogrammes") << true;
    QTest::newRow("StaticText1")
        << QStringLiteral("StaticText1") << QRect(20, 20, 662, 116)
        << QStringLiteral(
               "Das Viverudevodorev hat die Datei mit den Texten der Rurozedi nicht gefunden.\r"
               "Ihr Programm ist beschädigt.\r\r"
               "Bitte laden sie das Viverudevodorev erneut herunter.")
        << false;
    QTest::newRow("PushButton2") << QStringLiteral("PushButton2") << QRect(420, 166, 159, 20)
                                 << QStringLiteral("Abbruch") << false;
}

void TestWindow2::dialogAsBuilt()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(bool, isDefault);

    FakePlatform platform;
    Window2 dialog(platform);
    QVERIFY(showExposed(dialog));

    QCOMPARE(dialog.windowTitle(), QStringLiteral("Bitte beachten Sie:"));
    QCOMPARE(dialog.size(), QSize(702, 206));
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QVERIFY(dialog.isModal());
    QCOMPARE(titleBarButtons(dialog), expectedButtons);

    auto *control = dialog.findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
    QVERIFY(control->isVisible());
    if (auto *button = qobject_cast<QPushButton *>(control)) {
        QCOMPARE(button->text(), text);
        QCOMPARE(button->isDefault(), isDefault);
    } else {
        auto *label = qobject_cast<TextLabel *>(control);
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        // Shown as three lines with an empty one before the last.
        QCOMPARE(label->shownText().split(u'\n').size(), 4);
    }
    QCOMPARE(platform.log, QStringList());
}

void TestWindow2::closingEndsTheProgram_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("opensHomepage");
    QTest::newRow("homepage button") << QStringLiteral("homepage button") << true;
    QTest::newRow("Return") << QStringLiteral("Return") << true;
    QTest::newRow("Abbruch") << QStringLiteral("Abbruch") << false;
    QTest::newRow("Escape") << QStringLiteral("Escape") << false;
    QTest::newRow("close box") << QStringLiteral("close box") << false;
}

void TestWindow2::closingEndsTheProgram()
{
    QFETCH(QString, way);
    QFETCH(bool, opensHomepage);
    // No data files: today's lookup at start-up finds the 2024 file missing.
    ProgramFolder folder(false);
    answerDialog(folder.platform, way);

    auto window = folder.open();

    QStringList expected = {QStringLiteral("beep"), QStringLiteral("modal: Window2"),
                            QStringLiteral("closed")};
    if (opensHomepage) {
        expected << QStringLiteral("open: ") + Window2::homepage();
    }
    expected << QStringLiteral("quit: 0");
    QCOMPARE(folder.platform.log, expected);
    // The main window never showed: the dialog was a window of its own, not one that belongs
    // to a window nobody sees.
    letEventsRun();
    QVERIFY(!window->isVisible());
    QCOMPARE(window->window2().parentWidget(), nullptr);
    QCOMPARE(window->window2().windowType(), Qt::Window);
}

void TestWindow2::missingFileNoticedWhileRunning()
{
    ProgramFolder folder;
    folder.removeResource(ProgramFolder::file2023());
    folder.platform.todayDate = QDate(2024, 1, 1);
    auto window = openShown(folder);
    QVERIFY(window);
    const QString shown = window->Losungstext()->toPlainText();
    answerDialog(folder.platform, QStringLiteral("Escape"));

    QTest::mouseClick(window->go_back(), Qt::LeftButton);

    // No "keine Losung" message after the dialog: the program is ending.
    QCOMPARE(folder.platform.log,
             QStringList({QStringLiteral("beep"), QStringLiteral("modal: Window2"),
                          QStringLiteral("closed"), QStringLiteral("quit: 0")}));
    QCOMPARE(window->Losungstext()->toPlainText(), shown);
    QCOMPARE(window->t_datum, QStringLiteral("01.01.2024"));
    // Over the main window, as its dialog.
    Window2 &dialog = window->window2();
    QCOMPARE(dialog.parentWidget(), window.get());
    QCOMPARE(dialog.windowType(), Qt::Dialog);
    QVERIFY(dialog.windowHandle());
    QCOMPARE(dialog.windowHandle()->transientParent(), window->windowHandle());
    QCOMPARE(titleBarButtons(dialog), expectedButtons);
}

void TestWindow2::theClockWaitsForTheAnswer_data()
{
    // What the clock does while the dialog is open, as steps of takeStep().
    QTest::addColumn<QStringList>("meanwhile");
    QTest::newRow("a tick") << QStringList{u"tick"_qs};
    QTest::newRow("the clock moves back into 2023, then ticks")
        << QStringList{u"clock=31.12.2023"_qs, u"tick"_qs, u"tick"_qs};
    QTest::newRow("the clock moves on within 2024, then ticks")
        << QStringList{u"clock=02.01.2024"_qs, u"tick"_qs};
}

// The dialog stays until the user answers it, whatever the clock does meanwhile; only then does
// the program end, once.
void TestWindow2::theClockWaitsForTheAnswer()
{
    QFETCH(QStringList, meanwhile);
    ProgramFolder folder;
    folder.removeResource(ProgramFolder::file2023());
    folder.platform.todayDate = QDate(2024, 1, 1);
    auto window = openShown(folder);
    QVERIFY(window);
    folder.platform.onModal = [&](QDialog &shown) {
        QVERIFY(showExposed(shown));
        for (const QString &step : std::as_const(meanwhile)) {
            QVERIFY2(takeStep(*window, folder.platform, step), qPrintable(step));
        }
        letEventsRun();
        QVERIFY(shown.isVisible());
        QVERIFY(folder.platform.quits.isEmpty());
        folder.platform.log << QStringLiteral("answered");
        QTest::keyClick(&shown, Qt::Key_Escape);
    };

    QTest::mouseClick(window->go_back(), Qt::LeftButton);

    QCOMPARE(folder.platform.log,
             QStringList({QStringLiteral("beep"), QStringLiteral("modal: Window2"),
                          QStringLiteral("answered"), QStringLiteral("quit: 0")}));
}

QTEST_MAIN(TestWindow2)
#include "tst_window2.moc"
