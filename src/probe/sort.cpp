// Sorting the server table by map and ping time.
#include "probe/sortkeys.h"
#include "ui/quake.h"

#include <QCheckBox>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

void Quake::SortServers()
{
    sort_button->setText(u"Sorting"_s);
    // Only the loaded records take part: the empty one after them keeps
    // its place, so no server can drop out of the list.
    SortKeys::sortRecords(table.records(), ServerCount(), sortbymap->isChecked(),
                          sortbyspeed->isChecked());
    setScrollOffset(0);
    RefreshServerRows();
    sort_button->setText(u"Sort"_s);
}

void Quake::sort_button_Click()
{
    SortServers();
}
