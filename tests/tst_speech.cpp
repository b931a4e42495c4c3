// The desktop's voice against a speech server of the test's own: what it is told, a server
// that never answers, one that goes away and comes back, and the end of the program.
#include "app/preferences/language.h"
#include "runtime/platform/voice/speech.h"
#include "runtime/platform/voice/ssip.h"

#include <QFile>
#include <QLocalServer>
#include <QLocale>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>

namespace {

// A speech server that answers every request as the real one does and keeps the lines it
// was sent; or, when told to be silent, takes connections and never answers. Its output
// module (one whose voices must be asked for, unless told otherwise) has voices for the
// languages in voiceLanguages, listed whole as older servers do or only the language asked
// for as newer ones do.
class FakeSpeechServer : public QObject
{
public:
    // A broken server: answers with a flood of bytes, to the first command it is sent
    // (Flood) or unasked, when the test says so (floodEveryone).
    enum class Broken { No, Flood };
    Broken broken = Broken::No;
    QByteArray floodPattern;
    static constexpr qint64 kFloodBytes = 10 * 1024 * 1024;
    qint64 flooded = 0;   // bytes of floods written
    int disconnects = 0;  // connections ended by the client

    QString module = QStringLiteral("pico");
    QStringList voiceLanguages = { "af", "en-gb", "en-us", "it", "es-419", "fr-fr" };
    bool listsOnlyTheLanguage = false;
    bool cannotListVoices = false;

    explicit FakeSpeechServer(const QString &path, bool silent = false) : m_silent(silent)
    {
        QObject::connect(&m_server, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket *client = m_server.nextPendingConnection()) {
                ++connections;
                m_clients.push_back(client);
                QObject::connect(client, &QLocalSocket::readyRead, this, [this, client] { read(client); });
                QObject::connect(client, &QLocalSocket::disconnected, this, [this] { ++disconnects; });
                QObject::connect(client, &QLocalSocket::bytesWritten, this, [this, client] { floodOn(client); });
            }
        });
        QLocalServer::removeServer(path);
        QVERIFY(m_server.listen(path));
    }
    ~FakeSpeechServer() override { stop(); }

    // Goes away as a killed server does: connections cut, socket gone.
    void stop()
    {
        for (QLocalSocket *client : m_clients)
            client->abort();
        m_clients.clear();
        m_server.close();
    }

    int connections = 0;
    QStringList lines;    // every command line, and the texts said
    QStringList spoken;   // the texts said, one entry a phrase

    // Every client gets floodPattern over and over, kFloodBytes in all, whatever it asked.
    void floodEveryone()
    {
        for (QLocalSocket *client : std::as_const(m_clients))
            startFlood(client);
    }

private:
    void startFlood(QLocalSocket *client)
    {
        m_flooding << client;
        floodOn(client);
    }
    // Written as the client takes it, a little at a time, so that the flood does not sit in
    // this process's own memory.
    void floodOn(QLocalSocket *client)
    {
        if (!m_flooding.contains(client))
            return;
        QByteArray chunk;
        while (chunk.size() < 64 * 1024)
            chunk += floodPattern;
        while (client->state() == QLocalSocket::ConnectedState && flooded < kFloodBytes
               && client->bytesToWrite() < 256 * 1024)
            flooded += client->write(chunk);
    }

    void read(QLocalSocket *client)
    {
        if (m_silent || m_flooding.contains(client)) {
            client->readAll();
            return;
        }
        if (broken == Broken::Flood && client->canReadLine()) {
            lines << QString::fromUtf8(client->readLine()).trimmed();
            startFlood(client);
            return;
        }
        while (client->canReadLine()) {
            const QString line = QString::fromUtf8(client->readLine()).trimmed();
            lines << line;
            if (m_inText) {
                if (line == QLatin1String(".")) {
                    m_inText = false;
                    spoken << m_text.join(QLatin1Char('\n'));
                    m_text.clear();
                    client->write("225-1\r\n225 OK MESSAGE QUEUED\r\n");
                } else {
                    m_text << (line == QLatin1String("..") ? QStringLiteral(".") : line);
                }
            } else if (line == QLatin1String("SPEAK")) {
                m_inText = true;
                client->write("230 OK RECEIVING DATA\r\n");
            } else if (line == QLatin1String("GET OUTPUT_MODULE")) {
                client->write("251-" + module.toUtf8() + "\r\n251 OK GET RETURNED\r\n");
            } else if (line.startsWith(QLatin1String("LIST SYNTHESIS_VOICES"))) {
                if (cannotListVoices) {
                    client->write("321 ERR MODULE CANT REPORT VOICES\r\n");
                    continue;
                }
                const QString asked = line.section(QLatin1Char(' '), 2, 2);
                for (const QString &language : std::as_const(voiceLanguages))
                    if (!listsOnlyTheLanguage || language.section(QLatin1Char('-'), 0, 0) == asked)
                        client->write("249-Voice " + language.toUtf8() + "\t" + language.toUtf8() + "\tnone\r\n");
                client->write("249 OK VOICE LIST SENT\r\n");
            } else {
                client->write("200 OK\r\n");
            }
        }
    }

    QLocalServer m_server;
    QList<QLocalSocket *> m_clients;
    QSet<QLocalSocket *> m_flooding;
    bool m_silent;
    bool m_inText = false;
    QStringList m_text;
};

