#pragma once

#include "runtime/services.h"

#include <atomic>

class QThread;
class QObject;
class QTextToSpeech;

namespace rt {

// The desktop's speech engine through Qt's speech module, in an Italian voice. The engine
// lives on a thread of its own, so starting it or a stuck speech server never holds up the
// windows; without an engine the program is simply silent.
class QtSpeech final : public SpeechService
{
public:
    QtSpeech() = default;
    ~QtSpeech() override;

    void start() override;
    bool available() const override { return m_available; }
    void setAvailabilityListener(std::function<void()> changed) override { m_listener = std::move(changed); }
    bool enabled() const override;
    void setEnabled(bool on) override;
    void say(const QString &text) override;
    bool shutdown() override;

private:
    // On the GUI thread: the engine became usable or unusable.
    void setAvailable(bool available);

    QThread *m_thread = nullptr;
    QObject *m_home = nullptr;          // lives on the speech thread; the engine's parent
    QTextToSpeech *m_engine = nullptr;  // touched on the speech thread only
    bool m_available = false;
    QString m_waiting; // said once the engine is up
    mutable int m_enabled = -1; // -1 until read from the settings
    std::function<void()> m_listener;
};

} // namespace rt
