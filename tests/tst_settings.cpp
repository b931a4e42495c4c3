// The settings files: the system's folders and the user's own read in turn, each valid value
// replacing the one before, and every kind of bad file or bad value leaving what was there.
#include "app/preferences/settings.h"
#include "describe.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a fixture file holds: its text, or one of these marks for a file that is not one.
const QByteArray kAbsent;                          // no file at all
const QByteArray kDirectory("<directory>");        // a folder where the file should be
const QByteArray kUnreadable("<unreadable>");      // "livello=1", but nobody may read it
const QByteArray kOversized("<oversized>");        // "livello=1" followed by 70 KB of comments
const QByteArray kGarbage("<garbage>");            // bytes of no settings file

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
    void initTestCase();
    void defaultsAreTheDesign();
    void files_data();
    void files();
    void filesAreNotWritten();
    void userFileFollowsConfigHome();
    void savingWritesWhatChanged();
    void hostileFilesStayAsTheyAre_data();
    void hostileFilesStayAsTheyAre();
    void changeKeepsEveryOtherLine_data();
    void changeKeepsEveryOtherLine();
    void finalValues_data();
    void finalValues();
    void exampleFileIsRead();
    void linkedFileStaysALink();
    void noRoomOnTheDisk();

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

// Two system folders and a user's folder with the given files, named by XDG_CONFIG_DIRS and
// XDG_CONFIG_HOME for as long as the fixture lives; ready() is false when a file cannot be made.
struct ConfigFolders
{
    QTemporaryDir dir;
    const QString dir1 = dir.filePath(QStringLiteral("sys1"));
    const QString dir2 = dir.filePath(QStringLiteral("sys2"));
    const QString home = dir.filePath(QStringLiteral("home"));
    const QByteArray oldDirs = qgetenv("XDG_CONFIG_DIRS");
    const QByteArray oldHome = qgetenv("XDG_CONFIG_HOME");
    bool laid = false;