// A figure of this process's memory from /proc/self/status, in KiB ("VmRSS", "VmHWM").
qint64 memoryKiB(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Starts the process's peak memory figure (VmHWM) afresh from what it uses now.
bool resetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

} // namespace

class TestSpeech : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;

    QString socketPath() const { return dir->filePath(QStringLiteral("speechd.sock")); }
    rt::SpeechAddress ownSocket() const { return { socketPath(), false }; }

    // The lines of a kind the server was sent.
    static qsizetype count(const FakeSpeechServer &server, const QString &start)
    {
        return std::count_if(server.lines.begin(), server.lines.end(),
                             [&start](const QString &line) { return line.startsWith(start); });
    }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QLocale::setDefault(QLocale(QStringLiteral("it_IT")));
    }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    void languagePart_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("language");
        QTest::newRow("alone") << "it" << "it";
        QTest::newRow("with a region") << "en-gb" << "en";
        QTest::newRow("underscore, upper case") << "EN_US" << "en";
        QTest::newRow("three letters") << "yue" << "yue";
        QTest::newRow("numeric region") << "es-419" << "es";
        QTest::newRow("empty") << "" << "";
    }
    void languagePart()
    {
        QFETCH(QString, tag);
        QFETCH(QString, language);
        QCOMPARE(rt::languagePart(tag), language);
    }

    // The voice speaks in the language of the default locale, told before the first phrase,
    // when the server has a voice for it; otherwise it is unavailable for that reason, and
    // nothing is said.
    void voiceForTheLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("voices");
        QTest::addColumn<bool>("listsOnlyTheLanguage");
        QTest::addColumn<bool>("cannotList");
        QTest::addColumn<bool>("speaks");
        QTest::newRow("English among all voices") << "en_US" << QStringList { "af", "en-us", "it" } << false << false << true;
        QTest::newRow("English, the list filtered") << "en_GB" << QStringList { "af", "en-gb", "it" } << true << false << true;
        QTest::newRow("German missing from all voices") << "de_DE" << QStringList { "af", "en-us", "it" } << false << false << false;
        QTest::newRow("German missing, the list filtered") << "de" << QStringList { "en-us", "it" } << true << false << false;
        QTest::newRow("Spanish by a region of its own") << "es_MX" << QStringList { "es-419" } << false << false << true;
        QTest::newRow("French on a server with no voice") << "fr" << QStringList {} << false << false << false;
        QTest::newRow("a module that cannot tell: taken at its word") << "fr" << QStringList {} << false << true << true;
    }
    void voiceForTheLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, voices);
        QFETCH(bool, listsOnlyTheLanguage);
        QFETCH(bool, cannotList);
        QFETCH(bool, speaks);
        QLocale::setDefault(QLocale(locale));
        const QString language = locale.left(2);
        FakeSpeechServer server(socketPath());
        server.voiceLanguages = voices;
        server.listsOnlyTheLanguage = listsOnlyTheLanguage;
        server.cannotListVoices = cannotList;
        rt::DesktopVoice voice(ownSocket(), rt::languages());
        voice.setEnabled(true);
        int changes = 0;
        voice.setAvailabilityListener([&changes] { ++changes; });
        voice.start();
        voice.say(QStringLiteral("first"));
        QTRY_VERIFY(server.lines.contains(QStringLiteral("GET OUTPUT_MODULE")));
        QTRY_COMPARE(changes, 1);
        QCOMPARE(voice.available(), speaks);
        QCOMPARE(voice.silence(), speaks ? rt::SpeechService::Silence::NoEngine
                                         : rt::SpeechService::Silence::NoVoiceForLanguage);
        voice.say(QStringLiteral("second"));
        if (speaks) {
            QTRY_COMPARE(server.spoken, QStringList({ "first", "second" }));
            // The language goes first, and the voices are asked about before anything is said.
            const qsizetype language_at = server.lines.indexOf("SET SELF LANGUAGE " + language);
            QVERIFY(language_at >= 0);
            QVERIFY(language_at < server.lines.indexOf(QStringLiteral("SPEAK")));
            QVERIFY(server.lines.indexOf(QStringLiteral("LIST SYNTHESIS_VOICES ") + language)
                    < server.lines.indexOf(QStringLiteral("SPEAK")));
        } else {
            // Nothing was held back either: once the language has a voice, only what is said
            // from then on is heard.
            server.voiceLanguages << QStringLiteral("it");
            voice.setLanguage(QStringLiteral("it"));
            voice.say(QStringLiteral("terzo"));
            QTRY_COMPARE(server.spoken, QStringList({ "terzo" }));
            QVERIFY(voice.available());
            QVERIFY(server.lines.indexOf(QStringLiteral("SET SELF LANGUAGE it")) < server.lines.indexOf(QStringLiteral("SPEAK")));
            QCOMPARE(count(server, QStringLiteral("SPEAK")), 1);
        }
        QCOMPARE(count(server, QStringLiteral("SET SELF LANGUAGE")), speaks ? 1 : 2);
        QVERIFY(voice.shutdown());
    }

    // A language changed while the voice runs: the server is told, and the voice follows
    // whether it has one for the new language.
    void languageChangedWhileRunning()
    {
        QLocale::setDefault(QLocale(QStringLiteral("en")));
        FakeSpeechServer server(socketPath());
        server.voiceLanguages = { "en", "it" };
        rt::DesktopVoice voice(ownSocket(), rt::languages());
        voice.setEnabled(true);
        voice.start();
        QTRY_VERIFY(voice.available());
        voice.setLanguage(QStringLiteral("de"));
        voice.say(QStringLiteral("zeh vier"));
        QTRY_COMPARE(voice.silence(), rt::SpeechService::Silence::NoVoiceForLanguage);
        QVERIFY(!voice.available());
        voice.setLanguage(QStringLiteral("it"));
        voice.say(QStringLiteral("cì quattro"));
        QTRY_COMPARE(server.spoken, QStringList({ "cì quattro" }));
        QVERIFY(voice.available());
        QCOMPARE(server.lines.filter(QStringLiteral("SET SELF LANGUAGE")),
                 QStringList({ "SET SELF LANGUAGE en", "SET SELF LANGUAGE de", "SET SELF LANGUAGE it" }));
        QVERIFY(voice.shutdown());
    }

    // The espeak modules carry a voice for each of the game's languages: the server is never
    // asked for its voices, which would list thousands and write a line each to its log. Any
    // other module is asked, and a missing language keeps the voice silent.
    // A voice asked for with its region ("es-419", the Americas' Spanish): the server is told
    // the whole tag; any voice of the language will do, an espeak module is not asked, and
    // another module is asked for the language's voices whatever their region.
    void regionalVoice_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QStringList>("voices");
        QTest::addColumn<bool>("speaks");
        QTest::newRow("espeak-ng") << "espeak-ng" << QStringList {} << true;
        QTest::newRow("the region's own voice") << "pico" << QStringList { "en-us", "es-419" } << true;
        QTest::newRow("only Spain's voice") << "pico" << QStringList { "es-es", "it" } << true;
        QTest::newRow("no Spanish voice") << "pico" << QStringList { "en-us", "it" } << false;
    }
    void regionalVoice()
    {
        QFETCH(QString, module);
        QFETCH(QStringList, voices);
        QFETCH(bool, speaks);
        QLocale::setDefault(QLocale(QStringLiteral("es")));
        FakeSpeechServer server(socketPath());
        server.module = module;
        server.voiceLanguages = voices;
        server.listsOnlyTheLanguage = true;
        rt::DesktopVoice voice(ownSocket(), rt::languages());
        voice.setEnabled(true);
        voice.setLanguage(QStringLiteral("es-419"));
        int changes = 0;
        voice.setAvailabilityListener([&changes] { ++changes; });
        voice.start();
        voice.say(QStringLiteral("ce cuatro"));
        QTRY_COMPARE(changes, 1);
        QCOMPARE(voice.available(), speaks);
        QTRY_COMPARE(server.spoken, speaks ? QStringList { "ce cuatro" } : QStringList {});
        QCOMPARE(server.lines.filter(QStringLiteral("SET SELF LANGUAGE")), QStringList { "SET SELF LANGUAGE es-419" });
        QCOMPARE(server.lines.filter(QStringLiteral("LIST SYNTHESIS_VOICES")),
                 module == QLatin1String("espeak-ng") ? QStringList {} : QStringList { "LIST SYNTHESIS_VOICES es" });
        QVERIFY(voice.shutdown());
    }

    void voicesAskedOnlyWhenUnknown_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("speaks");
        QTest::newRow("espeak-ng, English") << "espeak-ng" << "en" << false << true;
        QTest::newRow("espeak-ng, German") << "espeak-ng" << "de" << false << true;
        QTest::newRow("espeak, Spanish") << "espeak" << "es" << false << true;
        QTest::newRow("festival, English") << "festival" << "en" << true << true;
        QTest::newRow("festival, German") << "festival" << "de" << true << false;
    }
    void voicesAskedOnlyWhenUnknown()
    {
        QFETCH(QString, module);
        QFETCH(QString, locale);
        QFETCH(bool, asked);
        QFETCH(bool, speaks);
        QLocale::setDefault(QLocale(locale));
        FakeSpeechServer server(socketPath());
        server.module = module;
        server.voiceLanguages = { "af", "en-us", "it" };
        rt::DesktopVoice voice(ownSocket(), rt::languages());
        voice.setEnabled(true);
        int changes = 0;
        voice.setAvailabilityListener([&changes] { ++changes; });
        voice.start();
        voice.say(QStringLiteral("uno"));
        QTRY_COMPARE(changes, 1);
        QCOMPARE(count(server, QStringLiteral("LIST SYNTHESIS_VOICES")), asked ? 1 : 0);
        QCOMPARE(voice.available(), speaks);
        QTRY_COMPARE(server.spoken, speaks ? QStringList { "uno" } : QStringList {});
        QVERIFY(voice.shutdown());
    }

    void address_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QString>("runtimeDir");
        QTest::addColumn<QString>("socket");
        QTest::addColumn<bool>("mayStart");
        QTest::newRow("usual socket") << QByteArray() << "/run/user/1000"
                                      << "/run/user/1000/speech-dispatcher/speechd.sock" << true;
        QTest::newRow("no runtime folder: the cache") << QByteArray() << ""
                                                      << "/home/x/.cache/speech-dispatcher/speechd.sock" << true;
        QTest::newRow("unix_socket alone") << QByteArray("unix_socket") << "/run/u"
                                           << "/run/u/speech-dispatcher/speechd.sock" << true;
        QTest::newRow("a socket of its own") << QByteArray("unix_socket:/tmp/s/sd.sock") << "/run/u"
                                             << "/tmp/s/sd.sock" << false;
        QTest::newRow("relative path") << QByteArray("unix_socket:sd.sock") << "/run/u" << "" << false;
        QTest::newRow("network") << QByteArray("inet_socket:127.0.0.1:6560") << "/run/u" << "" << false;
    }
    void address()
    {
        QFETCH(QByteArray, variable);
        QFETCH(QString, runtimeDir);
        QFETCH(QString, socket);
        QFETCH(bool, mayStart);
        const rt::SpeechAddress a = rt::speechAddressFrom(variable, runtimeDir, QStringLiteral("/home/x/.cache"));
        QCOMPARE(a.socketPath, socket);
        QCOMPARE(a.mayStartServer, mayStart);
    }

    void speakCommand_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("command");
        QTest::newRow("phrase") << "ci quattro" << QByteArray("SPEAK\r\nci quattro\r\n.\r\n");
        QTest::newRow("accents as UTF-8") << "è" << QByteArray("SPEAK\r\n\xc3\xa8\r\n.\r\n");
        QTest::newRow("lines") << "uno\r\ndue\nsei" << QByteArray("SPEAK\r\nuno\r\ndue\r\nsei\r\n.\r\n");
        QTest::newRow("a lone dot is doubled") << "a\n.\nb" << QByteArray("SPEAK\r\na\r\n..\r\nb\r\n.\r\n");
    }
    void speakCommand()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, command);
        QCOMPARE(rt::speakCommand(text), command);
    }

    // The voice tells the server who it is and its language, and each phrase cuts short the one before.
    void saysThroughTheServer()
    {
        FakeSpeechServer server(socketPath());
        rt::DesktopVoice voice(ownSocket(), rt::languages());
        voice.setEnabled(true);
        int changes = 0;
        voice.setAvailabilityListener([&changes] { ++changes; });
        voice.start();
        QTRY_VERIFY(voice.available());
        QCOMPARE(changes, 1);
        QVERIFY(server.lines.contains(QStringLiteral("SET SELF LANGUAGE it")));
        QVERIFY(server.lines.filter(QStringLiteral("SET SELF CLIENT_NAME")).size() == 1);
        voice.say(QStringLiteral("ci quattro"));
        voice.say(QStringLiteral("a uno"));
        QTRY_COMPARE(server.spoken, QStringList({ "ci quattro", "a uno" }));
        const qsizetype second = server.lines.lastIndexOf(QStringLiteral("a uno"));
        QCOMPARE(server.lines.mid(second - 2, 2), QStringList({ "CANCEL SELF", "SPEAK" }));
        QVERIFY(voice.shutdown());
    }

    // A text far longer than the socket takes at once goes out whole and in order, in
    // pieces as the server reads them, and the phrase after it still follows.
    void longTextGoesOutWhole()
    {
        FakeSpeechServer server(socketPath());
        rt::DesktopVoice voice(ownSocket(), rt::languages());
        voice.setEnabled(true);
        voice.start();
        QTRY_VERIFY(voice.available());
        QStringList lines;
        for (int i = 0; i < 2000; ++i)
            lines << QStringLiteral("riga %1 ").arg(i) + QString(500, QLatin1Char('a' + i % 26));
        const QString text = lines.join(QLatin1Char('\n'));
        voice.say(text);
        voice.say(QStringLiteral("ci quattro"));
        QTRY_COMPARE_WITH_TIMEOUT(server.spoken.size(), 2, 10000);
        QVERIFY(server.spoken.at(0) == text);
        QCOMPARE(server.spoken.at(1), QStringLiteral("ci quattro"));
        QVERIFY(voice.available());
        QVERIFY(voice.shutdown());
    }

    // A phrase asked for before the connection is ready is said once it is; with the voice
    // off nothing is said.
    void firstPhraseWaitsForTheServer()
    {
        FakeSpeechServer server(socketPath());
        rt::DesktopVoice voice(ownSocket(), rt::languages());
        voice.setEnabled(true);
        voice.start();
        voice.say(QStringLiteral("bi due"));
        QTRY_COMPARE(server.spoken, QStringList({ "bi due" }));
        voice.setEnabled(false);
        voice.say(QStringLiteral("di tre"));
        voice.setEnabled(true);
        voice.say(QStringLiteral("e cinque"));
        QTRY_COMPARE(server.spoken, QStringList({ "bi due", "e cinque" }));
        QVERIFY(server.lines.contains(QStringLiteral("CANCEL SELF")));
    }

    // No server, or one that takes the connection and never answers: no voice, and nothing
    // that holds up the end.
    void noAnswerNoVoice_data()
    {
        QTest::addColumn<bool>("serverThere");
        QTest::newRow("no server") << false;
        QTest::newRow("silent server") << true;
    }
    void noAnswerNoVoice()
    {
        QFETCH(bool, serverThere);
        std::unique_ptr<FakeSpeechServer> server;
        if (serverThere)
            server = std::make_unique<FakeSpeechServer>(socketPath(), true);
        rt::DesktopVoice voice(ownSocket(), rt::languages());
        voice.setEnabled(true);
        int changes = 0;
        voice.setAvailabilityListener([&changes] { ++changes; });
        voice.start();
        voice.say(QStringLiteral("ci quattro"));
        if (serverThere)
            QTRY_COMPARE(server->connections, 1);
        QTest::qWait(rt::SpeechClient::kAnswerMs + 300);
        QVERIFY(!voice.available());
        QCOMPARE(changes, 0);
        QVERIFY(voice.shutdown());
    }

    // A server killed and started again: the voice is unavailable meanwhile and comes back
    // with the next phrase, which is said.
    void healsWhenTheServerComesBack()
    {
        auto server = std::make_unique<FakeSpeechServer>(socketPath());
        rt::DesktopVoice voice(ownSocket(), rt::languages());
        voice.setEnabled(true);
        voice.start();
        QTRY_VERIFY(voice.available());
        server->stop();
        QTRY_VERIFY(!voice.available());
        server = std::make_unique<FakeSpeechServer>(socketPath());
        voice.say(QStringLiteral("acca otto"));
        QTRY_VERIFY(voice.available());
        QTRY_COMPARE(server->spoken, QStringList({ "acca otto" }));
        QVERIFY(voice.shutdown());
    }

    // A server that talks without end, or unasked, costs no more than a little memory: its
    // connection is dropped long before the flood is over, and the voice comes back as for
    // a lost server, with the next phrase said.
    void brokenServerIsDropped_data()
    {
        QTest::addColumn<bool>("unasked");
        QTest::addColumn<QByteArray>("pattern");
        QTest::newRow("no newline, an answer owed") << false << QByteArray(4096, 'x');
        QTest::newRow("a line that goes on for ever")
                << false << QByteArray("200-" + QByteArray(1000, 'x') + "\r\n");
        QTest::newRow("bytes while no answer is owed") << true << QByteArray(4096, 'x');
        QTest::newRow("answers to nothing asked") << true << QByteArray("200 OK\r\n");
    }
    void brokenServerIsDropped()
    {
        QFETCH(bool, unasked);
        QFETCH(QByteArray, pattern);
        FakeSpeechServer server(socketPath());
        server.floodPattern = pattern;
        server.broken = unasked ? FakeSpeechServer::Broken::No : FakeSpeechServer::Broken::Flood;
        rt::DesktopVoice voice(ownSocket(), rt::languages());
        voice.setEnabled(true);
        QVERIFY(resetPeakMemory());
        const qint64 before = memoryKiB("VmRSS");
        QVERIFY(before > 0);
        voice.start();
        if (unasked) {
            QTRY_VERIFY(voice.available());
            server.floodEveryone();
        }
        QTRY_COMPARE_WITH_TIMEOUT(server.disconnects, 1, 10000);
        QVERIFY(!voice.available());
        QVERIFY2(server.flooded < FakeSpeechServer::kFloodBytes,
                 qPrintable(QStringLiteral("the whole flood was taken: %1 bytes").arg(server.flooded)));
        const qint64 peak = memoryKiB("VmHWM");
        qInfo("%lld bytes of flood written, peak memory %lld KiB above the figure before",
              server.flooded, peak - before);
        QVERIFY2(peak - before < 10 * 1024,
                 qPrintable(QStringLiteral("memory grew from %1 KiB to %2 KiB").arg(before).arg(peak)));
        server.broken = FakeSpeechServer::Broken::No;
        voice.say(QStringLiteral("acca otto"));
        QTRY_COMPARE(server.spoken, QStringList({ "acca otto" }));
        QVERIFY(voice.available());
        QVERIFY(voice.shutdown());
    }

    // A list of voices far longer than any other answer is no flood: it is read whole and
    // the voice of the language found at its end.
    void longVoiceListIsTaken()
    {
        FakeSpeechServer server(socketPath());
        server.module = QStringLiteral("festival");
        server.voiceLanguages.clear();
        for (int i = 0; i < 4000; ++i)
            server.voiceLanguages << QStringLiteral("x%1-%2").arg(QChar('a' + i % 26)).arg(i);
        server.voiceLanguages << QStringLiteral("it");
        rt::DesktopVoice voice(ownSocket(), rt::languages());
        voice.setEnabled(true);
        voice.start();
        voice.say(QStringLiteral("ci quattro"));
        QTRY_COMPARE(server.spoken, QStringList({ "ci quattro" }));
        QVERIFY(voice.available());
        QCOMPARE(server.disconnects, 0);
        QCOMPARE(server.connections, 1);
        QVERIFY(voice.shutdown());
    }

    // Whatever the environment's user name holds, the server is sent the commands meant and
    // nothing else: the name stays one field of one line.
    void userNameStaysOneField_data()
    {
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<QString>("clientName");
        QTest::newRow("plain") << QByteArray("bruna") << "SET SELF CLIENT_NAME bruna:gravicchio:main";
        QTest::newRow("a command after CR LF") << QByteArray("x\r\nSPEAK\r\nciao\r\n.\r\nQUIT")
                                               << "SET SELF CLIENT_NAME xSPEAKciao.QUIT:gravicchio:main";
        QTest::newRow("LF, tab, escape") << QByteArray("a\nb\tc\x1b[0m")
                                         << "SET SELF CLIENT_NAME abc[0m:gravicchio:main";
        QTest::newRow("spaces and colons") << QByteArray("a b:c") << "SET SELF CLIENT_NAME a_b_c:gravicchio:main";
        QTest::newRow("nothing but control characters") << QByteArray("\r\n") << "SET SELF CLIENT_NAME user:gravicchio:main";
    }
    void userNameStaysOneField()
    {
        QFETCH(QByteArray, user);
        QFETCH(QString, clientName);
        const QByteArray saved = qgetenv("USER");
        const bool hadUser = qEnvironmentVariableIsSet("USER");
        qputenv("USER", user);
        auto restore = qScopeGuard([&] {
            if (hadUser)
                qputenv("USER", saved);
            else
                qunsetenv("USER");
        });
        FakeSpeechServer server(socketPath());
        server.module = QStringLiteral("espeak-ng");
        rt::DesktopVoice voice(ownSocket(), rt::languages());
        voice.setEnabled(true);
        voice.start();
        voice.say(QStringLiteral("ci quattro"));
        QTRY_COMPARE(server.spoken, QStringList({ "ci quattro" }));
        QCOMPARE(server.lines, QStringList({ clientName, "SET SELF LANGUAGE it", "GET OUTPUT_MODULE", "CANCEL SELF",
                                             "SPEAK", "ci quattro", "." }));
        QVERIFY(voice.shutdown());
    }

    // Starting the voice leaves the logging rules of the user as they were.
    void loggingRulesStayTheUsers()
    {
        QLoggingCategory probe("gravicchio.probe");
        QLoggingCategory::setFilterRules(QStringLiteral("gravicchio.probe.debug=true"));
        QVERIFY(probe.isDebugEnabled());
        {
            rt::DesktopVoice voice(ownSocket(), rt::languages());
            voice.start();
            QTest::qWait(50);
            voice.say(QStringLiteral("ci quattro"));
            QTest::qWait(50);
        }
        QVERIFY(probe.isDebugEnabled());
        QLoggingCategory::setFilterRules(QString());
    }
};

QTEST_GUILESS_MAIN(TestSpeech)
#include "tst_speech.moc"
