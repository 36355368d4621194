// The day buttons and the day-change timer of the main window, driven through the real window:
// the buttons are clicked, the timer's handler is called with the double's clock moved on.
//
// The data files of a test hold exactly the days a step should reach and not their neighbours,
// so a day that is shown proves which date text the lookup was asked for.

#include "app/Window1.h"
#include "support/ProgramFolder.h"
#include "support/ShownWindow.h"
#include "ui/TextArea.h"
#include "ui/TextLabel.h"

#include <QPushButton>
#include <QTest>

namespace {

// Expected entries of the platform double's log; rows compare the whole log as a list, so order
// and count matter, as in the two beeps of a day change to a day without entry.
const QString beep = QStringLiteral("beep");
const QString keineLosungGewaehlt =
    QStringLiteral("message: Es gibt keine Losung für das gewählte Datum.");
const QString keineLosungHeute =
    QStringLiteral("message: Es gibt keine Losung für das heutige Datum");
const QString neuesJahr =
    QStringLiteral("message: Es wird Zeit, das neue Viverudevodorev zu besorgen!");

// A clock on a year without data: the window opens without showing a day.
const char *const clockWithoutData = "12.12.2026";

// One main window on a program folder whose data files hold the given days.
class Session {
public:
    // Writes both data files before the window opens, sets the double's date from the clock text,
    // then records the opening date line and clears the log, so verifyShown("") and the log
    // compare only what the steps did.
    Session(const QString &clock, const QStringList &days) : folder(false)
    {
        writeDays(days);
        folder.platform.todayDate = dateOf(clock);
        window = openShown(folder);
        QVERIFY(window);
        openedDatum = window->Datum()->text();
        folder.platform.log.clear();
    }

    // Rewrites both data files each time, so days written by an earlier "data=" step are gone; a
    // day whose text ends in 2023 goes to the 2023 file and every other day, whatever its year, to
    // the 2024 file, each record after a CR, with a closing CR.
    void writeDays(const QStringList &days) const
    {
        const QByteArray header = "Datum\tWochentag\tSonntag\tLosungsvers\tLosungstext\t"
                                  "Lehrtextvers\tLehrtext";
        QByteArray year2023 = header;
        QByteArray year2024 = header;
        for (const QString &day : days) {
            QByteArray &file = day.endsWith(QStringLiteral("2023")) ? year2023 : year2024;
            file += '\r' + ProgramFolder::record(day.toLatin1());
        }
        folder.writeResource(ProgramFolder::file2023(), year2023 + '\r');
        folder.writeResource(ProgramFolder::file2024(), year2024 + '\r');
    }

    // Sets the selected date text and its three fields directly, without a command and without
    // touching g_datum; QStringList::value gives an empty string for a missing part, so ".."
    // yields three empty fields.
    void select(const QString &datum) const
    {
        const QStringList parts = datum.split(u'.');
        window->t_datum = datum;
        window->t_tag = parts.value(0);
        window->t_monat = parts.value(1);
        window->t_jahr = parts.value(2);
    }

    // Steps separated by blanks, as takeStep knows them, and "data=DAY,DAY", which rewrites the
    // data files.
    void run(const QString &steps)
    {
        // Empty parts are skipped, so an empty steps text runs nothing.
        for (const QString &step : steps.split(u' ', Qt::SkipEmptyParts)) {
            if (step.startsWith(QStringLiteral("data="))) {
                // "data=" is five characters; with nothing after it both files hold only the
                // header line.
                writeDays(step.mid(5).split(u',', Qt::SkipEmptyParts));
            } else {
                // The step text is the failure message, so an unknown or failing step names
                // itself.
                QVERIFY2(takeStep(*window, folder.platform, step), qPrintable(step));
            }
        }
    }

    // `shown` is the date whose entry the window shows, "?" for the placeholders of a day
    // without entry, or empty for "as the window opened".
    void verifyShown(const QString &shown) const
    {
        // Empty means the step left the window as it opened, which for a clock without data is a
        // window with no day shown.
        if (shown.isEmpty()) {
            QCOMPARE(window->Datum()->text(), openedDatum);
        } else if (shown == QStringLiteral("?")) {
            QCOMPARE(window->Datum()->text(), window->g_datum);
            QCOMPARE(window->Losungsvers()->text(), QStringLiteral("Losung: ?"));
            QCOMPARE(window->Losungstext()->toPlainText(), QStringLiteral("???"));
        } else {
            // The date line of an entry written by writeDays ends with the date and a CR, and the
            // watchword text of every such record is "Text".
            QCOMPARE(window->Datum()->text(), QStringLiteral("Tag, ") + shown + u'\r');
            QCOMPARE(window->Losungstext()->toPlainText(), QStringLiteral("Text"));
        }
    }

