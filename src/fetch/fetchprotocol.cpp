/*
 * Writes and reads both directions of the exchange between program and fetcher. arguments() and
 * parseArguments() mirror each other for the command line, reportLine() and parseReport() for the
 * answer, and each pair shares its option names or outcome words, so a change there reaches both
 * sides. Reading is strict: input out of form gives nullopt, not a default.
 */
#include "fetch/fetchprotocol.h"

#include <array>
#include <limits>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace FetchProtocol {

namespace {

const QString kConnect = u"--connect-ms"_s;
const QString kReceive = u"--receive-ms"_s;
const QString kSizeCap = u"--size-cap"_s;
const QString kEndOfOptions = u"--"_s;

constexpr std::array<std::pair<Outcome, const char *>, 5> kOutcomeWords{{
    {Outcome::Done, "done"},
    {Outcome::HttpError, "http-error"},
    {Outcome::TooLarge, "too-large"},
    {Outcome::TimedOut, "timed-out"},
    {Outcome::Failed, "failed"},
}};

// A whole number from 1 to max, digits only (no sign, no spaces).
std::optional<qint64> positive(const QString &text, qint64 max)
{
    // The largest qint64, 9223372036854775807, has 19 digits. A 19-digit number above it passes
    // here and is caught by the conversion below.
    if (text.isEmpty() || text.size() > 19)
        return std::nullopt;
    for (const QChar c : text) {
        // Checked by hand because toLongLong() itself would accept a sign or surrounding blanks.
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < 1 || value > max)
        return std::nullopt;
    return value;
}

// Lets a caller set the reason and return in one statement; problem may be null when nobody wants
// the reason.
std::optional<Request> fail(QString *problem, const QString &why)
{
    if (problem)
        *problem = why;
    return std::nullopt;
}

} // namespace

bool isFetchable(const QUrl &url)
{
    return url.isValid() && (url.scheme() == u"http"_s || url.scheme() == u"https"_s) &&
           !url.host().isEmpty();
}

QStringList arguments(const Request &request)
{
    // The "--" parts the options from the two positional arguments. The encoded URL is plain
    // ASCII, so Latin-1 carries it unchanged.
    return {kConnect,        QString::number(request.connectMs),
            kReceive,        QString::number(request.receiveMs),
            kSizeCap,        QString::number(request.sizeCap),
            kEndOfOptions,   QString::fromLatin1(request.url.toEncoded(QUrl::RemoveFragment)),
            request.filePath};
}

std::optional<Request> parseArguments(const QStringList &args, QString *problem)
{
    Request request;
    std::optional<qint64> connectMs;
    std::optional<qint64> receiveMs;
    std::optional<qint64> sizeCap;
    qsizetype i = 0;
    // Options come in pairs, in any order. The i + 1 bound keeps the value's index in range, so a
    // lone last argument ends the loop and is left to the checks below.
    for (; i + 1 < args.size() && args[i] != kEndOfOptions; i += 2) {
        const QString &name = args[i];
        std::optional<qint64> *slot = name == kConnect   ? &connectMs
                                      : name == kReceive ? &receiveMs
                                      : name == kSizeCap ? &sizeCap
                                                         : nullptr;
        // A slot already filled means a repeated option, which is refused instead of letting the
        // last one win.
        if (!slot || slot->has_value())
            return fail(problem, u"unknown or repeated option: "_s + name);
        // The two times end up in an int, so they are limited here and the casts at the end lose
        // nothing.
        const qint64 max =
            slot == &sizeCap ? std::numeric_limits<qint64>::max() : std::numeric_limits<int>::max();
        *slot = positive(args[i + 1], max);
        if (!slot->has_value())
            return fail(problem, name + u" needs a whole number above 0, not: "_s + args[i + 1]);
    }
    if (!connectMs || !receiveMs || !sizeCap)
        return fail(problem, u"needs --connect-ms, --receive-ms and --size-cap"_s);
    // After three options i is 6; with "--", URL and file there are 9 arguments, and 9 - 6 - 1 =
    // 2.
    if (i >= args.size() || args[i] != kEndOfOptions || args.size() - i - 1 != 2)
        return fail(problem, u"needs -- then the URL and the file, after the options"_s);
    // A fragment is never sent: it stays behind.
    request.url =
        QUrl::fromEncoded(args[i + 1].toLatin1(), QUrl::StrictMode).adjusted(QUrl::RemoveFragment);
    request.filePath = args[i + 2];
    // Also catches a malformed URL, since strict parsing leaves it invalid.
    if (!isFetchable(request.url))
        return fail(problem, u"not an http or https URL with a host: "_s + args[i + 1]);
    if (request.filePath.isEmpty())
        return fail(problem, u"no file to write the page into"_s);
    request.connectMs = int(*connectMs);
    request.receiveMs = int(*receiveMs);
    request.sizeCap = *sizeCap;
    return request;
}

QByteArray reportLine(const Report &report)
{
    const char *word = "failed";
    for (const auto &[outcome, text] : kOutcomeWords) {
        if (outcome == report.outcome)
            word = text;
    }
    return QByteArray(word) + ' ' + QByteArray::number(report.httpStatus) + '\n';
}

std::optional<Report> parseReport(const QByteArray &output)
{
    // Ending in a newline and holding just one means that nothing follows the line, and that there
    // is a last byte to chop off.
    if (output.size() > kMaxReportSize || !output.endsWith('\n') || output.count('\n') != 1)
        return std::nullopt;
    // split() keeps empty fields, so a doubled space makes three fields and is refused.
    const QList<QByteArray> fields = output.chopped(1).split(' ');
    // The status as the fetcher writes it: one to three digits, no
    // leading zero.
    if (fields.size() != 2 || fields[1].isEmpty() || fields[1].size() > 3 ||
        (fields[1].size() > 1 && fields[1].startsWith('0')))
        return std::nullopt;
    Report report;
    for (const char c : fields[1]) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    // At most three digits are left by now, so the conversion cannot fail or overflow.
    report.httpStatus = fields[1].toInt();
    for (const auto &[outcome, text] : kOutcomeWords) {
        if (fields[0] == text) {
            report.outcome = outcome;
            return report;
        }
    }
    return std::nullopt;
}

} // namespace FetchProtocol
