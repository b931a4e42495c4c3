#pragma once

#include <QFlags>
#include <QString>
#include <QStringList>

namespace rt {

// What a grown-up can set: the level of the walls, full screen, the voice, the sounds, whether printing
// is allowed, whether the windows are locked against closing, and the language.
struct Settings
{
    int livello = 3;
    bool schermoIntero = false;
    bool voce = true;
    bool suoni = true;
    bool stampa = true;
    bool bloccato = false;
    // Whether the rounds played are kept for the grown-ups' view.
    bool progressi = true;
    // The language's two-letter code; empty: the desktop's.
    QString lingua = QString();
    // Whether the children say who plays ("Chi gioca?") before the theme, once there is a class list.
    bool chigioca = false;
    // The school's PostgreSQL server that the rounds are sent to, as a libpq connection string
    // ("host=... dbname=... user=..." or "service=gravicchio"); empty: the rounds stay here.
    QString archivio = QString();
};

// The settings one by one, as the files name them.
enum class Key : unsigned {
    Livello = 1u << 0,
    SchermoIntero = 1u << 1,
    Voce = 1u << 2,
    Suoni = 1u << 3,
    Stampa = 1u << 4,
    Bloccato = 1u << 5,
    Lingua = 1u << 6,
    Progressi = 1u << 7,
    ChiGioca = 1u << 8,
    Archivio = 1u << 9,
};
Q_DECLARE_FLAGS(Keys, Key)
Q_DECLARE_OPERATORS_FOR_FLAGS(Keys)

// A school's final word: the values of the [Obbligatorie] group of the system's files. They hold
// over the user's file, the command line and the settings window.
struct FinalSettings
{
    Keys keys;       // the settings given there
    Settings values; // their values
    // False when the settings window is not to be opened at all (impostazioni=false).
    bool window = true;

    bool has(Key key) const { return keys.testFlag(key); }
    // Puts the final values into s.
    void holdIn(Settings &s) const;
};

// The settings files read, lowest priority first: the system's (each folder of
// XDG_CONFIG_DIRS, /etc/xdg when it is unset, the first folder winning) and then the user's
// (XDG_CONFIG_HOME, ~/.config), each as gravicchio/gravicchio.conf.
QStringList settingsFiles();
// The system's files alone, in the same order.
QStringList systemSettingsFiles();
// The user's own settings file, the one that is written.
QString userSettingsFile();

// Reads the [General] group of the files in turn, each key given with a valid value replacing
// the one before. A file that is missing, unreadable, not a regular file, larger than any
// settings file would be, or not written as one gives nothing; nothing is ever written here.
Settings readSettings(const QStringList &files);
// Reads the [Obbligatorie] group of the system's files in turn, as readSettings does.
FinalSettings readFinalSettings(const QStringList &systemFiles);

// Why the user's file could not take a change; the change then holds for the run only.
struct FileTrouble
{
    enum Kind {
        None,
        NotRegular,   // a folder, a FIFO, a device...
        BrokenLink,   // a symbolic link that leads to no file
        TooLarge,     // larger than any settings file would be
        Malformed,    // not written as a settings file: line is the first line that is not right
        Unreadable,   // no permission to read it
        NoPermission, // no permission to write it or in its folder
        ReadOnly,     // on a file system that is read-only
        NoRoom,       // no room left on the disk
        Other,        // what the system says is in system
    };
    Kind kind = None;
    int line = 0;
    QString system;
    QString file;

    // Whether nothing was wrong.
    bool ok() const { return kind == None; }
};

// Whether a change could be kept in the user's file, nothing written; or why the last change
// could not be.
FileTrouble userFileTrouble();

// Writes into the user's file the values of after that differ from before (the values in force
// when the grown-up opened the settings window), and only those: every other line of the file
// stays as it was, comments included. A value the command line set for one run, or that the
// system's file gives, does not become the user's own unless it was changed, and a final value
// is never written. The file is replaced through a new one in its folder, and only when it is a
// regular file or missing; a file that is not read as a settings file is never written.
FileTrouble saveSettings(const Settings &before, const Settings &after);
// Writes only whether the voice is wanted, as saveSettings.
FileTrouble saveVoice(bool on);
// Writes only whether sounds are wanted, as saveSettings.
FileTrouble saveSound(bool on);

// The settings as the program started, command line included: what must hold for the whole
// run, such as full screen and its enlargement. Taken on the first call.
const Settings &settingsAtStart();

// The settings in force in this run: read once at start, changed by the command line for the
// run and by the grown-up's settings window; the final ones stay as the school set them.
Settings &settings();

// The school's final word for this run, read once (tests may set it).
FinalSettings &finalSettings();

} // namespace rt
