// dravimor-fetch: one HTTP(S) GET of a URL into a file, for Dravimor. It
// is a process of its own so that the network stack and its memory live
// only as long as a transfer, and so that a hostile reply can break no
// more than this fetcher. Everything comes from the command line (see
// fetchprotocol.h); how the transfer ended is the one line it writes on
// its standard output; its own errors go to standard error.
#include "fetch/fetchprotocol.h"
#include "fetch/pagetransfer.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QSslConfiguration>
#include <csignal>
#include <cstdio>
#include <sys/prctl.h>

namespace {

// The certificates OpenSSL's SSL_CERT_FILE names are trusted besides the
// system's, as other clients built on OpenSSL trust them: Qt reads only
// the system's folders.
void trustEnvironmentCertificates()
{
    const QString file = qEnvironmentVariable("SSL_CERT_FILE");
    if (file.isEmpty())
        return;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    if (!tls.addCaCertificates(file))
        std::fprintf(stderr, "dravimor-fetch: no certificates read from SSL_CERT_FILE %s\n",
                     qPrintable(file));
    QSslConfiguration::setDefaultConfiguration(tls);
}

} // namespace

int main(int argc, char *argv[])
{
    // Ends with the program that started it: a fetch nobody waits for
    // is of no use to anyone.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    QCoreApplication app(argc, argv);

    QString problem;
    const std::optional<FetchProtocol::Request> request =
        FetchProtocol::parseArguments(QCoreApplication::arguments().mid(1), &problem);
    if (!request) {
        std::fprintf(stderr,
                     "dravimor-fetch: %s\n"
                     "usage: dravimor-fetch --connect-ms MS --receive-ms MS --size-cap BYTES -- "
                     "URL FILE\n",
                     qPrintable(problem));
        return 2;
    }
    trustEnvironmentCertificates();
    QNetworkProxyFactory::setUseSystemConfiguration(true);

    QNetworkAccessManager manager;
    PageTransfer transfer(manager);
    QObject::connect(
        &transfer, &PageTransfer::ended, &app, [](const FetchProtocol::Report &report) {
            const QByteArray line = FetchProtocol::reportLine(report);
            std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
            std::fflush(stdout);
            QCoreApplication::exit(report.outcome == FetchProtocol::Outcome::Done ? 0 : 1);
        });
    transfer.start(*request);
    return QCoreApplication::exec();
}
