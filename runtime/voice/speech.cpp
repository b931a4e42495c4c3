#include "runtime/voice/speech.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSettings>
#include <QTextToSpeech>
#include <QThread>

namespace rt {
namespace {

// How long the end of the program waits for the speech thread.
constexpr int kShutdownMs = 2000;

QSettings settings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("gravicchio"),
                     QStringLiteral("gravicchio"));
}

} // namespace

QtSpeech::~QtSpeech()
{
    shutdown();
}

void QtSpeech::start()
{
    if (m_thread)
        return;
    // A missing or failing engine is normal here; the speech module need not say so.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.speech*=false"));
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("speech"));
    m_home = new QObject;
    m_home->moveToThread(m_thread);
    m_thread->start();
    QMetaObject::invokeMethod(m_home, [this] {
        // A speech server named by its socket that is not there cannot be started on demand
        // either: there is no voice, and no connection worth trying.
        const QByteArray address = qgetenv("SPEECHD_ADDRESS");
        const QByteArray socketPrefix("unix_socket:");
        bool ok = !(address.startsWith(socketPrefix)
                    && !QFileInfo::exists(QString::fromLocal8Bit(address.mid(socketPrefix.size()))));
        ok = ok && QTextToSpeech::availableEngines().contains(QStringLiteral("speechd"));
        if (ok) {
            m_engine = new QTextToSpeech(QStringLiteral("speechd"), m_home);
            ok = m_engine->state() != QTextToSpeech::Error;
        }
        if (ok) {
            m_engine->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
            QObject::connect(m_engine, &QTextToSpeech::stateChanged, m_home, [this](QTextToSpeech::State state) {
                if (state == QTextToSpeech::Error)
                    QMetaObject::invokeMethod(QCoreApplication::instance(), [this] { setAvailable(false); });
            });
        }
        QMetaObject::invokeMethod(QCoreApplication::instance(), [this, ok] { setAvailable(ok); });
    });
}

void QtSpeech::setAvailable(bool available)
{
    if (available == m_available)
        return;
    m_available = available;
    if (available && !m_waiting.isEmpty())
        say(m_waiting);
    m_waiting.clear();
    if (m_listener)
        m_listener();
}

bool QtSpeech::enabled() const
{
    if (m_enabled < 0)
        m_enabled = settings().value(QStringLiteral("voce"), true).toBool() ? 1 : 0;
    return m_enabled == 1;
}

void QtSpeech::setEnabled(bool on)
{
    m_enabled = on ? 1 : 0;
    settings().setValue(QStringLiteral("voce"), on);
    if (!on) {
        m_waiting.clear();
        if (m_available && m_home)
            QMetaObject::invokeMethod(m_home, [this] { m_engine->stop(QTextToSpeech::BoundaryHint::Immediate); });
    }
}

void QtSpeech::say(const QString &text)
{
    if (!enabled() || text.isEmpty())
        return;
    if (!m_available || !m_home) {
        // The engine may still be starting: the newest phrase waits for it.
        if (m_home)
            m_waiting = text;
        return;
    }
    QMetaObject::invokeMethod(m_home, [this, text] {
        if (m_engine->state() == QTextToSpeech::Speaking)
            m_engine->stop(QTextToSpeech::BoundaryHint::Immediate);
        m_engine->say(text);
    });
}

bool QtSpeech::shutdown()
{
    if (!m_thread)
        return true;
    // The engine goes with its parent when the thread ends.
    QMetaObject::invokeMethod(m_home, [home = m_home] {
        home->deleteLater();
        QThread::currentThread()->quit();
    });
    m_home = nullptr;
    m_available = false;
    if (!m_thread->wait(kShutdownMs)) {
        // Stuck in the speech library: left to the end of the process rather than destroyed.
        m_thread = nullptr;
        return false;
    }
    delete m_thread;
    m_thread = nullptr;
    m_engine = nullptr;
    return true;
}

} // namespace rt
