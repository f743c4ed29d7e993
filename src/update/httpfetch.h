#pragma once

#include <QByteArrayView>
#include <QFile>
#include <QObject>
#include <QTimer>
#include <QUrl>

class QTcpSocket;

// One HTTP GET at a time whose body is streamed into a file as it arrives.
// Only a successful response (status 2xx) reaches the file; a transfer that
// is silent for too long, or grows past the size cap, is cut off.
//
// A small HTTP/1.0 client on a socket of the event loop: only "http" URLs,
// the request asks the server to close the connection after the body,
// which then runs to that close or to its Content-Length. A redirect is
// followed only on the same scheme, host and port. A body in a transfer
// coding (chunked...) is refused: HTTP/1.0 asks for none.
class HttpFetch : public QObject
{
    Q_OBJECT
public:
    enum class State
    {
        Idle,
        Running,
        Done,      // the whole body is in the file
        HttpError, // the server answered with a status other than 2xx
        TooLarge,  // the body passed the size cap
        TimedOut,  // no answer or no data for too long
        Failed,    // refused, unreachable, redirect loop, cancelled...
    };
    Q_ENUM(State)

    explicit HttpFetch(QObject *parent = nullptr);
    ~HttpFetch() override;

    // Time allowed until the server first answers, and for silence while
    // the body comes in.
    void setTimeouts(int connectMs, int receiveMs);
    void setSizeCap(qint64 bytes) { m_sizeCap = bytes; }
    qint64 sizeCap() const { return m_sizeCap; }

    // Starts a GET of url into filePath, ending any transfer under way.
    // The file is created when the first body bytes arrive.
    void start(const QUrl &url, const QString &filePath);
    // Cuts off a transfer under way; its file is closed.
    void abort();

    State state() const { return m_state; }
    bool isRunning() const { return m_state == State::Running; }

    static constexpr int kDefaultConnectMs = 10000;
    static constexpr int kDefaultReceiveMs = 15000;
    static constexpr qint64 kDefaultSizeCap = qint64(4) * 1024 * 1024;
    static constexpr int kMaxRedirects = 5;

signals:
    // The server was silent for too long; the transfer has been cut off.
    void timedOut();

private:
    void connectTo(const QUrl &url);
    void onReadyRead();
    void onClosed();
    void onTimeout();
    void readHead();
    void followRedirect(const QByteArray &location);
    void writeBody(QByteArrayView bytes);
    void stop(State state);
    void dropSocket();

    QTcpSocket *m_socket = nullptr; // while a transfer runs
    QUrl m_url;                     // of the request under way
    QByteArray m_headBytes;         // the response so far, until its head is read
    bool m_headRead = false;
    qint64 m_contentLength = -1; // of the body coming in; -1 when it runs to the close
    int m_redirects = 0;
    QFile m_file;
    QTimer m_silence;
    State m_state = State::Idle;
    qint64 m_received = 0;
    qint64 m_sizeCap = kDefaultSizeCap;
    int m_connectMs = kDefaultConnectMs;
    int m_receiveMs = kDefaultReceiveMs;
};
