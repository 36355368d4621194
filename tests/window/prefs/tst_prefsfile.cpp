// The preferences file in the real window: the read while it opens, the save when the program
// ends, and a size that survives a restart.

#include "support/ProgramFolder.h"
#include "support/ShownWindow.h"
#include "widgets/TextArea.h"
#include "window/Window1.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

namespace {

// The platform's line end, which ends the one line the program writes.
#ifdef Q_OS_WIN
const QByteArray lineEnd = "\r\n";
#else
const QByteArray lineEnd = "\n";
#endif

QByteArray written(const char *line)
{
    return QByteArray(line) + lineEnd;
}

const QDateTime longAgo(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC);

void setModified(const QString &path, const QDateTime &time)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
}

QDateTime modified(const QString &path)
{
    return QFileInfo(path).fileTime(QFileDevice::FileModificationTime).toUTC();
}

} // namespace

class TestPrefsFile : public QObject {
    Q_OBJECT
private slots:
    void readAtStart_data();
    void readAtStart();
    void missingFolderIsCreated();
    void noFolderAtAll();
    void changedSizeIsSaved_data();
    void changedSizeIsSaved();
    void unchangedFileIsLeftAlone_data();
    void unchangedFileIsLeftAlone();
    void sizeSurvivesRestart_data();
    void sizeSurvivesRestart();
    void pathThatLooksLikeMarkupIsShownAsItIs();
};

void TestPrefsFile::readAtStart_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QByteArray>("after");

    const auto kept = [](const char *name, const QByteArray &content, qint64 size) {
        QTest::newRow(name) << true << content << size << content;
    };
    const auto repaired = [](const char *name, const QByteArray &content) {
        QTest::newRow(name) << true << content << qint64(12) << written("Size=12");
    };
    // Which lines are ours and what size they store is tst_prefsline's table; here the file is
    // read, and kept or repaired.
    QTest::newRow("missing") << false << QByteArray() << qint64(12) << written("Size=12");
    repaired("empty", "");
    kept("Size=16", "Size=16", 16);
    repaired("other key", "Other=16");
    // Only the first line counts, ended by any of the three line ends.
    repaired("only a line end", "\nSize=16\n");
    repaired("other key, then ours", "Other=16\nSize=20\n");
    kept("second line has no effect", "Size=16\nSize=20\n", 16);
    kept("CR", "Size=17\rSize=20\r", 17);
    kept("LF", "Size=17\nSize=20\n", 17);
    kept("CR LF", "Size=17\r\nSize=20\r\n", 17);
    kept("Mac Roman bytes after the number", "Size=14 \x8a\x9a\n", 14);
}

void TestPrefsFile::readAtStart()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, before);
    QFETCH(qint64, size);
    QFETCH(QByteArray, after);

    ProgramFolder folder;
    if (exists) {
        folder.writePrefs(before);
    }
    auto window = folder.open();

    QCOMPARE(window->Text_Size, size);
    QCOMPARE(window->Lehrtext()->fontSize(), float(double(size)));
    QCOMPARE(window->Losungstext()->fontSize(), float(double(size)));
    QCOMPARE(folder.readPrefs(), after);
    QCOMPARE(folder.platform.log, QStringList());
}

void TestPrefsFile::missingFolderIsCreated()
{
    ProgramFolder folder;
    folder.platform.prefsFolder += QStringLiteral("/neu/tiefer");
    auto window = openShown(folder);
    QVERIFY(window);
    QCOMPARE(folder.readPrefs(), written("Size=12"));

    // Gone while the program runs: saving creates it again.
    press(window->BevelButton3());
    QVERIFY(QDir(folder.platform.prefsFolder).removeRecursively());
    window->close();
    QCOMPARE(folder.readPrefs(), written("Size=13"));
    QCOMPARE(folder.platform.log, QStringList({QStringLiteral("quit: 0")}));
}

void TestPrefsFile::noFolderAtAll()
{
    // No home folder, so the system names no preferences folder: the window says so and opens
    // at the standard size, and a size the user chooses is not written anywhere.
    ProgramFolder folder;
    folder.platform.prefsFolder.clear();
    auto window = openShown(folder);
    QVERIFY(window);
    QCOMPARE(window->Text_Size, 12);
    QCOMPARE(folder.platform.log,
             QStringList({QStringLiteral("beep"),
                          QStringLiteral("message: Es gibt keinen Ordner für die Einstellungen: "
                                         "Der persönliche Ordner ist nicht angegeben (HOME ist "
                                         "leer oder kein vollständiger Pfad). Eine geänderte "
                                         "Textgröße wird daher nicht gespeichert.\n\nDie Texte "
                                         "werden in der normalen Größe 12 gezeigt.")}));

    folder.platform.log.clear();
    press(window->BevelButton3());
    press(window->PushButton1());
    QCOMPARE(folder.platform.log, QStringList({QStringLiteral("quit: 0")}));
}

void TestPrefsFile::changedSizeIsSaved_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("way"); // how the user ends the program
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<QByteArray>("after");

    for (const double scale : {1.0, 2.0}) {
        const auto row = [scale](const char *name, const char *way, const QByteArray &before,
                                 const char *buttons, const char *after) {
            QTest::addRow("%s, scale %g", name, scale)
                << scale << QString::fromUtf8(way) << before << QString::fromLatin1(buttons)
                << written(after);
        };
        row("three + then close box", "close", "Size=12\n", "+++", "Size=15");
        row("three + then Schließen", "Schließen", "Size=12\n", "+++", "Size=15");
        row("three + then Beenden", "Beenden", "Size=12\n", "+++", "Size=15");
        row("below zero", "close", "Size=2\n", "---", "Size=-1");
        row("0 after a stored size", "close", "Size=20\n", "0", "Size=12");
        row("second line is gone", "close", "Size=12\nmore\n", "+", "Size=13");
        row("CR LF becomes the platform's line end", "close", "Size=12\r\n", "+", "Size=13");
        // The saved line is what the program writes, whatever form was read.
        row("another letter case", "close", "SIZE=16", "+", "Size=17");
        row("zero stands for 12", "close", "Size=0", "+", "Size=13");
        row("+ holds the largest", "close", "Size=9223372036854775806", "++",
            "Size=9223372036854775807");
    }
}

