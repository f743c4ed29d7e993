// Reading slist.txt into the server table.
#include "ui/quake.h"

#include "platform/eventpump.h"
#include "serverlist/listfile.h"
#include "ui/controls.h"
#include "ui/listlayout.h"

#include <QFile>
#include <QGroupBox>
#include <QScrollBar>

using namespace Qt::Literals::StringLiterals;

void Quake::LoadServerList()
{
    setScrollOffset(0);
    table.beginLoad();

    // A missing or unreadable list is an empty one.
    QFile file(appFile(QString::fromLatin1(ListFile::kFileName)));
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    file.close();
    ListFile::Contents contents = ListFile::parse(bytes);

    // One record at a time, letting the window breathe between records;
    // the count rises only once a record is complete.
    for (ServerRecord &record : contents.records) {
        table.append(std::move(record));
        m_platform.pump->yield();
    }
    if (contents.leftOut > 0)
        setStatusText(ListFile::leftOutMessage(contents.leftOut));

    Frame1->setTitle(Controls::buttonCaption(ListFile::captionWithCount(ServerCount(), frameBaseCaption)));
    RefreshServerRows();
    scroller->setMaximum(ListLayout::scrollMaximum(ServerCount(), VisibleRows));
    Form_Resize();
}
