// The day buttons and the day-change timer of the main window, driven through the real window:
// the buttons are clicked, the timer fires with the double's clock moved on.
//
// The data files of a test hold exactly the days a step should reach and not their neighbours,
// so a day that is shown proves which date text the lookup was asked for.
//
// The calendar rules themselves (month ends, the turn of the year, odd date texts) are
// tst_daysteps' rows; the rows here show that each button takes its step from the selected date,
// the leap year of that date and the data year, and what the window makes of every outcome.

#include "core/calendar/DateText.h"
#include "support/ProgramFolder.h"
#include "support/ShownWindow.h"
#include "widgets/TextArea.h"
#include "widgets/TextLabel.h"
#include "window/Window1.h"

#include <QPushButton>
#include <QTest>

namespace {

const QString beep = QStringLiteral("beep");
const QString noEntryForSelected =
    QStringLiteral("message: Es gibt keine Losung für das gewählte Datum.");
const QString noEntryForToday =
    QStringLiteral("message: Es gibt keine Losung für das heutige Datum");
const QString newYearText =
    QStringLiteral("message: Es wird Zeit, das neue Viverudevodorev zu besorgen!");

// A clock on a year without data: the window opens without showing a day.
const char *const clockWithoutData = "12.12.2026";

// One main window on a program folder whose data files hold the given days.
class Session {
public:
    Session(const QString &clock, const QStringList &days) : folder(false)
    {
        writeDays(days);
        folder.platform.todayDate = dateOf(clock);
        // The program ends before it starts again.
        window.reset();
        window = openShown(folder);
        QVERIFY(window);
        openedDate = window->Datum()->text();
        folder.platform.log.clear();
    }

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

    void select(const QString &date) const
    {
        const QStringList parts = date.split(u'.');
        window->selectDay({parts.value(0), parts.value(1), parts.value(2)});
    }

    // Steps separated by blanks, as takeStep knows them, "data=DAY,DAY", which rewrites the
    // data files, and "select=DAY", which makes DAY the selected date.
    void run(const QString &steps)
    {
        for (const QString &step : steps.split(u' ', Qt::SkipEmptyParts)) {
            if (step.startsWith(QStringLiteral("data="))) {
                writeDays(step.mid(5).split(u',', Qt::SkipEmptyParts));
            } else if (step.startsWith(QStringLiteral("select="))) {
                select(step.mid(7));
            } else {
                QVERIFY2(takeStep(*window, folder.platform, step), qPrintable(step));
            }
        }
    }

    // `shown` is the date whose entry the window shows, "?" for the placeholders of a day
    // without entry, or empty for "as the window opened".
    void verifyShown(const QString &shown) const
    {
        if (shown.isEmpty()) {
            QCOMPARE(window->Datum()->text(), openedDate);
        } else if (shown == QStringLiteral("?")) {
            QCOMPARE(window->Datum()->text(), window->g_datum);
            QCOMPARE(window->Losungsvers()->text(), QStringLiteral("Losung: ?"));
            QCOMPARE(window->Losungstext()->toPlainText(), QStringLiteral("???"));
        } else {
            QCOMPARE(window->Datum()->text(), QStringLiteral("Tag, ") + shown + u'\r');
            QCOMPARE(window->Losungstext()->toPlainText(), QStringLiteral("Text"));
        }
    }

    void verifySelected(const QString &selected) const
    {
        QCOMPARE(window->t_datum, selected);
        QCOMPARE(window->t_tag + u'.' + window->t_monat + u'.' + window->t_jahr, selected);
    }

    ProgramFolder folder;
    std::unique_ptr<Window1> window;
    QString openedDate;
};

QStringList days(const QList<const char *> &texts)
{
    QStringList list;
    for (const char *text : texts) {
        list << QString::fromLatin1(text);
    }
    return list;
}

// One row of the calendar tables: the window opens on `clock` with data files that hold exactly
// `days`, `start` is made the selected date, and `steps` are taken (as Session::run knows them).
// Then the selected date is `selected`, the window shows `shown` (as Session::verifyShown reads
// it), and the double's log holds `log`.
struct CalendarRow {
    const char *name = "";
    const char *clock = clockWithoutData;
    const char *start = ""; // empty: the day the window opened on
    QList<const char *> days = {};
    const char *steps = "";
    const char *selected = "";
    const char *shown = "";
    QStringList log = {};
};

void addRows(std::initializer_list<CalendarRow> rows)
{
    QTest::addColumn<CalendarRow>("row");
    for (const CalendarRow &row : rows) {
        QTest::newRow(row.name) << row;
    }
}

} // namespace

