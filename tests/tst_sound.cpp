// The game's sounds: which sound each moment plays, the voice waiting for it, the "Suoni"
// menu item, the key kept in the settings file, and the sounds carried in the program.
#include "fakes.h"
#include "gamewindow.h"
#include "forms/form1.h"
#include "forms/theme.h"
#include "forms/voce.h"
#include "runtime/application.h"
#include "program.h"
#include "app/preferences/settings.h"
#include "runtime/platform/sound/output.h"
#include "runtime/platform/sound/sound.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using rt::Integer;
using rt::Sound;

Q_DECLARE_METATYPE(rt::Sound)

namespace {

QAction *menuItem(const char *name)
{
    return game().window().findChild<QAction *>(name);
}

QString target()
{
    return game().Label3->Caption();
}

rt::ImageControl &anotherBrick()
{
    for (Integer k = 1; k <= game().board.bricks(); ++k)
        if (!game().gravicchio.Item(k).isEnabled())
            return game().gravicchio.Item(k);
    qFatal("no other brick");
}

const QString wowSaid = QStringLiteral("Complimenti! Hai abbattuto il muro. Ora puoi stampare il disegno o proseguire "
                                       "con una nuova immagine.");

} // namespace

class TestSound : public QObject
{
    Q_OBJECT
    Integer flag = -1;
    std::unique_ptr<FakeServices> fakes;

    void open()
    {
        rt::dispatch([] { game().Show(); });
        QVERIFY(QTest::qWaitForWindowExposed(&game().window()));
    }
    // Knocks bricks down, with sounds of no length, until only the target is left.
    void downToTheLastBrick()
    {
        const auto lengths = fakes->sound.lengthMs;
        fakes->sound.lengthMs.clear();
        while (game().board.Abbattuti + 1 < game().board.bricks())
            clickAt(centreOf(namedBrick()));
        fakes->sound.lengthMs = lengths;
        fakes->sound.played.clear();
        fakes->speech.said.clear();
    }

private slots:
    void init()
    {
        fakes = std::make_unique<FakeServices>();
        fakes->random.script = { 0.25f }; // picture 3, a portrait wall of 20
        fakes->sound.lengthMs = { { Sound::Fall, 150 }, { Sound::Wrong, 250 }, { Sound::WallDown, 350 } };
        flag = -1;
        forms::useThemeFlag(&flag);
        rt::resetProgram();
    }
    void cleanup()
    {
        game().Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fakes.reset();
        forms::useThemeFlag(nullptr);
    }

    // Each moment has its sound, heard at once, and the voice speaks only once it is over:
    // a brick falls, then the next target is said; a wrong brick boings as its label blinks,
    // then the target is said again; the "WOW!" box opens with the cheer, then its text is
    // said. The last brick is heard as the cheer alone.
    void soundThenVoice_data()
    {
        QTest::addColumn<QString>("moment");
        QTest::addColumn<Sound>("sound");
        QTest::newRow("a brick knocked down") << "knock" << Sound::Fall;
        QTest::newRow("a wrong brick clicked") << "wrong" << Sound::Wrong;
        QTest::newRow("a wrong coordinate typed") << "typed" << Sound::Wrong;
        QTest::newRow("the last brick") << "last" << Sound::WallDown;
    }
    void soundThenVoice()
    {
        QFETCH(QString, moment);
        QFETCH(Sound, sound);
        open();
        QCOMPARE(fakes->speech.said, std::vector<QString> { forms::spokenCoordinate(target()) });
        if (moment == "last")
            downToTheLastBrick();
        fakes->speech.said.clear();
        if (moment == "wrong") {
            clickAt(centreOf(anotherBrick()));
        } else if (moment == "typed") {
            for (const QChar k : anotherBrick().Tag().toLower())
                QTest::keyClick(&game().window(), k.toLatin1());
        } else {
            clickAt(centreOf(namedBrick()));
        }
        QCOMPARE(fakes->sound.played, std::vector<Sound> { sound });
        QVERIFY(fakes->speech.said.empty());
        if (moment == "wrong" || moment == "typed") {
            // The blink begins with the boing, while the voice still waits.
            QTRY_VERIFY(game().Label3->isHidden());
            QVERIFY(fakes->speech.said.empty());
        }
        if (moment == "last")
            QCOMPARE(fakes->messages.shown.back().title, QStringLiteral("WOW!"));
        const QString phrase = moment == "last" ? wowSaid : forms::spokenCoordinate(target());
        QTRY_COMPARE(fakes->speech.said, std::vector<QString> { phrase });
        QCOMPARE(fakes->sound.played.size(), size_t(1));
    }

