#include "core/calendar/DateText.h"
#include "core/calendar/DaySteps.h"
#include "core/data/DayAnnouncement.h"
#include "system/Platform.h"
#include "widgets/TextArea.h"
#include "widgets/TextLabel.h"
#include "window/Window1.h"

namespace {

const QString noEntryForSelected = QStringLiteral("Es gibt keine Losung für das gewählte Datum.");
// Without the full stop that the same words have at the start.
const QString noEntryForToday = QStringLiteral("Es gibt keine Losung für das heutige Datum");
const QString newYearText = QStringLiteral("Es wird Zeit, das neue Viverudevodorev zu besorgen!");

} // namespace

QString Window1::Datum_testen()
{
    const DayText today = dayTextOf(m_platform.today());
    g_datum = today.date();
    g_tag = today.day;
    g_monat = today.month;
    g_jahr = today.year;
    return g_datum;
}

void Window1::selectDay(const DayText &day)
{
    t_datum = day.date();
    t_tag = day.day;
    t_monat = day.month;
    t_jahr = day.year;
}

void Window1::announceDay()
{
    m_platform.announce(dayAnnouncement(Datum()->text(), Losungstext()->toPlainText()));
}

void Window1::goStep(const DayStep &step)
{
    switch (step.outcome) {
    case DayStep::Outcome::Day:
        if (Losungsfile_einlesen(step.day.date())) {
            selectDay(step.day);
            announceDay();
        } else {
            tell(noEntryForSelected);
        }
        break;
    case DayStep::Outcome::BeforeTheYear:
        tell(noEntryForSelected, Beep::None);
        break;
    case DayStep::Outcome::NewYear:
        tell(newYearText);
        break;
    case DayStep::Outcome::InvalidDate:
        tell(noEntryForSelected);
        break;
    }
}

void Window1::go_back_Action()
{
    schaltjahr = isLeapYear(t_jahr);
    goStep(dayBack({t_tag, t_monat, t_jahr}, schaltjahr, Jahreszahl));
}

void Window1::go_forw_Action()
{
    schaltjahr = isLeapYear(t_jahr);
    goStep(dayForward({t_tag, t_monat, t_jahr}, schaltjahr, Jahreszahl));
}

void Window1::showToday(const QString &today)
{
    // A day without entry is told by its message box; the placeholders are no day to announce.
    const bool found = Losungsfile_einlesen(today);
    if (!found) {
        tell(noEntryForToday);
    }
    selectDay({g_tag, g_monat, g_jahr});
    if (found) {
        announceDay();
    }
}

void Window1::go_today_Action()
{
    showToday(Datum_testen());
}

void Window1::Timer1_Action()
{
    // The missing-data dialog waits for the user's answer, and the program ends with it: a tick
    // meanwhile would find the file missing again and ask for the dialog a second time, which
    // would close it unanswered.
    if (m_missingDataOnScreen) {
        return;
    }
    const QString before = g_datum;
    if (Datum_testen() == before) {
        return;
    }
    m_platform.beep();
    showToday(Datum_testen());
}