class TestWindow1Calendar : public QObject {
    Q_OBJECT
private slots:
    void dayButtons_data();
    void dayButtons();
    void dayChange_data();
    void dayChange();
    void tickDuringMessageBoxFindsNoChange();
    void walkThroughBothYears();

private:
    void runRow();
};

void TestWindow1Calendar::runRow()
{
    QFETCH(CalendarRow, row);

    Session session(QString::fromLatin1(row.clock), days(row.days));
    if (*row.start != '\0') {
        session.select(QString::fromLatin1(row.start));
    }
    session.run(QString::fromLatin1(row.steps));

    QCOMPARE(session.folder.platform.log, row.log);
    session.verifySelected(QString::fromLatin1(row.selected));
    session.verifyShown(QString::fromLatin1(row.shown));
    QVERIFY(session.folder.platform.quits.isEmpty());
}

void TestWindow1Calendar::dayButtons_data()
{
    addRows({
        // The selected year's leap-year flag reaches both steps.
        {.name = "01.03.2024 back: leap day",
         .start = "01.03.2024",
         .days = {"29.02.2024"},
         .steps = "back",
         .selected = "29.02.2024",
         .shown = "29.02.2024"},
        {.name = "01.03.2023 back: 28 February",
         .start = "01.03.2023",
         .days = {"28.02.2023"},
         .steps = "back",
         .selected = "28.02.2023",
         .shown = "28.02.2023"},
        {.name = "28.02.2024 forw twice: leap day, then March",
         .start = "28.02.2024",
         .days = {"29.02.2024", "01.03.2024"},
         .steps = "forw forw",
         .selected = "01.03.2024",
         .shown = "01.03.2024"},
        {.name = "28.02.2023 forw: March",
         .start = "28.02.2023",
         .days = {"01.03.2023"},
         .steps = "forw",
         .selected = "01.03.2023",
         .shown = "01.03.2023"},

        // The data year 2024 reaches both steps; where they stop, the user is told.
        {.name = "01.01.2024 back, forw: and back again",
         .start = "01.01.2024",
         .days = {"31.12.2023", "01.01.2024"},
         .steps = "back forw",
         .selected = "01.01.2024",
         .shown = "01.01.2024"},
        {.name = "31.12.2024 forw: end of the data",
         .start = "31.12.2024",
         .days = {"30.12.2024"},
         .steps = "forw",
         .selected = "31.12.2024",
         .log = {beep, newYearText}},
        {.name = "01.01.2023 back: start of the data, no beep",
         .start = "01.01.2023",
         .days = {"31.12.2023", "01.01.2024"},
         .steps = "back",
         .selected = "01.01.2023",
         .log = {noEntryForSelected}},

        // A failed step keeps the selected date: the next press asks for the same day again.
        {.name = "10.05.2024 forw without entry",
         .start = "10.05.2024",
         .days = {"10.05.2024"},
         .steps = "forw",
         .selected = "10.05.2024",
         .shown = "?",
         .log = {beep, noEntryForSelected}},
        {.name = "10.05.2024 back without entry",
         .start = "10.05.2024",
         .days = {"10.05.2024"},
         .steps = "back",
         .selected = "10.05.2024",
         .shown = "?",
         .log = {beep, noEntryForSelected}},
        {.name = "forw again asks for the same day",
         .start = "10.05.2024",
         .steps = "forw data=11.05.2024 forw",
         .selected = "11.05.2024",
         .shown = "11.05.2024",
         .log = {beep, noEntryForSelected}},
        {.name = "back again asks for the same day",
         .start = "10.05.2024",
         .steps = "back data=09.05.2024 back",
         .selected = "09.05.2024",
         .shown = "09.05.2024",
         .log = {beep, noEntryForSelected}},
        {.name = "10.05.2025 forw: a year without data",
         .start = "10.05.2025",
         .days = {"11.05.2024"},
         .steps = "forw",
         .selected = "10.05.2025",
         .log = {beep, noEntryForSelected}},

        // Today starts from the clock, read afresh at the press.
        {.name = "today",
         .clock = "05.03.2024",
         .start = "01.01.2023",
         .days = {"05.03.2024", "06.03.2024"},
         .steps = "clock=06.03.2024 today",
         .selected = "06.03.2024",
         .shown = "06.03.2024"},
        {.name = "today without entry still moves the selected date",
         .clock = "10.05.2024",
         .start = "01.03.2024",
         .days = {"11.05.2024"},
         .steps = "today forw",
         .selected = "11.05.2024",
         .shown = "11.05.2024",
         .log = {beep, noEntryForToday}},
        {.name = "today in a year without data",
         .start = "01.03.2024",
         .days = {"01.03.2024"},
         .steps = "today",
         .selected = "12.12.2026",
         .log = {beep, noEntryForToday}},

        // Selected dates no command writes are still answered, never ignored: a month that no
        // table knows stops the step, and a date text without a year finds no data file.
        {.name = "month 13 back from the first",
         .start = "01.13.2024",
         .days = {"31.12.2024"},
         .steps = "back",
         .selected = "01.13.2024",
         .log = {beep, noEntryForSelected}},
        {.name = "empty fields forw",
         .start = "..",
         .days = {"01.01.2024"},
         .steps = "forw",
         .selected = "..",
         .log = {beep, noEntryForSelected}},

        // February ends by the year of the date the step starts from, whatever year the step
        // before was taken in, and whether that step found its day or not.
        {.name = "after a step in 2023, 01.03.2024 back: leap day",
         .start = "10.05.2023",
         .days = {"11.05.2023", "29.02.2024"},
         .steps = "forw select=01.03.2024 back",
         .selected = "29.02.2024",
         .shown = "29.02.2024"},
        {.name = "after a step in 2024, 28.02.2023 forw: March",
         .start = "10.05.2024",
         .days = {"11.05.2024", "01.03.2023"},
         .steps = "forw select=28.02.2023 forw",
         .selected = "01.03.2023",
         .shown = "01.03.2023"},
        {.name = "after a step in 2024 that found nothing, 01.03.2023 back: 28 February",
         .start = "10.05.2024",
         .days = {"28.02.2023"},
         .steps = "back select=01.03.2023 back",
         .selected = "28.02.2023",
         .shown = "28.02.2023",
         .log = {beep, noEntryForSelected}},
    });
}

