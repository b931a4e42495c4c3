// The sound module: the game's sounds played through Qt Multimedia's audio streams.

#include "runtime/sound/output.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QObject>

#include <algorithm>

namespace {

// The sounds are 16-bit mono PCM at 44100 Hz, as sounds/make_sounds.sh makes them.
QAudioFormat soundFormat()
{
    QAudioFormat format;
    format.setSampleRate(44100);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

// Each sound has an audio stream of its own, made as it starts, with a short buffer fed from the
// samples held in memory: the audio server starts a stream once its buffer is full, so a short
// one is heard at once.
class MultimediaOutput final : public QObject, public rt::SoundOutput
{
public:
    void open(const std::array<QByteArray, 3> *samples, int bufferMs, std::function<void(bool)> changed) override
    {
        m_bufferMs = bufferMs;
        m_changed = std::move(changed);
        for (size_t i = 0; i < m_buffers.size(); ++i)
            m_buffers[i] = new QBuffer(const_cast<QByteArray *>(&(*samples)[i]), this);
        m_loaded = std::none_of(samples->cbegin(), samples->cend(), [](const QByteArray &s) { return s.isEmpty(); });
        m_devices = new QMediaDevices(this);
        connect(m_devices, &QMediaDevices::audioOutputsChanged, this, &MultimediaOutput::check);
        check();
    }

    void play(int sound) override
    {
        if (!m_available || sound < 0 || size_t(sound) >= m_sinks.size())
            return;
        // A new stream each time, from the beginning, cutting short the same sound still playing:
        // a stream that has played to its end does not start again.
        QAudioSink *&sink = m_sinks[size_t(sound)];
        QBuffer *buffer = m_buffers[size_t(sound)];
        if (sink) {
            sink->stop();
            sink->deleteLater();
        }
        const QAudioFormat format = soundFormat();
        sink = new QAudioSink(m_output, format, this);
        sink->setBufferSize(format.bytesForDuration(qint64(m_bufferMs) * 1000));
        // Let go of once played: a stream that stays open holds the audio server's latency up
        // for every other sound on the desktop.
        connect(sink, &QAudioSink::stateChanged, this, [this, sound, played = sink](QAudio::State state) {
            if (state != QAudio::IdleState || m_sinks[size_t(sound)] != played)
                return;
            m_sinks[size_t(sound)] = nullptr;
            played->stop();
            played->deleteLater();
        });
        buffer->close();
        buffer->open(QIODevice::ReadOnly);
        sink->start(buffer);
    }

private:
    // Tells whether there is an output that plays the sounds, when that changed.
    void check()
    {
        const QAudioDevice output = QMediaDevices::defaultAudioOutput();
        const bool ready = m_loaded && !output.isNull() && output.isFormatSupported(soundFormat());
        m_output = ready ? output : QAudioDevice();
        if (ready != m_available) {
            m_available = ready;
            m_changed(ready);
        }
    }

    QMediaDevices *m_devices = nullptr;
    QAudioDevice m_output; // the output the sounds play on; null without one
    std::array<QBuffer *, 3> m_buffers {};
    std::array<QAudioSink *, 3> m_sinks {};
    std::function<void(bool)> m_changed;
    int m_bufferMs = 0;
    bool m_loaded = false;
    bool m_available = false;
};

} // namespace

extern "C" Q_DECL_EXPORT rt::SoundOutput *gravicchio_make_sound_output()
{
    return new MultimediaOutput;
}
