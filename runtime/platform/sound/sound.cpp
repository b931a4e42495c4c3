#include "runtime/platform/sound/sound.h"

#include "runtime/platform/handover.h"
#include "runtime/platform/sound/output.h"

#include "runtime/platform/sound/sound_digest.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <cerrno>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The longest sound module taken: the module is a few hundred kilobytes.
constexpr qint64 kLargestModule = 16 << 20;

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

QStringList DesktopSound::moduleDigests()
{
    return { GRAVICCHIO_SOUND_MODULE_DIGESTS };
}

MakeSoundOutput loadSoundModule(const QString &path, const QStringList &digests)
{
    // Opened without waiting: a FIFO or a device in the module's place is refused here, and
    // never reaches the loader, which would wait on it holding the lock that every new thread
    // of the program needs.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return nullptr;
    struct FdCloser
    {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer { fd };
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0 || info.st_size > kLargestModule)
        return nullptr;
    // Only the module built with the program is loaded: a damaged one (cut short, overwritten)
    // would crash the program as it is mapped.
    QByteArray bytes(qsizetype(info.st_size), Qt::Uninitialized);
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::pread(fd, bytes.data() + got, size_t(bytes.size() - got), off_t(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return nullptr;
        got += n;
    }
    const QString digest = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    if (!digests.contains(digest))
        return nullptr;
    // The very file checked is loaded, through its open descriptor where the system shows
    // one; the module stays loaded until the process ends: the audio library keeps a thread
    // of its own.
    const QByteArray opened = "/proc/self/fd/" + QByteArray::number(fd);
    const QByteArray file = ::access(opened.constData(), R_OK) == 0 ? opened : QFile::encodeName(path);
    void *module = ::dlopen(file.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return nullptr;
    return reinterpret_cast<MakeSoundOutput>(::dlsym(module, kMakeSoundOutput));
}

SoundPlayer::SoundPlayer(const QString &modulePath, const QStringList &digests)
    : m_modulePath(modulePath), m_digests(digests)
{
}

// The output is the module's, and goes before the module could ever be let go.
SoundPlayer::~SoundPlayer() = default;

bool SoundPlayer::event(QEvent *event)
{
    takeOver(thread());
    return QObject::event(event);
}

void SoundPlayer::open()
{
    for (const Sound sound : kSounds)
        m_samples[size_t(sound)] = readWav(DesktopSound::file(sound)).samples;
    const MakeSoundOutput make = loadSoundModule(m_modulePath, m_digests);
    if (!make)
        return;
    m_output.reset(make());
    if (!m_output)
        return;
    m_output->open(&m_samples, DesktopSound::kBufferMs, [this, thread = thread()](bool available) {
        postHandedOver(thread, [&] { emit availabilityChanged(available); });
    });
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
    m_player = new SoundPlayer(modulePath(), moduleDigests());
    m_player->moveToThread(&m_thread);
    deleteAsThreadEnds(m_player, &m_thread);
    connect(this, &DesktopSound::openRequested, m_player, &SoundPlayer::open);
    connect(this, &DesktopSound::playRequested, m_player, &SoundPlayer::play);
    connect(m_player, &SoundPlayer::availabilityChanged, this, &DesktopSound::setAvailable);
    m_thread.start();
    // Loading the module holds the loader's lock, which the windows' thread also needs to start
    // a thread (the painter's helpers do as the new window is first drawn): the module is
    // loaded once that first drawing is over.
    QTimer::singleShot(kOpenAfterMs, this, [this] { postHandedOver(&m_thread, [this] { emit openRequested(); }); });
}

void DesktopSound::setAvailable(bool available)
{
    takeOver(&m_thread);
    if (available == m_available)
        return;
    m_available = available;
    if (m_listener)
        m_listener();
}

bool DesktopSound::enabled() const
{
    return m_enabled;
}

void DesktopSound::setEnabled(bool on)
{
    m_enabled = on;
    // Whatever shows the sounds' state shows the new one.
    if (m_listener)
        m_listener();
}

int DesktopSound::play(Sound sound)
{
    if (!enabled() || !m_available)
        return 0;
    postHandedOver(&m_thread, [sound, this] { emit playRequested(int(sound)); });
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
    quitThread(m_thread);
}

bool DesktopSound::finishShutdown(QDeadlineTimer deadline)
{
    // A thread that is over is still waited for: what it did is taken over.
    if (!m_player)
        return true;
    beginShutdown();
    if (!waitForThread(m_thread, deadline))
        return false;
    m_player = nullptr;
    return true;
}

} // namespace rt
