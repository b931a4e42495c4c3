#include "runtime/print/cupsprinter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QThread>

#include <cups/cups.h>
#include <dlfcn.h>

namespace rt {
namespace {

// The print server must answer every request within this time.
constexpr int kAnswerMs = 10000;
// How long a job that reached the queue is followed, to catch one that is stopped at once.
constexpr int kFollowMs = 10000;
// How long the end of the program waits for a job still being handed over.
constexpr int kShutdownMs = 4000;

constexpr char kTitle[] = "Il gravicchio";

// The print library is loaded on the printing thread at the first page, not at start-up:
// it brings a score of libraries of its own (TLS, Kerberos, service discovery) that a game
// which never prints would load for nothing.
#define GRAVICCHIO_CUPS_FUNCTIONS(F) \
    F(cupsCreateJob) \
    F(cupsDoRequest) \
    F(cupsEncryption) \
    F(cupsFinishDocument) \
    F(cupsFreeDests) \
    F(cupsGetNamedDest) \
    F(cupsGetOption) \
    F(cupsLastError) \
    F(cupsLastErrorString) \
    F(cupsServer) \
    F(cupsStartDocument) \
    F(cupsUser) \
    F(cupsWriteRequestData) \
    F(httpAssembleURIf) \
    F(httpClose) \
    F(httpConnect2) \
    F(httpSetTimeout) \
    F(ippAddInteger) \
    F(ippAddString) \
    F(ippAddStrings) \
    F(ippDelete) \
    F(ippFindAttribute) \
    F(ippGetBoolean) \
    F(ippGetCollection) \
    F(ippGetInteger) \
    F(ippGetString) \
    F(ippNewRequest) \
    F(ippPort)

struct CupsApi
{
#define GRAVICCHIO_DECLARE(name) decltype(&::name) name = nullptr;
    GRAVICCHIO_CUPS_FUNCTIONS(GRAVICCHIO_DECLARE)
#undef GRAVICCHIO_DECLARE
    QString error; // why it could not be loaded; empty when it was
};

CupsApi loadCups()
{
    CupsApi api;
    void *library = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        api.error = QString::fromLocal8Bit(dlerror());
        return api;
    }
    // Kept loaded for the rest of the program.
#define GRAVICCHIO_RESOLVE(name) \
    api.name = reinterpret_cast<decltype(api.name)>(dlsym(library, #name)); \
    if (!api.name && api.error.isEmpty()) \
        api.error = QStringLiteral("libcups.so.2: no " #name);
    GRAVICCHIO_CUPS_FUNCTIONS(GRAVICCHIO_RESOLVE)
#undef GRAVICCHIO_RESOLVE
    return api;
}

// The print library, loaded on first use; check error before calling anything.
const CupsApi &api()
{
    static const CupsApi loaded = loadCups();
    return loaded;
}

// A bounded wait on the print server, given up early when the program ends.
struct Wait
{
    QDeadlineTimer deadline;
    const std::atomic<bool> *cancel;
    bool expired = false;
};

// Called by the CUPS library while it waits for the server: 1 waits on, 0 gives up.
int keepWaiting(http_t *, void *data)
{
    auto *wait = static_cast<Wait *>(data);
    if (wait->cancel->load())
        return 0;
    if (wait->deadline.hasExpired()) {
        wait->expired = true;
        return 0;
    }
    return 1;
}

QString lastError()
{
    return QString::fromUtf8(api().cupsLastErrorString());
}

bool failed()
{
    return api().cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE;
}

ipp_attribute_t *find(ipp_t *ipp, const char *name, ipp_tag_t tag)
{
    return ipp ? api().ippFindAttribute(ipp, name, tag) : nullptr;
}

int integer(ipp_t *ipp, const char *name, int otherwise)
{
    ipp_attribute_t *a = find(ipp, name, IPP_TAG_INTEGER);
    return a ? api().ippGetInteger(a, 0) : otherwise;
}

// The printer's default sheet, from its media collection or, failing that, its media name.
Sheet defaultSheet(ipp_t *printer)
{
    if (ipp_attribute_t *col = find(printer, "media-col-default", IPP_TAG_BEGIN_COLLECTION)) {
        ipp_t *media = api().ippGetCollection(col, 0);
        ipp_attribute_t *sizeAttr = find(media, "media-size", IPP_TAG_BEGIN_COLLECTION);
        ipp_t *size = sizeAttr ? api().ippGetCollection(sizeAttr, 0) : nullptr;
        const int w = integer(size, "x-dimension", 0), h = integer(size, "y-dimension", 0);
        if (w > 0 && h > 0) {
            // Hundredths of a millimetre.
            Sheet sheet;
            sheet.size = QSizeF(w / 100.0, h / 100.0);
            sheet.margins = QMarginsF(integer(media, "media-left-margin", 500) / 100.0,
                                      integer(media, "media-top-margin", 500) / 100.0,
                                      integer(media, "media-right-margin", 500) / 100.0,
                                      integer(media, "media-bottom-margin", 500) / 100.0);
            return sheet;
        }
    }
    ipp_attribute_t *name = find(printer, "media-default", IPP_TAG_ZERO);
    return sheetFromMediaName(name ? QString::fromUtf8(api().ippGetString(name, 0, nullptr)) : QString());
}

// An IPP request about one printer.
ipp_t *printerRequest(ipp_op_t op, const char *uri)
{
    ipp_t *request = api().ippNewRequest(op);
    api().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    api().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, api().cupsUser());
    return request;
}

PrintOutcome outcome(PrintOutcome::Kind kind, const QString &printer = {}, const QString &detail = {})
{
    PrintOutcome o;
    o.kind = kind;
    o.printer = printer;
    o.detail = detail;
    return o;
}

// Follows a job that reached the queue for a short while, to tell whether it was stopped
// at once; a server that stops answering now changes nothing: the job is in its queue.
PrintOutcome follow(http_t *http, const char *uri, int job, const QString &printer, bool paused,
                    const std::atomic<bool> &cancel)
{
    Wait wait { QDeadlineTimer(kFollowMs), &cancel };
    api().httpSetTimeout(http, 0.25, keepWaiting, &wait);
    while (!wait.deadline.hasExpired() && !cancel.load()) {
        ipp_t *request = printerRequest(IPP_OP_GET_JOB_ATTRIBUTES, uri);
        api().ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
        static const char *const wanted[] = { "job-state", "job-state-reasons", "job-printer-state-message" };
        api().ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, wanted);
        ipp_t *response = api().cupsDoRequest(http, request, "/");
        ipp_attribute_t *stateAttr = find(response, "job-state", IPP_TAG_ENUM);
        const int state = stateAttr ? api().ippGetInteger(stateAttr, 0) : 0;
        QString why;
        if (ipp_attribute_t *reasons = find(response, "job-state-reasons", IPP_TAG_KEYWORD))
            why = QString::fromUtf8(api().ippGetString(reasons, 0, nullptr));
        api().ippDelete(response);
        if (!stateAttr)
            break;
        if (state == IPP_JSTATE_ABORTED || state == IPP_JSTATE_CANCELED)
            return outcome(PrintOutcome::Aborted, printer, why);
        if (state == IPP_JSTATE_COMPLETED)
            break;
        if (state == IPP_JSTATE_STOPPED) {
            paused = true;
            break;
        }
        if (paused && state == IPP_JSTATE_PENDING)
            break;
        QThread::msleep(200);
    }
    return outcome(paused ? PrintOutcome::QueuedWhilePaused : PrintOutcome::Queued, printer);
}

// Everything between a page and the print server's queue, on the printing thread.
PrintOutcome send(const PageContent &page, const std::atomic<bool> &cancel)
{
    if (!api().error.isEmpty())
        return outcome(PrintOutcome::ServerUnreachable, {}, api().error);
    http_t *http = api().httpConnect2(api().cupsServer(), api().ippPort(), nullptr, AF_UNSPEC, api().cupsEncryption(), 1, 2000, nullptr);
    if (!http)
        return outcome(PrintOutcome::ServerUnreachable, {}, lastError());
    const auto closing = qScopeGuard([http] { api().httpClose(http); });
    Wait wait { QDeadlineTimer(kAnswerMs), &cancel };
    api().httpSetTimeout(http, 0.25, keepWaiting, &wait);

    // The default printer: the user's own choice first, then the server's.
    cups_dest_t *dest = api().cupsGetNamedDest(http, nullptr, nullptr);
    if (wait.expired)
        return outcome(PrintOutcome::ServerNotAnswering);
    if (!dest) {
        const ipp_status_t status = api().cupsLastError();
        if (status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || status == IPP_STATUS_ERROR_INTERNAL)
            return outcome(PrintOutcome::ServerUnreachable, {}, lastError());
        return outcome(PrintOutcome::NoDefaultPrinter);
    }
    const auto freeing = qScopeGuard([dest] { api().cupsFreeDests(1, dest); });
    const QString printer = QString::fromUtf8(dest->name);
    QByteArray uri;
    if (const char *supported = api().cupsGetOption("printer-uri-supported", dest->num_options, dest->options)) {
        uri = supported;
    } else {
        char assembled[1024];
        api().httpAssembleURIf(HTTP_URI_CODING_ALL, assembled, sizeof assembled, "ipp", nullptr, "localhost", api().ippPort(),
                         "/printers/%s", dest->name);
        uri = assembled;
    }

    // Whether it takes jobs now, whether it is paused, and its paper.
    ipp_t *request = printerRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, uri.constData());
    static const char *const wanted[] = { "printer-state", "printer-is-accepting-jobs", "media-col-default",
                                          "media-default" };
    api().ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 4, nullptr, wanted);
    ipp_t *attributes = api().cupsDoRequest(http, request, "/");
    const auto deleting = qScopeGuard([attributes] { api().ippDelete(attributes); });
    if (wait.expired)
        return outcome(PrintOutcome::ServerNotAnswering, printer);
    if (!attributes || failed())
        return outcome(PrintOutcome::Refused, printer, lastError());
    ipp_attribute_t *accepting = find(attributes, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    if (accepting && !api().ippGetBoolean(accepting, 0))
        return outcome(PrintOutcome::NotAccepting, printer);
    ipp_attribute_t *state = find(attributes, "printer-state", IPP_TAG_ENUM);
    const bool paused = state && api().ippGetInteger(state, 0) == IPP_PSTATE_STOPPED;

    const QByteArray pdf = renderPdf(page, defaultSheet(attributes));
    if (cancel.load())
        return outcome(PrintOutcome::Aborted, printer);

    // The job, its one document, and the end of it.
    const int job = api().cupsCreateJob(http, dest->name, kTitle, 0, nullptr);
    if (wait.expired)
        return outcome(PrintOutcome::ServerNotAnswering, printer);
    if (job == 0) {
        if (api().cupsLastError() == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS)
            return outcome(PrintOutcome::NotAccepting, printer);
        return outcome(PrintOutcome::Refused, printer, lastError());
    }
    bool sent = api().cupsStartDocument(http, dest->name, job, kTitle, CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE;
    constexpr qsizetype chunk = 64 * 1024;
    for (qsizetype at = 0; sent && at < pdf.size(); at += chunk)
        sent = api().cupsWriteRequestData(http, pdf.constData() + at, size_t(std::min(chunk, pdf.size() - at)))
            == HTTP_STATUS_CONTINUE;
    const ipp_status_t finished = api().cupsFinishDocument(http, dest->name);
    if (wait.expired)
        return outcome(PrintOutcome::ServerNotAnswering, printer);
    if (!sent || finished > IPP_STATUS_OK_EVENTS_COMPLETE) {
        if (finished == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS)
            return outcome(PrintOutcome::NotAccepting, printer);
        return outcome(PrintOutcome::Refused, printer, lastError());
    }
    return follow(http, uri.constData(), job, printer, paused, cancel);
}

} // namespace

Sheet sheetFromMediaName(const QString &name)
{
    // Self-describing names end in WIDTHxHEIGHT and a unit.
    static const QRegularExpression size(QStringLiteral("_(\\d+(?:\\.\\d+)?)x(\\d+(?:\\.\\d+)?)(mm|in)$"));
    Sheet sheet;
    const QRegularExpressionMatch m = size.match(name);
    if (!m.hasMatch())
        return sheet;
    const double unit = m.captured(3) == QLatin1String("in") ? 25.4 : 1.0;
    const QSizeF found(m.captured(1).toDouble() * unit, m.captured(2).toDouble() * unit);
    if (found.width() >= 50 && found.height() >= 50)
        sheet.size = found;
    return sheet;
}

QByteArray renderPdf(const PageContent &page, const Sheet &sheet)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QString::fromLatin1(kTitle));
        writer.setTitle(QString::fromLatin1(kTitle));
        writer.setResolution(600);
        writer.setPageLayout(QPageLayout(QPageSize(sheet.size, QPageSize::Millimeter), QPageLayout::Portrait,
                                         sheet.margins, QPageLayout::Millimeter));
        QPainter painter(&writer);
        // The painter starts at the corner of the printable part.
        const QRectF printable(QPointF(0, 0), writer.pageLayout().paintRectPixels(writer.resolution()).size());
        drawFitted(painter, page, printable);
    }
    return bytes;
}

