#include "saved/userserverspage.h"

#include "platform/settingsstore.h"
#include "probe/pingprobe.h"
#include "serverlist/serverrecord.h"
#include "settings/settingsvalues.h"
#include "widgets/busypointer.h"
#include "widgets/controls.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;
using namespace Controls;

namespace {
const QString kNoName = u"Server Name"_s;
const QString kNoAddress = u"IP Address"_s;
} // namespace

UserServersPage::UserServersPage(QWidget *page, PingProbe &probe, BusyPointer &busy)
    : QObject(page), m_probe(probe), m_busy(busy)
{
    for (int k = 0; k < kEntries; ++k) {
        const int y = 360 + 780 * k;
        Entry &e = m_entries[k];
        e.uconnect = button(page, "uconnect", u"Connect"_s, {480, y, 855, 315}, arial(8.25, true));
        e.uname = textBox(page, "uname", kNoName, {1440, y, 2415, 315}, arial(8.25, false),
                          Qt::AlignCenter);
        e.uping = button(page, "uping", u"Ping"_s, {3960, y, 855, 315}, arial(8.25, true));
        e.uaddress = textBox(page, "uaddress", kNoAddress, {480, y + 360, 3375, 315},
                             arial(8.25, false), Qt::AlignCenter);
        e.upingtime = box(page, "upingtime", u"?"_s, {3960, y + 360, 855, 315}, Colours::Blue);
        connect(e.uconnect, &QPushButton::clicked, this, [this, k] { uconnect_Click(k); });
        connect(e.uping, &QPushButton::clicked, this, [this, k] { uping_Click(k); });
        connect(e.uaddress, &QLineEdit::textChanged, this,
                [this] { emit status(u"Server IP address to connect to"_s); });
    }
    for (int j = 0; j < kEntries - 1; ++j) {
        auto *line = new QFrame(page);
        line->setObjectName(u"Line1"_s);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Plain);
        line->setLineWidth(1);
        setTextColour(line, Colours::Red);
        place(line, {180, 1080 + 780 * j, 4800, 15});
    }
}

void UserServersPage::uconnect_Click(int index)
{
    if (index >= 0 && index < kEntries)
        emit connectRequested(m_entries[index].uaddress->text());
}

// The address is taken as typed at the press; its result shows in its own
// entry, whatever else runs meanwhile.
void UserServersPage::uping_Click(int index)
{
    if (index < 0 || index >= kEntries)
        return;
    const Entry &entry = m_entries[index];
    if (entry.uaddress->text() == kNoAddress)
        return;
    BusyPointer::Scope busy(m_busy);
    const QByteArray result = m_probe.ping(recordText(entry.uaddress->text()));
    if (!result.isEmpty())
        showPingText(entry.upingtime, result);
}

void UserServersPage::load(const SettingsStore &store)
{
    using StartupSettings::kSection;
    for (int i = 0; i < kEntries; ++i)
        m_entries[i].uname->setText(store.read(kSection, u"uname"_s + QString::number(i), kNoName));
    for (int i = 0; i < kEntries; ++i)
        m_entries[i].uaddress->setText(
            store.read(kSection, u"uaddress"_s + QString::number(i), kNoAddress));
}

void UserServersPage::save(QHash<QString, QString> &values) const
{
    for (int i = 0; i < kEntries; ++i) {
        values.insert(u"uname"_s + QString::number(i), m_entries[i].uname->text());
        values.insert(u"uaddress"_s + QString::number(i), m_entries[i].uaddress->text());
    }
}

std::optional<QString> UserServersPage::hintFor(const QObject *control) const
{
    for (const Entry &e : m_entries) {
        if (control == e.uconnect)
            return u"Connect to server"_s;
        if (control == e.uname)
            return u"Server name"_s;
        if (control == e.uping)
            return u"Ping server"_s;
    }
    return std::nullopt;
}
