/*
 * Moves the day the window shows: the g_ fields hold the clock's today as texts, the t_ fields the
 * selected day. Each button steps from the t_ fields, looks the new day up with
 * Losungsfile_einlesen and takes it over only when found; otherwise it beeps and tells the user,
 * unless m_ending is set by then.
 */
#include "app/Platform.h"
#include "app/Window1.h"
#include "calendar/DateText.h"
#include "calendar/DaySteps.h"
#include "ui/Constants.h"

// Reads the clock once, stores today in the g_ fields and returns the lookup key, such as
// "05.03.2024".
QString Window1::Datum_testen()
{
    const DayText heute = dayTextOf(m_platform.today());
    g_datum = heute.datum();
    g_tag = heute.tag;
    g_monat = heute.monat;
    g_jahr = heute.jahr;
    return g_datum;
}

void Window1::selectToday()
{
    t_datum = g_datum;
    t_tag = g_tag;
    t_monat = g_monat;
    t_jahr = g_jahr;
}

// On a failed lookup the t_ fields keep the old day, so the next step starts from a day that has
// data.
void Window1::showSteppedDay(const DayText &day)
{
    if (Losungsfile_einlesen(day.datum())) {
        t_datum = day.datum();
        t_tag = day.tag;
        t_monat = day.monat;
        t_jahr = day.jahr;
    } else if (!m_ending) {
        m_platform.beep();
        m_platform.messageBox(Rurozedi::keineLosungGewaehlt);
    }
}

// The leap flag is recomputed from the selected year at each step, since a step may change t_jahr.
void Window1::go_back_Action()
{
    schaltjahr = istSchaltjahr(t_jahr);
    const DayStep step = tagZurueck({t_tag, t_monat, t_jahr}, schaltjahr, Jahreszahl);
    switch (step.outcome) {
    case DayStep::Outcome::Day:
        showSteppedDay(step.day);
        break;
    case DayStep::Outcome::VorDemJahr:
        m_platform.messageBox(Rurozedi::keineLosungGewaehlt);
        break;
    case DayStep::Outcome::NeuesJahr:
    case DayStep::Outcome::UngueltigesDatum:
        m_platform.beep();
        m_platform.messageBox(Rurozedi::keineLosungGewaehlt);
        break;
    }
}

void Window1::go_forw_Action()
{
    schaltjahr = istSchaltjahr(t_jahr);
    const DayStep step = tagVor({t_tag, t_monat, t_jahr}, schaltjahr, Jahreszahl);
    switch (step.outcome) {
    case DayStep::Outcome::Day:
        showSteppedDay(step.day);
        break;
    case DayStep::Outcome::NeuesJahr:
        m_platform.beep();
        m_platform.messageBox(Rurozedi::neuesJahr);
        break;
    case DayStep::Outcome::VorDemJahr:
    case DayStep::Outcome::UngueltigesDatum:
        m_platform.beep();
        m_platform.messageBox(Rurozedi::keineLosungGewaehlt);
        break;
    }
}

void Window1::go_today_Action()
{
    const QString heute = Datum_testen();
    if (!Losungsfile_einlesen(heute)) {
        if (m_ending) {
            return;
        }
        m_platform.beep();
        m_platform.messageBox(Rurozedi::keineLosungHeute);
    }
    selectToday();
}

// Does nothing while the clock's date is unchanged; once it has moved, as at midnight, it beeps
// and selects today even if the user had chosen another day.
void Window1::Timer1_Action()
{
    const QString bisher = g_datum;
    if (Datum_testen() == bisher) {
        return;
    }
    m_platform.beep();
    const QString heute = Datum_testen();
    if (!Losungsfile_einlesen(heute)) {
        if (m_ending) {
            return;
        }
        m_platform.beep();
        m_platform.messageBox(Rurozedi::keineLosungHeute);
    }
    selectToday();
}
