// Until the probe lands in this build, a ping finds no answer. The probe's
// own definition replaces this one.
#include "ui/quake.h"

__attribute__((weak)) void Quake::ping_Click(int index)
{
    ServerRecord *r = table.at(scrollOffset() + index);
    if (!r)
        return;
    r->pingtext = "Error";
    RefreshServerRows();
}
