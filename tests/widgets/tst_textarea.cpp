// The context menu of a text area: only what the window's menu bar also allows.

#include "support/QtGermanForTests.h"
#include "support/ShownWidget.h"
#include "widgets/TextArea.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>
#include <QTextCursor>

// Each row selects part of a fixed 22-character text in a shown area, opens the context menu with
// a real right click, and expects the copy item as its only entry, enabled just when the selection
// is not empty.
class TestTextArea : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void contextMenuOffersCopyOfTheSelection_data();
    void contextMenuOffersCopyOfTheSelection();
};

void TestTextArea::initTestCase()
{
    // The menu text compared below is the German "&Kopieren\tStrg+C", so without that translation
    // the row would fail on wording; the case stops first with qtGermanMissing.
    QVERIFY2(installQtGermanForTests(), qtGermanMissing);
}

void TestTextArea::contextMenuOffersCopyOfTheSelection_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("copyEnabled");
    QTest::newRow("nothing selected") << 0 << 0 << false;
    QTest::newRow("words selected") << 6 << 10 << true;
    // 22 is the length of "Größe und Güte am Tag.", so 0 to 22 selects all of it; 6 to 10 selects
    // "und " with its trailing blank.
    QTest::newRow("whole text selected") << 0 << 22 << true;
}

void TestTextArea::contextMenuOffersCopyOfTheSelection()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, copyEnabled);

    TextArea area;
    area.resize(244, 151);
    area.setPlainText(QStringLiteral("Größe und Güte am Tag."));
    QTextCursor cursor = area.textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    area.setTextCursor(cursor);
    QVERIFY(showExposed(area));
    // The clipboard holds a different text before the menu opens, so the comparison after
    // triggering shows the copy action wrote it.
    QApplication::clipboard()->setText(QStringLiteral("vorher"));

    // A right click through the window system, as the user opens the menu.
    QTest::mouseClick(area.windowHandle(), Qt::RightButton, {}, QPoint(40, 40));
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QStringList items;
    for (const QAction *item : menu->actions()) {
        // A separator is listed as "-" and a disabled item gets " (gesperrt)", so one list
        // comparison checks the items, their order and which are enabled.
        items << (item->isSeparator() ? QStringLiteral("-") : item->text()) +
                     (item->isEnabled() ? QString() : QStringLiteral(" (gesperrt)"));
    }
    const QString copy = QStringLiteral("&Kopieren\tStrg+C");
    QCOMPARE(items, QStringList({copyEnabled ? copy : copy + QStringLiteral(" (gesperrt)")}));
    // The right click keeps the selection it was made on.
    QCOMPARE(area.textCursor().selectedText().size(), to - from);

    // "Kopieren" copies exactly the selected words.
    if (copyEnabled) {
        // The list comparison above proved the first action is the copy item.
        menu->actions().constFirst()->trigger();
        QCOMPARE(QApplication::clipboard()->text(), area.toPlainText().mid(from, to - from));
    }
    menu->close();
}

QTEST_MAIN(TestTextArea)
#include "tst_textarea.moc"
