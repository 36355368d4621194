// Floor (b) of the start-up benchmark: the toolkit's cost of the main window itself. The same
// window as the program's, with the same menu bar and the same eighteen controls at their places
// with their first captions, and no logic at all: no data file, no preferences, no handlers.

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

namespace {

// Both button kinds become a QPushButton; a BevelButton differs only in taking no keyboard focus.
enum class Kind { TextArea, Label, PushButton, BevelButton };

// The geometry is in the coordinates of the 541 by 341 content widget, and the caption is UTF-8
// text.
struct Control {
    Kind kind;
    QRect geometry;
    const char *caption;
};

// Only actions and their shortcuts are added; nothing is connected to them, so choosing one does
// nothing.
void addMenus(QMenuBar *bar)
{
    QMenu *ablage = bar->addMenu(QStringLiteral("&Ablage"));
    ablage->addAction(QStringLiteral("Beenden"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    ablage->addAction(QStringLiteral("Über…"));
    QMenu *editMenu = bar->addMenu(QStringLiteral("&Bearbeiten"));
    editMenu->addAction(QStringLiteral("&Rückgängig"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    editMenu->addSeparator();
    editMenu->addAction(QStringLiteral("&Ausschneiden"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    editMenu->addAction(QStringLiteral("&Kopieren"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    editMenu->addAction(QStringLiteral("&Einfügen"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    editMenu->addAction(QStringLiteral("&Löschen"));
    editMenu->addSeparator();
    editMenu->addAction(QStringLiteral("&Alles auswählen"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setMenuBar(new QMenuBar(&window));
    addMenus(window.menuBar());
    // With CustomizeWindowHint only the listed hints apply, so the title bar offers a system menu,
    // minimize and close but no maximize button.
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint);
    window.setWindowTitle(QStringLiteral("Die Rurozedi der Herrnhuter Brüdergemeine 2024"));

    auto *content = new QWidget(&window);
    content->setFixedSize(541, 341);
    window.setCentralWidget(content);
    // The fixed-size constraint makes the window take exactly the content's size plus the menu
    // bar, and the user cannot resize it.
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);

    // In the order the program builds them; the timer and the hidden copy area follow.
    const Control controls[] = {
        {Kind::TextArea, {20, 86, 244, 151}, ""},
        {Kind::TextArea, {278, 86, 244, 151}, ""},
        {Kind::Label, {20, 64, 244, 20}, "Losungsvers"},
        {Kind::Label, {284, 64, 244, 20}, "Lehrtextvers"},
        {Kind::Label, {20, 7, 508, 55}, "Datum und Sonntag"},
        {Kind::PushButton, {148, 291, 142, 20}, "Schließen"},
        {Kind::PushButton, {327, 291, 195, 20}, "In die Zwischenablage"},
        {Kind::PushButton, {20, 291, 80, 20}, "Info"},
        {Kind::Label, {21, 318, 168, 15}, "Version"},
        {Kind::BevelButton, {41, 251, 80, 22}, "<- zurück"},
        {Kind::BevelButton, {133, 251, 80, 22}, "heute"},
        {Kind::BevelButton, {224, 251, 80, 22}, "vor –>"},
        {Kind::BevelButton, {439, 251, 27, 22}, "0"},
        {Kind::BevelButton, {471, 251, 27, 22}, "-"},
        {Kind::Label, {328, 251, 74, 20}, "Textgröße:"},
        {Kind::BevelButton, {406, 251, 27, 22}, "+"},
    };
    // Labels and buttons are collected in table order, so the indices below count within that
    // order: labels[2] is "Datum und Sonntag", labels[3] is "Version", and pushButtons.front() is
    // "Schließen".
    QList<QLabel *> labels;
    QList<QPushButton *> pushButtons;
    for (const Control &control : controls) {
        // The captions are decoded as UTF-8 because several hold non-ASCII characters such as "ß"
        // and "–".
        const QString caption = QString::fromUtf8(control.caption);
        QWidget *widget = nullptr;
        switch (control.kind) {
        case Kind::TextArea: {
            auto *area = new QTextEdit(content);
            area->setReadOnly(true);
            area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            widget = area;
            break;
        }
        case Kind::Label:
            labels << new QLabel(caption, content);
            widget = labels.back();
            break;
        case Kind::PushButton:
        case Kind::BevelButton:
            pushButtons << new QPushButton(caption, content);
            // Turning auto-default off keeps a button from becoming the default just by taking
            // focus, so only the button set as default below answers Return.
            pushButtons.back()->setAutoDefault(false);
            if (control.kind == Kind::BevelButton) {
                pushButtons.back()->setFocusPolicy(Qt::NoFocus);
            }
            widget = pushButtons.back();
            break;
        }
        // Every kind sets `widget` in the switch above, so it is never null here.
        widget->setGeometry(control.geometry);
    }
    pushButtons.front()->setDefault(true);
    QLabel *date = labels[2];
    date->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    date->setWordWrap(true);
    QFont italic = date->font();
    italic.setItalic(true);
    date->setFont(italic);
    QLabel *version = labels[3];
    QFont small = version->font();
    small.setPointSize(9);
    version->setFont(small);

    // The copy area is created and placed but hidden, so it adds its cost of being built without
    // ever being painted.
    auto *hiddenField = new QPlainTextEdit(content);
    hiddenField->setGeometry(483, 26, 39, 22);
    hiddenField->hide();
    // The timer runs every 5 s with nothing connected to it, so only the cost of keeping it armed
    // counts.
    QTimer timer;
    timer.start(5000);

    // The window is shown before the event loop starts, so its first paint happens inside exec().
    window.show();
    return QApplication::exec();
}