    ConfigFolders(const QByteArray &first, const QByteArray &second, const QByteArray &user,
                  bool (*lay)(const QString &, const QByteArray &))
    {
        laid = dir.isValid() && lay(dir1, first) && lay(dir2, second) && lay(home, user);
        qputenv("XDG_CONFIG_DIRS", (dir1 + QLatin1Char(':') + dir2).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", home.toLocal8Bit());
    }
    ~ConfigFolders()
    {
        qputenv("XDG_CONFIG_DIRS", oldDirs);
        qputenv("XDG_CONFIG_HOME", oldHome);
        // An unreadable file must be readable again for QTemporaryDir to remove it.
        QFile::setPermissions(home + QStringLiteral("/gravicchio/gravicchio.conf"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    bool ready() const { return laid; }
};

void TestSettings::initTestCase()
{
    // No system file of the machine's: the school's final word is read once, from a folder of
    // the test's own.
    qputenv("XDG_CONFIG_DIRS", QByteArray("/nonexistent/gravicchio-test-xdg"));
    QVERIFY(rt::finalSettings().keys == rt::Keys {});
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

    rt::Settings got;
    {
        const ConfigFolders folders(first, second, user, lay);
        QVERIFY(folders.ready());
        got = rt::readSettings(rt::settingsFiles());
    }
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
    const bool saved = rt::saveSettings(inForce, chosen).ok();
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
    QVERIFY(rt::saveSettings(chosen, chosen).ok());
    QVERIFY(user.seek(0));
    QCOMPARE(QString::fromUtf8(user.readAll()), written);
    qputenv("XDG_CONFIG_HOME", oldHome);
}

namespace {

// Fixtures that are not settings files at all, laid by layHostile().
const QByteArray kFifo("<fifo>");
const QByteArray kLoop("<symlink loop>");
const QByteArray kDangling("<dangling symlink>");
const QByteArray kDevice("<symlink to a device>");
const QByteArray kHuge("<50 MB>");
const QByteArray kFolderShut("<folder without write permission>");

// What is at path, as lstat and the bytes tell: a file's kind, its mode, a link's target, a
// regular file's bytes, and what else its folder holds.
QString snapshot(const QString &path)
{
    struct stat st = {};
    const QByteArray name = QFile::encodeName(path);
    if (::lstat(name.constData(), &st) != 0)
        return QStringLiteral("nothing");
    QString what = QStringLiteral("mode %1").arg(st.st_mode, 0, 8);
    if (S_ISLNK(st.st_mode))
        what += QStringLiteral(" -> ") + QFileInfo(path).symLinkTarget();
    if (S_ISREG(st.st_mode)) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            what += QStringLiteral(" size %1 sum %2").arg(st.st_size).arg(qChecksum(file.readAll()));
    }
    const QStringList beside = QDir(QFileInfo(path).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return what + QStringLiteral(" in a folder of ") + beside.join(QLatin1Char(','));
}

} // namespace

void TestSettings::hostileFilesStayAsTheyAre_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("trouble"); // why a change cannot be kept
    QTest::addColumn<int>("line");    // the first bad line, when it is not written as a settings file

    using T = rt::FileTrouble;
    // Each sets the level to 1 where a reader would take it, and so shows whether it was read.
    QTest::newRow("[General without its bracket") << QByteArray("[General\nlivello=1\n") << int(T::Malformed) << 1;
    QTest::newRow("a line with no =") << QByteArray("[General]\nlivello=1\nvoce\n") << int(T::Malformed) << 3;
    QTest::newRow("# comment with no =, then a bad group")
            << QByteArray("# classe 1A\nlivello=1\n[Altro\n") << int(T::Malformed) << 3;
    QTest::newRow("quotes left open") << QByteArray("[General]\nlingua=\"it\nlivello=1\n") << int(T::Malformed) << 2;
    QTest::newRow("a value continued on the next line")
            << QByteArray("[General]\nlivello=1\\\n2\n") << int(T::Malformed) << 2;
    QTest::newRow("a key of no name") << QByteArray("[General]\nlivello=1\n=1\n") << int(T::Malformed) << 3;
    QTest::newRow("a NUL byte") << QByteArray("[General]\nlivello=1\n\0\n", 22) << int(T::Malformed) << 3;
    QTest::newRow("not UTF-8") << QByteArray("[General]\nlivello=1\n; \xe0 la scuola\n") << int(T::Malformed) << 3;
    QTest::newRow("garbage") << kGarbage << int(T::Malformed) << 1;
    QTest::newRow("70 KB, valid but too large") << kOversized << int(T::TooLarge) << 0;
    QTest::newRow("50 MB") << kHuge << int(T::TooLarge) << 0;
    QTest::newRow("a folder") << kDirectory << int(T::NotRegular) << 0;
    QTest::newRow("a FIFO") << kFifo << int(T::NotRegular) << 0;
    QTest::newRow("a symbolic link to a device") << kDevice << int(T::NotRegular) << 0;
    QTest::newRow("a symbolic link loop") << kLoop << int(T::BrokenLink) << 0;
    QTest::newRow("a dangling symbolic link") << kDangling << int(T::BrokenLink) << 0;
    QTest::newRow("unreadable") << kUnreadable << int(T::Unreadable) << 0;
    QTest::newRow("a folder that cannot be written") << kFolderShut << int(T::NoPermission) << 0;
}

void TestSettings::hostileFilesStayAsTheyAre()
{
    // A file the game does not read as a settings file is never written, whatever changes:
    // the voice, the sounds, the settings window's values. The change holds for the run and
    // the reason is told; nothing is opened that could hold the game up.
    QFETCH(QByteArray, file);
    QFETCH(int, trouble);
    QFETCH(int, line);
    if ((file == kUnreadable || file == kFolderShut) && ::geteuid() == 0)
        QSKIP("root reads and writes a file whatever its permissions");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString home = dir.filePath(QStringLiteral("home"));
    const QString folder = home + QStringLiteral("/gravicchio");
    const QString path = folder + QStringLiteral("/gravicchio.conf");
    QVERIFY(QDir().mkpath(folder));
    const QByteArray name = QFile::encodeName(path);
    if (file == kFifo) {
        QCOMPARE(::mkfifo(name.constData(), 0644), 0);
    } else if (file == kLoop) {
        QCOMPARE(::symlink("gravicchio.conf", name.constData()), 0);
    } else if (file == kDangling) {
        QCOMPARE(::symlink("altrove.conf", name.constData()), 0);
    } else if (file == kDevice) {
        QCOMPARE(::symlink("/dev/null", name.constData()), 0);
    } else if (file == kHuge) {
        QFile huge(path);
        QVERIFY(huge.open(QIODevice::WriteOnly));
        huge.write("[General]\nlivello=1\n");
        QVERIFY(huge.resize(50 * 1024 * 1024));
    } else if (file == kFolderShut) {
        QVERIFY(lay(home, "[General]\nlivello=1\n"));
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    } else {
        QVERIFY(lay(home, file));
    }
    const QString before = snapshot(path);

    const QByteArray oldHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", home.toLocal8Bit());
    const rt::Settings read = rt::readSettings(rt::settingsFiles());
    rt::Settings changed;
    changed.livello = 4;
    changed.stampa = false;
    const rt::FileTrouble voice = rt::saveVoice(false);
    const rt::FileTrouble sound = rt::saveSound(false);
    const rt::FileTrouble window = rt::saveSettings(rt::Settings {}, changed);
    const rt::FileTrouble told = rt::userFileTrouble();
    qputenv("XDG_CONFIG_HOME", oldHome);
    const QString after = snapshot(path);
    // What the test took away must come back for QTemporaryDir to remove it all.
    if (file == kFolderShut)
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (file == kUnreadable)
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // Not read, not written, nothing left beside it.
    QCOMPARE(describe(read), describe(kDefaults));
    QCOMPARE(after, before);
    for (const rt::FileTrouble &t : { voice, sound, window, told }) {
        QCOMPARE(int(t.kind), trouble);
        QCOMPARE(t.line, line);
        QCOMPARE(t.file, path);
    }
}

void TestSettings::changeKeepsEveryOtherLine_data()
{
    QTest::addColumn<QByteArray>("before"); // null: no file
    QTest::addColumn<QByteArray>("after");  // once the voice is switched off

    QTest::newRow("comments, unknown keys and order kept")
            << QByteArray("; Scuola dell'infanzia Rodari\n[General]\n# la 1A\nlivello = 2\nvoce=true   ; la voce\n"
                          "colore=blu\n\n[Altro]\nvoce=true\n")
            << QByteArray("; Scuola dell'infanzia Rodari\n[General]\n# la 1A\nlivello = 2\nvoce=false   ; la voce\n"
                          "colore=blu\n\n[Altro]\nvoce=true\n");
    QTest::newRow("a new key after the group's last")
            << QByteArray("[General]\nlivello=2\n; fine\n\n[Altro]\nx=1\n")
            << QByteArray("[General]\nlivello=2\nvoce=false\n; fine\n\n[Altro]\nx=1\n");
    QTest::newRow("the group's header alone") << QByteArray("[General]\n") << QByteArray("[General]\nvoce=false\n");
    QTest::newRow("keys before any group")
            << QByteArray("livello=2\n[Altro]\nx=1\n") << QByteArray("livello=2\nvoce=false\n[Altro]\nx=1\n");
    QTest::newRow("no General group") << QByteArray("; vuoto\n[Altro]\nvoce=true\n")
                                      << QByteArray("; vuoto\n[Altro]\nvoce=true\n[General]\nvoce=false\n");
    QTest::newRow("no newline at the end") << QByteArray("[General]\nlivello=2")
                                           << QByteArray("[General]\nlivello=2\nvoce=false\n");
    QTest::newRow("CR LF lines") << QByteArray("[General]\r\nvoce=true\r\nlivello=2\r\n")
                                 << QByteArray("[General]\r\nvoce=false\r\nlivello=2\r\n");
    QTest::newRow("CR LF lines, a new key") << QByteArray("[General]\r\nlivello=2\r\n")
                                            << QByteArray("[General]\r\nlivello=2\r\nvoce=false\r\n");
    QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf[General]\nvoce=true\n")
                                     << QByteArray("\xef\xbb\xbf[General]\nvoce=false\n");
    QTest::newRow("quoted value") << QByteArray("[General]\nvoce = \"true\"\n") << QByteArray("[General]\nvoce = false\n");
    QTest::newRow("the last of two lines") << QByteArray("[General]\nvoce=false\nvoce=true\n")
                                           << QByteArray("[General]\nvoce=false\nvoce=false\n");
    QTest::newRow("a bad value replaced") << QByteArray("[general]\nvoce=forse\n")
                                          << QByteArray("[general]\nvoce=false\n");
    QTest::newRow("the same value: nothing written") << QByteArray("[General]\nvoce = FALSE ; spenta\n")
                                                     << QByteArray("[General]\nvoce = FALSE ; spenta\n");
    QTest::newRow("an empty file") << QByteArray("") << QByteArray("[General]\nvoce=false\n");
    QTest::newRow("no file") << QByteArray() << QByteArray("[General]\nvoce=false\n");
}

void TestSettings::changeKeepsEveryOtherLine()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString home = dir.filePath(QStringLiteral("home"));
    const QString path = home + QStringLiteral("/gravicchio/gravicchio.conf");
    if (!before.isNull()) {
        QVERIFY(lay(home, before));
        // The grown-up's own permissions stay.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    }
    const QDateTime modified = QFileInfo(path).lastModified();

    const QByteArray oldHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", home.toLocal8Bit());
    const rt::FileTrouble saved = rt::saveVoice(false);
    const rt::Settings read = rt::readSettings({ path });
    qputenv("XDG_CONFIG_HOME", oldHome);

    QVERIFY(saved.ok());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), after);
    QCOMPARE(read.voce, false);
    if (!before.isNull())
        QCOMPARE(file.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    if (before == after)
        QCOMPARE(QFileInfo(path).lastModified(), modified);
    QCOMPARE(QDir(home + QStringLiteral("/gravicchio")).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void TestSettings::finalValues_data()
{
    QTest::addColumn<QByteArray>("first");  // the first folder of XDG_CONFIG_DIRS
    QTest::addColumn<QByteArray>("second"); // the second folder
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QString>("expected"); // with the run's own level 5 and lock, as --livello 5 --bloccato
    QTest::addColumn<bool>("window");      // whether the settings window may open

    const QByteArray child("[General]\nbloccato=false\nlivello=1\nstampa=true\n[Obbligatorie]\nbloccato=false\n");
    rt::Settings run;
    run.livello = 5;
    run.bloccato = true;
    const auto with = [run](auto change) {
        rt::Settings s = run;
        change(s);
        return describe(s);
    };
    QTest::newRow("no school: the command line") << QByteArray() << QByteArray() << child << describe(run) << true;
    QTest::newRow("the school's final word over the user's file and the command line")
            << QByteArray("[General]\nstampa=true\n[Obbligatorie]\nbloccato=false\nlivello=2\nstampa=false\n")
            << QByteArray() << child << with([](rt::Settings &s) {
                   s.bloccato = false;
                   s.livello = 2;
                   s.stampa = false;
               }) << true;
    QTest::newRow("any system folder's, the first one's value first")
            << QByteArray("[Obbligatorie]\nlivello=2\n") << QByteArray("[Obbligatorie]\nlivello=4\nvoce=false\n")
            << child << with([](rt::Settings &s) {
                   s.livello = 2;
                   s.voce = false;
               }) << true;
    QTest::newRow("bad values are no final word")
            << QByteArray("[Obbligatorie]\nlivello=9\nbloccato=sì\nlingua=xx\nimpostazioni=no\n") << QByteArray()
            << child << describe(run) << true;
    QTest::newRow("the settings window shut, the language set")
            << QByteArray("[Obbligatorie]\nimpostazioni=false\nlingua=de\n") << QByteArray() << child
            << with([](rt::Settings &s) { s.lingua = QStringLiteral("de"); }) << false;
    QTest::newRow("the school's server, final over the user's")
            << QByteArray("[Obbligatorie]\narchivio = \"host=scuola dbname=gravicchio user=aula\"\n") << QByteArray()
            << QByteArray("[General]\narchivio = host=casa\n")
            << with([](rt::Settings &s) { s.archivio = QStringLiteral("host=scuola dbname=gravicchio user=aula"); })
            << true;
    QTest::newRow("a server of the user's own, no school")
            << QByteArray("[General]\narchivio = host=scuola\n") << QByteArray()
            << QByteArray("[General]\narchivio = \" service=gravicchio \"\n")
            << with([](rt::Settings &s) { s.archivio = QStringLiteral("service=gravicchio"); }) << true;
    QTest::newRow("a malformed system file gives no final word")
            << QByteArray("[Obbligatorie\nlivello=2\nimpostazioni=false\n") << QByteArray() << child << describe(run)
            << true;
}

void TestSettings::finalValues()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(QByteArray, user);
    QFETCH(QString, expected);
    QFETCH(bool, window);
    rt::Settings s;
    rt::FinalSettings final;
    {
        const ConfigFolders folders(first, second, user, lay);
        QVERIFY(folders.ready());
        // As the program starts: the files, the command line for the run, the school's word.
        s = rt::readSettings(rt::settingsFiles());
        s.livello = 5;
        s.bloccato = true;
        final = rt::readFinalSettings(rt::systemSettingsFiles());
        final.holdIn(s);
    }

    QCOMPARE(describe(s), expected);
    QCOMPARE(final.window, window);
}

void TestSettings::exampleFileIsRead()
{
    // The example installed for schools says what the documentation says it does.
    const rt::Settings general = rt::readSettings({ QStringLiteral(EXAMPLE_SETTINGS) });
    QCOMPARE(describe(general), describe(values(2, false, true, true, false)));
    const rt::FinalSettings final = rt::readFinalSettings({ QStringLiteral(EXAMPLE_SETTINGS) });
    QCOMPARE(int(final.keys), int(rt::Key::Bloccato));
    QVERIFY(final.values.bloccato);
    QVERIFY(final.window);
}

void TestSettings::linkedFileStaysALink()
{
    // A settings file kept elsewhere and linked in place: the file it leads to takes the change.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString home = dir.filePath(QStringLiteral("home"));
    const QString kept = dir.filePath(QStringLiteral("dotfiles/gravicchio.conf"));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("dotfiles"))));
    QVERIFY(QDir().mkpath(home + QStringLiteral("/gravicchio")));
    QFile file(kept);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("; mine\n[General]\nlivello=2\n");
    file.close();
    const QString link = home + QStringLiteral("/gravicchio/gravicchio.conf");
    QVERIFY(QFile::link(kept, link));