void TestWindow1Calendar::dayButtons()
{
    runRow();
}

void TestWindow1Calendar::dayChange_data()
{
    const QList<const char *> march = {"04.03.2024", "05.03.2024", "06.03.2024"};
    addRows({
        {.name = "unchanged date keeps another selected day",
         .clock = "05.03.2024",
         .days = march,
         .steps = "forw tick tick",
         .selected = "06.03.2024",
         .shown = "06.03.2024"},
        {.name = "midnight while another day is selected",
         .clock = "05.03.2024",
         .days = march,
         .steps = "back clock=06.03.2024 tick",
         .selected = "06.03.2024",
         .shown = "06.03.2024",
         .log = {beep}},
        {.name = "the change is handled once",
         .clock = "05.03.2024",
         .days = march,
         .steps = "clock=06.03.2024 tick tick",
         .selected = "06.03.2024",
         .shown = "06.03.2024",
         .log = {beep}},
        {.name = "clock set back a day",
         .clock = "05.03.2024",
         .days = march,
         .steps = "clock=04.03.2024 tick",
         .selected = "04.03.2024",
         .shown = "04.03.2024",
         .log = {beep}},
        {.name = "today pressed after midnight, before the tick",
         .clock = "05.03.2024",
         .days = march,
         .steps = "clock=06.03.2024 today tick",
         .selected = "06.03.2024",
         .shown = "06.03.2024"},
        {.name = "into the data year",
         .clock = "31.12.2023",
         .days = {"31.12.2023", "01.01.2024"},
         .steps = "clock=01.01.2024 tick",
         .selected = "01.01.2024",
         .shown = "01.01.2024",
         .log = {beep}},
        {.name = "to a day without entry: two beeps",
         .clock = "05.03.2024",
         .days = {"05.03.2024"},
         .steps = "clock=07.03.2024 tick",
         .selected = "07.03.2024",
         .shown = "?",
         .log = {beep, beep, noEntryForToday}},
        {.name = "forw after a day without entry starts there",
         .clock = "05.03.2024",
         .days = {"05.03.2024", "08.03.2024"},
         .steps = "clock=07.03.2024 tick forw",
         .selected = "08.03.2024",
         .shown = "08.03.2024",
         .log = {beep, beep, noEntryForToday}},
        {.name = "to a year without data",
         .clock = "31.12.2024",
         .days = {"31.12.2024"},
         .steps = "clock=01.01.2025 tick",
         .selected = "01.01.2025",
         .log = {beep, beep, noEntryForToday}},
        // A clock set by hand, or corrected by the network, jumps across days and years.
        {.name = "back across the turn of the year",
         .clock = "01.01.2024",
         .days = {"31.12.2023", "01.01.2024"},
         .steps = "clock=31.12.2023 tick tick",
         .selected = "31.12.2023",
         .shown = "31.12.2023",
         .log = {beep}},
        {.name = "a year back, same day and month",
         .clock = "05.03.2024",
         .days = {"05.03.2023", "05.03.2024"},
         .steps = "clock=05.03.2023 tick tick",
         .selected = "05.03.2023",
         .shown = "05.03.2023",
         .log = {beep}},
        {.name = "a month forward, same day",
         .clock = "05.03.2024",
         .days = {"05.03.2024", "05.04.2024"},
         .steps = "clock=05.04.2024 tick tick",
         .selected = "05.04.2024",
         .shown = "05.04.2024",
         .log = {beep}},
        {.name = "back out of the data years",
         .clock = "01.01.2023",
         .days = {"01.01.2023"},
         .steps = "clock=31.12.2022 tick tick",
         .selected = "31.12.2022",
         .log = {beep, beep, noEntryForToday}},
        {.name = "years ahead",
         .clock = "05.03.2024",
         .days = march,
         .steps = "clock=05.03.2031 tick tick",
         .selected = "05.03.2031",
         .log = {beep, beep, noEntryForToday}},
        {.name = "years back",
         .clock = "05.03.2024",
         .days = march,
         .steps = "clock=05.03.1999 tick tick",
         .selected = "05.03.1999",
         .log = {beep, beep, noEntryForToday}},
        {.name = "from a year without data back into the data",
         .clock = "05.03.2031",
         .days = {"29.02.2024"},
         .steps = "clock=29.02.2024 tick tick",
         .selected = "29.02.2024",
         .shown = "29.02.2024",
         .log = {beep}},
    });
}

