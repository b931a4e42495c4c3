#pragma once

#include <QString>
#include <QStringList>

namespace rt {

// What a grown-up can set: the level of the walls, full screen, the voice, the sounds, whether printing
// is allowed, and whether the windows are locked against closing.
struct Settings
{
    int livello = 3;
    bool schermoIntero = false;
    bool voce = true;
    bool suoni = true;
    bool stampa = true;
    bool bloccato = false;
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

// Writes every value into the user's file. False when it could not be written.
bool saveSettings(const Settings &settings);
// Writes only whether the voice is wanted.
void saveVoice(bool on);
// Writes only whether sounds are wanted.
void saveSound(bool on);

// The settings in force in this run: read once at start, changed by the command line for the
// run and by the grown-up's settings window.
Settings &settings();

} // namespace rt
