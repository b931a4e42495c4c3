#pragma once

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
};

// The settings files read, lowest priority first: the system's (each folder of
// XDG_CONFIG_DIRS, /etc/xdg when it is unset, the first folder winning) and then the user's
// (XDG_CONFIG_HOME, ~/.config), each as gravicchio/gravicchio.conf.
QStringList settingsFiles();
// The user's own settings file, the one that is written.
QString userSettingsFile();

// Reads the settings files in turn, each key given with a valid value replacing the one
// before. A file that is missing, unreadable, not a plain file, larger than any settings file
// would be, or garbage gives nothing; nothing is ever written here.
Settings readSettings(const QStringList &files);

// Writes into the user's file the values of after that differ from before (the values in force
// when the grown-up opened the settings window), leaving the file's other keys as they are: a
// value the command line set for one run, or that the system's file gives, does not become the
// user's own unless it was changed. False when the file could not be written.
bool saveSettings(const Settings &before, const Settings &after);
// Writes only whether the voice is wanted.
void saveVoice(bool on);
// Writes only whether sounds are wanted.
void saveSound(bool on);

// The settings as the program started, command line included: what must hold for the whole
// run, such as full screen and its enlargement. Taken on the first call.
const Settings &settingsAtStart();

// The settings in force in this run: read once at start, changed by the command line for the
// run and by the grown-up's settings window.
Settings &settings();

} // namespace rt
