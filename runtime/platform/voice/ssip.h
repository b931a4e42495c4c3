#pragma once

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <deque>

namespace rt {

// Where the desktop's speech server listens, and whether the program may start it there.
struct SpeechAddress
{
    // The server's Unix socket; empty when the address names nothing this program can reach.
    QString socketPath;
    // Only the desktop's usual socket may be brought up on demand: the server refuses to
    // start on any other.
    bool mayStartServer = false;
};

// The address that SPEECHD_ADDRESS gives ("unix_socket:PATH", or nothing for the usual
// socket in the user's runtime folder, or in the cache folder where there is none).
SpeechAddress speechAddressFrom(const QByteArray &variable, const QString &runtimeDir, const QString &cacheDir);
// The same from this program's environment.
SpeechAddress speechAddressFromEnvironment();

// Whether an output module is known to have a voice for language (a code or a tag with its
// region, "es-419") without asking it: the espeak voices carry every one of the bundled
// languages (two-letter codes: those the game speaks, as it says), with their regional voices,
// in their own data. Listing a server's voices can mean thousands of them, a second of its
// time and a line each in its log, so it is only done for other modules and languages.
bool moduleSpeaks(const QString &module, const QString &language, const QStringList &bundled);

// A field of a command as the server may be sent it: no control character that could end
// the line or begin another command, and no space or colon that would split the field.
QByteArray protocolField(const QString &text);

// The lines that ask the server to say text: SPEAK, the text with a line of a lone dot
// doubled, and the closing dot.
QByteArray speakCommand(const QString &text);

// A client of the desktop's speech server, talking its text protocol over a Unix socket of
// its own, non-blocking and watched by the thread's event loop. Nothing in it ever blocks:
// every step is an event of the thread it lives on, and every answer the server owes has a
// deadline, so a server that stops answering costs nothing but the voice. It lives on the
// voice's own thread.
class SpeechClient : public QObject
{
    Q_OBJECT
public:
    // languages: the two-letter codes of the languages the espeak voices are known to carry
    // (see moduleSpeaks).
    SpeechClient(SpeechAddress address, QStringList languages, QObject *parent = nullptr);
    ~SpeechClient() override;

    // How long the server may take over an answer, and over its start when it is brought up.
    static constexpr int kAnswerMs = 3000;
    static constexpr int kStartMs = 8000;
    // How long it may take over a list of every voice it has.
    static constexpr int kListMs = 15000;
    // How often a lost server is looked for again while nothing is said.
    static constexpr int kRetryMs = 5000;
    // How much an answer may run to before the server is taken for a broken one and the
    // connection is dropped; a list of every voice may be long, anything else is a few lines.
    static constexpr qsizetype kAnswerBytes = 64 * 1024;
    static constexpr qsizetype kVoiceListBytes = 4 * 1024 * 1024;
    // How much is read at a time before the thread's other events have their turn.
    static constexpr qsizetype kReadBytes = 64 * 1024;

public slots:
    // Connects, bringing the server up first where that is allowed and needed.
    void open();
    // Says text in the voice of the language, cutting short whatever is being said. A phrase
    // asked for while the connection is still being made is said once it is ready; nothing
    // is said while the server has no voice for the language.
    void say(const QString &text);
    // Stops speaking and forgets a phrase still waiting.
    void stop();
    // The language of the phrases to come ("it", "en"...): the server is told, and asked
    // whether it has a voice for it, before anything more is said.
    void setLanguage(const QString &language);

signals:
    // The server answers with a voice for the language, or it does not: noVoiceForLanguage
    // tells a server that answers but has no voice for the language from no server at all.
    void availabilityChanged(bool available, bool noVoiceForLanguage);

protected:
    // Each queued call takes over what its sender handed over (see handover.h).
    bool event(QEvent *event) override;

private:
    enum class State { Closed, Starting, Connecting, Greeting, Ready };
    // What an answer still owed by the server was for.
    enum class Awaiting { Reply, SpeakOpened, SpeakQueued, Module, Voices };

    // How a connection attempt ended when it did not succeed.
    enum class Failure { NobodyThere, Other };

    // A new connection: everything owed on the last one is forgotten.
    void connectSocket();
    // One attempt at connecting, on a new socket.
    void tryConnect();
    void onConnected();
    void onReadable();
    // Takes in bytes from the server; false once the connection was dropped over them.
    bool received(QByteArrayView bytes);
    void onWritable();
    // The connection could not be made, or broke.
    void onSocketError(Failure failure);
    // Sends what is waiting in m_out as far as the socket takes it; false once the
    // connection is lost (and dropped).
    bool flush();
    // Closes the socket, if any, without a word to the server.
    void closeSocket();
    void onAnswerLate();
    void onStartPoll();
    // The connection is given up; the voice is unavailable until it is made again.
    void drop();
    void send(const QByteArray &line, Awaiting awaiting = Awaiting::Reply);
    void speakNow(const QString &text);
    void answered(const QByteArray &code);
    // A line of an answer that goes on ("NNN-...").
    void answerLine(const QByteArray &text);
    // Tells the server the language and finds out whether it has a voice for it.
    void askForLanguage();
    void setReady(bool ready, bool noVoiceForLanguage = false);

    SpeechAddress m_address;
    QStringList m_languages;
    int m_fd = -1;
    QByteArray m_out; // written, not yet taken by the socket
    State m_state = State::Closed;
    bool m_ready = false;
    bool m_noVoice = false;
    QString m_language = QStringLiteral("it");
    QString m_languageAsked;   // the language the server was last told
    bool m_greetingRefused = false;
    bool m_hasVoice = true;    // the server has a voice for m_languageAsked
    QString m_module;          // the server's output module, as it said
    QStringList m_listed;      // the languages in the voice list being received
    QByteArray m_received;     // the start of a line not yet whole
    qsizetype m_answerSoFar = 0; // bytes of the answer being received
    std::deque<Awaiting> m_owed;
    std::deque<QByteArray> m_bodies; // texts waiting for the server's go-ahead
    bool m_speakOpen = false;        // SPEAK sent, its go-ahead not yet come
    // Commands held back while a text waits for the go-ahead; sent once the text is.
    std::deque<std::pair<QByteArray, Awaiting>> m_held;
    QString m_waiting;               // a phrase said once the connection is ready
    // Children, so that they move to the voice's thread with the client.
    QTimer m_answerDeadline { this };
    QTimer m_startPoll { this };
    QTimer m_retry { this };
    QTimer m_connectRetry { this }; // the server's queue of connections was full
    QSocketNotifier m_readable { QSocketNotifier::Read, this };
    QSocketNotifier m_writable { QSocketNotifier::Write, this };
    int m_startPolls = 0;
};

} // namespace rt
