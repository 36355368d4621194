// Keyboard and screen-reader access to the main window, and its look under a dark palette.

#include "support/ProgramFolder.h"
#include "support/QtGermanForTests.h"
#include "support/ShownWindow.h"
#include "widgets/TextArea.h"
#include "widgets/TextLabel.h"
#include "window/Window1.h"

#include <QAccessible>
#include <QApplication>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QWindow>
#include <cmath>

namespace {

// WCAG relative luminance of an sRGB colour.
double luminance(QRgb rgb)
{
    // Turns a 0 to 255 channel into linear light. The value is scaled to 0..1; the darkest part is
    // divided by 12.92 and the rest follows the 2.4 power curve. 0 gives 0 and 255 gives 1; 0x2b,
    // which is 43, becomes 0.169 and then about 0.024.
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // The red, green and blue weights add up to 1, so white has luminance 1 and black 0. A grey
    // has the luminance of its channel, about 0.024 for 0x2b2b2b.
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) +
           0.0722 * channel(qBlue(rgb));
}

// Expects the larger luminance first. The 0.05 added to both keeps the ratio finite on black and
// puts it between 1 and 21; white on black gives 1.05 / 0.05 = 21.
double contrast(double lighter, double darker)
{
    return (lighter + 0.05) / (darker + 0.05);
}

} // namespace

// Each test opens the window through a ProgramFolder and drives it by keys, clicks or steps. It
// then reads the window's state, the accessibility interfaces Qt gives its widgets, or the
// announcements and messages the folder's platform records.
class TestAccess : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void keysWorkWhileATextHasTheFocus_data();
    void keysWorkWhileATextHasTheFocus();
    void altOfADayKeyLeavesTheMenuClosed_data();
    void altOfADayKeyLeavesTheMenuClosed();
    void buttonsSayTheirPurpose_data();
    void buttonsSayTheirPurpose();
    void labelsAndTextsAreReadAsShown();
    void commandsTellTheScreenReader_data();
    void commandsTellTheScreenReader();
    void darkPaletteKeepsTextReadable_data();
    void darkPaletteKeepsTextReadable();
};

// Runs once before the test functions of the class. When the translation cannot be installed, the
// check fails with the qtGermanMissing text.
void TestAccess::initTestCase()
{
    // The tool tips name the keys as Qt's German translation does.
    QVERIFY2(installQtGermanForTests(), qtGermanMissing);
}

// Each row names, by object name, the TextArea that gets the focus. It also gives the keys pressed
// on it and the date and size the window must show afterwards. The rows expect the window to open
// on 05.03.2024 at size 12.
void TestAccess::keysWorkWhileATextHasTheFocus_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("date");
    QTest::addColumn<qint64>("size");

    const auto ctrl = [](Qt::Key key) { return QKeyCombination(Qt::ControlModifier, key); };
    const auto alt = [](Qt::Key key) { return QKeyCombination(Qt::AltModifier, key); };
    const QString today = QStringLiteral("05.03.2024");
    QTest::newRow("Alt+Left one day back")
        << QStringLiteral("Losungstext") << QKeySequence(alt(Qt::Key_Left))
        << QStringLiteral("04.03.2024") << qint64(12);
    QTest::newRow("Alt+Right one day forward")
        << QStringLiteral("Lehrtext") << QKeySequence(alt(Qt::Key_Right))
        << QStringLiteral("06.03.2024") << qint64(12);
    // Two days back reach 03.03.2024, then Alt+Home returns to the day the window opened on.
    QTest::newRow("Alt+Home back to today")
        << QStringLiteral("Losungstext")
        << QKeySequence(alt(Qt::Key_Left), alt(Qt::Key_Left), alt(Qt::Key_Home)) << today
        << qint64(12);
    // Two presses give 12 + 2 = 14.
    QTest::newRow("Ctrl++ larger")
        << QStringLiteral("Lehrtext") << QKeySequence(ctrl(Qt::Key_Plus), ctrl(Qt::Key_Plus))
        << today << qint64(14);
    QTest::newRow("Ctrl+- smaller") << QStringLiteral("Losungstext")
                                    << QKeySequence(ctrl(Qt::Key_Minus)) << today << qint64(11);
    // 14, then Ctrl+0 resets to 12.
    QTest::newRow("Ctrl+0 standard size")
        << QStringLiteral("Lehrtext")
        << QKeySequence(ctrl(Qt::Key_Plus), ctrl(Qt::Key_Plus), ctrl(Qt::Key_0)) << today
        << qint64(12);
}

