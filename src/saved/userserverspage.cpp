/*
 * Keeps the page's typed entries and the settings in step and pings or joins the servers they
 * name. A change of text renews the entry's spoken names and is stored by keepTyped(); a change of
 * the settings comes back through showSettings(), which sets only the texts that differ.
 * m_showingSettings holds back the storing while the settings are being shown, so the two don't
 * chase each other. A ping's result stays with its entry, for the box and for the spoken name.
 */
#include "saved/userserverspage.h"

#include "display/outsidetext.h"
#include "display/spokennames.h"
#include "probe/pingprobe.h"
#include "serverlist/serverrecord.h"
#include "settings/appsettings.h"
#include "widgets/busypointer.h"
#include "widgets/controls.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

using namespace Qt::Literals::StringLiterals;
using namespace Controls;

namespace {
// The texts of an entry never typed in, kept in the settings as they
// stand: never translated.
const QString kNoName = u"Server Name"_s;
// Compared with the box's text to tell an entry that was never filled in, so a translated text
// here would no longer match what the settings hold.
const QString kNoAddress = u"IP Address"_s;
} // namespace

UserServersPage::UserServersPage(QWidget *page, AppSettings &settings, PingProbe &probe,
                                 BusyPointer &busy)
    : QObject(page), m_settings(settings), m_probe(probe), m_busy(busy)
{
    for (int k = 0; k < kEntries; ++k) {
        // Entries lie 780 units apart, each with two lines of controls, the second 360 below the
        // first: for k = 1 they start at 1140 and 1500.
        const int y = 360 + 780 * k;
        Entry &e = m_entries[k];
        e.connectButton =
            button(page, "connectButton", tr("Connect"), {480, y, 855, 315}, arial(8.25, true));
        e.nameEdit = textBox(page, "nameEdit", kNoName, {1440, y, 2415, 315}, arial(8.25, false),
                             Qt::AlignCenter);
        e.pingButton =
            button(page, "pingButton", tr("Ping"), {3960, y, 855, 315}, arial(8.25, true));
        e.addressEdit = textBox(page, "addressEdit", kNoAddress, {480, y + 360, 3375, 315},
                                arial(8.25, false), Qt::AlignCenter);
        e.pingTime = box(page, "pingTime", u"?"_s, {3960, y + 360, 855, 315}, Colours::Blue);
        connect(e.connectButton, &QPushButton::clicked, this, [this, k] { connectUserServer(k); });
        connect(e.pingButton, &QPushButton::clicked, this, [this, k] { pingUserServer(k); });
        // textChanged also comes when the program sets the text, not only when the user types.
        connect(e.addressEdit, &QLineEdit::textChanged, this,
                [this] { emit status(tr("Server IP address to connect to")); });
        const QString number = QString::number(k + 1);
        e.nameEdit->setAccessibleName(tr("Name of user server %1").arg(number));
        e.addressEdit->setAccessibleName(tr("Address of user server %1").arg(number));
        // Either text can change what the entry is called, and both are stored, so the two boxes
        // share these handlers.
        for (QLineEdit *edit : {e.nameEdit, e.addressEdit}) {
            connect(edit, &QLineEdit::textChanged, this, [this, k] { nameEntry(k); });
            connect(edit, &QLineEdit::textChanged, this, &UserServersPage::keepTyped);
        }
        nameEntry(k);
    }
    // Comes after all entries exist, since it walks every one of them, and after the connections,
    // so that the texts it sets renew the spoken names.
    showSettings();
    connect(&m_settings, &AppSettings::changed, this, &UserServersPage::showSettings);
    // One line fewer than entries, each in the gap between two: the first entry ends at 1035, the
    // line lies at 1080 and the second entry starts at 1140.
    for (int j = 0; j < kEntries - 1; ++j) {
        auto *line = new QFrame(page);
        line->setObjectName(u"separator"_s);
        line->setAccessibleName(tr("Separator"));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Plain);
        line->setLineWidth(1);
        setTextColour(line, Colours::Red);
        place(line, {180, 1080 + 780 * j, 4800, 15});
    }
}

void UserServersPage::connectUserServer(int index)
{
    if (index >= 0 && index < kEntries)
        emit connectRequested(m_entries[index].addressEdit->text());
}

