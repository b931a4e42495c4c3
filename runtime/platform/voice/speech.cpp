#include "runtime/platform/voice/speech.h"

#include "runtime/platform/handover.h"

#include <QDeadlineTimer>
#include <QLocale>

namespace rt {

DesktopVoice::DesktopVoice(SpeechAddress address, QStringList languages, QObject *parent)
    : QObject(parent), m_address(std::move(address)), m_languages(std::move(languages))
{
    m_thread.setObjectName(QStringLiteral("voice"));
}

DesktopVoice::~DesktopVoice()
{
    shutdown();
}

void DesktopVoice::start()
{
    if (m_client)
        return;
    m_client = new SpeechClient(m_address, m_languages);
    // The language the program chose at its start, told with the greeting: no second round
    // with the server before the first phrase.
    if (m_language.isEmpty()) {
        const QLocale::Language language = QLocale().language();
        if (language != QLocale::C && language != QLocale::AnyLanguage)
            m_language = QLocale::languageToCode(language, QLocale::ISO639Part1);
    }
    m_client->setLanguage(m_language);
    m_client->moveToThread(&m_thread);
    deleteAsThreadEnds(m_client, &m_thread);
    connect(this, &DesktopVoice::openRequested, m_client, &SpeechClient::open);
    connect(this, &DesktopVoice::sayRequested, m_client, &SpeechClient::say);
    connect(this, &DesktopVoice::stopRequested, m_client, &SpeechClient::stop);
    connect(this, &DesktopVoice::languageRequested, m_client, &SpeechClient::setLanguage);
    connect(m_client, &SpeechClient::availabilityChanged, this, &DesktopVoice::setAvailable);
    m_thread.start();
    postHandedOver(&m_thread, [this] { emit openRequested(); });
}

void DesktopVoice::setLanguage(const QString &language)
{
    if (language.isEmpty() || language == m_language)
        return;
    m_language = language;
    if (m_client)
        postHandedOver(&m_thread, [&] { emit languageRequested(language); });
}

void DesktopVoice::setAvailable(bool available, bool noVoiceForLanguage)
{
    takeOver(&m_thread);
    const Silence silence = noVoiceForLanguage ? Silence::NoVoiceForLanguage : Silence::NoEngine;
    if (available == m_available && silence == m_silence)
        return;
    m_available = available;
    m_silence = silence;
    if (m_listener)
        m_listener();
}

bool DesktopVoice::enabled() const
{
    return m_enabled;
}

void DesktopVoice::setEnabled(bool on)
{
    m_enabled = on;
    if (!on)
        postHandedOver(&m_thread, [this] { emit stopRequested(); });
    // Whatever shows the voice's state shows the new one.
    if (m_listener)
        m_listener();
}

void DesktopVoice::say(const QString &text)
{
    // Even while the server is away: asking is what brings it back.
    if (enabled() && !text.isEmpty())
        postHandedOver(&m_thread, [&] { emit sayRequested(text); });
}

bool DesktopVoice::shutdown()
{
    beginShutdown();
    return finishShutdown(QDeadlineTimer(kShutdownMs));
}

void DesktopVoice::beginShutdown()
{
    if (!m_thread.isRunning())
        return;
    m_available = false;
    // The client goes with its thread; it never blocks, so the thread ends at once.
    quitThread(m_thread);
}

bool DesktopVoice::finishShutdown(QDeadlineTimer deadline)
{
    // A thread that is over is still waited for: what it did is taken over.
    if (!m_client)
        return true;
    beginShutdown();
    if (!waitForThread(m_thread, deadline))
        return false;
    m_client = nullptr;
    return true;
}

} // namespace rt