void TestAccess::keysWorkWhileATextHasTheFocus()
{
    QFETCH(QString, area);
    QFETCH(QKeySequence, keys);
    QFETCH(QString, date);
    QFETCH(qint64, size);

    ProgramFolder folder;
    auto window = openActive(folder);
    QVERIFY(window);
    auto *text = window->findChild<TextArea *>(area);
    text->setFocus();
    QVERIFY(text->hasFocus());

    // A QKeySequence holds up to four key combinations. Each one is clicked on the text area
    // itself, so the keys reach the window only by way of the focused text.
    for (int i = 0; i < keys.count(); ++i) {
        QTest::keyClick(text, keys[i].key(), keys[i].keyboardModifiers());
    }

    QCOMPARE(window->t_datum, date);
    QCOMPARE(window->Text_Size, size);
    // The folder's scale is not set here, and the row expects the font size to equal the size
    // itself.
    QCOMPARE(window->Losungstext()->fontSize(), float(size));
    QVERIFY(window->Datum()->text().contains(date));
    QCOMPARE(folder.platform.log, QStringList());
    // The keys act on the window; the text keeps the focus and its text.
    QVERIFY(text->hasFocus());
    QVERIFY(!text->toPlainText().isEmpty());
}

void TestAccess::altOfADayKeyLeavesTheMenuClosed_data()
{
    // Key_unknown stands for no day key: only Alt is pressed and released.
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("menuOpens");

    QTest::newRow("Alt+Right") << Qt::Key_Right << QStringLiteral("06.03.2024") << false;
    QTest::newRow("Alt+Home") << Qt::Key_Home << QStringLiteral("05.03.2024") << false;
    QTest::newRow("Alt alone still opens the menu")
        << Qt::Key_unknown << QStringLiteral("05.03.2024") << true;
}

void TestAccess::altOfADayKeyLeavesTheMenuClosed()
{
    QFETCH(Qt::Key, key);
    QFETCH(QString, date);
    QFETCH(bool, menuOpens);

    ProgramFolder folder;
    auto window = openActive(folder);
    QVERIFY(window);
    TextArea *text = window->Losungstext();
    text->setFocus();

    // The keys come as from the keyboard, through the window. With a screen reader listening,
    // Qt's accessibility bridge holds each key press until the screen reader has seen it and then
    // sends it to the window once more: the Alt press arrives again after the day key has done
    // its work, before Alt is let go.
    QWindow *keyboard = window->windowHandle();
    QTest::keyPress(keyboard, Qt::Key_Alt, Qt::AltModifier);
    if (key != Qt::Key_unknown) {
        QTest::keyPress(keyboard, key, Qt::AltModifier);
        QTest::keyRelease(keyboard, key);
    }
    // sendEvent delivers the repeated Alt press at once, before the release that follows.
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(keyboard, &again);
    QTest::keyRelease(keyboard, Qt::Key_Alt, Qt::NoModifier);

    QCOMPARE(window->t_datum, date);
    // An active action on the menu bar means Alt has put the menu bar into its keyboard mode. When
    // it does, the menu holds the keyboard and the text loses the focus.
    QCOMPARE(window->menuBar()->activeAction() != nullptr, menuOpens);
    QCOMPARE(text->hasFocus(), !menuOpens);
}

void TestAccess::buttonsSayTheirPurpose_data()
{
    // A row names the button by object name, the name a screen reader says, and the tool tip. An
    // empty tool tip means the button has none.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("toolTip");

    const auto row = [](const char *button, const char *name, const char *toolTip) {
        QTest::newRow(button) << QString::fromLatin1(button) << QString::fromUtf8(name)
                              << QString::fromUtf8(toolTip);
    };
    row("go_back", "Einen Tag zurück", "Einen Tag zurück (Alt+Links)");
    row("go_today", "Heute", "Heute (Alt+Pos1)");
    row("go_forw", "Einen Tag vor", "Einen Tag vor (Alt+Rechts)");
    row("BevelButton3", "Text größer", "Text größer (Strg++)");
    row("BevelButton2", "Text kleiner", "Text kleiner (Strg+-)");
    row("BevelButton1", "Normale Textgröße", "Normale Textgröße (Strg+0)");
    row("PushButton1", "Schließen", "");
    row("PushButton2", "In die Zwischenablage kopieren", "");
    row("Info", "Informationen", "");
}

void TestAccess::buttonsSayTheirPurpose()
{
    QFETCH(QString, button);
    QFETCH(QString, name);
    QFETCH(QString, toolTip);

    ProgramFolder folder;
    auto window = folder.open();
    auto *control = window->findChild<QPushButton *>(button);
    QVERIFY(control);
    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(control);
    QVERIFY(access);
    QCOMPARE(access->role(), QAccessible::Button);
    QCOMPARE(access->text(QAccessible::Name), name);
    // Every button must give a description, whether or not it has a tool tip.
    QVERIFY(!access->text(QAccessible::Description).isEmpty());
    QCOMPARE(control->toolTip(), toolTip);
    if (!toolTip.isEmpty()) {
        // The key that the tool tip names is also said to a screen reader.
        const QString key = toolTip.section(u'(', 1).chopped(1);
        QVERIFY2(access->text(QAccessible::Description).endsWith(key),
                 qPrintable(access->text(QAccessible::Description)));
    }
}

