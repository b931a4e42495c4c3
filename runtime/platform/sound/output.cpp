// The sound module: the game's sounds played through PulseAudio's client library, which talks to
// PulseAudio and to PipeWire's PulseAudio server alike.

#include "runtime/platform/sound/output.h"

#include <pulse/context.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>
#include <pulse/timeval.h>

#include <algorithm>

namespace {

// The sounds are 16-bit mono PCM at 44100 Hz, as sounds/make_sounds.sh makes them.
constexpr pa_sample_spec kSpec { PA_SAMPLE_S16LE, 44100, 1 };

// After the audio server lost or refused the connection, the next try comes after this long,
// doubled at each failure up to the longest wait.
constexpr pa_usec_t kFirstRetry = 250 * PA_USEC_PER_MSEC;
constexpr pa_usec_t kLongestRetry = 2 * PA_USEC_PER_SEC;
// A server that takes the connection and then does not answer is given up after this long.
constexpr pa_usec_t kConnectTimeout = 2 * PA_USEC_PER_SEC;
// A stream whose sound the server has taken in whole is let go after this long, once the sink
// has played out what it holds: letting go at once would cut the sound's last moment.
constexpr pa_usec_t kLinger = 250 * PA_USEC_PER_MSEC;

timeval after(pa_usec_t usec)
{
    timeval tv;
    pa_gettimeofday(&tv);
    pa_timeval_add(&tv, usec);
    return tv;
}

// Each sound gets a stream of its own as it starts, with a short target buffer so that it is
// heard at once, and the whole sound written at the server's first request: the stream never
// runs dry before its end. Once the server says it has played everything (drain), the stream
// goes. The audio library runs its own thread; every call from the sound thread holds its lock.
// A lost connection makes the sounds unavailable and is tried again on a timer, so that the
// sounds come back with the server.
class PulseOutput final : public rt::SoundOutput
{
public:
    ~PulseOutput() override
    {
        if (!m_loop)
            return;
        pa_threaded_mainloop_lock(m_loop);
        m_closing = true;
        disconnect();
        if (m_retry)
            m_api->time_free(m_retry);
        m_retry = nullptr;
        pa_threaded_mainloop_unlock(m_loop);
        pa_threaded_mainloop_stop(m_loop);
        pa_threaded_mainloop_free(m_loop);
    }

    void open(const std::array<QByteArray, 3> *samples, int bufferMs, std::function<void(bool)> changed) override
    {
        if (m_loop || std::any_of(samples->cbegin(), samples->cend(), [](const QByteArray &s) { return s.isEmpty(); }))
            return;
        m_samples = samples;
        m_bufferMs = std::max(bufferMs, 1);
        m_changed = std::move(changed);
        m_loop = pa_threaded_mainloop_new();
        if (!m_loop)
            return;
        pa_threaded_mainloop_set_name(m_loop, "sound-server");
        m_api = pa_threaded_mainloop_get_api(m_loop);
        pa_threaded_mainloop_lock(m_loop);
        connect();
        pa_threaded_mainloop_unlock(m_loop);
        if (pa_threaded_mainloop_start(m_loop) < 0) {
            pa_threaded_mainloop_lock(m_loop);
            m_closing = true;
            disconnect();
            if (m_retry)
                m_api->time_free(m_retry);
            m_retry = nullptr;
            pa_threaded_mainloop_unlock(m_loop);
            pa_threaded_mainloop_free(m_loop);
            m_loop = nullptr;
        }
    }

    void play(int sound) override
    {
        if (!m_loop || sound < 0 || size_t(sound) >= m_voices.size())
            return;
        pa_threaded_mainloop_lock(m_loop);
        start(size_t(sound));
        pa_threaded_mainloop_unlock(m_loop);
    }

private:
    struct Voice
    {
        PulseOutput *output = nullptr;
        size_t sound = 0;
        pa_stream *stream = nullptr;
        pa_time_event *linger = nullptr;
    };

    // Everything below runs with the library's lock held: on its thread, or called from play.

    void setAvailable(bool available)
    {
        if (available == m_available || m_closing)
            return;
        m_available = available;
        m_changed(available);
    }

    void connect()
    {
        m_context = pa_context_new(m_api, "Il gravicchio");
        if (!m_context) {
            retryLater();
            return;
        }
        pa_context_set_state_callback(m_context, &PulseOutput::contextChanged, this);
        // The desktop's session starts its audio server; the game never starts one itself.
        if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            disconnect();
            retryLater();
            return;
        }
        setTimer(kConnectTimeout);
    }

    // Lets go of the connection and of every stream, without a word to the callbacks.
    void disconnect()
    {
        for (Voice &voice : m_voices)
            drop(voice);
        if (!m_context)
            return;
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        m_context = nullptr;
    }

    void retryLater()
    {
        setTimer(m_retryIn);
        m_retryIn = std::min(m_retryIn * 2, kLongestRetry);
    }

    // The one timer: the next connection's try, or the end of the wait for the server's answer.
    void setTimer(pa_usec_t in)
    {
        if (m_closing)
            return;
        const timeval tv = after(in);
        if (m_retry)
            m_api->time_restart(m_retry, &tv);
        else
            m_retry = m_api->time_new(m_api, &tv, &PulseOutput::timerFired, this);
    }

