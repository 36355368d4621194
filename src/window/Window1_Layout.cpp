/*
 * Lays out the main window at fixed pixel positions and wires each control. Layout() installs the
 * menu bar and the window flags. _CreateControls0() builds a fixed-size content widget and places
 * every control on it at absolute coordinates. It connects each button and the timer to its
 * handler through connectGuarded, so every handler runs guarded. After all controls exist, it fits
 * the captions, sets the tab order and hands over to setUpAccessibility(), which reads the
 * controls through their accessors.
 */
#include "widgets/FitText.h"
#include "widgets/MenuBar1.h"
#include "widgets/TextArea.h"
#include "widgets/TextLabel.h"
#include "window/Window1.h"

#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// The content area's fixed size in pixels. The control rectangles below are absolute positions
// inside it; for example, Datum spans x 20 to 528 of the 541.
constexpr int contentWidth = 541;
constexpr int contentHeight = 341;

// Sets the object name along with the geometry. setUpAccessibility() derives each shortcut's name
// from its button's object name plus "_Taste".
template <typename Control> Control *place(Control *control, const char *name, QRect geometry)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    return control;
}

QPushButton *pushButton(QWidget *parent, const char *name, const QString &caption, QRect geometry)
{
    auto *button = place(new QPushButton(caption, parent), name, geometry);
    // No button becomes the default just by taking the focus. Only PushButton1 is made default,
    // and pressDefaultButton() clicks the focused push button or else PushButton1.
    button->setAutoDefault(false);
    return button;
}

// The day and size buttons act on the window, not on a focused control: they never take the
// keyboard focus.
QPushButton *bevelButton(QWidget *parent, const char *name, const QString &caption, QRect geometry)
{
    auto *button = pushButton(parent, name, caption, geometry);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

void Window1::Layout()
{
    m_menuBar = new MenuBar1(this);
    setMenuBar(m_menuBar);
    // A fixed window with close and minimise buttons, no maximise and no full screen.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setObjectName(QStringLiteral("Window1"));
}

void Window1::CreateControls()
{
    _CreateControls0();
}

void Window1::_CreateControls0()
{
    auto *content = new QWidget(this);
    content->setObjectName(QStringLiteral("Inhalt"));
    content->setFixedSize(contentWidth, contentHeight);
    setCentralWidget(content);
    // Fixes the main window's layout to its size hint, so the window takes the content size plus
    // the menu bar and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    m_losungstext = place(new TextArea(content), "Losungstext", {20, 86, 244, 151});
    m_lehrtext = place(new TextArea(content), "Lehrtext", {278, 86, 244, 151});
    m_losungsvers = place(new TextLabel(QStringLiteral("Losungsvers"), content), "Losungsvers",
                          {20, 64, 244, 20});
    m_lehrtextvers = place(new TextLabel(QStringLiteral("Lehrtextvers"), content), "Lehrtextvers",
                           {284, 64, 244, 20});
    m_datum = place(new TextLabel(QStringLiteral("Datum und Sonntag"), content), "Datum",
                    {20, 7, 508, 55});
    m_datum->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_datum->setWordWrap(true);
    QFont italic = m_datum->font();
    italic.setItalic(true);
    m_datum->setFont(italic);

    // Holds the copy text; never shown.
    m_blindfeld = place(new QPlainTextEdit(content), "Blindfeld", {483, 26, 39, 22});
    // Hidden and without focus: it only carries the text that Kopieren() copies, filled by
    // Losungsfile_einlesen().
    m_blindfeld->hide();
    m_blindfeld->setFocusPolicy(Qt::NoFocus);

    m_pushButton1 =
        pushButton(content, "PushButton1", QStringLiteral("Schließen"), {148, 291, 142, 20});
    // Return and Enter fall back to this button through pressDefaultButton().
    m_pushButton1->setDefault(true);
    connectGuarded(m_pushButton1, &QPushButton::clicked, &Window1::PushButton1_Action);
    m_pushButton2 = pushButton(content, "PushButton2", QStringLiteral("In die Zwischenablage"),
                               {327, 291, 195, 20});
    connectGuarded(m_pushButton2, &QPushButton::clicked, &Window1::PushButton2_Action);
    m_info = pushButton(content, "Info", QStringLiteral("Info"), {20, 291, 80, 20});
    connectGuarded(m_info, &QPushButton::clicked, &Window1::Info_Action);

    m_version =
        place(new TextLabel(QStringLiteral("Version"), content), "Version", {21, 318, 168, 15});
    QFont small = m_version->font();
    small.setPointSize(9);
    m_version->setFont(small);

    m_goBack = bevelButton(content, "go_back", QStringLiteral("<- zurück"), {41, 251, 80, 22});
    connectGuarded(m_goBack, &QPushButton::clicked, &Window1::go_back_Action);
    m_goToday = bevelButton(content, "go_today", QStringLiteral("heute"), {133, 251, 80, 22});
    connectGuarded(m_goToday, &QPushButton::clicked, &Window1::go_today_Action);
    m_goForw = bevelButton(content, "go_forw", QStringLiteral("vor –>"), {224, 251, 80, 22});
    connectGuarded(m_goForw, &QPushButton::clicked, &Window1::go_forw_Action);

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    // Timer1_Action compares today's date every 5000 ms. The timer repeats and starts at once, so
    // its first check comes five seconds after construction.
    m_timer1->setInterval(5000);
    m_timer1->setSingleShot(false);
    connectGuarded(m_timer1, &QTimer::timeout, &Window1::Timer1_Action);
    m_timer1->start();

    m_bevelButton1 = bevelButton(content, "BevelButton1", QStringLiteral("0"), {439, 251, 27, 22});
    connectGuarded(m_bevelButton1, &QPushButton::clicked, &Window1::BevelButton1_Action);
    m_bevelButton2 = bevelButton(content, "BevelButton2", QStringLiteral("-"), {471, 251, 27, 22});
    connectGuarded(m_bevelButton2, &QPushButton::clicked, &Window1::BevelButton2_Action);
    m_label1 =
        place(new TextLabel(QStringLiteral("Textgröße:"), content), "Label1", {328, 251, 74, 20});
    m_bevelButton3 = bevelButton(content, "BevelButton3", QStringLiteral("+"), {406, 251, 27, 22});
    connectGuarded(m_bevelButton3, &QPushButton::clicked, &Window1::BevelButton3_Action);

    // These three labels sit in narrow rectangles (74 to 244 pixels wide), so longer texts shrink
    // instead of being cut.
    for (TextLabel *label : {m_losungsvers, m_lehrtextvers, m_label1}) {
        label->setShrinkToFit(true);
    }
    // Runs after every push button has been created, since it only reaches the buttons that are
    // already children of content.
    for (QPushButton *button : content->findChildren<QPushButton *>()) {
        fitCaption(button);
    }

    // Tab order by tab index; labels and the bevel buttons take no focus.
    setTabOrder(m_losungstext, m_lehrtext);
    setTabOrder(m_lehrtext, m_pushButton1);
    setTabOrder(m_pushButton1, m_pushButton2);
    setTabOrder(m_pushButton2, m_info);

    // Must come last: it dereferences the accessors of the text areas and the buttons, which are
    // still null before they are created above.
    setUpAccessibility();
}
