#pragma once

#include "fetch/fetchprotocol.h"

#include <QFile>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QNetworkAccessManager;
class QNetworkReply;

// One HTTP GET whose body is streamed into a file as it arrives. Only a
// successful response (status 2xx) reaches the file, which is created when
// the first body bytes come; a transfer that is silent for too long, or
// grows past the size cap, is cut off.
//
// Over Qt's network access manager: http and https, the system's proxy,
// redirects followed to another host and from http to https (never from
// https back to http), at most kMaxRedirects of them.
class PageTransfer : public QObject
{
    Q_OBJECT
public:
    explicit PageTransfer(QNetworkAccessManager &manager, QObject *parent = nullptr);

    // Starts the GET of a fetchable request; ended() follows, once.
    void start(const FetchProtocol::Request &request);

    static constexpr int kMaxRedirects = 5;

signals:
    void ended(const FetchProtocol::Report &report);

private:
    void onMetaData();
    void onReadyRead();
    void onFinished();
    void onTimeout();
    void stop(FetchProtocol::Outcome outcome);
    int httpStatus() const;
    bool statusOk() const { return httpStatus() >= 200 && httpStatus() < 300; }

    QNetworkAccessManager &m_manager;
    QPointer<QNetworkReply> m_reply;
    QFile m_file;
    QTimer m_silence;
    bool m_running = false;
    qint64 m_received = 0;
    qint64 m_sizeCap = 0;
    int m_receiveMs = 0;
};
