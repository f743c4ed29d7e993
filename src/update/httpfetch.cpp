#include "update/httpfetch.h"

#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>

using namespace Qt::Literals::StringLiterals;

namespace {
bool isFetchable(const QUrl &url)
{
    return url.isValid() && (url.scheme() == u"http"_s || url.scheme() == u"https"_s) &&
           !url.host().isEmpty();
}
} // namespace

HttpFetch::HttpFetch(QObject *parent) : QObject(parent)
{
    m_silence.setSingleShot(true);
    connect(&m_silence, &QTimer::timeout, this, &HttpFetch::onTimeout);
}

HttpFetch::~HttpFetch()
{
    abort();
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
    m_file.setFileName(filePath);
    m_received = 0;
    m_state = State::Running;
    if (!isFetchable(url)) {
        stop(State::Failed);
        return;
    }

    QNetworkRequest request(url);
    // Another host, or https for http, but never back from https to http;
    // a loop ends with an error instead of going round for good.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    // The network stack comes up with the first transfer, not with the
    // window, and goes again when the transfer ends.
    if (!m_manager) {
        QNetworkProxyFactory::setUseSystemConfiguration(true);
        m_manager = new QNetworkAccessManager(this);
    }
    m_reply = m_manager->get(request);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &HttpFetch::onMetaData);
    connect(m_reply, &QNetworkReply::readyRead, this, &HttpFetch::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &HttpFetch::onFinished);
    m_silence.start(m_connectMs);
}

void HttpFetch::abort()
{
    if (m_state == State::Running)
        stop(State::Failed);
}

bool HttpFetch::statusOk() const
{
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 200 && status < 300;
}

void HttpFetch::onMetaData()
{
    if (m_state == State::Running)
        m_silence.start(m_receiveMs);
}

void HttpFetch::onReadyRead()
{
    if (m_state != State::Running || !m_reply)
        return;
    m_silence.start(m_receiveMs);
    // A redirect's own body is no part of the page.
    if (m_reply->attribute(QNetworkRequest::RedirectionTargetAttribute).isValid())
        return;
    // An error page carries a body too; it must never pass for the page.
    if (!statusOk()) {
        stop(State::HttpError);
        return;
    }
    const QByteArray chunk = m_reply->readAll();
    if (chunk.isEmpty())
        return;
    if (m_received + chunk.size() > m_sizeCap) {
        stop(State::TooLarge);
        return;
    }
    if (!m_file.isOpen() &&
        !m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        stop(State::Failed);
        return;
    }
    if (m_file.write(chunk) != chunk.size()) {
        stop(State::Failed);
        return;
    }
    m_received += chunk.size();
}

void HttpFetch::onFinished()
{
    if (m_state != State::Running || !m_reply)
        return;
    if (m_reply->error() != QNetworkReply::NoError) {
        // An error status of the server, or no page for another reason
        // (refused, cut short, a redirect loop or one back to http).
        const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        stop(status >= 400 ? State::HttpError : State::Failed);
        return;
    }
    if (!statusOk()) {
        stop(State::HttpError);
        return;
    }
    onReadyRead();
    if (m_state == State::Running)
        stop(State::Done);
}

void HttpFetch::onTimeout()
{
    if (m_state != State::Running)
        return;
    stop(State::TimedOut);
    emit timedOut();
}

void HttpFetch::stop(State state)
{
    // Set first: aborting the reply reports "cancelled" whatever the reason.
    m_state = state;
    m_silence.stop();
    if (m_reply) {
        QNetworkReply *reply = m_reply;
        m_reply = nullptr;
        reply->disconnect(this);
        // Queued: the reply may be in the middle of one of its own signals.
        QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
        reply->deleteLater();
    }
    m_file.close();
    // Its connections and buffers are of no use until the next transfer,
    // minutes away; the reply goes with it.
    if (m_manager) {
        m_manager->deleteLater();
        m_manager = nullptr;
    }
}
