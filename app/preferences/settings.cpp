#include "app/preferences/settings.h"

#include "app/preferences/inifile.h"
#include "app/preferences/language.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <utility>
#include <vector>

namespace rt {
namespace {

constexpr char kFile[] = "/gravicchio/gravicchio.conf";
// Far more than any settings file of a few keys: anything larger is not one.
constexpr qint64 kLargestFile = 64 * 1024;
// The group of a system file whose values are final.
constexpr char kFinalGroup[] = "Obbligatorie";

QString userConfigDir()
{
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!config.isEmpty() && QDir::isAbsolutePath(config))
        return config;
    return QDir::homePath() + QStringLiteral("/.config");
}

// A boolean in one of its accepted spellings.
bool readBool(const QString &text, bool &into)
{
    const QString s = text.trimmed().toLower();
    if (s == QLatin1String("true"))
        into = true;
    else if (s == QLatin1String("false"))
        into = false;
    else
        return false;
    return true;
}

// The valid values of a group of the file: into s, and which keys gave one.
Keys readGroup(const IniFile &ini, const QString &group, Settings &s)
{
    Keys given;
    const auto text = [&](const char *key) { return ini.value(group, QLatin1String(key)); };
    bool ok = false;
    const int livello = text("livello").trimmed().toInt(&ok);
    if (ok && livello >= 1 && livello <= 5) {
        s.livello = livello;
        given |= Key::Livello;
    }
    const struct
    {
        Key key;
        const char *name;
        bool *into;
    } booleans[] = {
        { Key::SchermoIntero, "schermoIntero", &s.schermoIntero },
        { Key::Voce, "voce", &s.voce },
        { Key::Suoni, "suoni", &s.suoni },
        { Key::Stampa, "stampa", &s.stampa },
        { Key::Bloccato, "bloccato", &s.bloccato },
        { Key::Progressi, "progressi", &s.progressi },
        { Key::ChiGioca, "chigioca", &s.chigioca },
    };
    for (const auto &b : booleans)
        if (readBool(text(b.name), *b.into))
            given |= b.key;
    // One of the program's languages, or empty for the desktop's.
    const QString lingua = text("lingua");
    if (!lingua.isNull()) {
        const QString code = lingua.trimmed().toLower();
        if (code.isEmpty() || isLanguage(code)) {
            s.lingua = code;
            given |= Key::Lingua;
        }
    }
    // A connection string, kept as written; whether it can be used is the records' to say.
    const QString archivio = text("archivio");
    if (!archivio.isNull()) {
        s.archivio = archivio.trimmed();
        given |= Key::Archivio;
    }
    return given;
}

FileTrouble trouble(FileTrouble::Kind kind, const QString &file)
{
    FileTrouble t;
    t.kind = kind;
    t.file = file;
    return t;
}

// The cause of a failed call on file, from its errno.
FileTrouble fromErrno(int error, const QString &file)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return trouble(FileTrouble::NoRoom, file);
    case EACCES:
    case EPERM:
        return trouble(FileTrouble::NoPermission, file);
    case EROFS:
        return trouble(FileTrouble::ReadOnly, file);
    case ELOOP:
        return trouble(FileTrouble::BrokenLink, file);
    case EISDIR:
    case ENXIO:
        return trouble(FileTrouble::NotRegular, file);
    default:
        break;
    }
    FileTrouble t = trouble(FileTrouble::Other, file);
    t.system = QString::fromLocal8Bit(std::strerror(error));
    return t;
}

// A settings file as it was read.
struct Loaded
{
    FileTrouble trouble;
    bool exists = false;
    QString target; // the file itself, a symbolic link followed
    QByteArray bytes;
    IniFile ini;
};

