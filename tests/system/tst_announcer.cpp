// What a screen reader is handed for an announcement: a notification that appears inside the
// main window, named with the text, while the focus stays where the user put it. Qt's AT-SPI
// bridge turns each appearing into the "showing" change that Orca says.

#include "support/ShownWidget.h"
#include "system/Announcer.h"

#include <QAccessible>
#include <QApplication>
#include <QMainWindow>
#include <QTest>
#include <QTextEdit>

namespace {

// Notes every notification that appears, with the role and name it has for a screen reader at
// that moment.
class Appearances final : public QObject {
public:
    Appearances() { qApp->installEventFilter(this); }
    ~Appearances() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Show && object->objectName() == QStringLiteral("Ansage")) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
            if (iface != nullptr && iface->role() == QAccessible::Notification) {
                names << iface->text(QAccessible::Name);
            }
        }
        return false;
    }

    QStringList names;
};

} // namespace

class TestAnnouncer : public QObject {
    Q_OBJECT
private slots:
    void eachTextAppearsOnceWithoutTakingTheFocus();
    void nothingIsSaidWithoutAShownWindow();
};

void TestAnnouncer::eachTextAppearsOnceWithoutTakingTheFocus()
{
    QMainWindow window;
    auto *text = new QTextEdit(&window);
    window.setCentralWidget(text);
    QVERIFY(showActive(window));
    text->setFocus();

    Appearances appearances;
    Announcer announcer;
    announcer.announce(&window, QStringLiteral("Mittwoch, 06.03.2024. Losung"));
    announcer.announce(&window, QStringLiteral("Textgröße 13"));
    announcer.announce(&window, QStringLiteral("Textgröße 13"));

    // The same text twice is said twice: each press of a key gets its answer.
    QCOMPARE(appearances.names,
             QStringList({QStringLiteral("Mittwoch, 06.03.2024. Losung"),
                          QStringLiteral("Textgröße 13"), QStringLiteral("Textgröße 13")}));
    QVERIFY(text->hasFocus());
    // One notice serves every text; it takes no room, no focus and no click.
    const QList<QWidget *> notices = window.findChildren<QWidget *>(QStringLiteral("Ansage"));
    QCOMPARE(notices.size(), 1);
    QVERIFY(notices.first()->size().isEmpty());
    QCOMPARE(notices.first()->focusPolicy(), Qt::NoFocus);
    QVERIFY(notices.first()->testAttribute(Qt::WA_TransparentForMouseEvents));
}

void TestAnnouncer::nothingIsSaidWithoutAShownWindow()
{
    Appearances appearances;
    QMainWindow window;
    Announcer announcer;
    announcer.announce(nullptr, QStringLiteral("Textgröße 13"));
    announcer.announce(&window, QStringLiteral("Textgröße 13"));
    QVERIFY(showActive(window));
    announcer.announce(&window, QString());

    QCOMPARE(appearances.names, QStringList());
    QVERIFY(!window.findChild<QWidget *>(QStringLiteral("Ansage")));
}

QTEST_MAIN(TestAnnouncer)
#include "tst_announcer.moc"
