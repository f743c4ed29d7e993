#pragma once

#include "serverlist/servertable.h"

#include <QByteArray>

// Finding a saved address among the loaded servers (records 0 to
// count() - 1; before the first load, the empty start-up records).
namespace AddressSearch {

// The index of the first record whose address equals address exactly,
// or -1.
int first(const ServerTable &table, const QByteArray &address);
// The index of the last such record, or -1.
int last(const ServerTable &table, const QByteArray &address);

} // namespace AddressSearch