// Reads the file at path when it is a regular file of a settings file's size and text. Its name
// is looked at before it is opened, so that a FIFO, a device or a folder is never opened; should
// one take the file's place meanwhile, opening does not wait and it is found out before reading.
Loaded load(const QString &path)
{
    Loaded f;
    f.target = path;
    const QByteArray name = QFile::encodeName(path);
    struct stat st = {};
    if (::lstat(name.constData(), &st) != 0) {
        if (errno != ENOENT)
            f.trouble = fromErrno(errno, path);
        return f;
    }
    if (S_ISLNK(st.st_mode)) {
        if (::stat(name.constData(), &st) != 0) {
            f.trouble = errno == ENOENT || errno == ELOOP ? trouble(FileTrouble::BrokenLink, path) : fromErrno(errno, path);
            return f;
        }
        f.target = QFileInfo(path).canonicalFilePath();
        if (f.target.isEmpty()) {
            f.trouble = trouble(FileTrouble::BrokenLink, path);
            return f;
        }
    }
    f.exists = true;
    if (!S_ISREG(st.st_mode)) {
        f.trouble = trouble(FileTrouble::NotRegular, path);
        return f;
    }
    if (st.st_size > kLargestFile) {
        f.trouble = trouble(FileTrouble::TooLarge, path);
        return f;
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        f.trouble = errno == EACCES || errno == EPERM ? trouble(FileTrouble::Unreadable, path) : fromErrno(errno, path);
        return f;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        f.trouble = trouble(FileTrouble::NotRegular, path);
        return f;
    }
    f.bytes.resize(kLargestFile + 1);
    qsizetype got = 0;
    while (got < f.bytes.size()) {
        const ssize_t n = ::read(fd, f.bytes.data() + got, size_t(f.bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            f.trouble = fromErrno(error, path);
            return f;
        }
        if (n == 0)
            break;
        got += n;
    }
    ::close(fd);
    f.bytes.truncate(got);
    if (got > kLargestFile) {
        f.trouble = trouble(FileTrouble::TooLarge, path);
        return f;
    }
    if (!f.ini.parse(f.bytes)) {
        f.trouble = trouble(FileTrouble::Malformed, path);
        f.trouble.line = f.ini.badLine();
    }
    return f;
}

// Why writing into folder may fail, looked at when the write did: no room, or no permission.
FileTrouble whyNotWritten(const QString &folder, qsizetype bytes, int error, const QString &file)
{
    if (error == ENOSPC || error == EDQUOT || error == EACCES || error == EPERM || error == EROFS)
        return fromErrno(error, file);
    struct statvfs disk = {};
    const QByteArray name = QFile::encodeName(folder);
    if (::statvfs(name.constData(), &disk) == 0) {
        if (disk.f_flag & ST_RDONLY)
            return trouble(FileTrouble::ReadOnly, file);
        if (quint64(disk.f_bavail) * disk.f_frsize < quint64(bytes) + 4096)
            return trouble(FileTrouble::NoRoom, file);
    }
    if (::access(name.constData(), W_OK) != 0)
        return fromErrno(errno, file);
    return fromErrno(error ? error : EIO, file);
}

// The trouble of the last change that could not be kept, until one is.
FileTrouble &lastTrouble()
{
    static FileTrouble last;
    return last;
}

// Gives the keys their values in the user's file and in nothing else.
FileTrouble change(const std::vector<std::pair<QString, QString>> &values)
{
    const QString path = userSettingsFile();
    Loaded f = load(path);
    if (!f.trouble.ok())
        return lastTrouble() = f.trouble;
    for (const auto &[key, value] : values) {
        // A value already there in another spelling ("FALSE") stays as the grown-up wrote it.
        const QString now = f.ini.value(QString(), key);
        if (now.isNull() || now.trimmed().compare(value, Qt::CaseInsensitive) != 0)
            f.ini.setGeneral(key, value);
    }
    const QByteArray bytes = f.ini.text();
    if (f.exists && bytes == f.bytes)
        return lastTrouble() = {};
    const QString folder = QFileInfo(f.target).absolutePath();
    if (!QDir().mkpath(folder))
        return lastTrouble() = whyNotWritten(QFileInfo(folder).absolutePath(), 0, errno, path);
    QSaveFile out(f.target);
    // Never the file itself, half written: a new file beside it, renamed over it when whole.
    out.setDirectWriteFallback(false);
    errno = 0;
    // Unbuffered: a buffered write that fails only as the file is closed goes unnoticed by
    // commit(), which would then put an empty file in place of the old one.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return lastTrouble() = whyNotWritten(folder, bytes.size(), errno, path);
    errno = 0;
    if (out.write(bytes) != bytes.size() || !out.flush() || !out.commit())
        return lastTrouble() = whyNotWritten(folder, bytes.size(), errno, path);
    return lastTrouble() = {};
}

QString text(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

void FinalSettings::holdIn(Settings &s) const
{
    if (has(Key::Livello))
        s.livello = values.livello;
    if (has(Key::SchermoIntero))
        s.schermoIntero = values.schermoIntero;
    if (has(Key::Voce))
        s.voce = values.voce;
    if (has(Key::Suoni))
        s.suoni = values.suoni;
    if (has(Key::Stampa))
        s.stampa = values.stampa;
    if (has(Key::Bloccato))
        s.bloccato = values.bloccato;
    if (has(Key::Lingua))
        s.lingua = values.lingua;
    if (has(Key::Progressi))
        s.progressi = values.progressi;
    if (has(Key::ChiGioca))
        s.chigioca = values.chigioca;
    if (has(Key::Archivio))
        s.archivio = values.archivio;
}

QStringList systemSettingsFiles()
{
    QStringList files;
    QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
    if (dirs.isEmpty())
        dirs = QStringLiteral("/etc/xdg");
    // The first folder of the list has the most say: it is read last among them.
    const QStringList list = dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (auto it = list.crbegin(); it != list.crend(); ++it)
        if (QDir::isAbsolutePath(*it))
            files << *it + QLatin1String(kFile);
    return files;
}

QStringList settingsFiles()
{
    return systemSettingsFiles() << userSettingsFile();
}

QString userSettingsFile()
{
    return userConfigDir() + QLatin1String(kFile);
}

Settings readSettings(const QStringList &files)
{
    Settings s;
    for (const QString &path : files) {
        const Loaded f = load(path);
        if (f.exists && f.trouble.ok())
            readGroup(f.ini, QString(), s);
    }
    return s;
}

FinalSettings readFinalSettings(const QStringList &systemFiles)
{
    FinalSettings final;
    for (const QString &path : systemFiles) {
        const Loaded f = load(path);
        if (!f.exists || !f.trouble.ok())
            continue;
        const QString group = QLatin1String(kFinalGroup);
        final.keys |= readGroup(f.ini, group, final.values);
        bool window = true;
        if (readBool(f.ini.value(group, QStringLiteral("impostazioni")), window))
            final.window = window;
    }
    return final;
}

FileTrouble userFileTrouble()
{
    const Loaded f = load(userSettingsFile());
    if (!f.trouble.ok())
        return f.trouble;
    if (!f.exists)
        return lastTrouble();
    const QByteArray name = QFile::encodeName(f.target);
    const QByteArray folder = QFile::encodeName(QFileInfo(f.target).absolutePath());
    if (::access(name.constData(), W_OK) != 0 || ::access(folder.constData(), W_OK) != 0)
        return fromErrno(errno, userSettingsFile());
    return lastTrouble();
}

FileTrouble saveSettings(const Settings &before, const Settings &after)
{
    const FinalSettings &final = finalSettings();
    std::vector<std::pair<QString, QString>> values;
    const auto write = [&](Key key, const char *name, auto was, auto now, const QString &written) {
        if (was != now && !final.has(key))
            values.emplace_back(QLatin1String(name), written);
    };
    write(Key::Livello, "livello", before.livello, after.livello, QString::number(after.livello));
    write(Key::SchermoIntero, "schermoIntero", before.schermoIntero, after.schermoIntero, text(after.schermoIntero));
    write(Key::Voce, "voce", before.voce, after.voce, text(after.voce));
    write(Key::Suoni, "suoni", before.suoni, after.suoni, text(after.suoni));
    write(Key::Stampa, "stampa", before.stampa, after.stampa, text(after.stampa));
    write(Key::Bloccato, "bloccato", before.bloccato, after.bloccato, text(after.bloccato));
    write(Key::Progressi, "progressi", before.progressi, after.progressi, text(after.progressi));
    write(Key::ChiGioca, "chigioca", before.chigioca, after.chigioca, text(after.chigioca));
    write(Key::Lingua, "lingua", before.lingua, after.lingua, after.lingua);
    if (values.empty())
        return {};
    return change(values);
}

FileTrouble saveVoice(bool on)
{
    if (finalSettings().has(Key::Voce))
        return {};
    return change({ { QStringLiteral("voce"), text(on) } });
}

FileTrouble saveSound(bool on)
{
    if (finalSettings().has(Key::Suoni))
        return {};
    return change({ { QStringLiteral("suoni"), text(on) } });
}

FinalSettings &finalSettings()
{
    static FinalSettings final = readFinalSettings(systemSettingsFiles());
    return final;
}

Settings &settings()
{
    static Settings current = [] {
        Settings s = readSettings(settingsFiles());
        finalSettings().holdIn(s);
        return s;
    }();
    return current;
}

const Settings &settingsAtStart()
{
    static const Settings atStart = settings();
    return atStart;
}

} // namespace rt
