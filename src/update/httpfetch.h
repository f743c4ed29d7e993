#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <memory>

class ChildProcess;

// One HTTP GET at a time whose body is streamed into a file as it arrives.
// Only a successful response (status 2xx) reaches the file; a transfer that
// is silent for too long, or grows past the size cap, is cut off.
//
// The transfer runs in the page fetcher dravimor-fetch, a child process
// started for it and gone when it ends (src/fetch): http and https, the
// system's proxy, redirects followed to another host and from http to
// https (never from https back to http), at most kMaxRedirects of them.
// This program itself holds no network stack for it.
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
        Failed,    // refused, unreachable, redirect loop, cancelled, no fetcher...
    };
    Q_ENUM(State)

    explicit HttpFetch(QObject *parent = nullptr);
    ~HttpFetch() override;

    // Time allowed until the server first answers, and for silence while
    // the body comes in.
    void setTimeouts(int connectMs, int receiveMs);
    void setSizeCap(qint64 bytes) { m_sizeCap = bytes; }
    qint64 sizeCap() const { return m_sizeCap; }
    // The fetcher program, by its absolute path; empty (the default): the
    // dravimor-fetch beside this program's own executable. Never one found
    // on PATH or in the working folder.
    void setFetcherPath(const QString &path) { m_fetcherPath = path; }
    static QString fetcherBesideProgram();

    // Starts a GET of url into filePath, ending any transfer under way.
    // The file is created when the first body bytes arrive.
    void start(const QUrl &url, const QString &filePath);
    // Cuts off a transfer under way; its fetcher is ended.
    void abort();

    State state() const { return m_state; }
    bool isRunning() const { return m_state == State::Running; }
    // Whether the transfer has ended without the page: refused, an error
    // status, too large, cut off. A time-out is not counted here: it is
    // told apart (timedOut()).
    bool hasFailed() const;
    // The status of the server's answer to the last transfer; 0 when none
    // came.
    int httpStatus() const { return m_httpStatus; }

    static constexpr int kDefaultConnectMs = 10000;
    static constexpr int kDefaultReceiveMs = 15000;
    static constexpr qint64 kDefaultSizeCap = qint64(4) * 1024 * 1024;
    static constexpr int kMaxRedirects = 5;

signals:
    // The server was silent for too long; the transfer has been cut off.
    void timedOut();

private:
    void onFetcherEnded();
    void stop(State state);

    std::unique_ptr<ChildProcess> m_fetcher; // while a transfer runs
    QString m_fetcherPath;
    State m_state = State::Idle;
    int m_httpStatus = 0;
    qint64 m_sizeCap = kDefaultSizeCap;
    int m_connectMs = kDefaultConnectMs;
    int m_receiveMs = kDefaultReceiveMs;
};