void TestWindow1Calendar::dayChange()
{
    runRow();
}

void TestWindow1Calendar::tickDuringMessageBoxFindsNoChange()
{
    Session session(QStringLiteral("05.03.2024"), days({"05.03.2024"}));
    int nested = 0;
    session.folder.platform.onMessage = [&](const QString &) {
        // The timer goes on ticking while the box is open.
        if (nested++ == 0) {
            session.window->Timer1_Action();
        }
    };

    session.run(QStringLiteral("clock=07.03.2024 tick"));

    QCOMPARE(session.folder.platform.log, QStringList({beep, beep, noEntryForToday}));
    session.verifySelected(QStringLiteral("07.03.2024"));
}

void TestWindow1Calendar::walkThroughBothYears()
{
    ProgramFolder folder;
    folder.platform.todayDate = QDate(2023, 1, 1);
    auto window = openShown(folder);
    QVERIFY(window);

    const auto verifyDay = [&](const QDate &day) {
        const QString date = day.toString(QStringLiteral("dd.MM.yyyy"));
        QCOMPARE(window->t_datum, date);
        QVERIFY2(window->Datum()->text().section(u'\r', 0, 0).endsWith(QStringLiteral(", ") + date),
                 qPrintable(window->Datum()->text()));
    };

    const QDate first(2023, 1, 1);
    const QDate last(2024, 12, 31);
    QDate day = first;
    verifyDay(day);
    int visited = 1;
    while (day < last) {
        QTest::mouseClick(window->go_forw(), Qt::LeftButton);
        day = day.addDays(1);
        verifyDay(day);
        if (QTest::currentTestFailed()) {
            return;
        }
        ++visited;
    }
    QCOMPARE(visited, 731);
    QCOMPARE(folder.platform.log, QStringList());
    QTest::mouseClick(window->go_forw(), Qt::LeftButton);
    QCOMPARE(folder.platform.log, QStringList({beep, newYearText}));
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
    QCOMPARE(folder.platform.log, QStringList({noEntryForSelected}));
    verifyDay(first);
}

QTEST_MAIN(TestWindow1Calendar)
#include "tst_window1_calendar.moc"
