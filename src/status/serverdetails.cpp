/*
 * Looks up rules by key and counts clients for the code that interprets a server's details. Each
 * call searches the lists again, so the answers follow any change to them.
 */
#include "status/serverdetails.h"

#include <algorithm>

QByteArray ServerDetails::rule(QByteArrayView key) const
{
    // Keys must match exactly, case included, and the first of two equal keys wins.
    for (const auto &[k, v] : rules) {
        if (k == key)
            return v;
    }
    return {};
}

bool ServerDetails::hasRule(QByteArrayView key) const
{
    // Tells a rule sent with an empty value from an absent one, which rule() cannot.
    return std::any_of(rules.cbegin(), rules.cend(),
                       [key](const auto &r) { return r.first == key; });
}

int ServerDetails::ruleNumber(QByteArrayView key, int fallback) const
{
    const QByteArray value = rule(key).trimmed();
    qsizetype i = 0;
    const bool negative = i < value.size() && value[i] == '-';
    if (negative)
        ++i;
    // A lone "-", "+5" and "abc" all end here.
    if (i >= value.size() || value[i] < '0' || value[i] > '9')
        return fallback;
    int n = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i)
        n = std::min(n * 10 + (value[i] - '0'), DetailsLimits::kMaxNumber);
    return negative ? -n : n;
}

int ServerDetails::playerCount() const
{
    return int(std::count_if(clients.cbegin(), clients.cend(),
                             [](const ClientInfo &c) { return !c.spectator; }));
}

int ServerDetails::spectatorCount() const
{
    return int(clients.size()) - playerCount();
}
