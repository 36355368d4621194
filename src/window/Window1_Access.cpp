// Keyboard and screen-reader access to the main window: every key the window itself wires lives
// here. The six day and size buttons never take the focus, so their commands get window-wide
// keys that also work while a text area has the focus; every button gets a German name that says
// its purpose, since captions such as "<- zurück" or "+" read poorly aloud. Labels keep their
// text as their accessible name. The menu items carry their own keys (MenuBar1).

#include "widgets/TextArea.h"
#include "window/Window1.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

namespace {

// With a screen reader listening, Qt's accessibility bridge holds each key press until the screen
// reader has seen it and then sends it to the window once more. For the Alt of Alt+Right that
// second press comes after the day has already moved, and the menu bar, which watches the window,
// takes it for an Alt pressed on its own: letting go of Alt would then open the menu "Ablage" and
// take the focus from the text. Once a day key has been used with Alt, a further Alt press is
// kept from the window until Alt is let go; an Alt pressed and let go on its own still opens the
// menu.
// Qt 6.4: QSpiApplicationAdaptor holds each key press until the screen reader answers, then posts
// a copy; no later Qt is known to stop that: the filter goes once the Orca test passes without it.
class AltAfterDayKey final : public QObject {
public:
    using QObject::QObject;

    void dayKeyUsed() { m_used = true; }

    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            return m_used && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Alt;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Alt) {
                m_used = false;
            }
            return false;
        default:
            return false;
        }
    }

private:
    bool m_used = false;
};

struct Command {
    QPushButton *button;
    QString name;
    QString beschreibung;
    // Empty for the push buttons, which take the focus and so are reached with Tab.
    QList<QKeySequence> keys;
};

} // namespace

void Window1::setUpAccessibility()
{
    Losungstext()->setAccessibleName(QStringLiteral("Losung"));
    Losungstext()->setAccessibleDescription(QStringLiteral("Die Losung des gezeigten Tages"));
    Lehrtext()->setAccessibleName(QStringLiteral("Lehrtext"));
    Lehrtext()->setAccessibleDescription(QStringLiteral("Der Lehrtext des gezeigten Tages"));

    const Command commands[] = {
        {go_back(), QStringLiteral("Einen Tag zurück"),
         QStringLiteral("Zeigt den Tag vor dem gezeigten Tag"),
         QKeySequence::keyBindings(QKeySequence::Back)},
        {go_today(),
         QStringLiteral("Heute"),
         QStringLiteral("Zeigt den heutigen Tag"),
         {QKeySequence(Qt::ALT | Qt::Key_Home)}},
        {go_forw(), QStringLiteral("Einen Tag vor"),
         QStringLiteral("Zeigt den Tag nach dem gezeigten Tag"),
         QKeySequence::keyBindings(QKeySequence::Forward)},
        {BevelButton3(), QStringLiteral("Text größer"),
         QStringLiteral("Vergrößert Losung und Lehrtext"),
         QKeySequence::keyBindings(QKeySequence::ZoomIn)},
        {BevelButton2(), QStringLiteral("Text kleiner"),
         QStringLiteral("Verkleinert Losung und Lehrtext"),
         QKeySequence::keyBindings(QKeySequence::ZoomOut)},
        {BevelButton1(),
         QStringLiteral("Normale Textgröße"),
         QStringLiteral("Setzt Losung und Lehrtext auf die normale Größe"),
         {QKeySequence(Qt::CTRL | Qt::Key_0)}},
        {PushButton1(),
         QStringLiteral("Schließen"),
         QStringLiteral("Sichert die Textgröße und beendet das Programm"),
         {}},
        {PushButton2(),
         QStringLiteral("In die Zwischenablage kopieren"),
         QStringLiteral("Kopiert Losung und Lehrtext des gezeigten Tages in die Zwischenablage"),
         {}},
        {Info(),
         QStringLiteral("Informationen"),
         QStringLiteral("Öffnet die Informationsseite im Browser"),
         {}},
    };

    // Installed after the menu bar's own filter on the window, so it sees every key first.
    auto *altFilter = new AltAfterDayKey(this);
    installEventFilter(altFilter);

    for (const Command &command : commands) {
        command.button->setAccessibleName(command.name);
        if (command.keys.isEmpty()) {
            command.button->setAccessibleDescription(command.beschreibung);
            continue;
        }
        // Named as the desktop names keys, in German with Qt's translation ("Alt+Links").
        const QString keyName = command.keys.first().toString(QKeySequence::NativeText);
        command.button->setToolTip(command.name + QStringLiteral(" (") + keyName + u')');
        command.button->setAccessibleDescription(command.beschreibung +
                                                 QStringLiteral(". Taste: ") + keyName);

        // The keys press the button itself, so they run the same guarded handler as a click.
        auto *shortcut = new QShortcut(this);
        shortcut->setObjectName(command.button->objectName() + QStringLiteral("_Taste"));
        shortcut->setKeys(command.keys);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, command.button, &QPushButton::click);
        if (command.keys.first()[0].keyboardModifiers() & Qt::AltModifier) {
            connect(shortcut, &QShortcut::activated, altFilter, &AltAfterDayKey::dayKeyUsed);
        }
    }

    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, this, &Window1::pressDefaultButton);
    }
}

void Window1::pressDefaultButton()
{
    auto *focused = qobject_cast<QPushButton *>(focusWidget());
    (focused != nullptr ? focused : PushButton1())->click();
}