    static void timerFired(pa_mainloop_api *, pa_time_event *, const timeval *, void *self)
    {
        auto *output = static_cast<PulseOutput *>(self);
        if (output->m_closing)
            return;
        if (output->m_context) {
            // Connecting, or connected: only a connection still waiting for the server is
            // given up.
            if (pa_context_get_state(output->m_context) == PA_CONTEXT_READY)
                return;
            output->disconnect();
            output->setAvailable(false);
            output->retryLater();
            return;
        }
        output->connect();
    }

    static void contextChanged(pa_context *context, void *self)
    {
        auto *output = static_cast<PulseOutput *>(self);
        switch (pa_context_get_state(context)) {
        case PA_CONTEXT_READY:
            output->m_retryIn = kFirstRetry;
            output->setAvailable(true);
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            output->disconnect();
            output->setAvailable(false);
            output->retryLater();
            break;
        default:
            break;
        }
    }

    // Starts the sound from its beginning on a new stream, cutting short its earlier one.
    void start(size_t sound)
    {
        Voice &voice = m_voices[sound];
        drop(voice);
        if (!m_context || pa_context_get_state(m_context) != PA_CONTEXT_READY)
            return;
        pa_proplist *props = pa_proplist_new();
        pa_proplist_sets(props, PA_PROP_MEDIA_ROLE, "game");
        voice.output = this;
        voice.sound = sound;
        voice.stream = pa_stream_new_with_proplist(m_context, "sound", &kSpec, nullptr, props);
        pa_proplist_free(props);
        if (!voice.stream)
            return;
        pa_stream_set_state_callback(voice.stream, &PulseOutput::streamChanged, &voice);
        pa_stream_set_write_callback(voice.stream, &PulseOutput::writeWanted, &voice);
        pa_buffer_attr attr;
        attr.maxlength = uint32_t(-1);
        attr.tlength = uint32_t(pa_usec_to_bytes(pa_usec_t(m_bufferMs) * PA_USEC_PER_MSEC, &kSpec));
        attr.prebuf = uint32_t(-1);
        attr.minreq = uint32_t(-1);
        attr.fragsize = uint32_t(-1);
        if (pa_stream_connect_playback(voice.stream, nullptr, &attr, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) < 0)
            drop(voice);
    }

    void drop(Voice &voice)
    {
        if (voice.linger) {
            m_api->time_free(voice.linger);
            voice.linger = nullptr;
        }
        if (!voice.stream)
            return;
        pa_stream_set_state_callback(voice.stream, nullptr, nullptr);
        pa_stream_set_write_callback(voice.stream, nullptr, nullptr);
        pa_stream_disconnect(voice.stream);
        pa_stream_unref(voice.stream);
        voice.stream = nullptr;
    }

    static void streamChanged(pa_stream *stream, void *v)
    {
        auto *voice = static_cast<Voice *>(v);
        const pa_stream_state_t state = pa_stream_get_state(stream);
        if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED)
            voice->output->drop(*voice);
    }

    // The server's first request takes the whole sound; then the stream is drained.
    static void writeWanted(pa_stream *stream, size_t, void *v)
    {
        auto *voice = static_cast<Voice *>(v);
        const QByteArray &samples = (*voice->output->m_samples)[voice->sound];
        pa_stream_set_write_callback(stream, nullptr, nullptr);
        if (pa_stream_write(stream, samples.constData(), size_t(samples.size()), nullptr, 0, PA_SEEK_RELATIVE) < 0) {
            voice->output->drop(*voice);
            return;
        }
        if (pa_operation *drain = pa_stream_drain(stream, &PulseOutput::drained, voice))
            pa_operation_unref(drain);
    }

    static void drained(pa_stream *stream, int success, void *v)
    {
        auto *voice = static_cast<Voice *>(v);
        // A drain that no longer matters: the stream was replaced or let go.
        if (voice->stream != stream || voice->linger)
            return;
        if (!success) {
            voice->output->drop(*voice);
            return;
        }
        PulseOutput *output = voice->output;
        const timeval tv = after(kLinger);
        voice->linger = output->m_api->time_new(output->m_api, &tv, &PulseOutput::lingered, voice);
    }

    static void lingered(pa_mainloop_api *, pa_time_event *, const timeval *, void *v)
    {
        auto *voice = static_cast<Voice *>(v);
        voice->output->m_api->time_free(voice->linger);
        voice->linger = nullptr;
        voice->output->drop(*voice);
    }

    const std::array<QByteArray, 3> *m_samples = nullptr;
    int m_bufferMs = 0;
    std::function<void(bool)> m_changed;
    pa_threaded_mainloop *m_loop = nullptr;
    pa_mainloop_api *m_api = nullptr;
    pa_context *m_context = nullptr;
    pa_time_event *m_retry = nullptr;
    pa_usec_t m_retryIn = kFirstRetry;
    std::array<Voice, 3> m_voices {};
    bool m_available = false;
    bool m_closing = false;
};

} // namespace

extern "C" Q_DECL_EXPORT rt::SoundOutput *gravicchio_make_sound_output()
{
    return new PulseOutput;
}
