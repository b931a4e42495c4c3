// The settings files: the system's folders and the user's own read in turn, each valid value
// replacing the one before, and every kind of bad file or bad value leaving what was there.
#include "runtime/settings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// What a fixture file holds: its text, or one of these marks for a file that is not one.
const QByteArray kAbsent;                          // no file at all
const QByteArray kDirectory("<directory>");        // a folder where the file should be
const QByteArray kUnreadable("<unreadable>");      // "livello=1", but nobody may read it
const QByteArray kOversized("<oversized>");        // "livello=1" followed by 70 KB of comments
const QByteArray kGarbage("<garbage>");            // bytes of no settings file

// The five values as one string, so that a failing row shows them all at once.
QString describe(const rt::Settings &s)
{
    return QStringLiteral("livello=%1 schermoIntero=%2 voce=%3 stampa=%4 bloccato=%5 lingua=%6")
            .arg(s.livello)
            .arg(s.schermoIntero)
            .arg(s.voce)
            .arg(s.stampa)
            .arg(s.bloccato)
            .arg(s.lingua);
}

// The defaults with the given language.
rt::Settings inLanguage(const QString &lingua)
{
    rt::Settings s;
    s.lingua = lingua;
    return s;
}

rt::Settings values(int livello, bool schermoIntero, bool voce, bool stampa, bool bloccato)
{
    rt::Settings s;
    s.livello = livello;
    s.schermoIntero = schermoIntero;
    s.voce = voce;
    s.stampa = stampa;
    s.bloccato = bloccato;
    return s;
}

const rt::Settings kDefaults;

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void defaultsAreTheDesign();
    void files_data();
    void files();
    void filesAreNotWritten();
    void userFileFollowsConfigHome();
    void savingWritesWhatChanged();

private:
    // Lays contents at dir/gravicchio/gravicchio.conf as the marks above say; false when the
    // case cannot be made here.
    static bool lay(const QString &dir, const QByteArray &contents);
};

