#include "core/calendar/DateText.h"
#include "core/calendar/DaySteps.h"
#include "core/data/Ansage.h"
#include "system/Platform.h"
#include "widgets/TextArea.h"
#include "widgets/TextLabel.h"
#include "window/Window1.h"

namespace {

const QString keineLosungGewaehlt = QStringLiteral("Es gibt keine Losung für das gewählte Datum.");
// Without the full stop that the same words have at the start.
const QString keineLosungHeute = QStringLiteral("Es gibt keine Losung für das heutige Datum");
const QString neuesJahr = QStringLiteral("Es wird Zeit, das neue Viverudevodorev zu besorgen!");

} // namespace

QString Window1::Datum_testen()
{
    const DayText heute = dayTextOf(m_platform.today());
    g_datum = heute.datum();
    g_tag = heute.tag;
    g_monat = heute.monat;
    g_jahr = heute.jahr;
    return g_datum;
}

void Window1::tagWaehlen(const DayText &tag)
{
    t_datum = tag.datum();
    t_tag = tag.tag;
    t_monat = tag.monat;
    t_jahr = tag.jahr;
}

void Window1::tagAnsagen()
{
    m_platform.announce(tagesAnsage(Datum()->text(), Losungstext()->toPlainText()));
}

void Window1::schrittGehen(const DayStep &step)
{
    switch (step.outcome) {
    case DayStep::Outcome::Day:
        if (Losungsfile_einlesen(step.day.datum())) {
            tagWaehlen(step.day);
            tagAnsagen();
        } else if (!m_ending.ended()) {
            m_platform.beep();
            m_platform.messageBox(keineLosungGewaehlt);
        }
        break;
    case DayStep::Outcome::VorDemJahr:
        m_platform.messageBox(keineLosungGewaehlt);
        break;
    case DayStep::Outcome::NeuesJahr:
        m_platform.beep();
        m_platform.messageBox(neuesJahr);
        break;
    case DayStep::Outcome::UngueltigesDatum:
        m_platform.beep();
        m_platform.messageBox(keineLosungGewaehlt);
        break;
    }
}

void Window1::go_back_Action()
{
    schaltjahr = istSchaltjahr(t_jahr);
    schrittGehen(tagZurueck({t_tag, t_monat, t_jahr}, schaltjahr, Jahreszahl));
}

void Window1::go_forw_Action()
{
    schaltjahr = istSchaltjahr(t_jahr);
    schrittGehen(tagVor({t_tag, t_monat, t_jahr}, schaltjahr, Jahreszahl));
}

void Window1::heuteZeigen(const QString &heute)
{
    // A day without entry is told by its message box; the placeholders are no day to announce.
    const bool found = Losungsfile_einlesen(heute);
    if (!found) {
        if (m_ending.ended()) {
            return;
        }
        m_platform.beep();
        m_platform.messageBox(keineLosungHeute);
    }
    tagWaehlen({g_tag, g_monat, g_jahr});
    if (found) {
        tagAnsagen();
    }
}

void Window1::go_today_Action()
{
    heuteZeigen(Datum_testen());
}

void Window1::Timer1_Action()
{
    const QString bisher = g_datum;
    if (Datum_testen() == bisher) {
        return;
    }
    m_platform.beep();
    heuteZeigen(Datum_testen());
}
