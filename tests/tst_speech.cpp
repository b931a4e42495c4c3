// The desktop's voice against a speech server of the test's own: what it is told, a server
// that never answers, one that goes away and comes back, and the end of the program.
#include "runtime/voice/speech.h"
#include "runtime/voice/ssip.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A speech server that answers every request as the real one does and keeps the lines it
// was sent; or, when told to be silent, takes connections and never answers.
class FakeSpeechServer : public QObject
{
public:
    explicit FakeSpeechServer(const QString &path, bool silent = false) : m_silent(silent)
    {
        QObject::connect(&m_server, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket *client = m_server.nextPendingConnection()) {
                ++connections;
                m_clients.push_back(client);
                QObject::connect(client, &QLocalSocket::readyRead, this, [this, client] { read(client); });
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

private:
    void read(QLocalSocket *client)
    {
        if (m_silent) {
            client->readAll();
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
            } else {
                client->write("200 OK\r\n");
            }
        }
    }

    QLocalServer m_server;
    QList<QLocalSocket *> m_clients;
    bool m_silent;
    bool m_inText = false;
    QStringList m_text;
};

} // namespace

class TestSpeech : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;

    QString socketPath() const { return dir->filePath(QStringLiteral("speechd.sock")); }
    rt::SpeechAddress ownSocket() const { return { socketPath(), false }; }

private slots:
    void init() { dir = std::make_unique<QTemporaryDir>(); }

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
        rt::DesktopVoice voice(ownSocket());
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
        rt::DesktopVoice voice(ownSocket());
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
        rt::DesktopVoice voice(ownSocket());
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
        rt::DesktopVoice voice(ownSocket());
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
        rt::DesktopVoice voice(ownSocket());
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

    // Starting the voice leaves the logging rules of the user as they were.
    void loggingRulesStayTheUsers()
    {
        QLoggingCategory probe("gravicchio.probe");
        QLoggingCategory::setFilterRules(QStringLiteral("gravicchio.probe.debug=true"));
        QVERIFY(probe.isDebugEnabled());
        {
            rt::DesktopVoice voice(ownSocket());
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
