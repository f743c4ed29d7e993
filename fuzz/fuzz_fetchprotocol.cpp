// libFuzzer target: what the page fetcher answers, and the command lines
// it is given, on arbitrary bytes. A report read is one that writes back
// as the same bytes; a request read is fetchable and reads back the same
// from the arguments it makes.
#include "fetch/fetchprotocol.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const std::optional<FetchProtocol::Report> report = FetchProtocol::parseReport(bytes)) {
        if (FetchProtocol::reportLine(*report) != bytes)
            __builtin_trap();
    }

    // One argument a line.
    const QStringList args = QString::fromUtf8(bytes).split(u'\n');
    QString problem;
    const std::optional<FetchProtocol::Request> request =
        FetchProtocol::parseArguments(args, &problem);
    if (request.has_value() == !problem.isEmpty())
        __builtin_trap();
    if (request) {
        if (!FetchProtocol::isFetchable(request->url) || request->filePath.isEmpty() ||
            request->connectMs <= 0 || request->receiveMs <= 0 || request->sizeCap <= 0)
            __builtin_trap();
        if (FetchProtocol::parseArguments(FetchProtocol::arguments(*request), nullptr) != request)
            __builtin_trap();
    }
    return 0;
}
