#include "widgets/Window2.h"

#include "system/Platform.h"
#include "widgets/FitText.h"
#include "widgets/TextLabel.h"

#include <QLayout>
#include <QPushButton>
#include <QUrl>

Window2::Window2(Platform &platform, QWidget *parent) : QDialog(parent), m_platform(platform)
{
    Layout();
    CreateControls();
    Event_Open();
}

QString Window2::message()
{
    return QStringLiteral(
        "Das Viverudevodorev hat die Datei mit den Texten der Rurozedi nicht gefunden.\r"
        "Ihr Programm ist beschädigt.\r\r"
        "Bitte laden sie das Viverudevodorev erneut herunter.");
}

QString Window2::homepage()
{
    return QStringLiteral("https://rurozedi.example.org");
}

void Window2::Layout()
{
    setObjectName(QStringLiteral("Window2"));
    setWindowTitle(QStringLiteral("Bitte beachten Sie:"));
    // A dialog of the main window while that is on screen: the window system keeps it over the
    // main window. Without one (the data file is already missing at start, and the main window
    // never shows) it is the program's only window, and a window of its own rather than one that
    // belongs to a window nobody sees. Either way its title bar asks for a close and a minimise
    // button and no maximise button; how the window system draws a modal dialog's buttons is its
    // own affair.
    const Qt::WindowType kind = parentWidget() != nullptr ? Qt::Dialog : Qt::Window;
    setWindowFlags(kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(702, 206);
}

void Window2::CreateControls()
{
    _CreateControls0();
}

void Window2::_CreateControls0()
{
    m_pushButton1 = new QPushButton(QStringLiteral("Zur Homepage des Losungsprogrammes"), this);
    m_pushButton1->setObjectName(QStringLiteral("PushButton1"));
    m_pushButton1->setGeometry(72, 166, 324, 20);
    m_pushButton1->setDefault(true);
    connect(m_pushButton1, &QPushButton::clicked, this, &Window2::PushButton1_Action);

    m_staticText1 = new TextLabel(QStringLiteral("Platzhalter"), this);
    m_staticText1->setObjectName(QStringLiteral("StaticText1"));
    m_staticText1->setGeometry(20, 20, 662, 116);
    m_staticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_staticText1->setWordWrap(true);

    m_pushButton2 = new QPushButton(QStringLiteral("Abbruch"), this);
    m_pushButton2->setObjectName(QStringLiteral("PushButton2"));
    m_pushButton2->setGeometry(420, 166, 159, 20);
    m_pushButton2->setAutoDefault(false);
    connect(m_pushButton2, &QPushButton::clicked, this, &Window2::PushButton2_Action);

    for (QPushButton *button : {m_pushButton1, m_pushButton2}) {
        fitCaption(button);
    }
    setTabOrder(m_pushButton1, m_pushButton2);
}

void Window2::Event_Open()
{
    m_staticText1->setText(message());
    // Screen readers announce the dialog with its message.
    setAccessibleDescription(m_staticText1->shownText());
}

void Window2::PushButton1_Action()
{
    accept();
    // The program ends right after this dialog, as the missing data demand; a browser that does
    // not come is not worth a further message on the way out.
    m_platform.openUrl(QUrl(homepage()));
}

void Window2::PushButton2_Action()
{
    QDialog::reject();
}

void Window2::reject()
{
    PushButton2_Action();
}