void TestAccess::labelsAndTextsAreReadAsShown()
{
    ProgramFolder folder;
    // A fixed today lets the date label and the texts be compared with written strings.
    folder.platform.todayDate = QDate(2024, 3, 5);
    auto window = folder.open();

    // A label is read as what it shows, and follows it when it changes. Screen readers find the
    // QLabel that a TextLabel holds.
    const auto readAs = [](const TextLabel *label) {
        return QAccessible::queryAccessibleInterface(label->findChild<QLabel *>())
            ->text(QAccessible::Name);
    };
    for (TextLabel *label : {window->Datum(), window->Losungsvers(), window->Lehrtextvers(),
                             window->Version(), window->Label1()}) {
        QCOMPARE(readAs(label), label->shownText());
    }
    // The date label's text ends in a line end, and the screen reader is given that too.
    QCOMPARE(readAs(window->Datum()), QStringLiteral("Dienstag, 05.03.2024\n"));
    // One day forward; the label's accessible name follows it to the Wednesday.
    window->go_forw()->click();
    QCOMPARE(readAs(window->Datum()), QStringLiteral("Mittwoch, 06.03.2024\n"));

    // A text area is named for what it holds and gives its whole text.
    const QList<QPair<TextArea *, QString>> areas = {
        {window->Losungstext(), QStringLiteral("Losung")},
        {window->Lehrtext(), QStringLiteral("Lehrtext")}};
    for (const auto &[area, name] : areas) {
        QAccessibleInterface *access = QAccessible::queryAccessibleInterface(area);
        QCOMPARE(access->text(QAccessible::Name), name);
        QAccessibleTextInterface *text = access->textInterface();
        QVERIFY(text);
        QVERIFY(text->characterCount() > 0);
        // The accessible text from position 0 to the character count must equal the area's plain
        // text, so the screen reader reads what the area shows.
        QCOMPARE(text->text(0, text->characterCount()), area->toPlainText());
        // After the click, both texts hold the day now shown.
        QVERIFY(area->toPlainText().contains(QStringLiteral("6. März 2024")));
    }
}

void TestAccess::commandsTellTheScreenReader_data()
{
    // clock is today's date, written as in 05.03.2024 and read by dateOf. steps is a
    // space-separated list of words that takeStep carries out in order. announced is what the
    // screen reader must be told, in order, and messages lists the message boxes shown.
    QTest::addColumn<QString>("clock");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QStringList>("announced");
    QTest::addColumn<QStringList>("messages");

    const auto row = [](const char *name, const char *clock, const char *steps,
                        const QStringList &announced, const QStringList &messages = {}) {
        QTest::newRow(name) << QString::fromLatin1(clock) << QString::fromLatin1(steps) << announced
                            << messages;
    };
    const QString monday = QStringLiteral("Montag, 04.03.2024. Losung vom 4. Maerz.");
    const QString tuesday = QStringLiteral("Dienstag, 05.03.2024. Losung vom 5. Maerz.");
    // One day back from 05.03.2024 is Monday, 04.03.2024, and its line in the resource gives the
    // text read out.
    row("back", "05.03.2024", "back", {monday});
    // The Sunday line has Okuli in its third field, and the announcement carries it between the
    // date and the text.
    row("forward onto a Sunday says its name", "02.03.2024", "forw",
        {QStringLiteral("Sonntag, 03.03.2024. Okuli. Losung vom 3. Maerz.")});
    row("today", "05.03.2024", "back today", {monday, tuesday});
    // The clock moves to the next day before the timer ticks, so the new day is announced. In the
    // next row the tick comes while today's date is unchanged, and it adds nothing.
    row("timer at a new day", "04.03.2024", "clock=05.03.2024 tick", {tuesday});
    row("timer on the same day says nothing", "05.03.2024", "back tick", {monday});
    row("+", "05.03.2024", "+", {QStringLiteral("Textgröße 13")});
    row("-", "05.03.2024", "-", {QStringLiteral("Textgröße 11")});
    row("0", "05.03.2024", "+ 0", {QStringLiteral("Textgröße 13"), QStringLiteral("Textgröße 12")});
    // A step that fails is told by its message box alone; the day shown stays unsaid.
    row("failed step", "02.03.2024", "back", {},
        {QStringLiteral("Es gibt keine Losung für das gewählte Datum.")});
    // 07.03.2024 has no line in the resource, so asking for today shows the message and announces
    // nothing.
    row("today without an entry", "05.03.2024", "clock=07.03.2024 today", {},
        {QStringLiteral("Es gibt keine Losung für das heutige Datum")});
}

