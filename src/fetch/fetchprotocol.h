#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

// What the program and its page fetcher dravimor-fetch say to each other:
// the fetcher's command line (what to fetch, where to, within which
// bounds) and the one line it answers with on its standard output when the
// transfer has ended. Plain functions, so that both sides read and write
// them alike.
namespace FetchProtocol {

// How a transfer ended.
enum class Outcome
{
    Done,      // the whole body is in the file
    HttpError, // the server answered with a status other than 2xx
    TooLarge,  // the body passed the size cap
    TimedOut,  // no answer or no data for too long
    Failed,    // refused, unreachable, redirect loop, not writable...
};

struct Request
{
    QUrl url;
    QString filePath;
    int connectMs = 0; // until the server first answers
    int receiveMs = 0; // silence allowed while the body comes in
    qint64 sizeCap = 0;

    friend bool operator==(const Request &, const Request &) = default;
};

struct Report
{
    Outcome outcome = Outcome::Failed;
    int httpStatus = 0; // 0 when the server gave none

    friend bool operator==(const Report &, const Report &) = default;
};

// An http or https URL with a host: nothing else is ever fetched.
bool isFetchable(const QUrl &url);

// The fetcher's arguments for request, and the request read back from
// them; nullopt (with the reason in problem) for arguments that do not
// make a fetchable request. The URL's fragment, which no request carries,
// is left out.
QStringList arguments(const Request &request);
std::optional<Request> parseArguments(const QStringList &args, QString *problem);

// "done 200\n": the outcome and the HTTP status, one line.
QByteArray reportLine(const Report &report);
// The report a fetcher's whole output holds: exactly one such line, or
// nullopt for anything else (nothing, a line cut short, more or other text).
std::optional<Report> parseReport(const QByteArray &output);

// The longest output a fetcher that keeps to the protocol can give.
constexpr qsizetype kMaxReportSize = 32;

} // namespace FetchProtocol
