#include "saved/recentpage.h"

#include "probe/recordping.h"
#include "serverlist/addresssearch.h"
#include "serverlist/servertable.h"
#include "widgets/busypointer.h"
#include "widgets/controls.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;
using namespace Controls;

namespace {
const QString kNotFound = u"Server not Found"_s;
const QString kNoValue = u"--"_s;
} // namespace

RecentPage::RecentPage(QWidget *page, const QStringList &recent, ServerTable &table,
                       PingProbe &probe, BusyPointer &busy)
    : QObject(page), m_recent(recent), m_table(table), m_probe(probe), m_busy(busy)
{
    for (int k = 0; k < kRows; ++k) {
        const int y = 480 + 600 * k;
        Row &r = m_rows[k];
        r.rservernum = label(page, "rservernum", u"#"_s, {240, y + 180, 285, 165},
                             smallFonts(6.75, true));
        r.rservernum->setAlignment(Qt::AlignCenter);
        r.rLabel5 = label(page, "rLabel5", u"["_s, {525, y + 30, 135, 495}, symbol(18, true));
        r.rLabel5->setAlignment(Qt::AlignCenter);
        r.rconnect = button(page, "rconnect", u"Connect"_s, {k == 0 ? 720 : 690, y, 3105, 225},
                            arial(8.25, true));
        r.rping = button(page, "rping", u"Ping"_s, {3900, y, 855, 225}, arial(8.25, true));
        r.raddress = box(page, "raddress", u"address"_s, {675, y + 240, 1800, 255}, Colours::Blue);
        r.rmap = box(page, "rmap", u"map"_s, {2520, y + 240, 615, 255}, Colours::Purple);
        r.rplayers = box(page, "rplayers", u"players"_s, {3210, y + 240, 615, 255},
                         Colours::Purple);
        r.rpingtime = box(page, "rpingtime", u"?"_s, {3900, y + 240, 855, 255}, Colours::Blue);
        connect(r.rconnect, &QPushButton::clicked, this, [this, k] { rconnect_Click(k); });
        connect(r.rping, &QPushButton::clicked, this, [this, k] { rping_Click(k); });
    }
}

void RecentPage::RefreshRecentTab()
{
    for (int i = 0; i < kRows; ++i) {
        const Row &row = m_rows[i];
        row.rservernum->setText(QString::number(i + 1));
        const int k = AddressSearch::first(m_table, recordText(m_recent.value(i)));
        const ServerRecord *r = k >= 0 ? m_table.at(k) : nullptr;
        if (!r) {
            // The ping-time box keeps its colour.
            row.rconnect->setText(buttonCaption(kNotFound));
            for (QLabel *box : {row.raddress, row.rmap, row.rplayers, row.rpingtime})
                box->setText(kNoValue);
            continue;
        }
        row.rconnect->setText(buttonCaption(displayText(r->name)));
        row.raddress->setText(displayText(r->address));
        row.rmap->setText(displayText(r->map));
        row.rplayers->setText(displayText(r->users + '/' + r->maxusers));
        showPingText(row.rpingtime, r->pingtext);
    }
}

bool RecentPage::isNotFound(int index) const
{
    return index < 0 || index >= kRows || captionText(m_rows[index].rconnect) == kNotFound;
}

void RecentPage::rconnect_Click(int index)
{
    if (!isNotFound(index))
        emit connectRequested(m_rows[index].raddress->text());
}

// The entry's server is probed in the table, where the list shows it too.
void RecentPage::rping_Click(int index)
{
    if (isNotFound(index))
        return;
    const int k = AddressSearch::last(m_table, recordText(m_recent.value(index)));
    if (k >= 0) {
        BusyPointer::Scope busy(m_busy);
        pingRecord(m_table, m_probe, k, [this] { emit tableChanged(); });
    }
    RefreshRecentTab();
}

void RecentPage::pingAll()
{
    for (int i = 0; i < kRows; ++i)
        rping_Click(i);
}

std::optional<QString> RecentPage::hintFor(const QObject *control) const
{
    for (const Row &r : m_rows) {
        if (control == r.rconnect)
            return u"Connect to server"_s;
        if (control == r.rping)
            return u"ping server"_s;
    }
    return std::nullopt;
}
