#pragma once

#include <functional>

class PingProbe;
class ServerTable;

// Probes the server of record index and keeps the record's ping text up to
// date while the probe runs. The text follows its record when the table is
// sorted meanwhile, and reaches no record of a list loaded meanwhile.
// changed runs after every new text.
void pingRecord(ServerTable &table, PingProbe &probe, int index,
                const std::function<void()> &changed);
