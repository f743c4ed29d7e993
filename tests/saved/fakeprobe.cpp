// Replaces the window's probe in the page tests.
#include "fakeprobe.h"

#include "ui/quake.h"

FakeProbe &FakeProbe::instance()
{
    // One object serves the whole process, so answers, calls and whileWaiting last from one test
    // to the next until they are reset.
    static FakeProbe probe;
    return probe;
}

void Quake::ping_Click(int index)
{
    FakeProbe &probe = FakeProbe::instance();
    ServerRecord *r = table.at(scrollOffset() + index);
    probe.calls.append({scrollOffset(), index, r ? r->address : QByteArray()});
    if (!r)
        return;
    const QByteArray address = r->address;
    r->pingtext = "***";
    RefreshServerRows();
    if (probe.whileWaiting)
        probe.whileWaiting();
    // The hook may have replaced the table, so the record is looked up again.
    if (ServerRecord *now = table.at(scrollOffset() + index))
        now->pingtext = probe.answers.value(address, "Error");
    RefreshServerRows();
}