bool TestSettings::lay(const QString &dir, const QByteArray &contents)
{
    if (contents.isNull())
        return true;
    const QString folder = dir + QStringLiteral("/gravicchio");
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/gravicchio.conf");
    if (contents == kDirectory)
        return QDir().mkpath(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (contents == kUnreadable) {
        file.write("[General]\nlivello=1\n");
        file.close();
        return file.setPermissions(QFileDevice::Permissions {});
    }
    if (contents == kOversized) {
        file.write("[General]\nlivello=1\nbloccato=true\n");
        for (int i = 0; i < 7000; ++i)
            file.write("; riga di commento\n");
        return true;
    }
    if (contents == kGarbage) {
        QByteArray bytes;
        for (int i = 0; i < 4096; ++i)
            bytes.append(char((i * 7919 + 13) % 256));
        file.write(bytes);
        return true;
    }
    file.write(contents);
    return true;
}

void TestSettings::defaultsAreTheDesign()
{
    // With no file anywhere the game is the designed one: level 3, a window, voice and
    // printing on, windows that close.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const rt::Settings s = rt::readSettings({ dir.filePath(QStringLiteral("none.conf")) });
    QCOMPARE(describe(s), describe(values(3, false, true, true, false)));
}

void TestSettings::files_data()
{
    QTest::addColumn<QByteArray>("first");  // the first folder of XDG_CONFIG_DIRS
    QTest::addColumn<QByteArray>("second"); // the second folder
    QTest::addColumn<QByteArray>("user");   // XDG_CONFIG_HOME
    QTest::addColumn<QString>("expected");

    const QByteArray all1("[General]\nlivello=1\nschermoIntero=true\nvoce=false\nstampa=false\nbloccato=true\n");
    const QByteArray livello2("[General]\nlivello=2\n");
    const QByteArray livello4("[General]\nlivello=4\n");

    // Where each value comes from.
    QTest::newRow("system file alone") << all1 << kAbsent << kAbsent << describe(values(1, true, false, false, true));
    QTest::newRow("user alone") << kAbsent << kAbsent << livello2 << describe(values(2, false, true, true, false));
    QTest::newRow("user wins over system") << all1 << kAbsent << livello2 << describe(values(2, true, false, false, true));
    QTest::newRow("user's false wins over system's true")
            << QByteArray("[General]\nbloccato=true\nstampa=false\n") << kAbsent
            << QByteArray("[General]\nbloccato=false\nstampa=true\n") << describe(kDefaults);
    QTest::newRow("first system folder wins") << livello2 << livello4 << kAbsent << describe(values(2, false, true, true, false));
    QTest::newRow("second folder gives what the first lacks")
            << livello2 << QByteArray("[General]\nlivello=5\nstampa=false\n") << kAbsent
            << describe(values(2, false, true, false, false));
    QTest::newRow("keys without a group are [General]")
            << kAbsent << kAbsent << QByteArray("livello=5\nschermoIntero=true\n")
            << describe(values(5, true, true, true, false));
    QTest::newRow("keys of another group are not read")
            << kAbsent << kAbsent << QByteArray("[Altro]\nlivello=5\nbloccato=true\n") << describe(kDefaults);
    QTest::newRow("booleans in any case, spaces around")
            << kAbsent << kAbsent << QByteArray("[General]\nschermoIntero = TRUE \nvoce=False\n")
            << describe(values(3, true, false, true, false));

    // A bad value of one key is ignored, the one before stays, the other keys are read.
    for (const char *bad : { "0", "6", "-1", "abc", "2.5", "", "3 4" }) {
        QTest::addRow("livello=%s in the user's file", bad)
                << livello4 << kAbsent << QByteArray("[General]\nstampa=false\nlivello=") + bad + "\n"
                << describe(values(4, false, true, false, false));
    }
    for (const char *bad : { "yes", "1", "0", "no", "vero", "", "true,false" }) {
        QTest::addRow("boolean %s ignored", bad)
                << QByteArray("[General]\nbloccato=true\nvoce=false\n") << kAbsent
                << QByteArray("[General]\nlivello=5\nbloccato=") + bad + "\nvoce=" + bad + "\n"
                << describe(values(5, false, false, true, true));
    }

    // The language: one of the program's, in any case; empty is the desktop's, and a user's
    // empty value wins over the system's language; anything else is ignored.
    const QByteArray german("[General]\nlingua=de\n");
    QTest::newRow("language from the system file") << german << kAbsent << kAbsent << describe(inLanguage("de"));
    QTest::newRow("user's language over the system's")
            << german << kAbsent << QByteArray("[General]\nlingua=es\n") << describe(inLanguage("es"));
    QTest::newRow("user's empty language: the desktop's") << german << kAbsent << QByteArray("[General]\nlingua=\n")
                                                           << describe(kDefaults);
    QTest::newRow("language in capitals, spaces around")
            << kAbsent << kAbsent << QByteArray("[General]\nlingua = FR \n") << describe(inLanguage("fr"));
    for (const char *bad : { "pt", "english", "en_GB", "en,fr", "1" }) {
        QTest::addRow("lingua=%s ignored", bad)
                << german << kAbsent << QByteArray("[General]\nlivello=5\nlingua=") + bad + "\n"
                << describe([] {
                       rt::Settings s = inLanguage("de");
                       s.livello = 5;
                       return s;
                   }());
    }

    // A file that is not a settings file gives nothing, and takes nothing from the others.
    QTest::newRow("garbage user file") << livello2 << kAbsent << kGarbage << describe(values(2, false, true, true, false));
    QTest::newRow("garbage system file") << kGarbage << kAbsent << kAbsent << describe(kDefaults);
    QTest::newRow("empty user file") << livello2 << kAbsent << QByteArray("") << describe(values(2, false, true, true, false));
    QTest::newRow("directory as user file") << livello2 << kAbsent << kDirectory << describe(values(2, false, true, true, false));
    QTest::newRow("directory as system file") << kDirectory << livello4 << kAbsent << describe(values(4, false, true, true, false));
    QTest::newRow("oversized user file") << livello2 << kAbsent << kOversized << describe(values(2, false, true, true, false));
    QTest::newRow("oversized system file") << kOversized << kAbsent << kAbsent << describe(kDefaults);
    QTest::newRow("unreadable user file") << livello2 << kAbsent << kUnreadable << describe(values(2, false, true, true, false));
}

void TestSettings::files()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(QByteArray, user);
    QFETCH(QString, expected);

    if ((first == kUnreadable || second == kUnreadable || user == kUnreadable) && ::geteuid() == 0)
        QSKIP("root reads a file whatever its permissions");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString dir1 = dir.filePath(QStringLiteral("sys1"));
    const QString dir2 = dir.filePath(QStringLiteral("sys2"));
    const QString home = dir.filePath(QStringLiteral("home"));
    QVERIFY(lay(dir1, first));
    QVERIFY(lay(dir2, second));
    QVERIFY(lay(home, user));

    const QByteArray oldDirs = qgetenv("XDG_CONFIG_DIRS");
    const QByteArray oldHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_DIRS", (dir1 + QLatin1Char(':') + dir2).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.toLocal8Bit());
    const QStringList files = rt::settingsFiles();
    const rt::Settings got = rt::readSettings(files);
    qputenv("XDG_CONFIG_DIRS", oldDirs);
    qputenv("XDG_CONFIG_HOME", oldHome);

    // The unreadable file must go again for QTemporaryDir to remove it.
    QFile::setPermissions(home + QStringLiteral("/gravicchio/gravicchio.conf"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QCOMPARE(describe(got), expected);
}

void TestSettings::filesAreNotWritten()
{
    // Reading never touches a file, not even one that QSettings would find fault with.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString home = dir.filePath(QStringLiteral("home"));
    QVERIFY(lay(home, kGarbage));
    const QString path = home + QStringLiteral("/gravicchio/gravicchio.conf");
    QFile before(path);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();
    const QDateTime modified = QFileInfo(path).lastModified();
    rt::readSettings({ path, path });
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), bytes);
    QCOMPARE(QFileInfo(path).lastModified(), modified);
    QCOMPARE(QDir(home + QStringLiteral("/gravicchio")).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void TestSettings::userFileFollowsConfigHome()
{
    // The user's file is the last read, so it has the last word, and it is the one written.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray oldDirs = qgetenv("XDG_CONFIG_DIRS");
    const QByteArray oldHome = qgetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_CONFIG_DIRS");
    qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
    const QStringList files = rt::settingsFiles();
    const QString user = rt::userSettingsFile();
    qputenv("XDG_CONFIG_DIRS", oldDirs);
    qputenv("XDG_CONFIG_HOME", oldHome);
    QCOMPARE(files, QStringList({ QStringLiteral("/etc/xdg/gravicchio/gravicchio.conf"),
                                  dir.path() + QStringLiteral("/gravicchio/gravicchio.conf") }));
    QCOMPARE(user, files.last());
}

void TestSettings::savingWritesWhatChanged()
{
    // The school's file says level 2 and no printing; the user's own file keeps the voice off.
    // This run was started with --livello 5 --bloccato; the grown-up switches printing on and
    // saves. The level and the lock were for this run only and the school's level stays the
    // school's: only printing becomes the user's own.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString system = dir.filePath(QStringLiteral("sys"));
    const QString home = dir.filePath(QStringLiteral("home"));
    QVERIFY(lay(system, "[General]\nlivello=2\nstampa=false\n"));
    QVERIFY(lay(home, "[General]\nvoce=false\n"));
    const QByteArray oldDirs = qgetenv("XDG_CONFIG_DIRS");
    const QByteArray oldHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_DIRS", system.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.toLocal8Bit());

    const rt::Settings files = rt::readSettings(rt::settingsFiles());
    QCOMPARE(describe(files), describe(values(2, false, false, false, false)));
    rt::Settings inForce = files;
    inForce.livello = 5;
    inForce.bloccato = true;
    rt::Settings chosen = inForce;
    chosen.stampa = true;
    chosen.lingua = QStringLiteral("fr");
    const bool saved = rt::saveSettings(inForce, chosen);
    const rt::Settings next = rt::readSettings(rt::settingsFiles());
    QFile user(rt::userSettingsFile());
    QVERIFY(user.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(user.readAll());

    qputenv("XDG_CONFIG_DIRS", oldDirs);
    qputenv("XDG_CONFIG_HOME", oldHome);
    QVERIFY(saved);
    rt::Settings expected = values(2, false, false, true, false);
    expected.lingua = QStringLiteral("fr");
    QCOMPARE(describe(next), describe(expected));
    QVERIFY2(!written.contains(QLatin1String("livello")) && !written.contains(QLatin1String("bloccato")), qPrintable(written));

    // Nothing changed: nothing written, the file as it was.
    qputenv("XDG_CONFIG_HOME", home.toLocal8Bit());
    QVERIFY(rt::saveSettings(chosen, chosen));
    QVERIFY(user.seek(0));
    QCOMPARE(QString::fromUtf8(user.readAll()), written);
    qputenv("XDG_CONFIG_HOME", oldHome);
}

QTEST_APPLESS_MAIN(TestSettings)
#include "tst_settings.moc"
