#pragma once

#include <QImage>
#include <QMargins>
#include <QSize>
#include <QString>

#include "runtime/surface/page.h"

#include <functional>
#include <memory>

class QScreen;
class QWidget;

namespace rt {

// The end of the program waits this long at most for the services that reach outside it
// (print, voice, sounds, pictures on disk), all of them together: each is told to stop at once, and then all
// are waited for until this one deadline. What is still inside an outside library by then is
// left to the end of the process, which must come within a second of the last window.
inline constexpr int kShutdownMs = 600;

// The monitor the program shows its windows on: the one its last window was on, at first
// the desktop's primary monitor. Null before the application object exists.
QScreen *programScreen();
// The windows tell it as one goes.
void setProgramScreen(QScreen *screen);

// Uniform random numbers for the windows.
class RandomService
{
public:
    virtual ~RandomService() = default;
    // Starts a new, unpredictable sequence.
    virtual void randomize() = 0;
    // The next number r, single precision, 0 <= r < 1.
    virtual float next() = 0;
};

// What the windowing system tells about the screen and window frames.
class ScreenService
{
public:
    virtual ~ScreenService() = default;
    // The monitor the program's windows are on, in pixels, task bars included.
    virtual QSize screenSize() const = 0;
    // Where that monitor stands among the desktop's monitors.
    virtual QPoint screenOrigin() const { return {}; }
    // The frame that the window system draws around a window's client area.
    virtual QMargins frameMargins(const QWidget *window) const = 0;
};

// A modal box with a text, a title and an OK button.
class MessageBoxService
{
public:
    virtual ~MessageBoxService() = default;
    // Shows the box over parent (may be null) and returns once it is closed.
    virtual void show(QWidget *parent, const QString &text, const QString &title) = 0;
};

// How a page sent to the printer ended, as far as the program can tell.
struct PrintOutcome
{
    enum Kind {
        Queued,             // the page reached the printer's queue
        QueuedWhilePaused,  // it did, but the printer is paused: it comes out once resumed
        NoDefaultPrinter,   // the print server answered that there is no default printer
        ServerUnreachable,  // the print server cannot be reached, or went away mid-way
        ServerNotAnswering, // the print server did not answer in time
        NotAccepting,       // the printer's queue does not take jobs now
        Refused,            // the print server refused the job
        Aborted,            // the job was stopped before its page came out
    };
    // Why a job was refused or stopped, when the print server gave a reason the program
    // knows how to put in words.
    enum Cause {
        NoCause,
        CanceledByUser,    // someone cancelled it in the print queue
        CanceledAtPrinter, // the printer itself cancelled it
        StoppedByServer,   // the print server gave up on it
        Unprintable,       // the printer could not read the document
        NotAllowed,        // this user may not print there
    };
    Kind kind = Queued;
    Cause cause = NoCause;
    // The printer's name, when known.
    QString printer;
};

// Receives the outcome of a page sent to the printer, on the GUI thread.
using PrintDone = std::function<void(const PrintOutcome &)>;

// Where printed pages go. Sending never waits on the print server: whatever talks to it
// runs elsewhere, and the outcome comes back later as an event.
class PrinterService
{
public:
    virtual ~PrinterService() = default;
    // Sends one page to the default printer, fitted and centred on the sheet. done runs
    // once, later, on the GUI thread: as soon as the page could not reach the queue, or
    // after the job has been followed for a while once it did. False, and done never runs,
    // while an earlier page is still being made or handed over to the print server; a page
    // already in the queue does not hold up the next one.
    virtual bool print(const PageContent &page, PrintDone done) = 0;
    // The program is ending: gives up what is under way, waiting kShutdownMs at most.
    // False when some work could not be stopped in that time; it is left to the end of
    // the process. No outcome is told afterwards for a page sent before.
    virtual bool shutdown() { return true; }
};

// A voice that says short phrases aloud.
class SpeechService
{
public:
    virtual ~SpeechService() = default;
    // Starts the speech engine without waiting for it.
    virtual void start() {}
    // Whether a voice can speak: false while the engine starts, for good without one, and
    // while it has no voice for the language of the phrases.
    virtual bool available() const = 0;
    // Why available() is false.
    enum class Silence {
        NoEngine,           // no speech engine answers, or not yet
        NoVoiceForLanguage, // the engine answers, with no voice for the language
    };
    virtual Silence silence() const { return Silence::NoEngine; }
    // The language of the phrases to come, as a two-letter code ("it", "en"...), or a language
    // tag with its region where the voice differs ("es-419"). They are said in that
    // language's voice, or not at all.
    virtual void setLanguage(const QString &language) { (void)language; }
    // Runs on the GUI thread whenever available() changes.
    virtual void setAvailabilityListener(std::function<void()> changed) = 0;
    // Whether the player wants the voice, as the game tells it (the game keeps the choice from
    // one run to the next); on until told.
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool on) = 0;
    // Says text, cutting short whatever is being said; nothing while the voice is off or
    // missing. Never waits for the engine.
    virtual void say(const QString &text) = 0;
    // The program is ending: lets the engine go, waiting kShutdownMs at most. False when it
    // could not be stopped in that time.
    virtual bool shutdown() { return true; }
};

