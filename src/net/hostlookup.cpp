#include "net/hostlookup.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <vector>

namespace {
// How often the resolver is asked whether its answer is in.
constexpr int kPollMs = 5;
} // namespace

// One look-up handed to the resolver; it must stay where it is until the
// resolver has let go of it.
struct LookupRequest
{
    explicit LookupRequest(const QString &host) : name(host.toUtf8())
    {
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_DGRAM;
        block.ar_name = name.constData();
        block.ar_request = &hints;
    }
    ~LookupRequest()
    {
        if (block.ar_result)
            freeaddrinfo(block.ar_result);
    }
    LookupRequest(const LookupRequest &) = delete;
    LookupRequest &operator=(const LookupRequest &) = delete;

    bool start()
    {
        gaicb *list[] = {&block};
        return getaddrinfo_a(GAI_NOWAIT, list, 1, nullptr) == 0;
    }
    bool inProgress() { return gai_error(&block) == EAI_INPROGRESS; }

    QByteArray name;
    addrinfo hints{};
    gaicb block{};
};

namespace {

// Look-ups abandoned while the resolver was still at them, freed once it
// is done with them.
std::vector<std::unique_ptr<LookupRequest>> &abandoned()
{
    static std::vector<std::unique_ptr<LookupRequest>> requests;
    return requests;
}

void freeAbandonedDone()
{
    std::erase_if(abandoned(), [](const auto &request) { return !request->inProgress(); });
}

QList<quint32> addressesOf(const addrinfo *result)
{
    QList<quint32> addresses;
    for (const addrinfo *a = result; a; a = a->ai_next) {
        if (a->ai_family != AF_INET || a->ai_addrlen < sizeof(sockaddr_in))
            continue;
        const quint32 ip =
            ntohl(reinterpret_cast<const sockaddr_in *>(a->ai_addr)->sin_addr.s_addr);
        if (!addresses.contains(ip))
            addresses.append(ip);
    }
    return addresses;
}

} // namespace

HostLookup::HostLookup(QObject *parent) : QObject(parent)
{
    m_poll.setInterval(kPollMs);
    connect(&m_poll, &QTimer::timeout, this, &HostLookup::poll);
}

HostLookup::~HostLookup()
{
    abandon();
}

std::optional<quint32> HostLookup::ipv4Literal(const QString &host)
{
    in_addr address{};
    if (inet_pton(AF_INET, host.toLatin1().constData(), &address) != 1)
        return std::nullopt;
    return ntohl(address.s_addr);
}

void HostLookup::lookUp(const QString &host)
{
    abandon();
    freeAbandonedDone();
    m_literal = ipv4Literal(host);
    if (m_literal) {
        m_poll.start(0);
        return;
    }
    auto request = std::make_unique<LookupRequest>(host);
    // A name the resolver would not take is answered as not known.
    if (!host.isEmpty() && !host.contains(QChar(0)) && request->start())
        m_request = std::move(request);
    m_poll.start(m_request ? kPollMs : 0);
}

void HostLookup::abandon()
{
    m_poll.stop();
    m_literal.reset();
    if (!m_request)
        return;
    if (gai_cancel(&m_request->block) == EAI_NOTCANCELED)
        abandoned().push_back(std::move(m_request));
    m_request.reset();
}

void HostLookup::poll()
{
    QList<quint32> addresses;
    if (m_literal) {
        addresses = {*m_literal};
    } else if (m_request) {
        if (m_request->inProgress())
            return;
        if (gai_error(&m_request->block) == 0)
            addresses = addressesOf(m_request->block.ar_result);
    }
    m_poll.stop();
    m_literal.reset();
    m_request.reset();
    emit finished(addresses);
}
