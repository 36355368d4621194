// Where Qt's messages go: to every watcher; then, unless the user's rules switched the warning
// off, to the interceptors until one takes it, and on to the output. What the window-system check
// holds comes out in order once the program is connected.

#include "system/QtMessages.h"
#include "system/WindowSystem.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMutex>
#include <QSemaphore>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <memory>

namespace {

Q_LOGGING_CATEGORY(ownCategory, "rurozedi.test")

// Messages arrive on several threads in one test.
QMutex recordLock;
// The output as the owner finds it: the handler installed before it, here this record.
QStringList shown;
QStringList watched;
// What the second interceptor heard: what the first let pass.
QStringList heardAfterTheFirst;

void append(QStringList &list, const QString &text)
{
    const QMutexLocker locker(&recordLock);
    list.append(text);
}

void showHere(QtMsgType, const QMessageLogContext &, const QString &text)
{
    append(shown, text);
}

void watchHere(QtMsgType, const QMessageLogContext &, const QString &text)
{
    append(watched, text);
}

bool takeMarked(QtMsgType, const QMessageLogContext &, const QString &text)
{
    return text.startsWith(u"take");
}

bool hearAfterTheFirst(QtMsgType, const QMessageLogContext &, const QString &text)
{
    append(heardAfterTheFirst, text);
    return false;
}

QStringList listed(bool listed, const QString &text)
{
    return listed ? QStringList(text) : QStringList();
}

// The messages of one thread, in the order they were shown.
QStringList ofThread(int thread)
{
    const QString prefix = QStringLiteral("thread %1:").arg(thread);
    QStringList own;
    for (const QString &text : std::as_const(shown)) {
        if (text.startsWith(prefix)) {
            own.append(text);
        }
    }
    return own;
}

} // namespace

class TestQtMessages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void whereAMessageGoes_data();
    void whereAMessageGoes();
    void heldWhileConnectingComesOutInOrder();
    void heldMessagesKeepTheirOrderAcrossThreads();
};

// As the program does before its application object is made; the one other thread here,
// QtTest's watchdog, says nothing unless a test hangs.
void TestQtMessages::initTestCase()
{
    qInstallMessageHandler(showHere);
    QtMessages::watch(watchHere);
    QtMessages::intercept(takeMarked);
    QtMessages::intercept(hearAfterTheFirst);
}

void TestQtMessages::init()
{
    shown.clear();
    watched.clear();
    heardAfterTheFirst.clear();
}

void TestQtMessages::cleanup()
{
    QLoggingCategory::setFilterRules(QString());
}

void TestQtMessages::whereAMessageGoes_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<bool>("inOwnCategory");
    QTest::addColumn<bool>("critical");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isWatched");
    QTest::addColumn<bool>("passesTheFirst");
    QTest::addColumn<bool>("isShown");

    const QString defaultOff = QStringLiteral("default.warning=false");
    const QString allOff = QStringLiteral("*.warning=false");
    QTest::newRow("a warning goes all the way")
        << QString() << false << false << "a warning" << true << true << true;
    QTest::newRow("a message taken goes no further")
        << QString() << false << false << "take this" << true << false << false;
    QTest::newRow("a default warning switched off is watched, not shown")
        << defaultOff << false << false << "the display went" << true << false << false;
    QTest::newRow("all warnings switched off: the same")
        << allOff << false << false << "the display went" << true << false << false;
    QTest::newRow("a critical message stays on with the warnings off")
        << allOff << false << true << "critical" << true << true << true;
    QTest::newRow("another category's warning stays off for everyone")
        << QStringLiteral("rurozedi.test.warning=false") << true << false << "off" << false << false
        << false;
    QTest::newRow("another category's warning is shown with the default one off")
        << defaultOff << true << false << "on" << true << true << true;
}

void TestQtMessages::whereAMessageGoes()
{
    QFETCH(QString, rules);
    QFETCH(bool, inOwnCategory);
    QFETCH(bool, critical);
    QFETCH(QString, text);
    QFETCH(bool, isWatched);
    QFETCH(bool, passesTheFirst);
    QFETCH(bool, isShown);

    QLoggingCategory::setFilterRules(rules);
    const QByteArray said = text.toUtf8();
    if (inOwnCategory) {
        qCWarning(ownCategory, "%s", said.constData());
    } else if (critical) {
        qCritical("%s", said.constData());
    } else {
        qWarning("%s", said.constData());
    }
    QCOMPARE(watched, listed(isWatched, text));
    QCOMPARE(heardAfterTheFirst, listed(passesTheFirst, text));
    QCOMPARE(shown, listed(isShown, text));
}

void TestQtMessages::heldWhileConnectingComesOutInOrder()
{
    WindowSystemStart windowSystem;
    qWarning("first");
    qCCritical(ownCategory, "second");
    QCOMPARE(shown, QStringList());
    QCOMPARE(watched, QStringList({u"first"_qs, u"second"_qs}));

    windowSystem.started();
    QCOMPARE(shown, QStringList({u"first"_qs, u"second"_qs}));
    qWarning("after");
    QCOMPARE(shown, QStringList({u"first"_qs, u"second"_qs, u"after"_qs}));
    QCOMPARE(watched, shown);
}

// Qt's threads may speak while the program lets go of what it held: each message comes out once,
// and each thread's in the order it said them, whichever came first.
void TestQtMessages::heldMessagesKeepTheirOrderAcrossThreads()
{
    const int count = 2000;
    // Each thread says half of its messages while they are held, and the rest from the moment
    // the program lets go.
    QSemaphore halfSaid;
    QSemaphore lettingGo;
    const auto speak = [&](int thread) {
        for (int i = 0; i < count; ++i) {
            if (i == count / 2) {
                halfSaid.release();
                lettingGo.acquire();
            }
            qWarning("thread %d: %d", thread, i);
        }
    };
    QStringList expected[2];
    for (int thread = 0; thread < 2; ++thread) {
        for (int i = 0; i < count; ++i) {
            expected[thread].append(QStringLiteral("thread %1: %2").arg(thread).arg(i));
        }
    }

    WindowSystemStart windowSystem;
    const std::unique_ptr<QThread> first(QThread::create(speak, 0));
    const std::unique_ptr<QThread> second(QThread::create(speak, 1));
    first->start();
    second->start();
    halfSaid.acquire(2);
    lettingGo.release(2);
    windowSystem.started();
    QVERIFY(first->wait());
    QVERIFY(second->wait());

    QCOMPARE(shown.size(), 2 * count);
    QCOMPARE(ofThread(0), expected[0]);
    QCOMPARE(ofThread(1), expected[1]);
}

// The rows set the logging rules themselves: none of the machine's may stand above them.
int main(int argc, char *argv[])
{
    qunsetenv("QT_LOGGING_RULES");
    qunsetenv("QT_LOGGING_CONF");
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    TestQtMessages test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qtmessages.moc"
