#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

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
// Its details are either plain figures, the same in every language, or a sentence marked for
// the translators whose %1, %2... are filled in with the given values; what() is the Italian
// report, and the dispatcher shows it in the run's language.
class Failure : public std::runtime_error
{
public:
    Failure(FailureKind kind, const std::string &figures)
        : std::runtime_error(compose(kind, figures)), m_kind(kind), m_detail(figures)
    {
    }
    Failure(FailureKind kind, const char *sentence, std::vector<std::string> values)
        : std::runtime_error(compose(kind, fill(sentence, values))),
          m_kind(kind),
          m_detail(sentence),
          m_values(std::move(values)),
          m_sentence(true)
    {
    }
    FailureKind kind() const { return m_kind; }
    // The details as given: plain figures, or the sentence still to be translated.
    const std::string &detail() const { return m_detail; }
    const std::vector<std::string> &values() const { return m_values; }
    bool detailIsSentence() const { return m_sentence; }

    // The sentence with %1, %2... replaced by the values, in order.
    static std::string fill(const std::string &sentence, const std::vector<std::string> &values)
    {
        std::string out;
        for (size_t i = 0; i < sentence.size(); ++i) {
            const char next = i + 1 < sentence.size() ? sentence[i + 1] : '\0';
            if (sentence[i] == '%' && next >= '1' && next <= '9' && size_t(next - '1') < values.size()) {
                out += values[size_t(next - '1')];
                ++i;
            } else {
                out += sentence[i];
            }
        }
        return out;
    }

private:
    static std::string compose(FailureKind kind, const std::string &detail)
    {
        return std::string(failureName(kind)) + (detail.empty() ? "" : " (" + detail + ")");
    }

    FailureKind m_kind;
    std::string m_detail;
    std::vector<std::string> m_values;
    bool m_sentence = false;
};

// Raises a failure of the given kind; the dispatcher turns it into the standard report.
[[noreturn]] inline void fail(FailureKind kind, const std::string &figures = {})
{
    throw Failure(kind, figures);
}

// The same with details in words: sentence is marked with QT_TRANSLATE_NOOP("runtime", ...).
[[noreturn]] inline void fail(FailureKind kind, const char *sentence, std::vector<std::string> values)
{
    throw Failure(kind, sentence, std::move(values));
}

} // namespace rt
