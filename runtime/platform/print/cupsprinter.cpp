#include "runtime/platform/print/cupsprinter.h"

#include "runtime/platform/handover.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QPainter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>

#include <cups/cups.h>
#include <dlfcn.h>

namespace rt {

// A page on its way: the thread that hands it over and follows it. It tells where the page
// is through its own signals, so whoever listens needs nothing of it but the connection.
class PrintJob final : public QThread, public PrintTask
{
    Q_OBJECT
public:
    PrintJob(std::uint64_t id, const PageContent &page, const PrintSender &sender,
             std::shared_ptr<CancelFlag> cancel)
        : id(id), m_page(page), m_sender(sender), m_cancel(std::move(cancel))
    {
    }
    // Deleted once its thread is over: what the thread did is taken over first.
    ~PrintJob() override { takeOver(this); }

    const PageContent &page() const override { return m_page; }
    CancelFlag &cancel() override { return *m_cancel; }
    void handedOver() override
    {
        if (!m_inQueue) {
            m_inQueue = true;
            postHandedOver(this, [this] { emit inQueue(); });
        }
    }

    const std::uint64_t id;

signals:
    // The page reached the queue.
    void inQueue();
    // How it ended; the last thing the thread does.
    void answered(const rt::PrintOutcome &outcome);

protected:
    void run() override
    {
        const PrintOutcome outcome = m_sender(*this);
        postHandedOver(this, [&] { emit answered(outcome); });
    }

private:
    const PageContent m_page;
    const PrintSender m_sender;
    const std::shared_ptr<CancelFlag> m_cancel;
    bool m_inQueue = false;
};

namespace {

// The print library is loaded on the printing thread at the first page, not at start-up:
// it brings a score of libraries of its own (TLS, Kerberos, service discovery) that a game
// which never prints would load for nothing.
#define GRAVICCHIO_CUPS_FUNCTIONS(F) \
    F(cupsCancelJob2) \
    F(cupsDoRequest) \
    F(cupsEncryption) \
    F(cupsFreeDests) \
    F(cupsGetNamedDest) \
    F(cupsGetOption) \
    F(cupsGetResponse) \
    F(cupsSendRequest) \
    F(cupsServer) \
    F(cupsSetPasswordCB2) \
    F(cupsUser) \
    F(cupsWriteRequestData) \
    F(httpAssembleURIf) \
    F(httpClose) \
    F(httpConnect2) \
    F(httpSetTimeout) \
    F(ippAddBoolean) \
    F(ippAddInteger) \
    F(ippAddString) \
    F(ippAddStrings) \
    F(ippDelete) \
    F(ippFindAttribute) \
    F(ippGetBoolean) \
    F(ippGetCollection) \
    F(ippGetCount) \
    F(ippGetInteger) \
    F(ippGetStatusCode) \
    F(ippGetString) \
    F(ippNewRequest) \
    F(ippPort)

struct CupsApi
{
#define GRAVICCHIO_DECLARE(name) decltype(&::name) name = nullptr;
    GRAVICCHIO_CUPS_FUNCTIONS(GRAVICCHIO_DECLARE)
#undef GRAVICCHIO_DECLARE
    bool loaded = false;
};

CupsApi loadCups()
{
    CupsApi api;
    void *library = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return api;
    // Kept loaded for the rest of the program.
    api.loaded = true;
#define GRAVICCHIO_RESOLVE(name) \
    api.name = reinterpret_cast<decltype(api.name)>(dlsym(library, #name)); \
    api.loaded = api.loaded && api.name;
    GRAVICCHIO_CUPS_FUNCTIONS(GRAVICCHIO_RESOLVE)
#undef GRAVICCHIO_RESOLVE
    return api;
}

// The print library, loaded on first use; nothing of it may be called unless it loaded.
const CupsApi &api()
{
    static const CupsApi loaded = loadCups();
    return loaded;
}


// The print server must answer every request of the hand-over within this time.
constexpr int kAnswerMs = 10000;
// How long a job that reached the queue is followed, to catch one that is stopped at once.
constexpr int kFollowMs = 10000;
// How often a wait on the server looks whether the program is ending.
constexpr double kPollSeconds = 0.05;
// Once the program ends, how much longer a job being handed over may take to reach the
// queue; after that it is cancelled on the server, within its own short time.
constexpr int kGraceMs = 250;
constexpr int kCancelJobMs = 300;
// A connection to the print server that is not made in this time is not made.
constexpr int kConnectMs = 2000;
// It is tried in steps this long, the end of the program looked at between them.
constexpr int kConnectStepMs = 100;
// Threads that have ended are deleted a moment after their last word.
constexpr int kReapDelayMs = 50;

constexpr char kTitle[] = "Il gravicchio";

// A bounded wait on the print server.
struct Wait
{
    QDeadlineTimer deadline;
    // Gives up once set; none for a wait that must run its course.
    const CancelFlag *cancel = nullptr;
    // A step that would leave half a job on the server if cut short: once cancelled it
    // still gets a moment to finish.
    bool finishing = false;
    QDeadlineTimer grace { QDeadlineTimer::Forever };
    bool expired = false;
};

// Called by the CUPS library while it waits for the server: 1 waits on, 0 gives up.
int keepWaiting(http_t *, void *data)
{
    auto *wait = static_cast<Wait *>(data);
    if (wait->cancel && wait->cancel->isSet()) {
        if (!wait->finishing)
            return 0;
        if (wait->grace.isForever())
            wait->grace = QDeadlineTimer(kGraceMs);
        if (wait->grace.hasExpired())
            return 0;
    }
    if (wait->deadline.hasExpired()) {
        wait->expired = true;
        return 0;
    }
    return 1;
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
        if (find(size, "x-dimension", IPP_TAG_INTEGER) && find(size, "y-dimension", IPP_TAG_INTEGER)) {
            const int w = integer(size, "x-dimension", 0), h = integer(size, "y-dimension", 0);
            // Hundredths of a millimetre.
            Sheet sheet;
            sheet.size = QSizeF(w / 100.0, h / 100.0);
            sheet.margins = QMarginsF(integer(media, "media-left-margin", 500) / 100.0,
                                      integer(media, "media-top-margin", 500) / 100.0,
                                      integer(media, "media-right-margin", 500) / 100.0,
                                      integer(media, "media-bottom-margin", 500) / 100.0);
            return usableSheet(sheet);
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

PrintOutcome outcome(PrintOutcome::Kind kind, const QString &printer = {},
                     PrintOutcome::Cause cause = PrintOutcome::NoCause)
{
    PrintOutcome o;
    o.kind = kind;
    o.printer = printer;
    o.cause = cause;
    return o;
}

// Why the server turned a request down, in the terms the program can put in words.
PrintOutcome::Cause causeOfRefusal(ipp_status_t status)
{
    switch (status) {
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
        return PrintOutcome::NotAllowed;
    case IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED:
    case IPP_STATUS_ERROR_DOCUMENT_FORMAT_ERROR:
    case IPP_STATUS_ERROR_DOCUMENT_UNPRINTABLE:
        return PrintOutcome::Unprintable;
    default:
        return PrintOutcome::NoCause;
    }
}

// Why a job was stopped, from its job-state-reasons keywords: the first one known.
PrintOutcome::Cause causeOfStop(ipp_attribute_t *reasons)
{
    static const std::pair<const char *, PrintOutcome::Cause> known[] = {
        { "job-canceled-by-user", PrintOutcome::CanceledByUser },
        { "job-canceled-by-operator", PrintOutcome::CanceledByUser },
        { "job-canceled-at-device", PrintOutcome::CanceledAtPrinter },
        { "aborted-by-system", PrintOutcome::StoppedByServer },
        { "document-format-error", PrintOutcome::Unprintable },
        { "document-unprintable-error", PrintOutcome::Unprintable },
        { "unsupported-document-format", PrintOutcome::Unprintable },
        { "unsupported-compression", PrintOutcome::Unprintable },
        { "compression-error", PrintOutcome::Unprintable },
    };
    const int count = reasons ? api().ippGetCount(reasons) : 0;
    for (int i = 0; i < count; ++i) {
        const QByteArray reason(api().ippGetString(reasons, i, nullptr));
        for (const auto &[keyword, cause] : known)
            if (reason == keyword)
                return cause;
    }
    return PrintOutcome::NoCause;
}

// A request whose answer did not come: the server said nothing in time, or the connection
// to it failed (the server went away, or was never there).
PrintOutcome noAnswer(const Wait &wait, const QString &printer = {})
{
    return outcome(wait.expired ? PrintOutcome::ServerNotAnswering : PrintOutcome::ServerUnreachable, printer);
}

// Waits up to ms, in short steps, giving up once the program ends.
void pause(int ms, const CancelFlag &cancel)
{
    const QDeadlineTimer until(ms);
    while (!until.hasExpired() && !cancel.isSet())
        QThread::msleep(std::min<qint64>(50, std::max<qint64>(1, until.remainingTime())));
}

// A connection to the print server, or none once kConnectMs have passed or the program ends.
// The library's own way to give up reads a flag that another thread would write without any
// synchronisation, so the connection is tried in short steps instead, each one bounded by the
// library, and the flag is looked at between them. A step that fails before its time is up was
// refused, and is not tried again.
http_t *connectToServer(const CancelFlag &cancel)
{
    const QDeadlineTimer until(kConnectMs);
    for (;;) {
        QElapsedTimer step;
        step.start();
        const int stepMs = int(std::clamp<qint64>(until.remainingTime(), 1, kConnectStepMs));
        if (http_t *http = api().httpConnect2(api().cupsServer(), api().ippPort(), nullptr, AF_UNSPEC,
                                              api().cupsEncryption(), 1, stepMs, nullptr))
            return http;
        if (step.elapsed() < stepMs / 2 || until.hasExpired() || cancel.isSet())
            return nullptr;
    }
}

// Cancels a job whose page did not arrive whole, on a connection of its own (the job's own
// connection is in the middle of a document), within a short time whatever the server does.
void cancelJob(const char *printerName, int job)
{
    if (!api().loaded)
        return;
    http_t *http = api().httpConnect2(api().cupsServer(), api().ippPort(), nullptr, AF_UNSPEC, api().cupsEncryption(), 1, kCancelJobMs,
                                nullptr);
    if (!http)
        return;
    Wait wait { QDeadlineTimer(kCancelJobMs) };
    api().httpSetTimeout(http, kPollSeconds, keepWaiting, &wait);
    api().cupsCancelJob2(http, printerName, job, 0);
    api().httpClose(http);
}

// Follows a job that reached the queue for a short while, to tell whether it was stopped
// at once; a server that stops answering now changes nothing: the job is in its queue.
PrintOutcome follow(http_t *http, const char *uri, int job, const QString &printer, bool paused,
                    const CancelFlag &cancel)
{
    Wait wait { QDeadlineTimer(kFollowMs), &cancel };
    api().httpSetTimeout(http, kPollSeconds, keepWaiting, &wait);
    while (!wait.deadline.hasExpired() && !cancel.isSet()) {
        ipp_t *request = printerRequest(IPP_OP_GET_JOB_ATTRIBUTES, uri);
        api().ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
        static const char *const wanted[] = { "job-state", "job-state-reasons" };
        api().ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, wanted);
        ipp_t *response = api().cupsDoRequest(http, request, "/");
        ipp_attribute_t *stateAttr = find(response, "job-state", IPP_TAG_ENUM);
        const int state = stateAttr ? api().ippGetInteger(stateAttr, 0) : 0;
        const PrintOutcome::Cause why = causeOfStop(find(response, "job-state-reasons", IPP_TAG_KEYWORD));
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
        pause(200, cancel);
    }
    return outcome(paused ? PrintOutcome::QueuedWhilePaused : PrintOutcome::Queued, printer);
}

// Creates the job, sends its one document and returns its id; 0 with the outcome set when
// the page did not reach the queue. Once the program ends the hand-over gets a moment more
// to finish; a job that exists without its whole page after that is cancelled.
int handOver(http_t *http, Wait &wait, const char *printerName, const char *uri, const QByteArray &pdf,
             const QString &printer, PrintOutcome &failure)
{
    wait.finishing = true;
    const auto finished = qScopeGuard([&wait] { wait.finishing = false; });

    ipp_t *request = printerRequest(IPP_OP_CREATE_JOB, uri);
    api().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, kTitle);
    ipp_t *created = api().cupsDoRequest(http, request, "/");
    ipp_attribute_t *id = find(created, "job-id", IPP_TAG_INTEGER);
    const int job = id ? api().ippGetInteger(id, 0) : 0;
    const bool createAnswered = created != nullptr;
    const ipp_status_t createStatus = created ? api().ippGetStatusCode(created) : IPP_STATUS_ERROR_INTERNAL;
    api().ippDelete(created);
    if (!createAnswered) {
        failure = noAnswer(wait, printer);
        return 0;
    }
    if (job == 0) {
        failure = createStatus == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS
                ? outcome(PrintOutcome::NotAccepting, printer)
                : outcome(PrintOutcome::Refused, printer, causeOfRefusal(createStatus));
        return 0;
    }

    const QByteArray resource = QByteArray("/printers/") + printerName;
    request = printerRequest(IPP_OP_SEND_DOCUMENT, uri);
    api().ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
    api().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, CUPS_FORMAT_PDF);
    api().ippAddBoolean(request, IPP_TAG_OPERATION, "last-document", 1);
    bool sent = api().cupsSendRequest(http, request, resource.constData(), CUPS_LENGTH_VARIABLE) == HTTP_STATUS_CONTINUE;
    api().ippDelete(request);
    constexpr qsizetype chunk = 64 * 1024;
    for (qsizetype at = 0; sent && at < pdf.size(); at += chunk)
        sent = api().cupsWriteRequestData(http, pdf.constData() + at, size_t(std::min(chunk, pdf.size() - at)))
            == HTTP_STATUS_CONTINUE;
    ipp_t *answer = sent ? api().cupsGetResponse(http, resource.constData()) : nullptr;
    const bool answered = answer != nullptr;
    const ipp_status_t status = answer ? api().ippGetStatusCode(answer) : IPP_STATUS_ERROR_INTERNAL;
    api().ippDelete(answer);
    if (answered && status <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return job;

    // The job is there without its page: it must not stay in the queue.
    cancelJob(printerName, job);
    if (!answered)
        failure = noAnswer(wait, printer);
    else if (status == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS)
        failure = outcome(PrintOutcome::NotAccepting, printer);
    else
        failure = outcome(PrintOutcome::Refused, printer, causeOfRefusal(status));
    return 0;
}

} // namespace

PrintOutcome sendToCups(PrintTask &task)
{
    // Without the print library there is no print service to reach.
    if (!api().loaded)
        return outcome(PrintOutcome::ServerUnreachable);
    CancelFlag &cancel = task.cancel();
    http_t *http = connectToServer(cancel);
    if (!http)
        return outcome(PrintOutcome::ServerUnreachable);
    const auto closing = qScopeGuard([http] { api().httpClose(http); });
    Wait wait { QDeadlineTimer(kAnswerMs), &cancel };
    api().httpSetTimeout(http, kPollSeconds, keepWaiting, &wait);

    // Never a question on a terminal: a server that wants a password gets none.
    api().cupsSetPasswordCB2([](const char *, http_t *, const char *, const char *, void *) -> const char * {
        return nullptr;
    }, nullptr);

    // The default printer: the user's own choice first, then the server's.
    cups_dest_t *dest = api().cupsGetNamedDest(http, nullptr, nullptr);
    if (!dest) {
        // The library says "no default" for a server that hung up as well: "none" only when
        // the server itself answers so.
        if (wait.expired || cancel.isSet())
            return noAnswer(wait);
        ipp_t *server = api().cupsDoRequest(http, api().ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
        const bool answered = server != nullptr;
        api().ippDelete(server);
        return answered ? outcome(PrintOutcome::NoDefaultPrinter) : noAnswer(wait);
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
    if (cancel.isSet())
        return outcome(PrintOutcome::Aborted, printer);
    ipp_t *request = printerRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, uri.constData());
    static const char *const wanted[] = { "printer-state", "printer-is-accepting-jobs", "media-col-default",
                                          "media-default" };
    api().ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 4, nullptr, wanted);
    ipp_t *attributes = api().cupsDoRequest(http, request, "/");
    const auto deleting = qScopeGuard([attributes] { api().ippDelete(attributes); });
    if (!attributes)
        return noAnswer(wait, printer);
    if (api().ippGetStatusCode(attributes) > IPP_STATUS_OK_EVENTS_COMPLETE)
        return outcome(PrintOutcome::Refused, printer, causeOfRefusal(api().ippGetStatusCode(attributes)));
    ipp_attribute_t *accepting = find(attributes, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    if (accepting && !api().ippGetBoolean(accepting, 0))
        return outcome(PrintOutcome::NotAccepting, printer);
    ipp_attribute_t *state = find(attributes, "printer-state", IPP_TAG_ENUM);
    const bool paused = state && api().ippGetInteger(state, 0) == IPP_PSTATE_STOPPED;

    const QByteArray pdf = renderPdf(task.page(), defaultSheet(attributes));
    if (cancel.isSet())
        return outcome(PrintOutcome::Aborted, printer);

    PrintOutcome failure;
    const int job = handOver(http, wait, dest->name, uri.constData(), pdf, printer, failure);
    if (job == 0)
        return failure;
    task.handedOver();
    return follow(http, uri.constData(), job, printer, paused, cancel);
}

Sheet usableSheet(const Sheet &offered)
{
    const QSizeF size = offered.size;
    const QMarginsF m = offered.margins;
    const auto side = [](double mm) { return mm >= 50 && mm <= 1500; };
    const bool fits = side(size.width()) && side(size.height()) && m.left() >= 0 && m.top() >= 0
            && m.right() >= 0 && m.bottom() >= 0 && m.left() + m.right() <= size.width() / 2
            && m.top() + m.bottom() <= size.height() / 2;
    return fits ? offered : Sheet {};
}

Sheet sheetFromMediaName(const QString &name)
{
    // Self-describing names end in WIDTHxHEIGHT and a unit.
    static const QRegularExpression size(QStringLiteral("_(\\d+(?:\\.\\d+)?)x(\\d+(?:\\.\\d+)?)(mm|in)$"));
    Sheet sheet;
    const QRegularExpressionMatch m = size.match(name);
    if (!m.hasMatch())
        return sheet;
    const double unit = m.captured(3) == QLatin1String("in") ? 25.4 : 1.0;
    sheet.size = QSizeF(m.captured(1).toDouble() * unit, m.captured(2).toDouble() * unit);
    return usableSheet(sheet);
}

PrintQueue::PrintQueue(PrintSender sender)
    : m_sender(std::move(sender)), m_cancel(std::make_shared<CancelFlag>()), m_receiver(std::make_unique<QObject>())
{
}

PrintQueue::~PrintQueue()
{
    shutdown();
}

bool PrintQueue::print(const PageContent &page, PrintDone done)
{
    reap();
    if (m_handing != 0)
        return false;
    const std::uint64_t id = ++m_lastJob;
    auto job = std::make_unique<PrintJob>(id, page, m_sender, m_cancel);
    // The answers are dropped once the program ends (the flag is then set for good), and
    // never arrive once the receiver is gone.
    const std::shared_ptr<CancelFlag> cancel = m_cancel;
    const void *const thread = job.get();
    QObject::connect(
            job.get(), &PrintJob::inQueue, m_receiver.get(),
            [this, id, cancel, thread] {
                takeOver(thread);
                if (!cancel->isSet() && m_handing == id)
                    m_handing = 0;
            },
            Qt::QueuedConnection);
    QObject::connect(
            job.get(), &PrintJob::answered, m_receiver.get(),
            [this, id, cancel, thread, done = std::move(done)](const PrintOutcome &outcome) {
                takeOver(thread);
                if (cancel->isSet())
                    return;
                if (m_handing == id)
                    m_handing = 0;
                QTimer::singleShot(kReapDelayMs, m_receiver.get(), [this] { reap(); });
                // Last: it may show a box and run events of its own.
                done(outcome);
            },
            Qt::QueuedConnection);
    m_handing = id;
    job->start();
    m_jobs.push_back(std::move(job));
    return true;
}

void PrintQueue::reap()
{
    // A zero wait only asks whether the thread is over.
    std::erase_if(m_jobs, [](const std::unique_ptr<PrintJob> &job) { return job->wait(QDeadlineTimer(0)); });
}

bool PrintQueue::shutdown()
{
    beginShutdown();
    return finishShutdown(QDeadlineTimer(kShutdownMs));
}

void PrintQueue::beginShutdown()
{
    if (!m_jobs.empty())
        m_cancel->set();
}

bool PrintQueue::finishShutdown(QDeadlineTimer deadline)
{
    if (m_jobs.empty())
        return true;
    m_cancel->set();
    bool stopped = true;
    for (std::unique_ptr<PrintJob> &job : m_jobs) {
        if (job->wait(deadline))
            continue;
        // Still inside the print library: never destroyed while it runs, it deletes itself
        // once it ends, if the program is still there by then, handing over its last steps.
        stopped = false;
        PrintJob *left = job.release();
        // The connection is made here and called there: it is handed over like a queued call.
        postHandedOver(left, [left] {
            QObject::connect(
                    left, &QThread::finished, left,
                    [left] {
                        // Read before the hand-over: the connection goes with the job.
                        PrintJob *const job = left;
                        handOver(job);
                        job->deleteLater();
                    },
                    Qt::DirectConnection);
        });
        if (left->isFinished())
            left->deleteLater();
    }
    m_jobs.clear();
    m_handing = 0;
    // A fresh flag: the printer takes pages again, and nothing sent before is told.
    m_cancel = std::make_shared<CancelFlag>();
    return stopped;
}

} // namespace rt

#include "cupsprinter.moc"
