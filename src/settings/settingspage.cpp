#include "settings/settingspage.h"

#include <QPushButton>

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
    m_quakeDirLabel =
        label(page, "quakeDirLabel", u"Quake Directory:  "_s, {360, 510, 1455, 255}, bold);
    m_quakeDirLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_quakeDirEdit = textBox(page, "quakeDirEdit", kQuakeDirDefault, {1800, 480, 3135, 315},
                             arial(8.25, false), Qt::AlignLeft | Qt::AlignVCenter);
    m_showStartBoxCheck =
        checkBox(page, "showStartBoxCheck", u"   Show start box when lauching Quake?"_s,
                 {360, 840, 4215, 255}, bold, true);
    m_launchAtStartCheck = checkBox(page, "launchAtStartCheck", u"   Launch Quake at startup?"_s,
                                    {360, 1080, 4215, 255}, bold, false);
    m_autoUpdateCheck = checkBox(page, "autoUpdateCheck", u"   Update server list every"_s,
                                 {360, 1320, 2415, 255}, bold, false);
    m_updateMinutesEdit =
        textBox(page, "updateMinutesEdit", kMinutesDefault, {2820, 1320, 375, 255},
                smallFonts(6.75, true), Qt::AlignRight | Qt::AlignVCenter);
    m_minutesLabel = label(page, "minutesLabel", u"minutes."_s, {3270, 1330, 855, 195}, bold);
    m_pingAllAfterUpdateCheck =
        checkBox(page, "pingAllAfterUpdateCheck",
                 u"   \"Ping All\" servers after getting latest server list?"_s,
                 {360, 1560, 4695, 255}, bold, false);
    m_sortAfterPingAllCheck = checkBox(page, "sortAfterPingAllCheck",
                                       u"   Automatically sort servers after \"Ping All\"?"_s,
                                       {360, 1800, 4215, 255}, bold, true);
    m_sortByLabel = label(page, "sortByLabel", u"Sort by map name      then by ping time      ."_s,
                          {360, 2040, 3675, 255}, bold);
    m_sortByMapCheck = checkBox(page, "sortByMapCheck", QString(), {1875, 2055, 195, 195},
                                smallFonts(6.75, false), true);
    m_sortByPingCheck = checkBox(page, "sortByPingCheck", QString(), {3600, 2055, 195, 195},
                                 smallFonts(6.75, false), true);
    m_pingAllAtOnceCheck = checkBox(page, "pingAllAtOnceCheck", u"   Ping all servers at once"_s,
                                    {360, 2340, 4215, 255}, bold, false);
    m_useMastersCheck = checkBox(page, "useMastersCheck", u"   Get the list from master servers:"_s,
                                 {360, 2640, 4215, 255}, bold, false);
    m_mastersEdit = textBox(page, "mastersEdit", kMastersDefault, {360, 2940, 4575, 315},
                            arial(8.25, false), Qt::AlignLeft | Qt::AlignVCenter);
    m_qwLinksButton = button(page, "qwLinksButton", u"Open qw:// links with Dravimor"_s,
                             {360, 3360, 3135, 315}, arial(8.25, false));
    connect(m_qwLinksButton, &QPushButton::clicked, this, &SettingsPage::qwLinksRequested);

    // What the boxes without a caption of their own, or beside a label,
    // are for.
    m_quakeDirEdit->setAccessibleName(u"Quake Directory"_s);
    m_updateMinutesEdit->setAccessibleName(u"Minutes between updates"_s);
    m_sortByMapCheck->setAccessibleName(u"Sort by map name"_s);
    m_sortByPingCheck->setAccessibleName(u"Then by ping time"_s);
    m_mastersEdit->setAccessibleName(u"Master servers"_s);
}

QList<SettingsPage::Check> SettingsPage::checks() const
{
    return {
        {u"startquest"_s, m_showStartBoxCheck, 1},    {u"sortquest"_s, m_sortAfterPingAllCheck, 1},
        {u"startupquest"_s, m_launchAtStartCheck, 0}, {u"sortbyspeed"_s, m_sortByPingCheck, 1},
        {u"sortbymap"_s, m_sortByMapCheck, 0},        {u"updatequest"_s, m_autoUpdateCheck, 0},
        {u"pingall"_s, m_pingAllAfterUpdateCheck, 0},
    };
}

