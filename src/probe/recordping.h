#pragma once

class PingProbe;
class ServerTable;

// Probes the server of record index and keeps the record's ping text up to
// date while the probe runs; the table announces every new text. The text
// follows its record when the table is sorted meanwhile, and reaches no
// record of a list loaded meanwhile.
void pingRecord(ServerTable &table, PingProbe &probe, int index);
