#include "runtime/sound/sound.h"

#include "runtime/settings.h"
#include "runtime/sound/output.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibrary>
#include <QLoggingCategory>
#include <QtEndian>

#include <algorithm>

namespace rt {
namespace {

constexpr std::array kSounds { Sound::Fall, Sound::Wrong, Sound::WallDown };

// The samples of a PCM WAV file in the program's resources, and their bytes per second;
// nothing when the file is not one.
struct Wav
{
    QByteArray samples;
    quint32 byteRate = 0;
};
Wav readWav(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray wav = file.readAll();
    if (wav.size() < 12 || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE")
        return {};
    Wav out;
    qsizetype at = 12;
    while (at + 8 <= wav.size()) {
        const QByteArray id = wav.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(wav.constData() + at + 4);
        if (id == "fmt " && size >= 16 && at + 8 + 12 <= wav.size())
            out.byteRate = qFromLittleEndian<quint32>(wav.constData() + at + 8 + 8);
        else if (id == "data" && out.byteRate > 0) {
            out.samples = wav.mid(at + 8, qsizetype(size));
            return out;
        }
        at += 8 + qsizetype(size) + (size & 1);
    }
    return {};
}

// Qt Multimedia tells on standard error when there is no audio server, or when it goes away;
// the game is then silent and says nothing. Its own categories are turned off, and every other
// category is left as the user's rules set it.
QLoggingCategory::CategoryFilter userFilter = nullptr;
bool isMultimedia(const char *category)
{
    return qstrncmp(category, "qt.multimedia", 13) == 0;
}
void quietMultimedia(QLoggingCategory *category)
{
    if (userFilter)
        userFilter(category);
    if (isMultimedia(category->categoryName())) {
        for (const QtMsgType type : { QtDebugMsg, QtInfoMsg, QtWarningMsg, QtCriticalMsg })
            category->setEnabled(type, false);
    }
}
// Some of its messages have no category of their own; they are the only ones said on the
// sound thread, which runs nothing but Qt Multimedia, and are dropped there. Messages of any
// other thread go on to the handler that was in place.
QtMessageHandler userHandler = nullptr;
const QThread *soundThread = nullptr;
void quietSoundThread(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg && QThread::currentThread() == soundThread)
        return;
    if (userHandler)
        userHandler(type, context, message);
}

} // namespace

QString DesktopSound::file(Sound sound)
{
    switch (sound) {
    case Sound::Fall:
        return QStringLiteral(":/sounds/fall.wav");
    case Sound::Wrong:
        return QStringLiteral(":/sounds/boing.wav");
    case Sound::WallDown:
        return QStringLiteral(":/sounds/wall.wav");
    }
    return {};
}

int DesktopSound::lengthMs(Sound sound)
{
    static const std::array<int, 3> lengths = [] {
        std::array<int, 3> ms {};
        for (const Sound s : kSounds) {
            const Wav wav = readWav(file(s));
            ms[size_t(s)] = wav.byteRate ? int(qint64(wav.samples.size()) * 1000 / wav.byteRate) : 0;
        }
        return ms;
    }();
    return lengths[size_t(sound)];
}

QString DesktopSound::modulePath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/" GRAVICCHIO_MODULE_DIR "/sound.so");
}

SoundPlayer::SoundPlayer() = default;

// The output is the module's, and goes before the module could ever be let go.
SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::open()
{
    for (const Sound sound : kSounds)
        m_samples[size_t(sound)] = readWav(DesktopSound::file(sound)).samples;
    // The module stays loaded until the process ends: the audio library keeps threads of its own.
    QLibrary module(DesktopSound::modulePath());
    const auto make = reinterpret_cast<MakeSoundOutput>(module.resolve(kMakeSoundOutput));
    if (!make)
        return;
    m_output.reset(make());
    m_output->open(&m_samples, DesktopSound::kBufferMs, [this](bool available) { emit availabilityChanged(available); });
}

void SoundPlayer::play(int sound)
{
    if (m_output)
        m_output->play(sound);
}

DesktopSound::DesktopSound(QObject *parent) : QObject(parent)
{
    m_thread.setObjectName(QStringLiteral("sound"));
}

DesktopSound::~DesktopSound()
{
    shutdown();
}

void DesktopSound::start()
{
    if (m_player)
        return;
    soundThread = &m_thread;
    static const bool quiet = [] {
        userFilter = QLoggingCategory::installFilter(quietMultimedia);
        userHandler = qInstallMessageHandler(quietSoundThread);
        return true;
    }();
    (void)quiet;
    m_player = new SoundPlayer;
    m_player->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_player, &QObject::deleteLater);
    connect(this, &DesktopSound::openRequested, m_player, &SoundPlayer::open);
    connect(this, &DesktopSound::playRequested, m_player, &SoundPlayer::play);
    connect(m_player, &SoundPlayer::availabilityChanged, this, &DesktopSound::setAvailable);
    m_thread.start();
    emit openRequested();
}

void DesktopSound::setAvailable(bool available)
{
    if (available == m_available)
        return;
    m_available = available;
    if (m_listener)
        m_listener();
}

bool DesktopSound::enabled() const
{
    return settings().suoni;
}

void DesktopSound::setEnabled(bool on)
{
    settings().suoni = on;
    saveSound(on);
    // Whatever shows the sounds' state shows the new one.
    if (m_listener)
        m_listener();
}

int DesktopSound::play(Sound sound)
{
    if (!enabled() || !m_available)
        return 0;
    emit playRequested(int(sound));
    return lengthMs(sound) + kPauseMs;
}

bool DesktopSound::shutdown()
{
    beginShutdown();
    return finishShutdown(QDeadlineTimer(kShutdownMs));
}

void DesktopSound::beginShutdown()
{
    if (!m_thread.isRunning() || m_thread.isInterruptionRequested())
        return;
    m_available = false;
    // The sounds go with their thread; stopping them only tells the audio server so.
    m_thread.requestInterruption();
    m_thread.quit();
}

bool DesktopSound::finishShutdown(QDeadlineTimer deadline)
{
    if (!m_thread.isRunning())
        return true;
    beginShutdown();
    if (!m_thread.wait(deadline))
        return false;
    m_player = nullptr;
    return true;
}

} // namespace rt
