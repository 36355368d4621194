// Qt's German texts are loaded at start; without them the program works on with Qt's English
// texts. This test starts without them, as the program does when the file is missing.

#include "support/ProgramFolder.h"
#include "system/QtGerman.h"
#include "window/Window1.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class TestQtGerman : public QObject {
    Q_OBJECT
private slots:
    void missingTranslationLeavesQtEnglish();
    void translationGivesGermanKeyNames();
};

void TestQtGerman::missingTranslationLeavesQtEnglish()
{
    const QTemporaryDir empty;
    QVERIFY(!installQtGerman(empty.path()));
    QVERIFY(!installQtGerman(empty.path() + QStringLiteral("/fehlt")));

    ProgramFolder folder;
    auto window = folder.open();
    QCOMPARE(window->go_back()->toolTip(), QStringLiteral("Einen Tag zurück (Alt+Left)"));
    window->go_back()->click();
    QCOMPARE(window->t_datum, QStringLiteral("04.03.2024"));
    QCOMPARE(folder.platform.log, QStringList());
}

void TestQtGerman::translationGivesGermanKeyNames()
{
    QVERIFY(installQtGerman(qtTranslationsFolder()));

    ProgramFolder folder;
    auto window = folder.open();
    QCOMPARE(window->go_back()->toolTip(), QStringLiteral("Einen Tag zurück (Alt+Links)"));
    QCOMPARE(window->FileQuit()->shortcut().toString(QKeySequence::NativeText),
             QStringLiteral("Strg+Q"));
}

QTEST_MAIN(TestQtGerman)
#include "tst_qtgerman.moc"
