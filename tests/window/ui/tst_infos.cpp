// "Info" and "Über…": the local information page when it is there, else the one on the homepage.

#include "support/ProgramFolder.h"
#include "support/ShownWindow.h"
#include "widgets/Window2.h"
#include "window/Window1.h"

#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QUrl>

namespace {

// File name of the local information page; the tests write it into and remove it from the program
// folder's resources, and build the expected file URL from it.
const QString page = QStringLiteral("infos2024.html");

// Asks for the information page in the way a data row names; QFAIL for an unknown name records the
// failure and returns from this helper only.
void askForInfos(Window1 &window, const QString &way)
{
    // The names are UTF-8, as the source is: a Latin-1 "Über…" would never match.
    if (way == u"Info") {
        QTest::mouseClick(window.Info(), Qt::LeftButton);
    } else if (way == u"Über…") {
        window.AblageUeber()->trigger();
    } else if (way == u"Return on Info") {
        // Focus goes to the button first, as a user would reach it before pressing Return.
        window.Info()->setFocus();
        QTest::keyClick(window.Info(), Qt::Key_Return);
    } else {
        QFAIL("unknown way to ask for the information page");
    }
}

QString homepageAddress()
{
    // The address the test expects when no local page is found: the homepage Window2 reports, then
    // the page name.
    return Window2::homepage() + QStringLiteral("/infos2024.html");
}

QString opened(const QString &address)
{
    // One expected log entry for an opened address, in the form the test compares
    // folder.platform.log against.
    return QStringLiteral("open: ") + address;
}

} // namespace

class TestInfos : public QObject {
    Q_OBJECT
private slots:
    void opensLocalPageOrHomepage_data();
    void opensLocalPageOrHomepage();
    void pageIsLookedForAtEveryPress();
};

// Eight rows: each of the three ways with and without a local page, all with a browser that takes
// the page, then two rows without a browser.
void TestInfos::opensLocalPageOrHomepage_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("localPage");
    QTest::addColumn<bool>("browserOpens");
    for (const QString &way :
         {QStringLiteral("Info"), QStringLiteral("Über…"), QStringLiteral("Return on Info")}) {
        for (const bool local : {true, false}) {
            const QString name =
                way + (local ? QStringLiteral(", local page") : QStringLiteral(", no local page"));
            // newRow takes a C string, so the name with "Über…" is passed as UTF-8.
            QTest::newRow(name.toUtf8().constData()) << way << local << true;
        }
    }
    // No browser takes the page: the user is told which page to open by other means.
    QTest::newRow("Info, local page, no browser") << QStringLiteral("Info") << true << false;
    QTest::newRow("Über…, no local page, no browser") << QStringLiteral("Über…") << false << false;
}

void TestInfos::opensLocalPageOrHomepage()
{
    QFETCH(QString, way);
    QFETCH(bool, localPage);
    QFETCH(bool, browserOpens);
    ProgramFolder folder;
    if (localPage) {
        folder.writeResource(page, "<html></html>");
    }
    folder.platform.browserOpens = browserOpens;
    auto window = folder.open();
    QVERIFY(showActive(*window));

    askForInfos(*window, way);
    // The expected message shows the path with native separators, while the expected open entry
    // holds the file URL built from it.
    const QString path = QDir::toNativeSeparators(folder.resources() + u'/' + page);
    QStringList expected = {
        opened(localPage ? QUrl::fromLocalFile(path).toString() : homepageAddress())};
    // Without a browser the open attempt is still expected first, then a beep and the message
    // naming the local path or the homepage address.
    if (!browserOpens) {
        expected << QStringLiteral("beep")
                 << QStringLiteral("message: Die Informationsseite „%1“ lässt sich nicht öffnen: "
                                   "Es fand sich kein Browser, der sie zeigt.")
                        .arg(localPage ? path : homepageAddress());
    }
    QCOMPARE(folder.platform.log, expected);
    // No way of asking may end the program.
    QVERIFY(folder.platform.quits.isEmpty());
}

void TestInfos::pageIsLookedForAtEveryPress()
{
    ProgramFolder folder;
    // A day of the year before: the page still belongs to the data year 2024.
    folder.platform.todayDate = QDate(2023, 6, 1);
    auto window = folder.open();
    QVERIFY(showActive(*window));
    const QString local = QUrl::fromLocalFile(folder.resources() + u'/' + page).toString();

    // Three clicks around writing and removing the page expect homepage, then local file, then
    // homepage again.
    QTest::mouseClick(window->Info(), Qt::LeftButton);
    folder.writeResource(page, "<html></html>");
    QTest::mouseClick(window->Info(), Qt::LeftButton);
    folder.removeResource(page);
    QTest::mouseClick(window->Info(), Qt::LeftButton);

    QCOMPARE(folder.platform.log,
             QStringList({opened(homepageAddress()), opened(local), opened(homepageAddress())}));
}

QTEST_MAIN(TestInfos)
#include "tst_infos.moc"