    // A phrase waiting for its sound gives way only to the next target: a wrong brick's
    // repeat is dropped once the target falls, and the new target is said after the fall.
    // Closing the window drops a phrase that waits.
    void nextTargetSupersedes()
    {
        open();
        fakes->speech.said.clear();
        const QString old = target();
        clickAt(centreOf(anotherBrick()));
        clickAt(centreOf(namedBrick()));
        QVERIFY(target() != old);
        QCOMPARE(fakes->sound.played, (std::vector<Sound> { Sound::Wrong, Sound::Fall }));
        QTRY_COMPARE(fakes->speech.said, std::vector<QString> { forms::spokenCoordinate(target()) });
        // Longer than the boing: the repeat of the old target never comes.
        QTest::qWait(400);
        QCOMPARE(fakes->speech.said, std::vector<QString> { forms::spokenCoordinate(target()) });

        fakes->speech.said.clear();
        clickAt(centreOf(namedBrick()));
        game().Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(300);
        QVERIFY(fakes->speech.said.empty());
    }

    // Without sounds, turned off or with no audio output, nothing plays and the voice speaks
    // at once, as it always did.
    void noSoundVoiceAtOnce_data()
    {
        QTest::addColumn<bool>("audio");
        QTest::newRow("Suoni off") << true;
        QTest::newRow("no audio output") << false;
    }
    void noSoundVoiceAtOnce()
    {
        QFETCH(bool, audio);
        fakes->sound.audio = audio;
        fakes->sound.wanted = !audio;
        open();
        fakes->speech.said.clear();
        clickAt(centreOf(anotherBrick()));
        QCOMPARE(fakes->speech.said, std::vector<QString> { forms::spokenCoordinate(target()) });
        clickAt(centreOf(namedBrick()));
        QCOMPARE(fakes->speech.said.back(), forms::spokenCoordinate(target()));
        downToTheLastBrick();
        clickAt(centreOf(namedBrick()));
        QCOMPARE(fakes->speech.said, std::vector<QString> { wowSaid });
        QVERIFY(fakes->sound.played.empty());
    }

    // "Suoni" stands after "Voce", says in words whether sounds are on, follows each change
    // made with the mouse or with Alt+U, and is greyed without audio until an output turns up.
    void suoniMenu_data()
    {
        QTest::addColumn<bool>("wanted");
        QTest::addColumn<bool>("withKey");
        QTest::newRow("on, changed with the mouse") << true << false;
        QTest::newRow("off, changed with the mouse") << false << false;
        QTest::newRow("on, changed with Alt+U") << true << true;
        QTest::newRow("off, changed with Alt+U") << false << true;
    }
    void suoniMenu()
    {
        QFETCH(bool, wanted);
        QFETCH(bool, withKey);
        const auto caption = [](bool on) { return on ? QStringLiteral("S&uoni: sì") : QStringLiteral("S&uoni: no"); };
        fakes->sound.wanted = wanted;
        open();
        QAction *suoni = menuItem("mnusuoni");
        const QList<QAction *> items = game().window().menuBar()->actions();
        QCOMPARE(items.indexOf(suoni), items.indexOf(menuItem("mnuvoce")) + 1);
        QVERIFY(suoni->isCheckable());
        QVERIFY(suoni->isEnabled());
        QCOMPARE(suoni->isChecked(), wanted);
        QCOMPARE(suoni->text(), caption(wanted));
        for (const bool expected : { !wanted, wanted }) {
            if (withKey)
                QTest::keyClick(&game().window(), Qt::Key_U, Qt::AltModifier);
            else
                QTest::mouseClick(game().window().menuBar(), Qt::LeftButton, {},
                                  game().window().menuBar()->actionGeometry(suoni).center());
            QTRY_COMPARE(fakes->sound.wanted, expected);
            QCOMPARE(suoni->isChecked(), expected);
            QCOMPARE(suoni->text(), caption(expected));
            QCOMPARE(fakes->speech.wanted, true);
        }
        // Greyed, the caption says why rather than how it was left.
        fakes->sound.setAudio(false);
        QVERIFY(!suoni->isEnabled());
        QCOMPARE(suoni->text(), QStringLiteral("S&uoni: non disponibili"));
        fakes->sound.setAudio(true);
        QVERIFY(suoni->isEnabled());
        QCOMPARE(suoni->text(), caption(wanted));
    }
    void suoniGreyedWithoutAudio()
    {
        fakes->sound.audio = false;
        open();
        QVERIFY(!menuItem("mnusuoni")->isEnabled());
        QCOMPARE(menuItem("mnusuoni")->text(), QStringLiteral("S&uoni: non disponibili"));
        QVERIFY(menuItem("mnuvoce")->isEnabled());
        QVERIFY(fakes->messages.shown.empty());
    }

