#pragma once

#include "runtime/services.h"
#include "runtime/platform/voice/ssip.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QThread>

namespace rt {

// The desktop's voice: its speech server, reached by a client that lives on a thread of its
// own, so that a server starting, stuck or gone never holds up the windows. Requests go to
// that thread as queued signals and its news come back the same way; nothing else is shared.
class DesktopVoice final : public QObject, public SpeechService
{
    Q_OBJECT
public:
    // Starts in the language of the default locale (QLocale()). languages: the two-letter codes
    // of the languages the game speaks, whose voices the espeak modules are known to carry.
    DesktopVoice(SpeechAddress address, QStringList languages, QObject *parent = nullptr);
    ~DesktopVoice() override;

    void start() override;
    bool available() const override { return m_available; }
    Silence silence() const override { return m_silence; }
    void setLanguage(const QString &language) override;
    void setAvailabilityListener(std::function<void()> changed) override { m_listener = std::move(changed); }
    bool enabled() const override;
    void setEnabled(bool on) override;
    void say(const QString &text) override;
    bool shutdown() override;
    // The two halves of shutdown: the voice's thread is told to end, without waiting...
    void beginShutdown();
    // ...and waited for until the deadline. False when it has not ended by then.
    bool finishShutdown(QDeadlineTimer deadline);

signals:
    // To the client on the voice's thread.
    void openRequested();
    void sayRequested(const QString &text);
    void stopRequested();
    void languageRequested(const QString &language);

private:
    // On the GUI thread: the server answers, or stopped answering.
    void setAvailable(bool available, bool noVoiceForLanguage);

    SpeechAddress m_address;
    QStringList m_languages;
    QString m_language;
    QThread m_thread;
    SpeechClient *m_client = nullptr; // lives on m_thread, and is deleted there as it ends
    bool m_available = false;
    // Whether the player wants the voice, as the game says.
    bool m_enabled = true;
    Silence m_silence = Silence::NoEngine;
    std::function<void()> m_listener;
};

} // namespace rt