void TestPrefsFile::changedSizeIsSaved()
{
    QFETCH(double, scale);
    QFETCH(QString, way);
    QFETCH(QByteArray, before);
    QFETCH(QString, buttons);
    QFETCH(QByteArray, after);

    ProgramFolder folder;
    folder.platform.scale = scale;
    folder.writePrefs(before);
    auto window = openShown(folder);
    QVERIFY(window);
    pressSizeButtons(*window, buttons);
    // The buttons themselves write nothing.
    QCOMPARE(folder.readPrefs(), before);

    if (way == QStringLiteral("close")) {
        window->close();
    } else if (way == QStringLiteral("Schließen")) {
        press(window->PushButton1());
    } else {
        window->FileQuit()->trigger();
    }
    QCOMPARE(folder.readPrefs(), after);
    // Quitting closes the window, and the close ends nothing more.
    letEventsRun();
    QVERIFY(!window->isVisible());
    QCOMPARE(folder.platform.log, QStringList({QStringLiteral("quit: 0")}));
}

void TestPrefsFile::unchangedFileIsLeftAlone_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("buttons");

    for (const double scale : {1.0, 2.0}) {
        const auto row = [scale](const char *name, const QByteArray &content, const char *buttons) {
            QTest::addRow("%s, scale %g", name, scale)
                << scale << content << QString::fromLatin1(buttons);
        };
        row("untouched size", "Size=16\n", "");
        row("+ then -", "Size=16\n", "+-");
        row("0 on the standard size", "Size=12\n", "0");
        row("extra lines and CR LF stay", "Size=16\r\nnote\r\n", "");
        row("CR ends the first line", "Size=16\rnote\r", "");
        row("no line end", "Size=12", "++--");
        // A first line the program would write differently is kept as long as the size is.
        row("another letter case", "SIZE=16", "");
        row("letters stand for 12", "Size=abc", "");
        row("0 on letters", "Size=abc", "0");
        row("largest, + holds it", "Size=1e400", "+");
        // "Size=0" would read back as 12.
        row("twelve - give 0, which is not stored", "Size=12\n", "------------");
    }
}

void TestPrefsFile::unchangedFileIsLeftAlone()
{
    QFETCH(double, scale);
    QFETCH(QByteArray, content);
    QFETCH(QString, buttons);

    ProgramFolder folder;
    folder.platform.scale = scale;
    folder.writePrefs(content);
    setModified(folder.prefsFile(), longAgo);
    auto window = openShown(folder);
    QVERIFY(window);
    pressSizeButtons(*window, buttons);
    press(window->PushButton1());

    QCOMPARE(folder.readPrefs(), content);
    QCOMPARE(modified(folder.prefsFile()), longAgo);
    QCOMPARE(folder.platform.quits, QList<int>({0}));
}

void TestPrefsFile::sizeSurvivesRestart_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("scale 1") << 1.0;
    QTest::newRow("scale 2") << 2.0;
}

void TestPrefsFile::sizeSurvivesRestart()
{
    QFETCH(double, scale);

    ProgramFolder folder;
    folder.platform.scale = scale;
    auto window = openShown(folder);
    QVERIFY(window);
    QCOMPARE(window->Text_Size, 12);
    press(window->BevelButton3());
    window->close();
    window.reset();

    // The program ends before it starts again.

    window.reset();

    window = openShown(folder);
    QVERIFY(window);
    QCOMPARE(window->Text_Size, 13);
    QCOMPARE(window->Lehrtext()->fontSize(), float(13 * scale));
    QCOMPARE(window->Losungstext()->fontSize(), float(13 * scale));

    // And once more, down below zero and back through a restart.
    press(window->BevelButton2(), 20);
    window->close();
    window.reset();
    // The program ends before it starts again.
    window.reset();
    window = openShown(folder);
    QVERIFY(window);
    QCOMPARE(window->Text_Size, -7);
    QCOMPARE(window->Lehrtext()->fontSize(), float(-7 * scale));
    QCOMPARE(folder.platform.log,
             QStringList({QStringLiteral("quit: 0"), QStringLiteral("quit: 0")}));
}

// A message names the file as it is on disk, whatever characters its folders' names hold, and
// keeps its blank line.
void TestPrefsFile::pathThatLooksLikeMarkupIsShownAsItIs()
{
    ProgramFolder folder;
    folder.platform.prefsFolder += QStringLiteral("/Einstellungen <b>fett</b> <i>Ordner");
    // Not to be read: a folder stands in the preferences file's place.
    QVERIFY(QDir().mkpath(folder.prefsFile()));

    auto window = folder.open();

    const QString path = QDir::toNativeSeparators(folder.prefsFile());
    QCOMPARE(folder.platform.log.size(), 2);
    QCOMPARE(folder.platform.log.constFirst(), QStringLiteral("beep"));
    const QString message = folder.platform.log.constLast();
    QVERIFY2(message.startsWith(QStringLiteral("message: Die Einstellungsdatei „") + path + u'“'),
             qPrintable(message));
    QVERIFY2(
        message.endsWith(QStringLiteral("\n\nDie Texte werden in der normalen Größe 12 gezeigt.")),
        qPrintable(message));
}

QTEST_MAIN(TestPrefsFile)
#include "tst_prefsfile.moc"
