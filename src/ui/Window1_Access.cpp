// Keyboard and screen-reader access to the main window. The six day and size buttons never take
// the focus, so their commands get window-wide keys that also work while a text area has the
// focus; every button gets a German name that says its purpose, since captions such as "<-
// zurück" or "+" read poorly aloud. Labels keep their text as their accessible name.

#include "app/Window1.h"
#include "ui/TextArea.h"

#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

namespace {

// The name of a key combination as German keyboards and German desktops print it.
QString tastenName(const QKeySequence &keys)
{
#ifdef Q_OS_MACOS
    return keys.toString(QKeySequence::NativeText);
#else
    if (keys.isEmpty()) {
        return {};
    }
    const QKeyCombination combination = keys[0];
    QString name;
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    if (modifiers & Qt::ControlModifier) {
        name += QStringLiteral("Strg+");
    }
    if (modifiers & Qt::AltModifier) {
        name += QStringLiteral("Alt+");
    }
    if (modifiers & Qt::ShiftModifier) {
        name += QStringLiteral("Umschalt+");
    }
    switch (combination.key()) {
    case Qt::Key_Left:
        return name + QStringLiteral("Links");
    case Qt::Key_Right:
        return name + QStringLiteral("Rechts");
    case Qt::Key_Home:
        return name + QStringLiteral("Pos1");
    default:
        return name + QKeySequence(combination.key()).toString(QKeySequence::NativeText);
    }
#endif
}

struct Befehl {
    QPushButton *button;
    QString name;
    QString beschreibung;
    // Empty for the push buttons, which take the focus and so are reached with Tab.
    QList<QKeySequence> tasten;
};

} // namespace

void Window1::Zugaenglichkeit()
{
    Losungstext()->setAccessibleName(QStringLiteral("Losung"));
    Losungstext()->setAccessibleDescription(QStringLiteral("Die Losung des gezeigten Tages"));
    Lehrtext()->setAccessibleName(QStringLiteral("Lehrtext"));
    Lehrtext()->setAccessibleDescription(QStringLiteral("Der Lehrtext des gezeigten Tages"));

    const Befehl befehle[] = {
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

    for (const Befehl &befehl : befehle) {
        befehl.button->setAccessibleName(befehl.name);
        if (befehl.tasten.isEmpty()) {
            befehl.button->setAccessibleDescription(befehl.beschreibung);
            continue;
        }
        const QString taste = tastenName(befehl.tasten.first());
        befehl.button->setToolTip(befehl.name + QStringLiteral(" (") + taste + u')');
        befehl.button->setAccessibleDescription(befehl.beschreibung + QStringLiteral(". Taste: ") +
                                                taste);

        // The keys press the button itself, so they run the same guarded handler as a click.
        auto *shortcut = new QShortcut(this);
        shortcut->setObjectName(befehl.button->objectName() + QStringLiteral("_Taste"));
        shortcut->setKeys(befehl.tasten);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, befehl.button, &QPushButton::click);
    }
}
