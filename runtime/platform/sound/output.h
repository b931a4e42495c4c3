#pragma once

#include <QByteArray>

#include <array>
#include <functional>

namespace rt {

// The desktop's audio output for the game's sounds. It lives in a module of its own, loaded on the
// sound thread after the first game window: the audio server's client library and the libraries
// it brings with it are then never loaded for the theme chooser, nor before a round starts.
class SoundOutput
{
public:
    virtual ~SoundOutput() = default;
    // Opens the audio output for the sounds' samples (16-bit mono PCM at 44100 Hz, kept alive by
    // the caller), each played through a stream with a buffer of bufferMs. changed(available)
    // runs whenever the output appears or goes, and once at the start when one is there; it may
    // run on a thread of the audio library's, and must not wait.
    virtual void open(const std::array<QByteArray, 3> *samples, int bufferMs, std::function<void(bool)> changed) = 0;
    // Starts a sound from its beginning, cutting short the same sound still playing; the sound
    // then plays to its end.
    virtual void play(int sound) = 0;
};

// The module's one entry point: a new output, owned by the caller, used and deleted on the
// thread that made it.
using MakeSoundOutput = SoundOutput *(*)();
inline constexpr char kMakeSoundOutput[] = "gravicchio_make_sound_output";

} // namespace rt
