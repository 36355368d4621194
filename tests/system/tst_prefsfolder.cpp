// Where the preferences file lives on Linux and the other free desktops: the XDG Base Directory
// rules, from the environment the program finds, and never a folder the user did not name.

#include "core/prefs/XdgFolder.h"
#include "system/QtPlatform.h"

#include <QTest>

namespace {

// Null when the variable is not set.
QByteArray environment(const char *name)
{
    return qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray();
}

void setEnvironment(const char *name, const QByteArray &value)
{
    if (value.isNull()) {
        qunsetenv(name);
    } else {
        qputenv(name, value);
    }
}

} // namespace

class TestPrefsFolder : public QObject {
    Q_OBJECT
private slots:
    void xdgRules_data();
    void xdgRules();
};

void TestPrefsFolder::xdgRules_data()
{
    QTest::addColumn<QByteArray>("xdgConfigHome"); // a null one is not set at all
    QTest::addColumn<QByteArray>("home");
    QTest::addColumn<QString>("folder");

    const QByteArray unset;
    const auto row = [](const char *name, const QByteArray &xdg, const QByteArray &home,
                        const char *folder) {
        QTest::newRow(name) << xdg << home << QString::fromUtf8(folder);
    };
    row("absolute XDG_CONFIG_HOME", "/home/anna/.konfig", "/home/anna", "/home/anna/.konfig");
    row("XDG_CONFIG_HOME without HOME", "/srv/konfig/", unset, "/srv/konfig");
    row("HOME", unset, "/home/anna", "/home/anna/.config");
    row("HOME with a slash at the end", unset, "/home/anna/", "/home/anna/.config");
    row("empty XDG_CONFIG_HOME", "", "/home/anna", "/home/anna/.config");
    row("relative XDG_CONFIG_HOME is ignored", "konfig", "/home/anna", "/home/anna/.config");
    row("a tilde is no home", "~/.konfig", "/home/anna", "/home/anna/.config");
    row("HOME is the root folder", unset, "/", "/.config");
    // No folder at all.
    row("HOME unset", unset, unset, "");
    row("HOME empty", unset, "", "");
    row("HOME relative", unset, "anna", "");
    row("both relative", "konfig", "anna", "");
}

void TestPrefsFolder::xdgRules()
{
    QFETCH(QByteArray, xdgConfigHome);
    QFETCH(QByteArray, home);
    QFETCH(QString, folder);

    QCOMPARE(xdgConfigFolder(QString::fromUtf8(xdgConfigHome), QString::fromUtf8(home)), folder);

    // The program asks its environment.
    const QByteArray savedXdg = environment("XDG_CONFIG_HOME");
    const QByteArray savedHome = environment("HOME");
    setEnvironment("XDG_CONFIG_HOME", xdgConfigHome);
    setEnvironment("HOME", home);
    const QString asked = QtPlatform().preferencesFolder();
    setEnvironment("XDG_CONFIG_HOME", savedXdg);
    setEnvironment("HOME", savedHome);
    QCOMPARE(asked, folder);
}

QTEST_GUILESS_MAIN(TestPrefsFolder)
#include "tst_prefsfolder.moc"
