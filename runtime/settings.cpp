#include "runtime/settings.h"

#include "runtime/language.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace rt {
namespace {

constexpr char kFile[] = "/gravicchio/gravicchio.conf";
// Far more than any settings file of a few keys: anything larger is not one.
constexpr qint64 kLargestFile = 64 * 1024;

QString userConfigDir()
{
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!config.isEmpty() && QDir::isAbsolutePath(config))
        return config;
    return QDir::homePath() + QStringLiteral("/.config");
}

// A value of the file's [General] group when it is one of the accepted spellings of a boolean.
void readBool(const QSettings &file, const char *key, bool &into)
{
    const QVariant v = file.value(QLatin1String(key));
    // A file this process has written comes back from QSettings' cache as it was written.
    if (v.typeId() == QMetaType::Bool) {
        into = v.toBool();
        return;
    }
    if (v.typeId() != QMetaType::QString)
        return;
    const QString s = v.toString().trimmed().toLower();
    if (s == QLatin1String("true"))
        into = true;
    else if (s == QLatin1String("false"))
        into = false;
}

} // namespace

QStringList settingsFiles()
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
    files << userSettingsFile();
    return files;
}

QString userSettingsFile()
{
    return userConfigDir() + QLatin1String(kFile);
}

Settings readSettings(const QStringList &files)
{
    Settings s;
    for (const QString &path : files) {
        const QFileInfo info(path);
        if (!info.isFile() || !info.isReadable() || info.size() > kLargestFile)
            continue;
        const QSettings file(path, QSettings::IniFormat);
        if (file.status() != QSettings::NoError)
            continue;
        bool ok = false;
        const int livello = file.value(QStringLiteral("livello")).toString().trimmed().toInt(&ok);
        if (ok && livello >= 1 && livello <= 5)
            s.livello = livello;
        readBool(file, "schermoIntero", s.schermoIntero);
        readBool(file, "voce", s.voce);
        readBool(file, "suoni", s.suoni);
        readBool(file, "stampa", s.stampa);
        readBool(file, "bloccato", s.bloccato);
        readBool(file, "progressi", s.progressi);
        // One of the program's languages, or empty for the desktop's.
        const QVariant lingua = file.value(QStringLiteral("lingua"));
        if (lingua.typeId() == QMetaType::QString) {
            const QString code = lingua.toString().trimmed().toLower();
            if (code.isEmpty() || isLanguage(code))
                s.lingua = code;
        }
    }
    return s;
}

bool saveSettings(const Settings &before, const Settings &after)
{
    QSettings file(userSettingsFile(), QSettings::IniFormat);
    const auto write = [&file](const char *key, auto was, auto now) {
        if (was != now)
            file.setValue(QLatin1String(key), now);
    };
    write("livello", before.livello, after.livello);
    write("schermoIntero", before.schermoIntero, after.schermoIntero);
    write("voce", before.voce, after.voce);
    write("suoni", before.suoni, after.suoni);
    write("stampa", before.stampa, after.stampa);
    write("bloccato", before.bloccato, after.bloccato);
    write("progressi", before.progressi, after.progressi);
    write("lingua", before.lingua, after.lingua);
    file.sync();
    return file.status() == QSettings::NoError;
}

void saveVoice(bool on)
{
    QSettings file(userSettingsFile(), QSettings::IniFormat);
    file.setValue(QStringLiteral("voce"), on);
}

void saveSound(bool on)
{
    QSettings file(userSettingsFile(), QSettings::IniFormat);
    file.setValue(QStringLiteral("suoni"), on);
}

Settings &settings()
{
    static Settings current = readSettings(settingsFiles());
    return current;
}

const Settings &settingsAtStart()
{
    static const Settings atStart = settings();
    return atStart;
}

} // namespace rt
