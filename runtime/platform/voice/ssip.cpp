#include "runtime/platform/voice/ssip.h"

#include "runtime/platform/handover.h"
#include "runtime/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace rt {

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

bool moduleSpeaks(const QString &module, const QString &language, const QStringList &bundled)
{
    static const QStringList everyLanguage { QStringLiteral("espeak-ng"), QStringLiteral("espeak") };
    return everyLanguage.contains(module) && bundled.contains(languagePart(language));
}

QByteArray protocolField(const QString &text)
{
    QString field;
    field.reserve(text.size());
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
            || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            continue;
        field += c.isSpace() || c == QLatin1Char(':') ? QLatin1Char('_') : c;
    }
    return field.toUtf8();
}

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

SpeechClient::SpeechClient(SpeechAddress address, QStringList languages, QObject *parent)
    : QObject(parent), m_address(std::move(address)), m_languages(std::move(languages))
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
    m_connectRetry.setSingleShot(true);
    m_connectRetry.setInterval(20);
    connect(&m_connectRetry, &QTimer::timeout, this, [this] {
        if (m_state == State::Connecting)
            tryConnect();
    });
    m_readable.setEnabled(false);
    m_writable.setEnabled(false);
    connect(&m_readable, &QSocketNotifier::activated, this, &SpeechClient::onReadable);
    connect(&m_writable, &QSocketNotifier::activated, this, &SpeechClient::onWritable);
}

SpeechClient::~SpeechClient()
{
    closeSocket();
}