    // Compares the whole text and the three fields joined by dots, so a step that updates one but
    // not the other fails.
    void verifySelected(const QString &selected) const
    {
        QCOMPARE(window->t_datum, selected);
        QCOMPARE(window->t_tag + u'.' + window->t_monat + u'.' + window->t_jahr, selected);
    }

    // Owns the written data files and the platform double whose clock, log and quits the rows
    // read.
    ProgramFolder folder;
    std::unique_ptr<Window1> window;
    QString openedDatum;
};

// Columns shared by dayButtons and dayChange, which both run through runRow.
void addColumns()
{
    QTest::addColumn<QString>("clock");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("days");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("log");
}

void addRow(const char *name, const char *clock, const char *start, const QStringList &days,
            const char *steps, const char *selected, const char *shown, const QStringList &log)
{
    QTest::newRow(name) << QString::fromLatin1(clock) << QString::fromLatin1(start) << days
                        << QString::fromLatin1(steps) << QString::fromLatin1(selected)
                        << QString::fromLatin1(shown) << log;
}

// Turns Latin-1 literals into a QStringList; rows with no days pass {} instead.
QStringList days(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts) {
        list << QString::fromLatin1(text);
    }
    return list;
}

} // namespace

class TestWindow1Calendar : public QObject {
    Q_OBJECT
private slots:
    void dayButtons_data();
    void dayButtons();
    void dayChange_data();
    void dayChange();
    void everyStepSetsSchaltjahr_data();
    void everyStepSetsSchaltjahr();
    void tickDuringMessageBoxFindsNoChange();
    void walkThroughBothYears();

private:
    // Shared body of the table tests; reads the current row's columns through QFETCH.
    void runRow();
};

void TestWindow1Calendar::runRow()
{
    QFETCH(QString, clock);
    QFETCH(QString, start);
    QFETCH(QStringList, days);
    QFETCH(QString, steps);
    QFETCH(QString, selected);
    QFETCH(QString, shown);
    QFETCH(QStringList, log);

    Session session(clock, days);
    // dayChange rows leave start empty, so the selected date is the one the window chose from the
    // clock.
    if (!start.isEmpty()) {
        session.select(start);
    }
    session.run(steps);

    QCOMPARE(session.folder.platform.log, log);
    session.verifySelected(selected);
    session.verifyShown(shown);
    // Every row also checks that no step asked the program to quit.
    QVERIFY(session.folder.platform.quits.isEmpty());
}

