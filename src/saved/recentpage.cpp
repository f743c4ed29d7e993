#include "saved/recentpage.h"

#include "display/spokennames.h"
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
        r.rowNumber =
            label(page, "rowNumber", u"#"_s, {240, y + 180, 285, 165}, smallFonts(6.75, true));
        r.rowNumber->setAlignment(Qt::AlignCenter);
        r.rowBracket = label(page, "rowBracket", u"["_s, {525, y + 30, 135, 495}, symbol(18, true));
        r.rowBracket->setAlignment(Qt::AlignCenter);
        r.connectButton = button(page, "connectButton", u"Connect"_s,
                                 {k == 0 ? 720 : 690, y, 3105, 225}, arial(8.25, true));
        r.pingButton =
            button(page, "pingButton", u"Ping"_s, {3900, y, 855, 225}, arial(8.25, true));
        r.addressBox =
            box(page, "addressBox", u"address"_s, {675, y + 240, 1800, 255}, Colours::Blue);
        r.mapBox = box(page, "mapBox", u"map"_s, {2520, y + 240, 615, 255}, Colours::Purple);
        r.playersBox =
            box(page, "playersBox", u"players"_s, {3210, y + 240, 615, 255}, Colours::Purple);
        r.pingTime = box(page, "pingTime", u"?"_s, {3900, y + 240, 855, 255}, Colours::Blue);
        connect(r.connectButton, &QPushButton::clicked, this,
                [this, k] { connectRecentServer(k); });
        connect(r.pingButton, &QPushButton::clicked, this, [this, k] { pingRecentServer(k); });
        nameRow(k, nullptr);
    }
}

void RecentPage::nameRow(int i, const ServerRecord *record)
{
    const Row &row = m_rows[i];
    const QString number = QString::number(i + 1);
    ServerRowNames names = serverRowNames(record);
    if (!record) {
        // An address the list no longer holds: the row says so.
        const QString who = u"recent server "_s + number;
        const QString none = u"not found"_s;
        names = {SpokenNames::forServer(u"Connect to"_s, who, none),
                 SpokenNames::forServer(u"Ping"_s, who, none),
                 SpokenNames::forServer(u"Address of"_s, who, none),
                 SpokenNames::forServer(u"Map on"_s, who, none),
                 SpokenNames::forServer(u"Players on"_s, who, none),
                 SpokenNames::forServer(u"Ping time of"_s, who, none)};
    }
    setSpokenName(row.connectButton, names.connect);
    setSpokenName(row.pingButton, names.ping);
    setSpokenName(row.addressBox, names.address);
    setSpokenName(row.mapBox, names.map);
    setSpokenName(row.playersBox, names.players);
    setSpokenName(row.pingTime, names.pingTime);
    setSpokenName(row.rowNumber, u"Recent server "_s + number);
    setSpokenName(row.rowBracket, u"Recent server "_s + number);
}

void RecentPage::refresh()
{
    for (int i = 0; i < kRows; ++i) {
        const Row &row = m_rows[i];
        row.rowNumber->setText(QString::number(i + 1));
        const int k = AddressSearch::first(m_table, recordText(m_recent.value(i)));
        const ServerRecord *r = k >= 0 ? m_table.at(k) : nullptr;
        if (!r) {
            // The ping-time box keeps its colour.
            row.connectButton->setText(buttonCaption(kNotFound));
            for (QLabel *box : {row.addressBox, row.mapBox, row.playersBox, row.pingTime})
                box->setText(kNoValue);
            nameRow(i, nullptr);
            continue;
        }
        row.connectButton->setText(buttonCaption(displayText(r->name)));
        row.addressBox->setText(displayText(r->address));
        row.mapBox->setText(displayText(r->map));
        row.playersBox->setText(displayText(r->users + '/' + r->maxusers));
        showPingText(row.pingTime, r->pingtext);
        nameRow(i, r);
    }
}

bool RecentPage::isNotFound(int index) const
{
    return index < 0 || index >= kRows || captionText(m_rows[index].connectButton) == kNotFound;
}

void RecentPage::connectRecentServer(int index)
{
    if (!isNotFound(index))
        emit connectRequested(m_rows[index].addressBox->text());
}

// The entry's server is probed in the table, where the list shows it too.
void RecentPage::pingRecentServer(int index)
{
    if (isNotFound(index))
        return;
    const int k = AddressSearch::last(m_table, recordText(m_recent.value(index)));
    if (k >= 0) {
        BusyPointer::Scope busy(m_busy);
        pingRecord(m_table, m_probe, k, [this] { emit tableChanged(); });
    }
    refresh();
}

void RecentPage::pingAll()
{
    for (int i = 0; i < kRows; ++i)
        pingRecentServer(i);
}

std::optional<QString> RecentPage::hintFor(const QObject *control) const
{
    for (const Row &r : m_rows) {
        if (control == r.connectButton)
            return u"Connect to server"_s;
        if (control == r.pingButton)
            return u"ping server"_s;
    }
    return std::nullopt;
}