    const QByteArray oldHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", home.toLocal8Bit());
    const rt::FileTrouble saved = rt::saveSound(false);
    qputenv("XDG_CONFIG_HOME", oldHome);

    QVERIFY(saved.ok());
    QCOMPARE(QFileInfo(link).symLinkTarget(), kept);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("; mine\n[General]\nlivello=2\nsuoni=false\n"));
}

void TestSettings::noRoomOnTheDisk()
{
    // A full disk: the change is not kept, the file stays whole, and the reason is the disk.
    // Played on a small file system of its own, mounted where no one else sees it.
    const QByteArray full = qgetenv("GRAVICCHIO_TEST_FULL_DISK");
    if (!full.isEmpty()) {
        const QString home = QString::fromLocal8Bit(full);
        const QByteArray before("; la classe 1A\n[General]\nlivello=2\n");
        QVERIFY(lay(home, before));
        QFile filler(home + QStringLiteral("/filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(512, 'x');
        while (filler.write(block) == block.size()) {
        }
        filler.close();
        qputenv("XDG_CONFIG_HOME", full);
        const rt::FileTrouble saved = rt::saveVoice(false);
        QCOMPARE(int(saved.kind), int(rt::FileTrouble::NoRoom));
        QFile file(home + QStringLiteral("/gravicchio/gravicchio.conf"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        QCOMPARE(QDir(home + QStringLiteral("/gravicchio")).entryList(QDir::Files | QDir::Hidden).size(), 1);
        return;
    }
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (::geteuid() != 0 || unshare.isEmpty())
        QSKIP("mounting a small file system needs root and unshare");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcess inside;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("GRAVICCHIO_TEST_FULL_DISK"), dir.path());
    inside.setProcessEnvironment(env);
    inside.setProcessChannelMode(QProcess::MergedChannels);
    inside.start(unshare, { QStringLiteral("--mount"), QStringLiteral("sh"), QStringLiteral("-c"),
                            QStringLiteral("mount -t tmpfs -o size=64k tmpfs \"$0\" && exec \"$1\" noRoomOnTheDisk"),
                            dir.path(), QFile::symLinkTarget(QStringLiteral("/proc/self/exe")) });
    QVERIFY(inside.waitForFinished(30000));
    const QString said = QString::fromLocal8Bit(inside.readAll());
    if (said.contains(QLatin1String("mount:")))
        QSKIP(qPrintable(QStringLiteral("no file system can be mounted here: ") + said));
    QVERIFY2(inside.exitStatus() == QProcess::NormalExit && inside.exitCode() == 0, qPrintable(said));
    QVERIFY2(said.contains(QLatin1String("PASS   : TestSettings::noRoomOnTheDisk")), qPrintable(said));
}

QTEST_APPLESS_MAIN(TestSettings)
#include "tst_settings.moc"