bool SpeechClient::event(QEvent *event)
{
    takeOver(thread());
    return QObject::event(event);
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

void SpeechClient::closeSocket()
{
    m_connectRetry.stop();
    // The notifiers let go of the socket before it is closed.
    m_readable.setEnabled(false);
    m_writable.setEnabled(false);
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_out.clear();
}

void SpeechClient::connectSocket()
{
    closeSocket();
    m_state = State::Connecting;
    m_received.clear();
    m_answerSoFar = 0;
    m_owed.clear();
    m_bodies.clear();
    m_held.clear();
    m_speakOpen = false;
    m_greetingRefused = false;
    m_languageAsked.clear();
    // A server whose queue of connections stays full is as good as none.
    m_answerDeadline.start(kAnswerMs);
    tryConnect();
}

void SpeechClient::tryConnect()
{
    closeSocket();
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(m_address.socketPath);
    if (size_t(path.size()) >= sizeof address.sun_path) {
        onSocketError(Failure::Other);
        return;
    }
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_fd < 0) {
        onSocketError(Failure::Other);
        return;
    }
    m_readable.setSocket(m_fd);
    m_writable.setSocket(m_fd);
    if (::connect(m_fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0) {
        onConnected();
        return;
    }
    switch (errno) {
    case EINPROGRESS:
    case EINTR:
        // Completes in the background: the socket turns writable once it has.
        m_writable.setEnabled(true);
        return;
    case EAGAIN:
        // The server's queue of connections is full: tried again shortly, within the deadline.
        closeSocket();
        m_connectRetry.start();
        return;
    case ENOENT:
    case ECONNREFUSED:
        onSocketError(Failure::NobodyThere);
        return;
    default:
        onSocketError(Failure::Other);
        return;
    }
}

void SpeechClient::onSocketError(Failure failure)
{
    if (m_state == State::Connecting) {
        closeSocket();
        const bool nobodyThere = failure == Failure::NobodyThere;
        if (nobodyThere && m_address.mayStartServer && m_startPolls == 0) {
            // The desktop's speech server starts on demand, as for any of its clients.
            const QString server = QStandardPaths::findExecutable(QStringLiteral("speech-dispatcher"));
            if (!server.isEmpty()
                && QProcess::startDetached(server, { QStringLiteral("--spawn"), QStringLiteral("--communication-method"),
                                                     QStringLiteral("unix_socket"), QStringLiteral("--socket-path"),
                                                     m_address.socketPath })) {
                m_answerDeadline.stop();
                m_state = State::Starting;
                m_startPolls = 0;
                m_startPoll.start();
                return;
            }
        }
        if (m_startPolls > 0 && m_startPolls * m_startPoll.interval() < kStartMs) {
            // Still coming up: its socket is there but not yet listening.
            m_answerDeadline.stop();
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

void SpeechClient::onConnected()
{
    m_state = State::Greeting;
    m_readable.setEnabled(true);
    // The user's name comes from the environment: whatever it holds, it stays one field.
    QByteArray user = protocolField(qEnvironmentVariable("USER"));
    if (user.isEmpty())
        user = "user";
    send("SET SELF CLIENT_NAME " + user + ":gravicchio:main\r\n");
    askForLanguage();
    // A server just brought up may take a while over its first answers.
    if (m_startPolls > 0)
        m_answerDeadline.start(kStartMs);
}

void SpeechClient::askForLanguage()
{
    m_languageAsked = m_language;
    m_hasVoice = true;
    m_module.clear();
    send("SET SELF LANGUAGE " + protocolField(m_language) + "\r\n");
    // Which output module speaks decides which voices there are; the answer then comes
    // from what was learned before, or from the server's list of voices.
    send("GET OUTPUT_MODULE\r\n", Awaiting::Module);
}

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
    m_out += line;
    flush();
    if (awaiting == Awaiting::SpeakOpened)
        m_speakOpen = true;
}

bool SpeechClient::flush()
{
    while (!m_out.isEmpty() && m_fd >= 0) {
        const ssize_t sent = ::send(m_fd, m_out.constData(), size_t(m_out.size()), MSG_NOSIGNAL);
        if (sent > 0) {
            m_out.remove(0, sent);
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break; // the rest goes once the socket takes more
        // The server is gone (EPIPE, ECONNRESET): nothing more is written. Its end of the
        // connection shows on the reading side, and an answer still owed runs out anyway.
        m_out.clear();
        break;
    }
    m_writable.setEnabled(m_fd >= 0 && !m_out.isEmpty());
    return m_fd >= 0;
}

void SpeechClient::onWritable()
{
    if (m_state != State::Connecting) {
        flush();
        return;
    }
    m_writable.setEnabled(false);
    int error = 0;
    socklen_t size = sizeof error;
    if (::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
        error = errno;
    if (error == 0)
        onConnected();
    else if (error == EAGAIN) {
        closeSocket();
        m_connectRetry.start();
    } else
        onSocketError(error == ENOENT || error == ECONNREFUSED ? Failure::NobodyThere : Failure::Other);
}

void SpeechClient::onReadable()
{
    // Read a piece at a time, each taken apart into lines at once, so that what is kept is
    // never more than a line not yet whole; a server that writes without end has the thread
    // back between pieces.
    char buffer[4096];
    for (qsizetype taken = 0; taken < kReadBytes;) {
        const ssize_t got = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (got <= 0) {
            drop(); // the server closed the connection, or it broke
            return;
        }
        taken += got;
        if (!received(QByteArrayView(buffer, got)))
            return;
    }
}

bool SpeechClient::received(QByteArrayView bytes)
{
    // Nothing is owed: the server was asked nothing, and has nothing to say.
    if (m_owed.empty()) {
        drop();
        return false;
    }
    m_received.append(bytes);
    // Lines are taken from the front without moving the rest each time.
    qsizetype from = 0;
    for (qsizetype end = m_received.indexOf('\n'); end >= 0; end = m_received.indexOf('\n', from)) {
        const QByteArray line = m_received.mid(from, end - from).trimmed();
        m_answerSoFar += end + 1 - from;
        from = end + 1;
        if (m_owed.empty()) {
            drop();
            return false;
        }
        // "NNN-..." lines go on; "NNN ..." ends an answer.
        if (line.size() >= 4 && line[3] == ' ') {
            m_answerSoFar = 0;
            answered(line.left(3));
        } else if (line.size() >= 4 && line[3] == '-') {
            answerLine(line.mid(4));
        }
        if (m_state == State::Closed)
            return false;
    }
    m_received.remove(0, from);
    // An answer that runs on, or a line that never ends, is a broken server, however fast
    // it talks: its connection is dropped as for one that stopped answering.
    const qsizetype limit = !m_owed.empty() && m_owed.front() == Awaiting::Voices ? kVoiceListBytes : kAnswerBytes;
    if (m_answerSoFar + m_received.size() > limit || (m_owed.empty() && !m_received.isEmpty())) {
        drop();
        return false;
    }
    // An answer coming in, however long, is no server that stopped answering.
    if (from > 0 && !m_owed.empty() && m_answerDeadline.remainingTime() < kAnswerMs)
        m_answerDeadline.start(kAnswerMs);
    return true;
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
    if (what == Awaiting::Reply && !ok && m_state == State::Greeting)
        m_greetingRefused = true;
    if (what == Awaiting::Module) {
        if (!ok)
            m_module.clear();
        if (!moduleSpeaks(m_module, m_languageAsked, m_languages)) {
            // Asked for the language's voices alone, of any region: servers that know how
            // answer with those only; others list every voice they have.
            m_listed.clear();
            send("LIST SYNTHESIS_VOICES " + protocolField(languagePart(m_languageAsked)) + "\r\n", Awaiting::Voices);
            // The server gathers the whole list before the first line of it comes.
            m_answerDeadline.start(std::max(m_answerDeadline.remainingTime(), kListMs));
        }
    }
    if (what == Awaiting::Voices) {
        if (ok) {
            m_hasVoice = m_listed.contains(languagePart(m_languageAsked));
        }
        // A module that cannot tell its voices is taken at its word, as before.
        m_listed.clear();
    }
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
        if (m_greetingRefused) {
            drop();
            return;
        }
        if (m_languageAsked != m_language) {
            // The language changed while the server was being asked about the one before.
            askForLanguage();
            return;
        }
        m_state = State::Ready;
        m_startPolls = 0;
        m_retry.stop();
        setReady(m_hasVoice, !m_hasVoice);
        // Nothing in another language's voice: without the language's own, the phrase is dropped.
        const QString waiting = std::exchange(m_waiting, {});
        if (m_hasVoice && !waiting.isEmpty())
            speakNow(waiting);
    }
}

void SpeechClient::answerLine(const QByteArray &text)
{
    if (m_owed.empty())
        return;
    if (m_owed.front() == Awaiting::Module && m_module.isEmpty()) {
        m_module = QString::fromUtf8(text).trimmed();
    } else if (m_owed.front() == Awaiting::Voices) {
        // NAME<tab>LANGUAGE<tab>VARIANT
        const qsizetype from = text.indexOf('\t');
        if (from >= 0) {
            const qsizetype to = text.indexOf('\t', from + 1);
            const QString language = languagePart(QString::fromUtf8(text.mid(from + 1, to < 0 ? -1 : to - from - 1)));
            // A module lists each language's voices together: the last one is the likely match.
            if (!language.isEmpty() && (m_listed.isEmpty() || m_listed.constLast() != language)
                && !m_listed.contains(language))
                m_listed << language;
        }
    }
}

void SpeechClient::onAnswerLate()
{
    // The server took the connection but does not answer: as good as none.
    drop();
}

void SpeechClient::drop()
{
    m_answerDeadline.stop();
    m_startPoll.stop();
    m_startPolls = 0;
    closeSocket();
    m_state = State::Closed;
    m_received.clear();
    m_received.squeeze();
    m_answerSoFar = 0;
    m_owed.clear();
    m_bodies.clear();
    m_held.clear();
    m_speakOpen = false;
    m_waiting.clear();
    setReady(false);
    if (!m_address.socketPath.isEmpty())
        m_retry.start();
}

void SpeechClient::setReady(bool ready, bool noVoiceForLanguage)
{
    if (ready == m_ready && noVoiceForLanguage == m_noVoice)
        return;
    m_ready = ready;
    m_noVoice = noVoiceForLanguage;
    postHandedOver(thread(), [&] { emit availabilityChanged(ready, noVoiceForLanguage); });
}

void SpeechClient::say(const QString &text)
{
    if (text.isEmpty())
        return;
    if (m_state == State::Ready) {
        if (m_hasVoice)
            speakNow(text);
        return;
    }
    // The newest phrase waits for the connection; a lost server is looked for again now.
    m_waiting = text;
    open();
}

void SpeechClient::speakNow(const QString &text)
{
    send("CANCEL SELF\r\n");
    const QByteArray command = speakCommand(text);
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
    // Asked now when the connection is idle; otherwise once the answers under way are in.
    if (m_state == State::Ready) {
        m_state = State::Greeting;
        askForLanguage();
    }
}

} // namespace rt
