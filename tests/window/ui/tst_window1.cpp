// The main window as it opens: title, version line, geometry, controls and the first lookup.

#include "support/ProgramFolder.h"
#include "support/ShownWindow.h"
#include "widgets/FitText.h"
#include "widgets/TextArea.h"
#include "widgets/TextLabel.h"
#include "window/Window1.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

class TestWindow1 : public QObject {
    Q_OBJECT
private slots:
    void opensOnTodaysEntry();
    void controlsAsBuilt_data();
    void controlsAsBuilt();
    void windowIsFixed();
    void labelsBreakAtCarriageReturn();
    void captionsFitALargeDesktopFont();
};

// With today set to 5 March 2024 the window opens on that entry; labels, texts, fields and the
// preferences file are all checked against that day.
void TestWindow1::opensOnTodaysEntry()
{
    ProgramFolder folder;
    folder.platform.todayDate = QDate(2024, 3, 5);
    auto window = folder.open();

    QCOMPARE(window->windowTitle(),
             QStringLiteral("Die Rurozedi der Herrnhuter Brüdergemeine 2024"));
    QVERIFY(window->Version()->text().startsWith(QStringLiteral("1.0.0 ")));
    QVERIFY(window->Version()->text().endsWith(QStringLiteral(" 11.11.2023")));
    // Datum ends in a carriage return, which TextLabel draws as a line break, see
    // labelsBreakAtCarriageReturn.
    QCOMPARE(window->Datum()->text(), QStringLiteral("Dienstag, 05.03.2024\r"));
    QVERIFY(window->Losungsvers()->text().startsWith(QStringLiteral("Losung: ")));
    QVERIFY(window->Losungstext()->toPlainText().contains(QStringLiteral("5. März 2024")));
    QVERIFY(window->Lehrtextvers()->text().startsWith(QStringLiteral("Lehrtext: ")));
    // The hidden Blindfeld text starts as the clipboard text is expected to start after Kopieren.
    QVERIFY(window->Blindfeld()->toPlainText().startsWith(
        QStringLiteral("Losung und Lehrtext für Dienstag, 05.03.2024 \n\n\nLosung: ")));
    QCOMPARE(folder.platform.log, QStringList());

    QCOMPARE(window->Jahreszahl, 2024);
    QCOMPARE(window->t_datum, QStringLiteral("05.03.2024"));
    QCOMPARE(window->g_datum, QStringLiteral("05.03.2024"));
    // Text_Size is an int, while the areas report their size as float.
    QCOMPARE(window->Text_Size, 12);
    QCOMPARE(window->Lehrtext()->fontSize(), 12.0f);
    QCOMPARE(window->Losungstext()->fontSize(), 12.0f);
    QCOMPARE(window->f_info, folder.resources() + QStringLiteral("/infos2024.html"));
    QCOMPARE(window->prefs, folder.prefsFile());
    // The preferences file exists right after opening and holds only the size.
    QCOMPARE(folder.readPrefs(), QByteArray("Size=12\n"));
}

void TestWindow1::controlsAsBuilt_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("takesFocus");

    // Each row is named after the control's object name; the rect is its geometry in its parent,
    // in logical pixels.
    const auto row = [](const char *name, QRect rect, const QString &caption, bool focus) {
        QTest::newRow(name) << QString::fromLatin1(name) << rect << caption << focus;
    };
    row("Losungstext", {20, 86, 244, 151}, {}, true);
    row("Lehrtext", {278, 86, 244, 151}, {}, true);
    row("Losungsvers", {20, 64, 244, 20}, {}, false);
    row("Lehrtextvers", {284, 64, 244, 20}, {}, false);
    row("Datum", {20, 7, 508, 55}, {}, false);
    row("PushButton1", {148, 291, 142, 20}, QStringLiteral("Schließen"), true);
    row("PushButton2", {327, 291, 195, 20}, QStringLiteral("In die Zwischenablage"), true);
    row("Info", {20, 291, 80, 20}, QStringLiteral("Info"), true);
    row("Version", {21, 318, 168, 15}, {}, false);
    row("go_back", {41, 251, 80, 22}, QStringLiteral("<- zurück"), false);
    row("go_today", {133, 251, 80, 22}, QStringLiteral("heute"), false);
    row("go_forw", {224, 251, 80, 22}, QStringLiteral("vor –>"), false);
    row("BevelButton1", {439, 251, 27, 22}, QStringLiteral("0"), false);
    row("BevelButton2", {471, 251, 27, 22}, QStringLiteral("-"), false);
    row("Label1", {328, 251, 74, 20}, QStringLiteral("Textgröße:"), false);
    row("BevelButton3", {406, 251, 27, 22}, QStringLiteral("+"), false);
}