// Puts a server into the first entry without an address and returns false, changing nothing, when
// all are taken. Only the address decides: a name typed beside an empty address is replaced.
// Setting the texts stores them too, through keepTyped().
bool UserServersPage::addServer(const QString &name, const QString &address)
{
    for (Entry &e : m_entries) {
        // Trimmed so that an address box holding only blanks counts as free.
        const QString typed = e.addressEdit->text().trimmed();
        if (!typed.isEmpty() && typed != kNoAddress)
            continue;
        // The name is the server's own: bounded like every text from outside.
        e.nameEdit->setText(name.isEmpty() ? kNoName : OutsideText::bounded(name));
        e.addressEdit->setText(address);
        return true;
    }
    return false;
}

// The address is taken as typed at the press; its result shows in its own
// entry, whatever else runs meanwhile.
void UserServersPage::pingUserServer(int index)
{
    if (index < 0 || index >= kEntries)
        return;
    const Entry &entry = m_entries[index];
    // An entry still showing the placeholder has nothing to ping.
    if (entry.addressEdit->text() == kNoAddress)
        return;
    BusyPointer::Scope busy(m_busy);
    // The text is read and converted before the probe starts, so typing during the ping doesn't
    // change which server is asked.
    const QByteArray result = m_probe.ping(recordText(entry.addressEdit->text()));
    // An empty result leaves the earlier ping time standing, both shown and spoken.
    if (!result.isEmpty()) {
        showPingText(entry.pingTime, result);
        // Kept because nameEntry() also runs at later edits of the name or address and has to
        // speak the ping time again.
        m_entries[index].pingText = result;
        nameEntry(index);
    }
}

// The entry's buttons and ping time speak of the server typed in, by its
// name or else its address; an entry left blank is "user server n".
void UserServersPage::nameEntry(int index)
{
    const Entry &e = m_entries[index];
    // The placeholders count as no text; otherwise an untouched entry would be spoken of as
    // "Server Name".
    const QString name = e.nameEdit->text() == kNoName ? QString() : e.nameEdit->text();
    const QString address = e.addressEdit->text() == kNoAddress ? QString() : e.addressEdit->text();
    QString who = SpokenNames::server(name, address);
    if (who.isEmpty())
        who = tr("user server %1").arg(index + 1);
    nameForServer(e.connectButton, tr("Connect to"), who);
    nameForServer(e.pingButton, tr("Ping"), who);
    nameForServer(e.pingTime, tr("Ping time of"), who, SpokenNames::pingTime(e.pingText));
}

void UserServersPage::keepTyped()
{
    // showSettings() sets the boxes one by one, and each fires textChanged. Storing at that point
    // would write the boxes not yet set, with their old texts, over the new settings.
    if (m_showingSettings)
        return;
    // Starts from a copy of all values, so the settings that this page doesn't show go back
    // unchanged.
    AppSettings::Values values = m_settings.values();
    for (int i = 0; i < kEntries; ++i) {
        values.userServerNames[i] = m_entries[i].nameEdit->text();
        values.userServerAddresses[i] = m_entries[i].addressEdit->text();
    }
    m_settings.setValues(values);
}

// Only a text that differs is set: setting it again would move the cursor
// of an entry being typed in.
void UserServersPage::showSettings()
{
    // A copy, so the loop works from one state of the settings throughout, whatever the handlers
    // of the changed texts do.
    const AppSettings::Values values = m_settings.values();
    // Puts the flag back to its earlier value on leaving the function, by whichever way.
    const QScopedValueRollback showing(m_showingSettings, true);
    for (int i = 0; i < kEntries; ++i) {
        const Entry &e = m_entries[i];
        // value() gives an empty text where the settings hold fewer entries than the page.
        if (e.nameEdit->text() != values.userServerNames.value(i))
            e.nameEdit->setText(values.userServerNames.value(i));
        if (e.addressEdit->text() != values.userServerAddresses.value(i))
            e.addressEdit->setText(values.userServerAddresses.value(i));
    }
}

std::optional<QString> UserServersPage::hintFor(const QObject *control) const
{
    // The address box gets no hint here; it announces its own through status() when its text
    // changes.
    for (const Entry &e : m_entries) {
        if (control == e.connectButton)
            return tr("Connect to server");
        if (control == e.nameEdit)
            return tr("Server name");
        if (control == e.pingButton)
            return tr("Ping server");
    }
    return std::nullopt;
}