// All rows but the "today" ones open on a clock without data, so only a day reached by the step
// can be shown.
void TestWindow1Calendar::dayButtons_data()
{
    addColumns();
    const char *const none = clockWithoutData;
    const QStringList quiet;

    // 2024 is a leap year and 2023 is not: back from 1 March must ask for 29.02.2024 in one case
    // and 28.02.2023 in the other, and each file holds just that day.
    addRow("01.03.2024 back: leap day", none, "01.03.2024", days({"29.02.2024"}), "back",
           "29.02.2024", "29.02.2024", quiet);
    addRow("01.03.2023 back: 28 February", none, "01.03.2023", days({"28.02.2023"}), "back",
           "28.02.2023", "28.02.2023", quiet);
    addRow("28.02.2024 forw twice: leap day, then March", none, "28.02.2024",
           days({"29.02.2024", "01.03.2024"}), "forw forw", "01.03.2024", "01.03.2024", quiet);
    addRow("28.02.2023 forw: March", none, "28.02.2023", days({"01.03.2023"}), "forw", "01.03.2023",
           "01.03.2023", quiet);
    addRow("09.05.2024 forw: 10", none, "09.05.2024", days({"10.05.2024"}), "forw", "10.05.2024",
           "10.05.2024", quiet);
    addRow("10.05.2024 back: 09", none, "10.05.2024", days({"09.05.2024"}), "back", "09.05.2024",
           "09.05.2024", quiet);
    addRow("30.04.2024 forw: May", none, "30.04.2024", days({"01.05.2024"}), "forw", "01.05.2024",
           "01.05.2024", quiet);
    addRow("01.05.2024 back: April has 30 days", none, "01.05.2024", days({"30.04.2024"}), "back",
           "30.04.2024", "30.04.2024", quiet);
    addRow("31.01.2023 forw: February", none, "31.01.2023", days({"01.02.2023"}), "forw",
           "01.02.2023", "01.02.2023", quiet);
    addRow("01.08.2023 back: July has 31 days", none, "01.08.2023", days({"31.07.2023"}), "back",
           "31.07.2023", "31.07.2023", quiet);

    // The turn of the year, bound to the data year 2024.
    addRow("31.12.2023 forw: into the data year", none, "31.12.2023", days({"01.01.2024"}), "forw",
           "01.01.2024", "01.01.2024", quiet);
    addRow("01.01.2024 back: into the year before", none, "01.01.2024", days({"31.12.2023"}),
           "back", "31.12.2023", "31.12.2023", quiet);
    addRow("01.01.2024 back, forw: and back again", none, "01.01.2024",
           days({"31.12.2023", "01.01.2024"}), "back forw", "01.01.2024", "01.01.2024", quiet);
    // The file holds 30.12.2024, not the next day; forw from the last day beeps, tells of the new
    // year and keeps 31.12.2024 without changing the display.
    addRow("31.12.2024 forw: end of the data", none, "31.12.2024", days({"30.12.2024"}), "forw",
           "31.12.2024", "", {beep, neuesJahr});
    // Unlike forw at the end of the data, back at its start gives the message without a beep.
    addRow("01.01.2023 back: start of the data, no beep", none, "01.01.2023",
           days({"31.12.2023", "01.01.2024"}), "back", "01.01.2023", "", {keineLosungGewaehlt});
    addRow("01.01.2025 back: a later year stops too", none, "01.01.2025", days({"31.12.2024"}),
           "back", "01.01.2025", "", {keineLosungGewaehlt});
    addRow("31.12.2025 forw: to 1 January of the data year", none, "31.12.2025",
           days({"01.01.2024"}), "forw", "01.01.2024", "01.01.2024", quiet);
    addRow("31.12.2019 forw: to 1 January of the data year", none, "31.12.2019",
           days({"01.01.2024"}), "forw", "01.01.2024", "01.01.2024", quiet);

    // A failed step keeps the selected date: the next press asks for the same day again.
    addRow("10.05.2024 forw without entry", none, "10.05.2024", days({"10.05.2024"}), "forw",
           "10.05.2024", "?", {beep, keineLosungGewaehlt});
    addRow("10.05.2024 back without entry", none, "10.05.2024", days({"10.05.2024"}), "back",
           "10.05.2024", "?", {beep, keineLosungGewaehlt});
    // The first forw finds empty files; the rewrite adds 11.05.2024, and the second forw reaching
    // it proves the failed press left the selected date at 10.05, since from 11.05 it would ask
    // for 12.05.
    addRow("forw again asks for the same day", none, "10.05.2024", {}, "forw data=11.05.2024 forw",
           "11.05.2024", "11.05.2024", {beep, keineLosungGewaehlt});
    addRow("back again asks for the same day", none, "10.05.2024", {}, "back data=09.05.2024 back",
           "09.05.2024", "09.05.2024", {beep, keineLosungGewaehlt});
    addRow("10.05.2025 forw: a year without data", none, "10.05.2025", days({"11.05.2024"}), "forw",
           "10.05.2025", "", {beep, keineLosungGewaehlt});

    // Today starts from the clock, read afresh at the press.
    addRow("today", "05.03.2024", "01.01.2023", days({"05.03.2024", "06.03.2024"}),
           "clock=06.03.2024 today", "06.03.2024", "06.03.2024", quiet);
    // The clock day has no entry, yet forw then asks for 11.05.2024, so today set the selected
    // date to 10.05.2024.
    addRow("today without entry still moves the selected date", "10.05.2024", "01.03.2024",
           days({"11.05.2024"}), "today forw", "11.05.2024", "11.05.2024",
           {beep, keineLosungHeute});
    addRow("today in a year without data", none, "01.03.2024", days({"01.03.2024"}), "today",
           "12.12.2026", "", {beep, keineLosungHeute});

    // Selected dates no command writes are still answered, never ignored.
    addRow("day 00 back: as from the first", none, "00.05.2024", days({"30.04.2024"}), "back",
           "30.04.2024", "30.04.2024", quiet);
    addRow("day 00 forw", none, "00.05.2024", days({"01.05.2024"}), "forw", "01.05.2024",
           "01.05.2024", quiet);
    addRow("month 13 back", none, "05.13.2024", days({"04.12.2024"}), "back", "05.13.2024", "?",
           {beep, keineLosungGewaehlt});
    addRow("month 13 back from the first", none, "01.13.2024", days({"31.12.2024"}), "back",
           "01.13.2024", "", {beep, keineLosungGewaehlt});
    addRow("month 00 back from the first", none, "01.00.2024", days({"31.12.2023"}), "back",
           "01.00.2024", "", {beep, keineLosungGewaehlt});
    addRow("month 13 forw", none, "31.13.2024", days({"01.01.2025"}), "forw", "31.13.2024", "?",
           {beep, keineLosungGewaehlt});
    addRow("day 32 forw", none, "32.01.2024", days({"01.02.2024"}), "forw", "32.01.2024", "?",
           {beep, keineLosungGewaehlt});
    addRow("29.02.2023 forw: no such day", none, "29.02.2023", days({"01.03.2023"}), "forw",
           "29.02.2023", "?", {beep, keineLosungGewaehlt});
    addRow("empty fields back", none, "..", days({"31.12.2023"}), "back", "..", "",
           {beep, keineLosungGewaehlt});
    addRow("empty fields forw", none, "..", days({"01.01.2024"}), "forw", "..", "",
           {beep, keineLosungGewaehlt});
    addRow("letters back", none, "xx.ab.cdef", days({"31.12.2023"}), "back", "xx.ab.cdef", "",
           {beep, keineLosungGewaehlt});
    addRow("letters forw", none, "xx.ab.cdef", days({"01.01.2024"}), "forw", "xx.ab.cdef", "",
           {beep, keineLosungGewaehlt});
}

