/*
 * Runs a SpeechClient on a thread of its own. Requests from this object reach it as signals, and
 * its availability comes back through setAvailable. The on/off choice is kept in the user's native
 * settings. start() must come first, and shutdown() ends the thread and the client with it.
 */
#include "runtime/voice/speech.h"

#include <QDeadlineTimer>
#include <QSettings>

namespace rt {
namespace {

QSettings settings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("gravicchio"),
                     QStringLiteral("gravicchio"));
}

} // namespace

DesktopVoice::DesktopVoice(SpeechAddress address, QObject *parent) : QObject(parent), m_address(std::move(address))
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
    // The client is made without a parent, as moveToThread requires, and is deleted by deleteLater
    // once the thread finishes.
    m_client = new SpeechClient(m_address);
    m_client->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_client, &QObject::deleteLater);
    connect(this, &DesktopVoice::openRequested, m_client, &SpeechClient::open);
    connect(this, &DesktopVoice::sayRequested, m_client, &SpeechClient::say);
    connect(this, &DesktopVoice::stopRequested, m_client, &SpeechClient::stop);
    connect(m_client, &SpeechClient::availabilityChanged, this, &DesktopVoice::setAvailable);
    m_thread.start();
    // Emitted only after the connections exist, so the client receives it on its own thread.
    emit openRequested();
}

void DesktopVoice::setAvailable(bool available)
{
    if (available == m_available)
        return;
    m_available = available;
    if (m_listener)
        m_listener();
}

bool DesktopVoice::enabled() const
{
    // -1 means the setting has not been read yet; it defaults to on.
    if (m_enabled < 0)
        m_enabled = settings().value(QStringLiteral("voce"), true).toBool() ? 1 : 0;
    return m_enabled == 1;
}

void DesktopVoice::setEnabled(bool on)
{
    m_enabled = on ? 1 : 0;
    settings().setValue(QStringLiteral("voce"), on);
    if (!on)
        emit stopRequested();
}

void DesktopVoice::say(const QString &text)
{
    // Even while the server is away: asking is what brings it back.
    if (enabled() && !text.isEmpty())
        emit sayRequested(text);
}

bool DesktopVoice::shutdown()
{
    if (!m_thread.isRunning())
        return true;
    m_available = false;
    // The client goes with its thread; it never blocks, so the thread ends at once.
    m_thread.quit();
    // If the thread does not end within kShutdownMs, false is returned and m_client is kept.
    if (!m_thread.wait(QDeadlineTimer(kShutdownMs)))
        return false;
    m_client = nullptr;
    return true;
}

} // namespace rt
