// dravimor-listd: a small list server for this machine. Serves one page
// file as "/.plan" over HTTP and answers 404 for anything else, so the
// program can fetch a real server list without a network.
//
//   dravimor-listd PAGE-FILE PORT [BIND-ADDRESS]
//
// The bind address defaults to 127.0.0.1; port 0 picks a free port. The
// port in use is printed as "listening on ADDRESS:PORT". The page file is
// read again for every request.
#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qsizetype kMaxRequestHead = 8192;

QByteArray response(const QByteArray &status, const QByteArray &body, bool withBody)
{
    QByteArray head = "HTTP/1.0 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
    return withBody ? head + body : head;
}

QByteArray answer(const QByteArray &requestLine, const QString &pageFile)
{
    const QList<QByteArray> parts = requestLine.simplified().split(' ');
    const QByteArray method = parts.value(0);
    const QByteArray path = parts.value(1);
    const bool head = method == "HEAD";
    if ((method == "GET" || head) && path == "/.plan") {
        QFile file(pageFile);
        if (file.open(QIODevice::ReadOnly))
            return response("200 OK", file.readAll(), !head);
        return response("500 Internal Server Error", "The page file cannot be read.\n", !head);
    }
    return response("404 Not Found", "Not found.\n", !head);
}

void serve(QTcpSocket *socket, const QString &pageFile)
{
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, pageFile] {
        if (socket->property("answered").toBool())
            return;
        QByteArray request = socket->property("request").toByteArray() + socket->readAll();
        const qsizetype headEnd = request.indexOf("\r\n\r\n");
        if (headEnd < 0) {
            if (request.size() > kMaxRequestHead)
                socket->abort();
            else
                socket->setProperty("request", request);
            return;
        }
        socket->setProperty("answered", true);
        const qsizetype lineEnd = request.indexOf("\r\n");
        socket->write(answer(request.left(lineEnd), pageFile));
        socket->disconnectFromHost();
    });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    bool portOk = false;
    const uint port = args.value(2).toUInt(&portOk);
    if (args.size() < 3 || args.size() > 4 || !portOk || port > 65535) {
        err << "usage: dravimor-listd PAGE-FILE PORT [BIND-ADDRESS]\n";
        return 2;
    }
    const QString pageFile = args.at(1);
    const QHostAddress address(args.value(3, u"127.0.0.1"_s));
    if (address.isNull()) {
        err << "not an address: " << args.value(3) << '\n';
        return 2;
    }

    QTcpServer server;
    if (!server.listen(address, quint16(port))) {
        err << "cannot listen on " << address.toString() << ':' << port << ": "
            << server.errorString() << '\n';
        return 1;
    }
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&server, pageFile] {
        while (QTcpSocket *socket = server.nextPendingConnection())
            serve(socket, pageFile);
    });
    QTextStream(stdout) << "listening on " << address.toString() << ':' << server.serverPort()
                        << Qt::endl;
    return app.exec();
}