void TestWindow1Calendar::dayButtons()
{
    runRow();
}

// Start is empty in every row, so each begins on the clock's day; a "tick" step calls the timer's
// handler.
void TestWindow1Calendar::dayChange_data()
{
    addColumns();
    const QStringList quiet;
    const QStringList march = days({"04.03.2024", "05.03.2024", "06.03.2024"});

    // forw selects 06.03; ticks with the clock unchanged leave that choice and log nothing.
    addRow("unchanged date keeps another selected day", "05.03.2024", "", march, "forw tick tick",
           "06.03.2024", "06.03.2024", quiet);
    // The new day replaces the selected 04.03 and is announced by one beep.
    addRow("midnight while another day is selected", "05.03.2024", "", march,
           "back clock=06.03.2024 tick", "06.03.2024", "06.03.2024", {beep});
    // The second tick on the same new day logs nothing more.
    addRow("the change is handled once", "05.03.2024", "", march, "clock=06.03.2024 tick tick",
           "06.03.2024", "06.03.2024", {beep});
    // A clock moved back counts as a day change too.
    addRow("clock set back a day", "05.03.2024", "", march, "clock=04.03.2024 tick", "04.03.2024",
           "04.03.2024", {beep});
    // today after the clock moved leaves the tick nothing to report: the log stays empty.
    addRow("today pressed after midnight, before the tick", "05.03.2024", "", march,
           "clock=06.03.2024 today tick", "06.03.2024", "06.03.2024", quiet);
    addRow("into the data year", "31.12.2023", "", days({"31.12.2023", "01.01.2024"}),
           "clock=01.01.2024 tick", "01.01.2024", "01.01.2024", {beep});
    // The new day has no entry: the change beeps, the failed lookup beeps again and tells that
    // today has no watchword, and placeholders are shown.
    addRow("to a day without entry: two beeps", "05.03.2024", "", days({"05.03.2024"}),
           "clock=07.03.2024 tick", "07.03.2024", "?", {beep, beep, keineLosungHeute});
    addRow("forw after a day without entry starts there", "05.03.2024", "",
           days({"05.03.2024", "08.03.2024"}), "clock=07.03.2024 tick forw", "08.03.2024",
           "08.03.2024", {beep, beep, keineLosungHeute});
    addRow("to a year without data", "31.12.2024", "", days({"31.12.2024"}),
           "clock=01.01.2025 tick", "01.01.2025", "", {beep, beep, keineLosungHeute});
}

void TestWindow1Calendar::dayChange()
{
    runRow();
}

