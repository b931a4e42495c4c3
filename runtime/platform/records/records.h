#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QUuid>

#include <array>
#include <functional>

class QObject;

namespace rt {

// How a round ended: the wall came down, "Nuova immagine", its window was closed, or the
// program ended around it.
enum class RoundEnd { Wall, New, Closed, Quit };
// The words kept for it: wall, new, closed, quit.
QString roundEndName(RoundEnd how);

// A child of the class list: the name exactly as typed, and the picture symbol on the child's
// button (0 to the number of symbols less one).
struct Child
{
    QUuid id;
    QString name;
    int symbol = 0;

    bool operator==(const Child &) const = default;
};

// A round as it starts, as the game sees it. The machine, the login and the time are added by
// the recorder.
struct RoundStart
{
    QUuid id;
    // Who plays: the chosen child's UUID as text (without braces); empty when nobody was chosen.
    QString child = QString();
    int level = 0;
    // The picture, 1 to 10; 0 for a wall over no picture.
    int picture = 0;
    int columns = 0;
    int rows = 0;
};

// A knock-down or a wrong answer.
struct RoundEvent
{
    QUuid round;
    // 1 for the round's first event.
    int seq = 0;
    // Milliseconds since the round began.
    qint64 ms = 0;
    // A knock-down (answer == target), or a wrong answer.
    bool knock = false;
    QString target;
    QString answer;
    // Whether the voice was speaking in the round, and the answer was typed.
    bool voice = false;
    bool keyboard = false;
};

// Why the records cannot be read or written, in a form the grown-up's view puts in words.
enum class RecordsProblem {
    None,
    Missing,     // nothing recorded yet: there is no file
    Folder,      // a folder is in its place
    NotAFile,    // a pipe, a device or a link that leads to no file is in its place
    NotRecords,  // a file that is not a database, or another program's database
    Newer,       // made by a newer version of the game: left as it is
    Busy,        // another program holds it locked
    Unreadable,  // no permission, a disk error
    ReadOnly,    // it, its folder or its disk can only be read
    Full,        // the disk it is on is full
    // The school's server:
    Address,     // the connection string cannot be used (not one, or a password in it)
    Unreachable, // the server does not answer, or not in time
    Refused,     // the server refuses the login (the user, the password)
    NotAllowed,  // the login may not do this (the game's role reading the records)
    NotPrepared, // the server has no records of the game yet: --prepara-archivio was not run
};

// Whether the problem is the school's server's (Address to NotPrepared), not the machine's file's.
constexpr bool serverProblem(RecordsProblem problem)
{
    return problem >= RecordsProblem::Address;
}

// The problem in plain words, as the end of a sentence about the file ("... is locked by
// another program"), in the run's language; empty for None.
QString recordsProblemText(RecordsProblem problem);

// What the grown-up's view asks: a period, counted in the machine's days (the first day, as
// QDate::toJulianDay; 0 for everything), and the level whose mistakes it shows.
struct SummaryQuery
{
    qint64 fromDay = 0;
    int level = 3;
    // One child's rounds (the UUID as in RoundStart::child); empty for everyone's.
    QString child = QString();
};

// The records of a period, as the grown-up's view shows them.
struct Summary
{
    RecordsProblem problem = RecordsProblem::None;
    // The database's own words for a problem, for the curious.
    QString detail;
    // Why new rounds cannot be kept now (a read-only file or disk, a full disk) although what
    // is kept can be read; None when they can.
    RecordsProblem writing = RecordsProblem::None;
    qint64 rounds = 0;
    // Rounds per day, days in order (Julian days), days without rounds left out.
    QList<std::pair<qint64, int>> roundsPerDay;
    // The median of each round's seconds per brick, levels 1 to 5; negative without rounds.
    std::array<double, 5> medianSecondsPerBrick { -1, -1, -1, -1, -1 };
    // The largest wall of the chosen level in the period (0 without rounds).
    int columns = 0;
    int rows = 0;
    // The wrong answers of the chosen level: target, answer, how often.
    struct Miss
    {
        QString target;
        QString answer;
        qint64 count = 0;
    };
    QList<Miss> misses;
};

// A round event as the teacher's view follows it: from any machine, as it reaches the server.
struct LiveEvent
{
    QUuid round;
    int seq = 0;
    QString machine;
    QString user;
    QString child;
    bool knock = false;
    QString target;
    QString answer;
    // Wrong answers in a row at this target (0 after a knock-down).
    int streak = 0;
    qint64 receivedMs = 0;
};

// The school's server as this machine sees it.
struct ServerState
{
    // Whether a school's server is set.
    bool used = false;
    // Its connection string, as it may be shown.
    QString shown;
    // What the last attempt to reach it met (None: it took what was sent).
    RecordsProblem problem = RecordsProblem::None;
    QString detail;
    // When it last took this machine's writes, ms since 1970; 0: never.
    qint64 reachedMs = 0;
    // The writes waiting to be sent; negative while not known.
    qint64 waiting = -1;
    // Why the view cannot follow the server live now (its connection was cut, or cannot be
    // made again yet); None while it listens, or while nothing follows.
    RecordsProblem following = RecordsProblem::None;
};

// Where what a child has played is kept. The game tells it each round and event as they
// happen and never waits for it: the work is done elsewhere, and nothing it could meet there
// (a missing, broken or locked file, a full disk) reaches the game.
class RecordsService
{
public:
    virtual ~RecordsService() = default;
    virtual void beginRound(const RoundStart &round) { (void)round; }
    virtual void addEvent(const RoundEvent &event) { (void)event; }
    virtual void endRound(const QUuid &round, RoundEnd how)
    {
        (void)round;
        (void)how;
    }
    // Reads a period's records; done runs later on the GUI thread.
    virtual void summarise(const SummaryQuery &query, std::function<void(const Summary &)> done);
    // Erases the rounds of a period (fromDay as in SummaryQuery); done runs later on the GUI
    // thread with the problem met, None when they are gone.
    virtual void erase(qint64 fromDay, std::function<void(RecordsProblem)> done);
    // Reads the class list, in its order; done runs later on the GUI thread (an empty list
    // and the problem met when it cannot be read). With a school's server the list is the
    // server's, and the machine keeps a copy of each list read; when the server cannot be
    // read, done has that copy, the list last read on this machine (empty when none was),
    // with the server's problem (serverProblem() tells it apart).
    virtual void children(std::function<void(const QList<Child> &, RecordsProblem)> done);
    // Replaces the whole class list; a child left out keeps the rounds played. done runs
    // later on the GUI thread with the problem met, None when the list is kept. With a
    // school's server the list is kept there (the teacher's login may, the game's may not),
    // and the machine's copy with it.
    virtual void saveChildren(const QList<Child> &list, std::function<void(RecordsProblem)> done);
    // The school's server as last seen; ServerState::used false without one.
    virtual ServerState serverState() const { return {}; }
    // Follows the school's server for the view, in receiver's context on the GUI thread until
    // receiver is gone: onEvents with the events that reached it from any machine since the
    // last call (the first call: those of the last minutes) and the rounds whose child is stuck
    // now; onState whenever serverState() changes. Nothing without a server.
    virtual void follow(QObject *receiver,
                        std::function<void(const QList<LiveEvent> &events, const QList<LiveEvent> &stuck)> onEvents,
                        std::function<void()> onState)
    {
        (void)receiver;
        (void)onEvents;
        (void)onState;
    }
    // The program is ending: what was asked so far is written, waiting well under a second
    // at most. False when the work could not end in that time.
    virtual bool shutdown() { return true; }
};

// The records in use: the program's own once PlatformServices is there, else nothing is kept;
// tests install a fake.
RecordsService &records();
// Installs service (null: nothing is kept).
void setRecords(RecordsService *service);

} // namespace rt
