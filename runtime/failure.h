#pragma once

#include <stdexcept>
#include <string>

// Marks a text for the translators' lists; the rules use this header without Qt, whose own
// definition is the same.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace rt {

// The kinds of failure that end the program with the standard report.
enum class FailureKind {
    Overflow,            // a 16- or 32-bit integer result out of range
    SubscriptOutOfRange, // an array index outside its bounds
    FloatingPoint,       // an infinite or undefined floating-point result
    CallFailed,          // a form service could not do what it was asked
};

// The name of a failure kind as the report shows it.
inline const char *failureName(FailureKind kind)
{
    switch (kind) {
    case FailureKind::Overflow:
        return QT_TRANSLATE_NOOP("runtime", "Overflow");
    case FailureKind::SubscriptOutOfRange:
        return QT_TRANSLATE_NOOP("runtime", "Indice non compreso nell'intervallo");
    case FailureKind::FloatingPoint:
        return QT_TRANSLATE_NOOP("runtime", "Errore di calcolo in virgola mobile");
    case FailureKind::CallFailed:
        return QT_TRANSLATE_NOOP("runtime", "Operazione non riuscita");
    }
    return QT_TRANSLATE_NOOP("runtime", "Errore sconosciuto");
}

// A failure travelling from where it happened to the event dispatcher, which reports it.
class Failure : public std::runtime_error
{
public:
    Failure(FailureKind kind, const std::string &detail)
        : std::runtime_error(std::string(failureName(kind)) + (detail.empty() ? "" : " (" + detail + ")")),
          m_kind(kind)
    {
    }
    FailureKind kind() const { return m_kind; }

private:
    FailureKind m_kind;
};

// Raises a failure of the given kind; the dispatcher turns it into the standard report.
[[noreturn]] inline void fail(FailureKind kind, const std::string &detail = {})
{
    throw Failure(kind, detail);
}

} // namespace rt