void TestWindow1::controlsAsBuilt()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(bool, takesFocus);

    ProgramFolder folder;
    auto window = folder.open();
    auto *control = window->findChild<QWidget *>(name);
    QVERIFY(control);
    // Exact geometry, so a shift by a single pixel fails.
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(control->isEnabled(), true);
    // Only the two texts and the three push buttons take focus; labels, the day buttons and the
    // size buttons must not.
    QCOMPARE(control->focusPolicy() != Qt::NoFocus, takesFocus);
    // Captions are compared only for push buttons and for labels that have a caption in their row;
    // other rows check geometry and focus only.
    if (auto *button = qobject_cast<QPushButton *>(control)) {
        QCOMPARE(button->text(), caption);
    }
    if (auto *label = qobject_cast<TextLabel *>(control); label && !caption.isEmpty()) {
        QCOMPARE(label->text(), caption);
    }
}

void TestWindow1::windowIsFixed()
{
    ProgramFolder folder;
    auto window = openShown(folder);
    QVERIFY(window);

    // A fixed size: the central area is 541 by 341, minimum equals maximum, and there is no
    // maximize button.
    QCOMPARE(window->centralWidget()->size(), QSize(541, 341));
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(window->PushButton1()->isDefault());
    QVERIFY(window->Datum()->font().italic());
    QVERIFY(window->Datum()->alignment() & Qt::AlignHCenter);
    QCOMPARE(window->Version()->font().pointSize(), 9);
    // Each label draws across the whole of its place.
    for (const TextLabel *label : window->findChildren<TextLabel *>()) {
        // The QLabel inside each TextLabel covers the whole label.
        QCOMPARE(label->findChild<QLabel *>()->geometry(), label->rect());
    }
    QVERIFY(!window->Blindfeld()->isVisible());
    QVERIFY(window->Losungstext()->isReadOnly());
    QCOMPARE(window->Losungstext()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Timer1 repeats every 5000 ms and runs from the start.
    QCOMPARE(window->Timer1()->interval(), 5000);
    QVERIFY(window->Timer1()->isActive());
    QVERIFY(!window->Timer1()->isSingleShot());

    // Tab order: the two texts, then the push buttons; never a bevel button or Blindfeld.
    QStringList order;
    // Walks the focus chain from Losungstext, skipping widgets without focus or hidden ones such
    // as Blindfeld, and records five names; the chain wraps around, so the inner loop finds the
    // next focusable visible widget.
    QWidget *widget = window->Losungstext();
    for (int i = 0; i < 5; ++i) {
        order << widget->objectName();
        widget = widget->nextInFocusChain();
        while (widget->focusPolicy() == Qt::NoFocus || !widget->isVisible()) {
            widget = widget->nextInFocusChain();
        }
    }
    QCOMPARE(order, QStringList({QStringLiteral("Losungstext"), QStringLiteral("Lehrtext"),
                                 QStringLiteral("PushButton1"), QStringLiteral("PushButton2"),
                                 QStringLiteral("Info")}));
}

void TestWindow1::labelsBreakAtCarriageReturn()
{
    // TextLabel keeps the text as given, with its carriage return; only the QLabel inside shows a
    // newline there.
    TextLabel label(QStringLiteral("Montag, 01.01.2024\rNeujahr"));
    QCOMPARE(label.text(), QStringLiteral("Montag, 01.01.2024\rNeujahr"));
    // What the label inside draws.
    QCOMPARE(label.findChild<QLabel *>()->text(), QStringLiteral("Montag, 01.01.2024\nNeujahr"));
}

void TestWindow1::captionsFitALargeDesktopFont()
{
    const QFont standard = QApplication::font();
    QFont large = standard;
    large.setPointSize(16);
    QApplication::setFont(large);
    // A single record for 5 March 2024 with a long verse reference makes the captions built from
    // it long at 16 points.
    ProgramFolder folder(false);
    folder.writeResource(ProgramFolder::file2024(),
                         ProgramFolder::record("05.03.2024", "Dienstag\t\tJesaja 40,31 und "
                                                             "Psalm 103,1-5\tT\tV\tL") +
                             "\r");
    auto window = folder.open();
    // Restored once the window is built, so the large font shapes only its creation; the checks
    // read the fonts the controls were given.
    QApplication::setFont(standard);

    for (const QPushButton *button : window->findChildren<QPushButton *>()) {
        const QFontMetricsF metrics(button->font());
        // Each push button caption must fit the width captionWidth gives for the button, and its
        // font must not shrink below 6 points.
        QVERIFY2(metrics.horizontalAdvance(button->text()) <= captionWidth(button->width()),
                 qPrintable(button->objectName()));
        QVERIFY(button->font().pointSizeF() >= 6);
    }
    // Label1 and Losungsvers must fit their own width at whatever size they were given.
    for (const TextLabel *label : {window->Label1(), window->Losungsvers()}) {
        const QFontMetricsF metrics(label->font());
        QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->width(),
                 qPrintable(label->objectName()));
    }
    // Short texts keep the full size.
    QCOMPARE(window->Lehrtextvers()->text(), QStringLiteral("Lehrtext: V"));
    // Lehrtextvers fits at 16 points, so it keeps the size the application font had at opening.
    QCOMPARE(window->Lehrtextvers()->font().pointSize(), 16);
}

QTEST_MAIN(TestWindow1)
#include "tst_window1.moc"