CupsPrinter::CupsPrinter() : m_cancel(std::make_shared<std::atomic<bool>>(false)) {}

CupsPrinter::~CupsPrinter()
{
    shutdown();
}

bool CupsPrinter::print(const PageContent &page, PrintDone done)
{
    if (m_busy)
        return false;
    if (m_worker) {
        // It has handed back its outcome already and is at most a few steps from its end.
        m_worker->wait();
        m_worker.reset();
    }
    m_busy = true;
    const std::shared_ptr<std::atomic<bool>> cancel = m_cancel;
    m_worker.reset(QThread::create([this, page, done = std::move(done), cancel] {
        const PrintOutcome result = send(page, *cancel);
        if (cancel->load())
            return;
        QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [this, result, done] {
                    m_busy = false;
                    done(result);
                },
                Qt::QueuedConnection);
    }));
    m_worker->start();
    return true;
}

bool CupsPrinter::shutdown()
{
    if (!m_worker)
        return true;
    m_cancel->store(true);
    if (!m_worker->wait(QDeadlineTimer(kShutdownMs))) {
        // Still inside the print library: left to the end of the process rather than destroyed
        // while it runs.
        (void)m_worker.release();
        return false;
    }
    m_worker.reset();
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    m_busy = false;
    return true;
}

} // namespace rt