// Every row starts from a Session with no days, so each step finds nothing; the expected flag
// follows the start year, true for 2024 and 2028, false for 2023 and 2036.
void TestWindow1Calendar::everyStepSetsSchaltjahr_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("schaltjahr");

    const auto row = [](const char *start, const char *button, bool schaltjahr) {
        QTest::addRow("%s %s", start, button)
            << QString::fromLatin1(start) << QString::fromLatin1(button) << schaltjahr;
    };
    row("31.12.2024", "forw", true);  // stops at the end of the data
    row("01.01.2023", "back", false); // stops at the start of the data
    row("10.05.2024", "back", true);  // the lookup finds no entry
    row("10.05.2028", "forw", true);
    row("01.03.2036", "back", false); // a real leap year outside the list
    row("10.05.2023", "forw", false);
}

void TestWindow1Calendar::everyStepSetsSchaltjahr()
{
    QFETCH(QString, start);
    QFETCH(QString, button);
    QFETCH(bool, schaltjahr);

    Session session(QString::fromLatin1(clockWithoutData), {});
    session.select(start);
    // The flag is set to the opposite first, so the compare proves the step wrote it even though
    // the step fails.
    session.window->schaltjahr = !schaltjahr;
    const QString gDatum = session.window->g_datum;

    session.run(button);

    QCOMPARE(session.window->schaltjahr, schaltjahr);
    // The failed step keeps both the selected date and g_datum.
    session.verifySelected(start);
    QCOMPARE(session.window->g_datum, gDatum);
}

void TestWindow1Calendar::tickDuringMessageBoxFindsNoChange()
{
    Session session(QStringLiteral("05.03.2024"), days({"05.03.2024"}));
    int nested = 0;
    // Called for each shown message; the counter lets only the first one call the handler, so the
    // nested call cannot recurse through a second message.
    session.folder.platform.onMessage = [&](const QString &) {
        // The timer goes on ticking while the box is open.
        if (nested++ == 0) {
            session.window->Timer1_Action();
        }
    };

    session.run(QStringLiteral("clock=07.03.2024 tick"));

    // One message and two beeps: the tick inside the open box found no further day change.
    QCOMPARE(session.folder.platform.log, QStringList({beep, beep, keineLosungHeute}));
    session.verifySelected(QStringLiteral("07.03.2024"));
}

void TestWindow1Calendar::walkThroughBothYears()
{
    ProgramFolder folder;
    folder.platform.todayDate = QDate(2023, 1, 1);
    auto window = openShown(folder);
    QVERIFY(window);

    const auto verifyDay = [&](const QDate &day) {
        const QString datum = day.toString(QStringLiteral("dd.MM.yyyy"));
        QCOMPARE(window->t_datum, datum);
        // Only the first line of the date line is checked; it ends with a comma, a blank and the
        // date.
        QVERIFY2(
            window->Datum()->text().section(u'\r', 0, 0).endsWith(QStringLiteral(", ") + datum),
            qPrintable(window->Datum()->text()));
    };

    const QDate first(2023, 1, 1);
    const QDate last(2024, 12, 31);
    QDate day = first;
    verifyDay(day);
    // 365 days of 2023 plus 366 of the leap year 2024 give 731.
    int visited = 1;
    while (day < last) {
        QTest::mouseClick(window->go_forw(), Qt::LeftButton);
        day = day.addDays(1);
        verifyDay(day);
        // A failed QCOMPARE in the lambda returns only from the lambda, so the loop stops here
        // instead of failing on every later day.
        if (QTest::currentTestFailed()) {
            return;
        }
        ++visited;
    }
    QCOMPARE(visited, 731);
    QCOMPARE(folder.platform.log, QStringList());
    QTest::mouseClick(window->go_forw(), Qt::LeftButton);
    // Past the last day forw beeps, tells of the new year and stays on 31.12.2024.
    QCOMPARE(folder.platform.log, QStringList({beep, neuesJahr}));
    verifyDay(last);

    folder.platform.log.clear();
    while (day > first) {
        QTest::mouseClick(window->go_back(), Qt::LeftButton);
        day = day.addDays(-1);
        verifyDay(day);
        if (QTest::currentTestFailed()) {
            return;
        }
    }
    QCOMPARE(folder.platform.log, QStringList());
    QTest::mouseClick(window->go_back(), Qt::LeftButton);
    // Before the first day back gives only the message, without a beep, and stays on 01.01.2023.
    QCOMPARE(folder.platform.log, QStringList({keineLosungGewaehlt}));
    verifyDay(first);
}

QTEST_MAIN(TestWindow1Calendar)
#include "tst_window1_calendar.moc"
