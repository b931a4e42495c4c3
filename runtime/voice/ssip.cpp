/*
 * Talks to the speech server over its local socket in its line protocol: the socket path comes
 * from the environment, the server is started when only the default socket was named and nobody
 * answers, and each connection greets the server with a client name and language before any
 * speech. Each line sent queues what its answer means, and answers are matched to that queue in
 * order; a deadline timer drops a server that stops answering, and a retry timer reopens once the
 * socket file is back. SPEAK goes in two steps: its first line, then its text only after the
 * server accepts it, with other commands held meanwhile. While not ready, only the newest phrase
 * waits.
 */
#include "runtime/voice/ssip.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>

namespace rt {

// An empty variable or a bare "unix_socket" gives the default socket under the runtime directory,
// or under the cache directory when that is empty; only that default may start the server. For
// example, runtimeDir "/run/user/1000" gives "/run/user/1000/speech-dispatcher/speechd.sock". A
// relative "unix_socket:" path, or any other form, leaves the path empty, which open() reports as
// unavailable.
SpeechAddress speechAddressFrom(const QByteArray &variable, const QString &runtimeDir, const QString &cacheDir)
{
    SpeechAddress address;
    const QByteArray value = variable.trimmed();
    const QByteArray socketPrefix("unix_socket");
    if (value.isEmpty() || value == socketPrefix) {
        const QString base = runtimeDir.isEmpty() ? cacheDir : runtimeDir;
        if (!base.isEmpty()) {
            address.socketPath = base + QStringLiteral("/speech-dispatcher/speechd.sock");
            address.mayStartServer = true;
        }
        return address;
    }
    if (value.startsWith(socketPrefix + ':')) {
        address.socketPath = QString::fromLocal8Bit(value.mid(socketPrefix.size() + 1));
        if (!QDir::isAbsolutePath(address.socketPath))
            address.socketPath.clear();
    }
    // A network address ("inet_socket:host:port") is for other machines' voices: none here.
    return address;
}

SpeechAddress speechAddressFromEnvironment()
{
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (cache.isEmpty() && !qEnvironmentVariableIsEmpty("HOME"))
        cache = qEnvironmentVariable("HOME") + QStringLiteral("/.cache");
    return speechAddressFrom(qgetenv("SPEECHD_ADDRESS"), qEnvironmentVariable("XDG_RUNTIME_DIR"), cache);
}

// Lines are sent with CRLF and the text ends at a line holding one dot. For example, "a\r\n.\nb"
// gives "SPEAK\r\na\r\n..\r\nb\r\n.\r\n".
QByteArray speakCommand(const QString &text)
{
    QByteArray command("SPEAK\r\n");
    QString plain = text;
    plain.remove(QLatin1Char('\r'));
    for (const QString &line : plain.split(QLatin1Char('\n'))) {
        // A line of a lone dot would end the text: the protocol has it doubled.
        command += line == QLatin1String(".") ? QByteArray("..") : line.toUtf8();
        command += "\r\n";
    }
    command += ".\r\n";
    return command;
}

SpeechClient::SpeechClient(SpeechAddress address, QObject *parent) : QObject(parent), m_address(std::move(address))
{
    m_answerDeadline.setSingleShot(true);
    connect(&m_answerDeadline, &QTimer::timeout, this, &SpeechClient::onAnswerLate);
    m_startPoll.setInterval(50);
    connect(&m_startPoll, &QTimer::timeout, this, &SpeechClient::onStartPoll);
    m_retry.setInterval(kRetryMs);
    connect(&m_retry, &QTimer::timeout, this, [this] {
        // Looked for quietly: a server that is not there is not brought up for nothing.
        if (m_state == State::Closed && QFileInfo::exists(m_address.socketPath))
            open();
    });
}

SpeechClient::~SpeechClient()
{
    if (m_socket)
        m_socket->abort();
}

void SpeechClient::open()
{
    if (m_state != State::Closed)
        return;
    if (m_address.socketPath.isEmpty()) {
        setReady(false);
        return;
    }
    connectSocket();
}

void SpeechClient::connectSocket()
{
    if (!m_socket) {
        m_socket = new QLocalSocket(this);
        connect(m_socket, &QLocalSocket::connected, this, &SpeechClient::onConnected);
        connect(m_socket, &QLocalSocket::readyRead, this, &SpeechClient::onReadyRead);
        connect(m_socket, &QLocalSocket::errorOccurred, this, &SpeechClient::onSocketError);
        connect(m_socket, &QLocalSocket::disconnected, this, [this] {
            if (m_state == State::Greeting || m_state == State::Ready)
                drop();
        });
    }
    // A new connection starts a fresh conversation: answers still owed or text half-sent on the
    // old one must not be matched against the new one.
    m_state = State::Connecting;
    m_received.clear();
    m_owed.clear();
    m_bodies.clear();
    m_held.clear();
    m_speakOpen = false;
    m_socket->connectToServer(m_address.socketPath);
}

// Errors count only while connecting; in Starting they are ignored, because the poll decides.
// Starting the server is tried once, while m_startPolls is 0. A refusal after polls have begun
// means the server is still coming up.
void SpeechClient::onSocketError()
{
    if (m_state == State::Connecting) {
        const auto error = m_socket->error();
        const bool nobodyThere =
                error == QLocalSocket::ServerNotFoundError || error == QLocalSocket::ConnectionRefusedError;
        if (nobodyThere && m_address.mayStartServer && m_startPolls == 0) {
            // The desktop's speech server starts on demand, as for any of its clients.
            const QString server = QStandardPaths::findExecutable(QStringLiteral("speech-dispatcher"));
            if (!server.isEmpty()
                && QProcess::startDetached(server, { QStringLiteral("--spawn"), QStringLiteral("--communication-method"),
                                                     QStringLiteral("unix_socket"), QStringLiteral("--socket-path"),
                                                     m_address.socketPath })) {
                m_state = State::Starting;
                m_startPolls = 0;
                m_startPoll.start();
                return;
            }
        }
        // At 50 ms a poll, the nth failed attempt waits for more polling while n × 50 is under
        // kStartMs.
        if (m_startPolls > 0 && m_startPolls * m_startPoll.interval() < kStartMs) {
            // Still coming up: its socket is there but not yet listening.
            m_state = State::Starting;
            m_startPoll.start();
            return;
        }
    }
    if (m_state != State::Closed && m_state != State::Starting)
        drop();
}

void SpeechClient::onStartPoll()
{
    ++m_startPolls;
    if (m_startPolls * m_startPoll.interval() >= kStartMs) {
        m_startPoll.stop();
        drop();
        return;
    }
    if (!QFileInfo::exists(m_address.socketPath))
        return;
    m_startPoll.stop();
    connectSocket();
}

// Ready comes only once both greeting lines are answered. The answer that empties the queue
// decides whether the greeting succeeded.
void SpeechClient::onConnected()
{
    m_state = State::Greeting;
    const QByteArray user = qgetenv("USER").isEmpty() ? QByteArray("user") : qgetenv("USER");
    send("SET SELF CLIENT_NAME " + user + ":gravicchio:main\r\n");
    send("SET SELF LANGUAGE " + m_language.toUtf8() + "\r\n");
    // A server just brought up may take a while over its first answers.
    if (m_startPolls > 0)
        m_answerDeadline.start(kStartMs);
}

// The deadline is started only when nothing is owed, so it times the oldest unanswered line;
// answered() restarts it for the next one.
void SpeechClient::send(const QByteArray &line, Awaiting awaiting)
{
    // Once SPEAK is sent, every line up to the closing dot is text: commands wait meanwhile.
    if (m_speakOpen) {
        m_held.push_back({ line, awaiting });
        return;
    }
    if (m_owed.empty())
        m_answerDeadline.start(kAnswerMs);
    m_owed.push_back(awaiting);
    m_socket->write(line);
    if (awaiting == Awaiting::SpeakOpened)
        m_speakOpen = true;
}

void SpeechClient::onReadyRead()
{
    m_received += m_socket->readAll();
    // A trailing partial line stays in m_received until the rest of it arrives.
    for (qsizetype end = m_received.indexOf('\n'); end >= 0; end = m_received.indexOf('\n')) {
        const QByteArray line = m_received.left(end).trimmed();
        m_received.remove(0, end + 1);
        // "NNN-..." lines go on; "NNN ..." ends an answer.
        if (line.size() >= 4 && line[3] == ' ')
            answered(line.left(3));
        // An answer may have dropped the connection, which also aborted the socket; the lines left
        // over belong to no conversation.
        if (m_state == State::Closed)
            return;
    }
}

void SpeechClient::answered(const QByteArray &code)
{
    if (m_owed.empty())
        return;
    const Awaiting what = m_owed.front();
    m_owed.pop_front();
    if (m_owed.empty())
        m_answerDeadline.stop();
    else
        m_answerDeadline.start(kAnswerMs);
    const bool ok = code.startsWith('2');
    // A refused SPEAK discards its text, so the text is never sent as if it were commands. A held
    // SPEAK sets m_speakOpen again, so the loop stops and anything after it stays held until its
    // own answer.
    if (what == Awaiting::SpeakOpened) {
        m_speakOpen = false;
        if (!m_bodies.empty()) {
            QByteArray body = std::move(m_bodies.front());
            m_bodies.pop_front();
            if (ok)
                send(body, Awaiting::SpeakQueued);
        }
        // What waited for the text to be sent goes now, up to the next SPEAK.
        while (!m_held.empty() && !m_speakOpen) {
            const auto [line, awaiting] = m_held.front();
            m_held.pop_front();
            send(line, awaiting);
        }
    }
    if (m_state == State::Greeting && m_owed.empty()) {
        if (!ok) {
            drop();
            return;
        }
        m_state = State::Ready;
        m_startPolls = 0;
        m_retry.stop();
        setReady(true);
        if (!m_waiting.isEmpty())
            speakNow(std::exchange(m_waiting, {}));
    }
}

void SpeechClient::onAnswerLate()
{
    // The server took the connection but does not answer: as good as none.
    drop();
}

// Everything owed or waiting is forgotten, including the pending phrase. Retrying needs a socket
// path, so an address with none stays closed.
void SpeechClient::drop()
{
    m_answerDeadline.stop();
    m_startPoll.stop();
    m_startPolls = 0;
    if (m_socket)
        m_socket->abort();
    m_state = State::Closed;
    m_owed.clear();
    m_bodies.clear();
    m_held.clear();
    m_speakOpen = false;
    m_waiting.clear();
    setReady(false);
    if (!m_address.socketPath.isEmpty())
        m_retry.start();
}

void SpeechClient::setReady(bool ready)
{
    // Listeners hear only real changes, so repeated drops emit once.
    if (ready == m_ready)
        return;
    m_ready = ready;
    emit availabilityChanged(ready);
}

void SpeechClient::say(const QString &text)
{
    if (text.isEmpty())
        return;
    if (m_state == State::Ready) {
        speakNow(text);
        return;
    }
    // The newest phrase waits for the connection; a lost server is looked for again now.
    m_waiting = text;
    open();
}

void SpeechClient::speakNow(const QString &text)
{
    // Cancelling first makes the new phrase replace whatever this client is still saying.
    send("CANCEL SELF\r\n");
    const QByteArray command = speakCommand(text);
    // The split falls after "SPEAK\r\n": that line is sent now, and the rest goes to m_bodies,
    // sent by answered() once the server accepts the SPEAK.
    const qsizetype opened = command.indexOf('\n') + 1;
    m_bodies.push_back(command.mid(opened));
    send(command.left(opened), Awaiting::SpeakOpened);
}

void SpeechClient::stop()
{
    m_waiting.clear();
    if (m_state == State::Ready)
        send("CANCEL SELF\r\n");
}

void SpeechClient::setLanguage(const QString &language)
{
    if (language.isEmpty() || language == m_language)
        return;
    m_language = language;
    // When not ready, the new language is only stored; the next greeting sends it.
    if (m_state == State::Ready)
        send("SET SELF LANGUAGE " + m_language.toUtf8() + "\r\n");
}

} // namespace rt
