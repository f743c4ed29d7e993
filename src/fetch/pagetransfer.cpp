#include "fetch/pagetransfer.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <cstdio>

using FetchProtocol::Outcome;

PageTransfer::PageTransfer(QNetworkAccessManager &manager, QObject *parent)
    : QObject(parent), m_manager(manager)
{
    m_silence.setSingleShot(true);
    connect(&m_silence, &QTimer::timeout, this, &PageTransfer::onTimeout);
}

void PageTransfer::start(const FetchProtocol::Request &request)
{
    m_file.setFileName(request.filePath);
    m_sizeCap = request.sizeCap;
    m_receiveMs = request.receiveMs;
    m_received = 0;
    m_running = true;

    QNetworkRequest get(request.url);
    // Another host, or https for http, but never back from https to http;
    // a loop ends with an error instead of going round for good.
    get.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                     QNetworkRequest::NoLessSafeRedirectPolicy);
    get.setMaximumRedirectsAllowed(kMaxRedirects);
    get.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    m_reply = m_manager.get(get);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &PageTransfer::onMetaData);
    connect(m_reply, &QNetworkReply::readyRead, this, &PageTransfer::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &PageTransfer::onFinished);
    m_silence.start(request.connectMs);
}

int PageTransfer::httpStatus() const
{
    return m_reply ? m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
}

void PageTransfer::onMetaData()
{
    if (m_running)
        m_silence.start(m_receiveMs);
}

void PageTransfer::onReadyRead()
{
    if (!m_running || !m_reply)
        return;
    m_silence.start(m_receiveMs);
    // A redirect's own body is no part of the page.
    if (m_reply->attribute(QNetworkRequest::RedirectionTargetAttribute).isValid())
        return;
    // An error page carries a body too; it must never pass for the page.
    if (!statusOk()) {
        stop(Outcome::HttpError);
        return;
    }
    const QByteArray chunk = m_reply->readAll();
    if (chunk.isEmpty())
        return;
    if (m_received + chunk.size() > m_sizeCap) {
        stop(Outcome::TooLarge);
        return;
    }
    if ((!m_file.isOpen() &&
         !m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) ||
        m_file.write(chunk) != chunk.size()) {
        std::fprintf(stderr, "dravimor-fetch: cannot write %s: %s\n", qPrintable(m_file.fileName()),
                     qPrintable(m_file.errorString()));
        stop(Outcome::Failed);
        return;
    }
    m_received += chunk.size();
}

void PageTransfer::onFinished()
{
    if (!m_running || !m_reply)
        return;
    if (m_reply->error() != QNetworkReply::NoError) {
        // An error status of the server, or no page for another reason
        // (refused, cut short, a redirect loop or one back to http).
        stop(httpStatus() >= 400 ? Outcome::HttpError : Outcome::Failed);
        return;
    }
    if (!statusOk()) {
        stop(Outcome::HttpError);
        return;
    }
    onReadyRead();
    if (m_running)
        stop(Outcome::Done);
}

void PageTransfer::onTimeout()
{
    if (m_running)
        stop(Outcome::TimedOut);
}

void PageTransfer::stop(Outcome outcome)
{
    // Cleared first: aborting the reply reports "cancelled" whatever the
    // reason.
    m_running = false;
    m_silence.stop();
    const FetchProtocol::Report report{outcome, httpStatus()};
    if (m_reply) {
        QNetworkReply *reply = m_reply;
        m_reply = nullptr;
        reply->disconnect(this);
        // Queued: the reply may be in the middle of one of its own signals.
        QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
        reply->deleteLater();
    }
    // Closed before the report: a page said to be done is whole on disk.
    m_file.close();
    emit ended(report);
}
