#include "update/httpfetch.h"

#include "fetch/fetchprotocol.h"
#include "platform/processlauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace {

HttpFetch::State stateOf(FetchProtocol::Outcome outcome)
{
    using O = FetchProtocol::Outcome;
    switch (outcome) {
    case O::Done:
        return HttpFetch::State::Done;
    case O::HttpError:
        return HttpFetch::State::HttpError;
    case O::TooLarge:
        return HttpFetch::State::TooLarge;
    case O::TimedOut:
        return HttpFetch::State::TimedOut;
    case O::Failed:
        break;
    }
    return HttpFetch::State::Failed;
}

} // namespace

HttpFetch::HttpFetch(QObject *parent) : QObject(parent) {}

HttpFetch::~HttpFetch()
{
    abort();
}

QString HttpFetch::fetcherBesideProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(u"dravimor-fetch"_s);
}

void HttpFetch::setTimeouts(int connectMs, int receiveMs)
{
    m_connectMs = connectMs;
    m_receiveMs = receiveMs;
}

bool HttpFetch::hasFailed() const
{
    return m_state == State::HttpError || m_state == State::TooLarge || m_state == State::Failed;
}

void HttpFetch::start(const QUrl &url, const QString &filePath)
{
    abort();
    m_state = State::Running;
    m_httpStatus = 0;
    const QString fetcher = m_fetcherPath.isEmpty() ? fetcherBesideProgram() : m_fetcherPath;
    // A bare name would be looked up on PATH: only the given file runs.
    if (!FetchProtocol::isFetchable(url) || !QFileInfo(fetcher).isAbsolute() ||
        filePath.isEmpty()) {
        stop(State::Failed);
        return;
    }
    const FetchProtocol::Request request{url, QFileInfo(filePath).absoluteFilePath(), m_connectMs,
                                         m_receiveMs, m_sizeCap};
    m_fetcher = SystemLauncher::startHeard(fetcher, FetchProtocol::arguments(request), QString(),
                                           FetchProtocol::kMaxReportSize);
    if (!m_fetcher) {
        stop(State::Failed);
        return;
    }
    connect(m_fetcher.get(), &ChildProcess::finished, this, [this] { onFetcherEnded(); });
}

void HttpFetch::abort()
{
    if (m_state == State::Running)
        stop(State::Failed);
}

void HttpFetch::onFetcherEnded()
{
    if (m_state != State::Running || !m_fetcher)
        return;
    // Let go of later: its end is being reported right now.
    ChildProcess *fetcher = m_fetcher.release();
    fetcher->disconnect(this);
    fetcher->deleteLater();
    // A fetcher killed, crashed or saying anything but its one line has
    // not brought the page.
    const std::optional<FetchProtocol::Report> report =
        FetchProtocol::parseReport(fetcher->output());
    m_httpStatus = report ? report->httpStatus : 0;
    const State state = report ? stateOf(report->outcome) : State::Failed;
    stop(state);
    if (state == State::TimedOut)
        emit timedOut();
}

void HttpFetch::stop(State state)
{
    m_state = state;
    // Letting go of the handle ends a fetcher that still runs, and all it
    // holds goes with its process.
    if (m_fetcher) {
        m_fetcher->disconnect(this);
        m_fetcher.reset();
    }
}
