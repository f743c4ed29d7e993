#pragma once

#include "live/endpoint.h"

#include <QString>
#include <QStringList>

// The proxies the user switched off, as the settings keep them: one entry
// "a.b.c.d:port" for one proxy, "a.b.c.d" for every proxy at that address.
namespace ProxyAddresses {

// The entries of a typed text (separated by blanks, commas or
// semicolons), each written the one way; what is no address is left out
// and, when rejected is given, listed there.
QStringList parse(const QString &text, QStringList *rejected = nullptr);

// Whether one of entries names proxy.
bool matches(const QStringList &entries, const Endpoint &proxy);

} // namespace ProxyAddresses
