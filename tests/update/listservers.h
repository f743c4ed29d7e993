#pragma once

// List servers on loopback for the update tests: our own list server
// dravimor-listd as a real process, and servers in this process that
// misbehave in one way each.
#include "ports.h"
#include "update/httpfetch.h"
#include "windowfixture.h"

#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// dravimor-listd serving page.plan of a folder of its own, under a time
// limit, stopped by its PID.
class ListServer
{
public:
    ListServer()
    {
        servePage(QByteArray());
        // timeout passes SIGTERM on to the server it runs.
        m_process.start(QStringLiteral("timeout"),
                        {QStringLiteral("--kill-after=5"), QStringLiteral("600"),
                         QStringLiteral(DRAVIMOR_BINARY_DIR "/tools/listd/dravimor-listd"),
                         m_dir.filePath(QStringLiteral("page.plan")), QStringLiteral("0")});
        if (!m_process.waitForStarted() || !m_process.waitForReadyRead(10000))
            qFatal("dravimor-listd did not start");
        const QByteArray line = m_process.readLine().trimmed();
        if (!line.startsWith("listening on 127.0.0.1:"))
            qFatal("dravimor-listd: %s", line.constData());
        m_port = quint16(line.mid(line.lastIndexOf(':') + 1).toUInt());
    }
    ~ListServer()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
    }
    ListServer(const ListServer &) = delete;
    ListServer &operator=(const ListServer &) = delete;

    quint16 port() const { return m_port; }

    // The page the server answers with from now on.
    void servePage(const QByteArray &page) const
    {
        QFile f(m_dir.filePath(QStringLiteral("page.plan")));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(page) != page.size())
            qFatal("cannot write the served page");
    }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
};

class OddServer : public QObject
{
public:
    enum Mode
    {
        Silent,
        NotFound,
        RedirectLoop,
        Oversize,
        Trickle,
        CutShort,  // closes before the Content-Length it gave
        Chunked,   // answers with a chunked body
        MovedHere, // a relative redirect to another path of this server
        MovedAway, // a redirect to the server at elsewherePort
        MovedToTls // a redirect to https on 127.0.0.1 at elsewherePort
    };

    explicit OddServer(Mode mode, quint16 elsewherePort = 0)
        : m_mode(mode), m_elsewherePort(elsewherePort)
    {
        if (!m_server.listen(QHostAddress::LocalHost))
            qFatal("cannot listen");
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    quint16 port() const { return m_server.serverPort(); }

private:
    void answer(QTcpSocket *socket)
    {
        const QByteArray request = socket->readAll();
        if (!request.contains("\r\n\r\n") || m_mode == Silent)
            return;
        const QByteArray page = fixture(QStringLiteral("pages/three.plan"));
        switch (m_mode) {
        case NotFound:
            socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: " +
                          QByteArray::number(page.size()) + "\r\n\r\n" + page);
            break;
        case RedirectLoop:
            socket->write("HTTP/1.1 302 Found\r\nLocation: /.plan\r\nContent-Length: 0\r\n\r\n");
            break;
        case Oversize: {
            QByteArray body = page;
            while (body.size() <= HttpFetch::kDefaultSizeCap)
                body += page.mid(page.indexOf("127.0.0.1"));
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) +
                          "\r\n\r\n" + body);
            break;
        }
        case Trickle: {
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
            auto *timer = new QTimer(socket);
            connect(timer, &QTimer::timeout, socket, [socket] { socket->write("-"); });
            timer->start(20);
            break;
        }
        case CutShort:
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: " +
                          QByteArray::number(page.size() + 100) + "\r\n\r\n" + page);
            socket->disconnectFromHost();
            break;
        case Chunked:
            socket->write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" +
                          QByteArray::number(page.size(), 16) + "\r\n" + page + "\r\n0\r\n\r\n");
            socket->disconnectFromHost();
            break;
        case MovedHere:
            if (request.startsWith("GET /moved.plan "))
                socket->write("HTTP/1.0 200 OK\r\n\r\n" + page);
            else
                socket->write("HTTP/1.0 301 Moved\r\nLocation: moved.plan\r\n\r\n");
            socket->disconnectFromHost();
            break;
        case MovedAway:
        case MovedToTls:
            socket->write(QByteArray("HTTP/1.0 302 Found\r\nLocation: ") +
                          (m_mode == MovedAway ? "http" : "https") +
                          "://127.0.0.1:" + QByteArray::number(m_elsewherePort) + "/.plan\r\n\r\n");
            socket->disconnectFromHost();
            break;

        case Silent:
            break;
        }
    }

    Mode m_mode;
    quint16 m_elsewherePort;
    QTcpServer m_server;
};