    // The key "suoni" is read beside "voce" with the same spellings, and written alone by
    // saveSound and with the rest by saveSettings.
    void suoniKey_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("suoni");
        QTest::addColumn<bool>("voce");
        QTest::newRow("missing") << QByteArray("[General]\nvoce=false\n") << true << false;
        QTest::newRow("false") << QByteArray("[General]\nsuoni=false\n") << false << true;
        QTest::newRow("spaced, upper case") << QByteArray("[General]\nsuoni = FALSE \nvoce=true\n") << false << true;
        QTest::newRow("true") << QByteArray("[General]\nsuoni=true\nvoce=false\n") << true << false;
        QTest::newRow("garbage value") << QByteArray("[General]\nsuoni=forse\n") << true << true;
        QTest::newRow("a number") << QByteArray("[General]\nsuoni=0\n") << true << true;
    }
    void suoniKey()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, suoni);
        QFETCH(bool, voce);
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("gravicchio.conf")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file);
        f.close();
        const rt::Settings s = rt::readSettings({ f.fileName() });
        QCOMPARE(s.suoni, suoni);
        QCOMPARE(s.voce, voce);
    }
    void suoniSaved()
    {
        QTemporaryDir dir;
        const QByteArray old = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
        // Read back from a copy: the process keeps what it wrote to the file itself.
        int copies = 0;
        const auto readBack = [&dir, &copies] {
            const QString copy = dir.filePath(QStringLiteral("copy%1.conf").arg(++copies));
            QFile::copy(rt::userSettingsFile(), copy);
            return rt::readSettings({ copy });
        };
        rt::saveVoice(false);
        rt::saveSound(false);
        rt::Settings s = readBack();
        QCOMPARE(s.suoni, false);
        QCOMPARE(s.voce, false);
        rt::saveSound(true);
        s = readBack();
        QCOMPARE(s.suoni, true);
        QCOMPARE(s.voce, false);
        const rt::Settings before = s;
        s.suoni = false;
        s.voce = true;
        QVERIFY(rt::saveSettings(before, s).ok());
        s = readBack();
        QCOMPARE(s.suoni, false);
        QCOMPARE(s.voce, true);
        qputenv("XDG_CONFIG_HOME", old);
    }

    // The sounds in the program are plain WAV files of the lengths that the voice waits for,
    // short enough for their moment.
    void soundLengths_data()
    {
        QTest::addColumn<Sound>("sound");
        QTest::addColumn<int>("longest");
        QTest::newRow("fall") << Sound::Fall << 500;
        QTest::newRow("wrong") << Sound::Wrong << 700;
        QTest::newRow("wall down") << Sound::WallDown << 2000;
    }
    void soundLengths()
    {
        QFETCH(Sound, sound);
        QFETCH(int, longest);
        QFile file(rt::DesktopSound::file(sound));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray wav = file.readAll();
        // 16-bit mono PCM at 44100 Hz, a 44-byte header before the samples.
        QVERIFY(wav.startsWith("RIFF"));
        QCOMPARE(wav.mid(36, 4), QByteArray("data"));
        const int samples = (wav.size() - 44) / 2;
        QCOMPARE(rt::DesktopSound::lengthMs(sound), samples * 1000 / 44100);
        QVERIFY(rt::DesktopSound::lengthMs(sound) > 100);
        QVERIFY(rt::DesktopSound::lengthMs(sound) < longest);
    }

    // The sound module is where the program looks for it, in the build tree as once installed,
    // passes the program's check, and makes outputs; without an audio server one never says it
    // can play, and playing is harmless.
    void soundModule()
    {
        const auto make = rt::loadSoundModule(rt::DesktopSound::modulePath(), rt::DesktopSound::moduleDigests());
        QVERIFY(make);
        std::unique_ptr<rt::SoundOutput> output(make());
        const std::array<QByteArray, 3> samples { QByteArray(882, '\0'), QByteArray(882, '\0'), QByteArray(882, '\0') };
        int told = 0;
        output->open(&samples, rt::DesktopSound::kBufferMs, [&told](bool) { ++told; });
        output->play(0);
        QTest::qWait(200);
        QCOMPARE(told, 0);
    }

    // A missing or damaged sound module, or one whose factory makes nothing, leaves the sounds
    // silent and the program whole: what is not the module built with the program is never
    // loaded (a module cut short crashes the program as it is mapped), a FIFO in its place is
    // never waited on, and the player never says it can play.
    void damagedModule_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("missing") << "missing";
        QTest::newRow("cut to 4 KiB") << "4k";
        QTest::newRow("cut in half") << "half";
        QTest::newRow("one byte changed") << "byte";
        QTest::newRow("a text file") << "text";
        QTest::newRow("a FIFO") << "fifo";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("another module") << "foreign";
        QTest::newRow("a factory that makes nothing") << "null";
    }
    void damagedModule()
    {
        QFETCH(QString, damage);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sound.so"));
        QStringList digests = rt::DesktopSound::moduleDigests();
        QFile built(rt::DesktopSound::modulePath());
        QVERIFY(built.open(QIODevice::ReadOnly));
        QByteArray bytes = built.readAll();
        const auto write = [&path](const QByteArray &content) {
            QFile f(path);
            return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
        };
        QFile nullModule(QStringLiteral(NULL_SOUND_MODULE));
        if (damage == "4k") {
            QVERIFY(write(bytes.left(4096)));
        } else if (damage == "half") {
            QVERIFY(write(bytes.left(bytes.size() / 2)));
        } else if (damage == "byte") {
            bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x55);
            QVERIFY(write(bytes));
        } else if (damage == "text") {
            QVERIFY(write("gravicchio_make_sound_output\n"));
        } else if (damage == "fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (damage == "folder") {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sound.so")));
        } else if (damage == "foreign" || damage == "null") {
            QVERIFY(nullModule.open(QIODevice::ReadOnly));
            const QByteArray module = nullModule.readAll();
            QVERIFY(write(module));
            if (damage == "null")
                digests << QString::fromLatin1(QCryptographicHash::hash(module, QCryptographicHash::Sha256).toHex());
        }

        // On a thread of its own, as in the program: a wait on the file shows as a timeout.
        auto opened = std::async(std::launch::async, [&path, &digests] {
            const bool found = rt::loadSoundModule(path, digests) != nullptr;
            rt::SoundPlayer player(path, digests);
            QSignalSpy told(&player, &rt::SoundPlayer::availabilityChanged);
            player.open();
            for (const Sound sound : { Sound::Fall, Sound::Wrong, Sound::WallDown })
                player.play(int(sound));
            return std::pair { found, int(told.count()) };
        });
        if (opened.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            // Lets whatever waits on the FIFO go before failing.
            while (opened.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready)
                ::close(::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK));
            QFAIL("the check waited on the module's file");
        }
        const auto [found, told] = opened.get();
        QCOMPARE(found, damage == "null");
        QCOMPARE(told, 0);
    }

    // With no audio server the sounds stay unavailable, play nothing, keep the voice from
    // waiting, and let go at once.
    void desktopSoundWithoutServer()
    {
        rt::DesktopSound sound;
        int told = 0;
        sound.setAvailabilityListener([&told] { ++told; });
        sound.start();
        QTest::qWait(500);
        QVERIFY(!sound.available());
        QCOMPARE(told, 0);
        QCOMPARE(sound.play(Sound::Fall), 0);
        QVERIFY(sound.shutdown());
    }
};

QTEST_MAIN(TestSound)
#include "tst_sound.moc"
