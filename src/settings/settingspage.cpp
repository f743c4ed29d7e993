#include "settings/settingspage.h"

#include "platform/settingsstore.h"
#include "settings/settingsvalues.h"
#include "widgets/controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;
using namespace Controls;
using namespace StartupSettings;

namespace {
const QString kQuakeDirKey = u"quakedir"_s;
const QString kQuakeDirDefault = u"c:\\quake_sw\\"_s;
const QString kMinutesKey = u"updatetime"_s;
const QString kMinutesDefault = u"10"_s;
const QString kProbeSection = u"Probe"_s;
const QString kAtOnceKey = u"atonce"_s;
const QString kNetworkSection = u"Network"_s;
const QString kUseMastersKey = u"usemasters"_s;
const QString kMastersKey = u"masters"_s;
const QString kMastersDefault = u"master.quakeworld.nu:27000 master.quakeservers.net:27000"_s;

QString checkText(const QCheckBox *box)
{
    return box->isChecked() ? u"1"_s : u"0"_s;
}
} // namespace

// A check box with its key and default.
struct SettingsPage::Check
{
    QString key;
    QCheckBox *box;
    int defaultValue;
};

SettingsPage::SettingsPage(QWidget *page) : QObject(page)
{
    const QFont bold = arial(8.25, true);
    Label2 = label(page, "Label2", u"Quake Directory:  "_s, {360, 510, 1455, 255}, bold);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    quakecommand = textBox(page, "quakecommand", kQuakeDirDefault, {1800, 480, 3135, 315},
                           arial(8.25, false), Qt::AlignLeft | Qt::AlignVCenter);
    startquest = checkBox(page, "startquest", u"   Show start box when lauching Quake?"_s,
                          {360, 840, 4215, 255}, bold, true);
    startupquest = checkBox(page, "startupquest", u"   Launch Quake at startup?"_s,
                            {360, 1080, 4215, 255}, bold, false);
    updatequest = checkBox(page, "updatequest", u"   Update server list every"_s,
                           {360, 1320, 2415, 255}, bold, false);
    updatetime = textBox(page, "updatetime", kMinutesDefault, {2820, 1320, 375, 255},
                         smallFonts(6.75, true), Qt::AlignRight | Qt::AlignVCenter);
    Label4 = label(page, "Label4", u"minutes."_s, {3270, 1330, 855, 195}, bold);
    pingallafterupdate = checkBox(
        page, "pingallafterupdate",
        u"   \"Ping All\" servers after getting latest server list?"_s, {360, 1560, 4695, 255},
        bold, false);
    sortquest = checkBox(page, "sortquest", u"   Automatically sort servers after \"Ping All\"?"_s,
                         {360, 1800, 4215, 255}, bold, true);
    Label1 = label(page, "Label1", u"Sort by map name      then by ping time      ."_s,
                   {360, 2040, 3675, 255}, bold);
    sortbymap = checkBox(page, "sortbymap", QString(), {1875, 2055, 195, 195},
                         smallFonts(6.75, false), true);
    sortbyspeed = checkBox(page, "sortbyspeed", QString(), {3600, 2055, 195, 195},
                           smallFonts(6.75, false), true);
    atonce = checkBox(page, "atonce", u"   Ping all servers at once"_s, {360, 2340, 4215, 255},
                      bold, false);
    usemasters = checkBox(page, "usemasters", u"   Get the list from master servers:"_s,
                          {360, 2640, 4215, 255}, bold, false);
    masterlist = textBox(page, "masters", kMastersDefault, {360, 2940, 4575, 315},
                         arial(8.25, false), Qt::AlignLeft | Qt::AlignVCenter);
}

QList<SettingsPage::Check> SettingsPage::checks() const
{
    return {
        {u"startquest"_s, startquest, 1},     {u"sortquest"_s, sortquest, 1},
        {u"startupquest"_s, startupquest, 0}, {u"sortbyspeed"_s, sortbyspeed, 1},
        {u"sortbymap"_s, sortbymap, 0},       {u"updatequest"_s, updatequest, 0},
        {u"pingall"_s, pingallafterupdate, 0},
    };
}

void SettingsPage::load(const SettingsStore &store)
{
    quakecommand->setText(store.read(kSection, kQuakeDirKey, kQuakeDirDefault));
    for (const Check &c : checks()) {
        const QString text = store.read(kSection, c.key, QString::number(c.defaultValue));
        c.box->setChecked(readCheck(text, c.defaultValue) == 1);
    }
    updatetime->setText(store.read(kSection, kMinutesKey, kMinutesDefault));
    atonce->setChecked(readCheck(store.read(kProbeSection, kAtOnceKey, u"0"_s), 0) == 1);
    usemasters->setChecked(readCheck(store.read(kNetworkSection, kUseMastersKey, u"0"_s), 0) == 1);
    masterlist->setText(store.read(kNetworkSection, kMastersKey, kMastersDefault));
}

void SettingsPage::save(QHash<QString, QString> &values) const
{
    values.insert(kQuakeDirKey, quakecommand->text());
    values.insert(kMinutesKey, updatetime->text());
    for (const Check &c : checks())
        values.insert(c.key, checkText(c.box));
}

void SettingsPage::saveOtherSections(SettingsStore &store) const
{
    store.write(kProbeSection, kAtOnceKey, checkText(atonce));
    store.write(kNetworkSection, kUseMastersKey, checkText(usemasters));
    store.write(kNetworkSection, kMastersKey, masterlist->text());
}

QString SettingsPage::quakeDir() const
{
    return quakecommand->text();
}

void SettingsPage::setQuakeDir(const QString &text)
{
    quakecommand->setText(text);
}

bool SettingsPage::showStartBox() const
{
    return startquest->isChecked();
}

bool SettingsPage::launchAtStartup() const
{
    return startupquest->isChecked();
}

bool SettingsPage::updateAutomatically() const
{
    return updatequest->isChecked();
}

QString SettingsPage::updateMinutes() const
{
    return updatetime->text();
}

bool SettingsPage::pingAllAfterUpdate() const
{
    return pingallafterupdate->isChecked();
}

bool SettingsPage::sortAfterPingAll() const
{
    return sortquest->isChecked();
}

bool SettingsPage::sortByMap() const
{
    return sortbymap->isChecked();
}

bool SettingsPage::sortBySpeed() const
{
    return sortbyspeed->isChecked();
}

bool SettingsPage::pingAllAtOnce() const
{
    return atonce->isChecked();
}

bool SettingsPage::useMasters() const
{
    return usemasters->isChecked();
}

QString SettingsPage::masters() const
{
    return masterlist->text();
}

std::optional<QString> SettingsPage::hintFor(const QObject *control) const
{
    const std::pair<const QObject *, QString> hints[] = {
        {quakecommand, u"Quake directory (with trailing backslash)"_s},
        {startquest, u"Show confirmation every time Quake starts?"_s},
        {startupquest, u"Automatically start your Quake session at startup?"_s},
        {updatequest, u"Get latest serverlist every "_s + updatetime->text() + u" minutes"_s},
        {pingallafterupdate, u"Automatically ping all servers after update"_s},
        {sortquest, u"Automatically sort servers after pinging them"_s},
        {atonce, u"Ping every server together rather than one after the other"_s},
        {usemasters, u"Ask master servers for the list, and every server for its status"_s},
        {masterlist, u"Master servers (host:port, dp:host:port for DarkPlaces masters), "
                     u"separated by blanks or commas"_s},
    };
    for (const auto &[box, text] : hints)
        if (control == box)
            return text;
    return std::nullopt;
}
