#include "update/httpfetch.h"

#include "update/httpresponse.h"

#include <QNetworkProxy>
#include <QTcpSocket>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kHttpPort = 80;

bool isFetchable(const QUrl &url)
{
    return url.isValid() && url.scheme() == u"http"_s && !url.host().isEmpty();
}

bool isSameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(kHttpPort) == b.port(kHttpPort);
}

bool isRedirect(int statusCode)
{
    return statusCode == 301 || statusCode == 302 || statusCode == 303 || statusCode == 307 ||
           statusCode == 308;
}

// "GET /path?query HTTP/1.0" with the host, asking for the connection to
// close after the body, which thus needs no framing of its own.
QByteArray requestFor(const QUrl &url)
{
    QByteArray target =
        url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    if (!target.startsWith('/'))
        target.prepend('/');
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']';
    if (url.port(kHttpPort) != kHttpPort)
        host += ':' + QByteArray::number(url.port());
    return "GET " + target + " HTTP/1.0\r\nHost: " + host + "\r\nConnection: close\r\n\r\n";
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

void HttpFetch::start(const QUrl &url, const QString &filePath)
{
    abort();
    m_file.setFileName(filePath);
    m_received = 0;
    m_redirects = 0;
    m_state = State::Running;
    if (!isFetchable(url)) {
        stop(State::Failed);
        return;
    }
    connectTo(url);
}

void HttpFetch::abort()
{
    if (m_state == State::Running)
        stop(State::Failed);
}

// A new connection for a request of url, its answer read from the start.
void HttpFetch::connectTo(const QUrl &url)
{
    m_url = url;
    m_headBytes.clear();
    m_headRead = false;
    m_contentLength = -1;
    m_socket = new QTcpSocket(this);
    // Straight to the server: no proxy is looked up for one GET.
    m_socket->setProxy(QNetworkProxy::NoProxy);
    connect(m_socket, &QTcpSocket::connected, this,
            [this, request = requestFor(url)] { m_socket->write(request); });
    connect(m_socket, &QTcpSocket::readyRead, this, &HttpFetch::onReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this, &HttpFetch::onClosed);
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        if (error == QAbstractSocket::RemoteHostClosedError)
            onClosed();
        else
            stop(State::Failed);
    });
    m_silence.start(m_connectMs);
    m_socket->connectToHost(url.host(), quint16(url.port(kHttpPort)));
}

void HttpFetch::onReadyRead()
{
    if (m_state != State::Running || !m_socket)
        return;
    if (m_headRead) {
        writeBody(m_socket->readAll());
        return;
    }
    m_headBytes += m_socket->readAll();
    readHead();
}

void HttpFetch::readHead()
{
    const HttpResponse::Reading reading = HttpResponse::readHead(m_headBytes);
    if (reading.outcome == HttpResponse::Outcome::Incomplete)
        return;
    if (reading.outcome == HttpResponse::Outcome::Malformed) {
        stop(State::Failed);
        return;
    }
    const HttpResponse::Head &head = reading.head;
    m_silence.start(m_receiveMs);
    if (isRedirect(head.statusCode) && !head.location.isEmpty()) {
        followRedirect(head.location);
        return;
    }
    // An error page carries a body too; it must never pass for the page.
    if (head.statusCode < 200 || head.statusCode >= 300) {
        stop(State::HttpError);
        return;
    }
    if (head.transferEncoded) {
        stop(State::Failed);
        return;
    }
    if (head.contentLength > m_sizeCap) {
        stop(State::TooLarge);
        return;
    }
    m_headRead = true;
    m_contentLength = head.contentLength;
    const QByteArray body = m_headBytes.sliced(head.size);
    m_headBytes.clear();
    if (m_contentLength == 0)
        stop(State::Done);
    else
        writeBody(body);
}

void HttpFetch::followRedirect(const QByteArray &location)
{
    const QUrl target = m_url.resolved(QUrl::fromEncoded(location, QUrl::StrictMode));
    // A redirect may only lead elsewhere on the same server, and a loop
    // ends with an error instead of going round for good.
    if (!isFetchable(target) || !isSameOrigin(target, m_url) || ++m_redirects > kMaxRedirects) {
        stop(State::Failed);
        return;
    }
    dropSocket();
    connectTo(target);
}

void HttpFetch::writeBody(QByteArrayView bytes)
{
    // Whatever follows a body of known length is not part of it.
    if (m_contentLength >= 0)
        bytes.truncate(qMin<qint64>(bytes.size(), m_contentLength - m_received));
    if (bytes.isEmpty())
        return;
    m_silence.start(m_receiveMs);
    if (m_received + bytes.size() > m_sizeCap) {
        stop(State::TooLarge);
        return;
    }
    if (!m_file.isOpen() &&
        !m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        stop(State::Failed);
        return;
    }
    if (m_file.write(bytes.data(), bytes.size()) != bytes.size()) {
        stop(State::Failed);
        return;
    }
    m_received += bytes.size();
    if (m_received == m_contentLength)
        stop(State::Done);
}

// The server closed the connection: the end of a body that runs to the
// close, or a transfer cut short.
void HttpFetch::onClosed()
{
    onReadyRead();
    if (m_state != State::Running)
        return;
    const bool bodyWhole = m_headRead && (m_contentLength < 0 || m_received == m_contentLength);
    stop(bodyWhole ? State::Done : State::Failed);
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
    m_state = state;
    m_silence.stop();
    dropSocket();
    m_headBytes.clear();
    m_file.close();
}

void HttpFetch::dropSocket()
{
    if (!m_socket)
        return;
    QTcpSocket *socket = std::exchange(m_socket, nullptr);
    socket->disconnect(this);
    socket->abort();
    // Later: this may run inside one of the socket's own signals.
    socket->deleteLater();
}