void SettingsPage::load(const SettingsStore &store)
{
    m_quakeDirEdit->setText(store.read(kSection, kQuakeDirKey, kQuakeDirDefault));
    for (const Check &c : checks()) {
        const QString text = store.read(kSection, c.key, QString::number(c.defaultValue));
        c.box->setChecked(readCheck(text, c.defaultValue) == 1);
    }
    m_updateMinutesEdit->setText(store.read(kSection, kMinutesKey, kMinutesDefault));
    m_pingAllAtOnceCheck->setChecked(readCheck(store.read(kProbeSection, kAtOnceKey, u"0"_s), 0) ==
                                     1);
    m_useMastersCheck->setChecked(
        readCheck(store.read(kNetworkSection, kUseMastersKey, u"0"_s), 0) == 1);
    m_mastersEdit->setText(store.read(kNetworkSection, kMastersKey, kMastersDefault));
}

void SettingsPage::save(QHash<QString, QString> &values) const
{
    values.insert(kQuakeDirKey, m_quakeDirEdit->text());
    values.insert(kMinutesKey, m_updateMinutesEdit->text());
    for (const Check &c : checks())
        values.insert(c.key, checkText(c.box));
}

void SettingsPage::saveOtherSections(SettingsStore &store) const
{
    store.write(kProbeSection, kAtOnceKey, checkText(m_pingAllAtOnceCheck));
    store.write(kNetworkSection, kUseMastersKey, checkText(m_useMastersCheck));
    store.write(kNetworkSection, kMastersKey, m_mastersEdit->text());
}

QString SettingsPage::quakeDir() const
{
    return m_quakeDirEdit->text();
}

void SettingsPage::setQuakeDir(const QString &text)
{
    m_quakeDirEdit->setText(text);
}

bool SettingsPage::showStartBox() const
{
    return m_showStartBoxCheck->isChecked();
}

bool SettingsPage::launchAtStartup() const
{
    return m_launchAtStartCheck->isChecked();
}

bool SettingsPage::updateAutomatically() const
{
    return m_autoUpdateCheck->isChecked();
}

QString SettingsPage::updateMinutes() const
{
    return m_updateMinutesEdit->text();
}

bool SettingsPage::pingAllAfterUpdate() const
{
    return m_pingAllAfterUpdateCheck->isChecked();
}

bool SettingsPage::sortAfterPingAll() const
{
    return m_sortAfterPingAllCheck->isChecked();
}

bool SettingsPage::sortByMap() const
{
    return m_sortByMapCheck->isChecked();
}

bool SettingsPage::sortBySpeed() const
{
    return m_sortByPingCheck->isChecked();
}

bool SettingsPage::pingAllAtOnce() const
{
    return m_pingAllAtOnceCheck->isChecked();
}

bool SettingsPage::useMasters() const
{
    return m_useMastersCheck->isChecked();
}

QString SettingsPage::masters() const
{
    return m_mastersEdit->text();
}

std::optional<QString> SettingsPage::hintFor(const QObject *control) const
{
    const std::pair<const QObject *, QString> hints[] = {
        {m_quakeDirEdit, u"Quake directory (with trailing backslash)"_s},
        {m_showStartBoxCheck, u"Show confirmation every time Quake starts?"_s},
        {m_launchAtStartCheck, u"Automatically start your Quake session at startup?"_s},
        {m_autoUpdateCheck,
         u"Get latest serverlist every "_s + m_updateMinutesEdit->text() + u" minutes"_s},
        {m_pingAllAfterUpdateCheck, u"Automatically ping all servers after update"_s},
        {m_sortAfterPingAllCheck, u"Automatically sort servers after pinging them"_s},
        {m_pingAllAtOnceCheck, u"Ping every server together rather than one after the other"_s},
        {m_useMastersCheck, u"Ask master servers for the list, and every server for its status"_s},
        {m_qwLinksButton, u"Make Dravimor the program that joins the servers of qw:// links "
                          u"on web pages"_s},
        {m_mastersEdit, u"Master servers (host:port, dp:host:port for DarkPlaces masters), "
                        u"separated by blanks or commas"_s},
    };
    for (const auto &[box, text] : hints)
        if (control == box)
            return text;
    return std::nullopt;
}
