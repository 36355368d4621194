// The real platform's message box: it stands over the main window, which is put on screen first
// when the box comes before it was shown.

#include "support/ShownWidget.h"
#include "system/QtPlatform.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

// What the box was, read while it is open; then it is dismissed. The box comes only after the
// events have run for a while, so a timer looks for it again and again.
struct OpenBox {
    QString text;
    QWindow *transientParent = nullptr;
    bool mainWindowOnScreen = false;
};

void readAndDismiss(OpenBox &seen, QMainWindow &mainWindow, QTimer &looking)
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (box == nullptr) {
        return;
    }
    looking.stop();
    seen.text = box->text();
    seen.transientParent = box->windowHandle()->transientParent();
    seen.mainWindowOnScreen =
        mainWindow.windowHandle() != nullptr && mainWindow.windowHandle()->isExposed();
    box->accept();
}

} // namespace

class TestMessageBox : public QObject {
    Q_OBJECT
private slots:
    void standsOverTheMainWindow_data();
    void standsOverTheMainWindow();
};

void TestMessageBox::standsOverTheMainWindow_data()
{
    QTest::addColumn<bool>("shownBefore");
    QTest::newRow("while the main window opens") << false;
    QTest::newRow("while it is on screen") << true;
}

void TestMessageBox::standsOverTheMainWindow()
{
    QFETCH(bool, shownBefore);
    QMainWindow mainWindow;
    if (shownBefore) {
        QVERIFY(showExposed(mainWindow));
    }
    QtPlatform platform;
    OpenBox seen;
    QTimer looking;
    connect(&looking, &QTimer::timeout, &mainWindow,
            [&] { readAndDismiss(seen, mainWindow, looking); });
    looking.start(10);

    platform.messageBox(QStringLiteral("Es gibt keine Losung für das heutige Datum."));

    QCOMPARE(seen.text, QStringLiteral("Es gibt keine Losung für das heutige Datum."));
    QCOMPARE(seen.transientParent, mainWindow.windowHandle());
    QVERIFY(seen.mainWindowOnScreen);
    QVERIFY(mainWindow.isVisible());
}

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
