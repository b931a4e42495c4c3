#pragma once

#include "runtime/services.h"

#include "runtime/platform/sound/output.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QStringList>
#include <QThread>

#include <array>
#include <memory>

namespace rt {

// The factory of the sound module in the file at path, once the file is found to be a regular
// file whose SHA-256 (in hexadecimal) is one of digests; null for a missing, damaged or foreign
// module, or one without the factory. Never waits on a FIFO or a device in the module's place.
MakeSoundOutput loadSoundModule(const QString &path, const QStringList &digests);

// The sounds and the audio output they play through, on the sound thread. The output comes from
// the sound module, loaded here: opening the audio server's connection may wait on the server,
// and that must never be the windows' thread. Without the module, or without an output, the game
// is silent.
class SoundPlayer final : public QObject
{
    Q_OBJECT
public:
    // The module in the file at modulePath, taken when its digest is one of digests.
    SoundPlayer(const QString &modulePath, const QStringList &digests);
    ~SoundPlayer() override;

    // Loads the sounds and the module and opens the audio output; availabilityChanged follows.
    void open();
    // Starts a sound from its beginning, cutting short the same sound still playing.
    void play(int sound);

signals:
    // The sounds can be heard, or no longer can; emitted on the audio library's thread too.
    void availabilityChanged(bool available);

protected:
    // Each queued call takes over what its sender handed over (see handover.h).
    bool event(QEvent *event) override;

private:
    QString m_modulePath;
    QStringList m_digests;
    std::array<QByteArray, 3> m_samples;
    std::unique_ptr<SoundOutput> m_output;
};

// The desktop's audio, played by the sound module's audio streams on a thread of their own, so that an
// audio server that is slow, stuck or gone never holds up the windows. Requests go to that
// thread as queued signals and its news come back the same way; nothing else is shared.
class DesktopSound final : public QObject, public SoundService
{
    Q_OBJECT
public:
    explicit DesktopSound(QObject *parent = nullptr);
    ~DesktopSound() override;

    void start() override;
    bool available() const override { return m_available; }
    void setAvailabilityListener(std::function<void()> changed) override { m_listener = std::move(changed); }
    bool enabled() const override;
    void setEnabled(bool on) override;
    int play(Sound sound) override;
    bool shutdown() override;
    // The two halves of shutdown: the sound's thread is told to end, without waiting...
    void beginShutdown();
    // ...and waited for until the deadline. False when it has not ended by then.
    bool finishShutdown(QDeadlineTimer deadline);
    // The pause after a sound before the voice speaks, on top of the sound's own length: the
    // time the audio server takes to start a sound, and a breath.
    static constexpr int kPauseMs = 80;
    // How long after start the sound module is loaded and the audio output opened.
    static constexpr int kOpenAfterMs = 250;
    // The sound's file in the program's resources, and its length in milliseconds.
    static QString file(Sound sound);
    static int lengthMs(Sound sound);
    // The sound module: in the program's private library folder, beside its own folder (bin) both
    // installed and in the build tree.
    static QString modulePath();
    // The SHA-256 digests of the sound module as built, and as stripped for the package.
    static QStringList moduleDigests();
    // The buffer of each sound's stream, in milliseconds: what the server holds before it starts.
    static constexpr int kBufferMs = 30;

signals:
    // To the player on the sound thread.
    void openRequested();
    void playRequested(int sound);

private:
    void setAvailable(bool available);

    QThread m_thread;
    SoundPlayer *m_player = nullptr; // lives on m_thread, and is deleted there as it ends
    bool m_available = false;
    // Whether the player wants sounds, as the game says.
    bool m_enabled = true;
    std::function<void()> m_listener;
};

} // namespace rt
