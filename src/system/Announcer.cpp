// Announcements to a screen reader on Qt 6.4.
//
// Qt 6.4 has no event for an announcement, so something on the screen has to change in a way
// that a screen reader presents by itself, whatever has the focus. Tried with Orca 43 on Qt 6.4's
// AT-SPI bridge:
//
// - A new accessible name or description of the focused control: the bridge sends the change
//   with a reference to the object where the new text belongs. Orca takes that for the text to
//   say, finds none, and says nothing.
// - A text change in the focused text area: Orca reads inserted text only after a key with Ctrl,
//   which it takes for an editing command, so it stays silent on Alt+Right; and it works only
//   while one of the texts has the focus.
// - A live region: the bridge hands out no object attributes, so nothing is marked as one.
// - An object with the notification role that appears: Orca says every notification that
//   appears, once, as "notification" and its name, wherever the focus is (a text, a button or
//   nothing at all), and interrupts what it was saying at most once. Qt maps
//   QAccessible::Notification onto AT-SPI's notification role, and showing a widget sends the
//   state change that Orca listens for.
//
// So each announcement is a notification: a child of the main window without size, which takes
// neither the focus nor the mouse and draws nothing, is hidden, named with the text and shown
// again. It stays in the window's accessible tree until the next text replaces it.

#include "system/Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class Notice final : public QWidget {
public:
    explicit Notice(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("Ansage"));
        setGeometry(0, 0, 0, 0);
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
};

QAccessibleInterface *noticeInterface(const QString &, QObject *object)
{
    if (auto *notice = dynamic_cast<Notice *>(object)) {
        return new QAccessibleWidget(notice, QAccessible::Notification);
    }
    return nullptr;
}

} // namespace

// Qt 6.4: no announcement event, so a notification is named and shown again; from Qt 6.8
// QAccessibleAnnouncementEvent, sent with QAccessible::updateAccessibility, replaces it all.
void Announcer::announce(QWidget *window, const QString &text)
{
    if (window == nullptr || !window->isVisible() || text.isEmpty()) {
        return;
    }
    if (!m_notice || m_notice->parentWidget() != window) {
        static const bool factoryInstalled = [] {
            QAccessible::installFactory(noticeInterface);
            return true;
        }();
        Q_UNUSED(factoryInstalled);
        delete m_notice;
        m_notice = new Notice(window);
    }
    m_notice->hide();
    m_notice->setAccessibleName(text);
    m_notice->show();
}