// The game's sounds.
enum class Sound {
    Fall,     // a brick falls
    Wrong,    // a brick that is not the target was chosen
    WallDown, // the last brick fell
};

// Short sounds through the desktop's audio.
class SoundService
{
public:
    virtual ~SoundService() = default;
    // Opens the audio output without waiting for it.
    virtual void start() {}
    // Whether sounds can be heard: false while the audio output opens, and for good without one.
    virtual bool available() const = 0;
    // Runs on the GUI thread whenever available() changes.
    virtual void setAvailabilityListener(std::function<void()> changed) = 0;
    // Whether the player wants sounds, as the game tells it (the game keeps the choice from one
    // run to the next); on until told.
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool on) = 0;
    // Starts the sound at once, over any sound still playing, and never waits for the audio
    // server. Returns how many milliseconds it takes until the sound is over, so that the
    // voice can wait for it; 0 when nothing plays (sounds off or no audio).
    virtual int play(Sound sound) = 0;
    // The program is ending: lets the audio go, waiting kShutdownMs at most. False when it
    // could not be stopped in that time.
    virtual bool shutdown() { return true; }
};

// A picture to be written as a PNG file.
struct PictureFile
{
    QString path;
    QImage picture;
    // Drawn over picture before it is written, when not null (the lines over the colours).
    QImage over = QImage();
    // A file already at path is left as it is, and the picture is not written.
    bool onlyNew = false;
};

// Receives whether a picture was written, on the GUI thread.
using SaveDone = std::function<void(bool written)>;

// Pictures kept on disk. Saving never waits on the disk: the picture is composed, encoded and
// written elsewhere, one file at a time in the order asked, each into its folder (made when
// missing) with QSaveFile, so that a file already there stays whole until the new one is
// complete, whatever happens to the program meanwhile.
class SavingService
{
public:
    virtual ~SavingService() = default;
    // Asks for file to be written. A picture for the same path still waiting its turn gives
    // way to this one. done, when given, runs once, later, on the GUI thread, with whether
    // the file was written (for a picture that gave way: whether the one in its place was).
    virtual void save(PictureFile file, SaveDone done = {}) = 0;
    // The program is ending: writes what was asked so far, waiting kShutdownMs at most.
    // False when the writing could not end in that time; it is left to the end of the
    // process. No outcome is told afterwards.
    virtual bool shutdown() { return true; }
};

// The services in use; tests replace any of them with a fake.
struct Services
{
    RandomService *random;
    ScreenService *screen;
    MessageBoxService *messageBox;
    PrinterService *printer;
    SpeechService *speech;
    SoundService *sound;
    SavingService *saving;
};

// The services in use now: the standard ones, with the program's printer, voice, sounds and
// saving while PlatformServices (platform.h) is there, or the fakes a test installs.
Services &services();

// Puts the standard services back, with a printer, a voice, sounds and saving that do nothing.
void restoreDefaultServices();

} // namespace rt