void TestAccess::commandsTellTheScreenReader()
{
    QFETCH(QString, clock);
    QFETCH(QString, steps);
    QFETCH(QStringList, announced);
    QFETCH(QStringList, messages);

    ProgramFolder folder(false);
    // The resource holds four lines, each ended by CR, with tab-separated fields: date, weekday, a
    // name given only on the Sunday, a reference, the text, a second reference and a second text.
    folder.writeResource(ProgramFolder::file2024(),
                         "02.03.2024\tSamstag\t\tPs 1\tLosung vom 2. Maerz.\tJoh 1\tLehre\r"
                         "03.03.2024\tSonntag\tOkuli\tPs 1\tLosung vom 3. Maerz.\tJoh 1\tLehre\r"
                         "04.03.2024\tMontag\t\tPs 1\tLosung vom 4. Maerz.\tJoh 1\tLehre\r"
                         "05.03.2024\tDienstag\t\tPs 1\tLosung vom 5. Maerz.\tJoh 1\tLehre\r");
    folder.platform.todayDate = dateOf(clock);
    auto window = openShown(folder);
    QVERIFY(window);
    // Opening the window announces nothing, so every announcement compared below comes from the
    // steps.
    QCOMPARE(folder.platform.announcements, QStringList());

    for (const QString &step : steps.split(u' ')) {
        // Each step must succeed; a failure names the step that failed.
        QVERIFY2(takeStep(*window, folder.platform, step), qPrintable(step));
    }

    QCOMPARE(folder.platform.announcements, announced);
    QCOMPARE(folder.platform.messages(), messages);
}

void TestAccess::darkPaletteKeepsTextReadable_data()
{
    QTest::addColumn<QString>("control");
    // Five labels and the two text areas, by object name.
    for (const char *name :
         {"Datum", "Losungsvers", "Lehrtextvers", "Version", "Label1", "Losungstext", "Lehrtext"}) {
        QTest::newRow(name) << QString::fromLatin1(name);
    }
}

void TestAccess::darkPaletteKeepsTextReadable()
{
    QFETCH(QString, control);

    // A dark palette as a desktop in dark mode hands it to Qt.
    const QPalette saved = QApplication::palette();
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::WindowText, QColor(0xe8, 0xe8, 0xe8));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Text, QColor(0xf0, 0xf0, 0xf0));
    dark.setColor(QPalette::Button, QColor(0x3c, 0x3c, 0x3c));
    dark.setColor(QPalette::ButtonText, QColor(0xe8, 0xe8, 0xe8));
    // The palette is set for the whole application before the window opens, so every widget in it
    // takes the dark colours.
    QApplication::setPalette(dark);
    // The guard puts the saved palette back when the function returns, also when a failed check
    // ends it early, so later rows and tests start with the normal palette.
    const auto restore = qScopeGuard([&] { QApplication::setPalette(saved); });

    ProgramFolder folder;
    auto window = openActive(folder);
    QVERIFY(window);
    auto *widget = window->findChild<QWidget *>(control);
    QVERIFY(widget);

    // The colour that fills most of the control is its background; the pixel that differs
    // most from it is the text.
    // The frame of a text area is left out: only what lies inside it is read.
    const QImage whole = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage image = whole.copy(whole.rect().adjusted(3, 3, -3, -3));
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Counts how many pixels have each colour.
            ++counts[image.pixel(x, y)];
        }
    }
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // The comparison is strict, so among colours with the same count the first one the hash
        // yields is kept.
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    const double backgroundLuminance = luminance(background);
    // ink starts at the background's luminance and only rises, so it ends at the lightest colour
    // of the control and is never below the background. A control of a single colour would give a
    // contrast of 1.
    double ink = backgroundLuminance;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        ink = std::max(ink, luminance(it.key()));
    }

    // 0x2b2b2b, the window colour, has a luminance of about 0.024, well under the limit.
    QVERIFY2(
        backgroundLuminance < 0.05,
        qPrintable(QStringLiteral("background %1 is not dark").arg(QColor(background).name())));
    // Text at 0xe8e8e8, with luminance about 0.81, on 0x2b2b2b gives (0.81 + 0.05) / (0.024 +
    // 0.05). That is about 11.6, well above 4.5.
    QVERIFY2(contrast(ink, backgroundLuminance) >= 4.5,
             qPrintable(QStringLiteral("light text on %1 has contrast %2")
                            .arg(QColor(background).name())
                            .arg(contrast(ink, backgroundLuminance))));
}

QTEST_MAIN(TestAccess)
#include "tst_access.moc"