// The page over TLS on loopback, with a certificate for 127.0.0.1 made
// for the test (by openssl) that this process trusts from then on. With
// backToHttpPort, it answers with a redirect to http on that port instead.
class TlsServer : public QObject
{
public:
    explicit TlsServer(quint16 backToHttpPort = 0) : m_backToHttpPort(backToHttpPort)
    {
        const QString key = m_dir.filePath(QStringLiteral("key.pem"));
        const QString cert = m_dir.filePath(QStringLiteral("cert.pem"));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                       QStringLiteral("rsa:2048"), QStringLiteral("-nodes"),
                       QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
                       QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                       QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"),
                       key, QStringLiteral("-out"), cert});
        if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
            qFatal("openssl could not make the test's certificate");
        QFile certFile(cert);
        QFile keyFile(key);
        if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
            qFatal("cannot read the test's certificate");
        const QSslCertificate certificate(&certFile, QSsl::Pem);
        QSslConfiguration server = QSslConfiguration::defaultConfiguration();
        server.setLocalCertificate(certificate);
        server.setPrivateKey(QSslKey(&keyFile, QSsl::Rsa, QSsl::Pem));
        m_server.setSslConfiguration(server);
        QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
        trusting.addCaCertificate(certificate);
        QSslConfiguration::setDefaultConfiguration(trusting);
        // The page fetcher, a process of its own, trusts it through
        // OpenSSL's variable.
        qputenv("SSL_CERT_FILE", QFile::encodeName(cert));
        if (!m_server.listen(QHostAddress::LocalHost))
            qFatal("cannot listen");
        connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    ~TlsServer() override
    {
        if (qgetenv("SSL_CERT_FILE") ==
            QFile::encodeName(m_dir.filePath(QStringLiteral("cert.pem"))))
            qunsetenv("SSL_CERT_FILE");
    }
    TlsServer(const TlsServer &) = delete;
    TlsServer &operator=(const TlsServer &) = delete;
    quint16 port() const { return m_server.serverPort(); }

private:
    void answer(QTcpSocket *socket)
    {
        m_request += socket->readAll();
        if (!m_request.contains("\r\n\r\n"))
            return;
        m_request.clear();
        if (m_backToHttpPort)
            socket->write("HTTP/1.0 302 Found\r\nLocation: http://127.0.0.1:" +
                          QByteArray::number(m_backToHttpPort) + "/.plan\r\n\r\n");
        else
            socket->write("HTTP/1.0 200 OK\r\n\r\n" + fixture(QStringLiteral("pages/three.plan")));
        socket->disconnectFromHost();
    }

    QTemporaryDir m_dir;
    QSslServer m_server;
    QByteArray m_request;
    quint16 m_backToHttpPort;
};

// Points the window's updates at a list host: in its settings now, and in
// the store for a later start-up.
inline void setListHost(WindowFixture &f, const QString &host)
{
    f.test.settings.write(QStringLiteral("Network"), QStringLiteral("listhost"), host);
    AppSettings::Values values = f.window->settings().values();
    values.listHost = host;
    f.window->settings().setValues(values);
}

// The same, for a list host on loopback.
inline void setListHost(WindowFixture &f, quint16 port)
{
    setListHost(f, QStringLiteral("127.0.0.1:") + QString::number(port));
}

// The list in AppDir before an update.
inline const QByteArray kOldList = "127.0.0.99,Old Town,Old List,e1m1,1,8\r\n";

// The list file made of pages/three.plan.
inline const QByteArray kThreeList = "127.0.0.1,Loopback Lane,Slipgate Central,e1m2,3,24\r\n"
                                     "127.0.0.2,Test Rack 1,Shub's Pit,dm3,12,16\r\n"
                                     "127.0.0.3:26001,Here,Nail Nation,start,0,8\r\n";

// Readies a window's updates to fetch from port, over the old list, with
// the timer stopped. The pump's sleeps are short but real, so the HTTP
// transfer gets time.
inline void prepareUpdate(WindowFixture &f, quint16 port)
{
    f.test.pump.realTimeDivisor = 10;
    f.dir.write(QStringLiteral("slist.txt"), kOldList);
    f.control<QTimer>(QStringLiteral("minuteTimer"))->stop();
    setListHost(f, port);
}
