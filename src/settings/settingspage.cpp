#include "settings/settingspage.h"

#include "settings/appsettings.h"
#include "settings/proxieswindow.h"
#include "widgets/controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

using namespace Qt::Literals::StringLiterals;
using namespace Controls;

// A check box and the setting it shows.
struct SettingsPage::Check
{
    QCheckBox *box;
    bool AppSettings::Values::*value;
};

// A text box and the setting it shows.
struct SettingsPage::Edit
{
    QLineEdit *box;
    QString AppSettings::Values::*value;
};

SettingsPage::SettingsPage(QWidget *page, AppSettings &settings)
    : QObject(page), m_settings(settings)
{
    const AppSettings::Values design;
    const QFont bold = arial(8.25, true);
    m_quakeDirLabel =
        label(page, "quakeDirLabel", u"Quake Directory:  "_s, {360, 510, 1455, 255}, bold);
    m_quakeDirLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_quakeDirEdit = textBox(page, "quakeDirEdit", design.quakeDir, {1800, 480, 3135, 315},
                             arial(8.25, false), Qt::AlignLeft | Qt::AlignVCenter);
    m_showStartBoxCheck =
        checkBox(page, "showStartBoxCheck", u"   Show start box when lauching Quake?"_s,
                 {360, 840, 4215, 255}, bold, true);
    m_launchAtStartCheck = checkBox(page, "launchAtStartCheck", u"   Launch Quake at startup?"_s,
                                    {360, 1080, 4215, 255}, bold, false);
    m_autoUpdateCheck = checkBox(page, "autoUpdateCheck", u"   Update server list every"_s,
                                 {360, 1320, 2415, 255}, bold, false);
    m_updateMinutesEdit =
        textBox(page, "updateMinutesEdit", design.updateMinutes, {2820, 1320, 375, 255},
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
    m_mastersEdit = textBox(page, "mastersEdit", design.masters, {360, 2940, 4575, 315},
                            arial(8.25, false), Qt::AlignLeft | Qt::AlignVCenter);
    m_qwLinksButton = button(page, "qwLinksButton", u"Open qw:// links with Dravimor"_s,
                             {360, 3360, 3135, 315}, arial(8.25, false));
    connect(m_qwLinksButton, &QPushButton::clicked, this, &SettingsPage::qwLinksRequested);
    m_proxiesButton = button(page, "proxiesButton", tr("Proxies\u2026"), {3600, 3360, 1335, 315},
                             arial(8.25, false));
    connect(m_proxiesButton, &QPushButton::clicked, this, [this, page] {
        if (!m_proxiesWindow)
            m_proxiesWindow = new ProxiesWindow(m_settings, page->window());
        m_proxiesWindow->open();
    });
    m_fastestRouteCheck =
        checkBox(page, "fastestRouteCheck", tr("   Connect through the fastest route"),
                 {360, 3780, 4215, 255}, bold, false);

    // What the boxes without a caption of their own, or beside a label,
    // are for.
    m_quakeDirEdit->setAccessibleName(u"Quake Directory"_s);
    m_updateMinutesEdit->setAccessibleName(u"Minutes between updates"_s);
    m_sortByMapCheck->setAccessibleName(u"Sort by map name"_s);
    m_sortByPingCheck->setAccessibleName(u"Then by ping time"_s);
    m_mastersEdit->setAccessibleName(u"Master servers"_s);

    showSettings();
    for (const Check &c : checks())
        connect(c.box, &QCheckBox::toggled, this, &SettingsPage::keepEdited);
    for (const Edit &e : edits())
        connect(e.box, &QLineEdit::textChanged, this, &SettingsPage::keepEdited);
    connect(&m_settings, &AppSettings::changed, this, &SettingsPage::showSettings);
}

QList<SettingsPage::Check> SettingsPage::checks() const
{
    using V = AppSettings::Values;
    return {
        {m_showStartBoxCheck, &V::showStartBox},
        {m_launchAtStartCheck, &V::launchAtStartup},
        {m_autoUpdateCheck, &V::updateAutomatically},
        {m_pingAllAfterUpdateCheck, &V::pingAllAfterUpdate},
        {m_sortAfterPingAllCheck, &V::sortAfterPingAll},
        {m_sortByMapCheck, &V::sortByMap},
        {m_sortByPingCheck, &V::sortBySpeed},
        {m_pingAllAtOnceCheck, &V::pingAllAtOnce},
        {m_useMastersCheck, &V::useMasters},
        {m_fastestRouteCheck, &V::connectByFastestRoute},
    };
}

QList<SettingsPage::Edit> SettingsPage::edits() const
{
    using V = AppSettings::Values;
    return {
        {m_quakeDirEdit, &V::quakeDir},
        {m_updateMinutesEdit, &V::updateMinutes},
        {m_mastersEdit, &V::masters},
    };
}

void SettingsPage::keepEdited()
{
    if (m_showingSettings)
        return;
    AppSettings::Values values = m_settings.values();
    for (const Check &c : checks())
        values.*c.value = c.box->isChecked();
    for (const Edit &e : edits())
        values.*e.value = e.box->text();
    m_settings.setValues(values);
}

// Only what differs is set: setting a text again would move the cursor of
// a box being typed in.
void SettingsPage::showSettings()
{
    const AppSettings::Values values = m_settings.values();
    const QScopedValueRollback showing(m_showingSettings, true);
    for (const Check &c : checks())
        c.box->setChecked(values.*c.value);
    for (const Edit &e : edits())
        if (e.box->text() != values.*e.value)
            e.box->setText(values.*e.value);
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
        {m_fastestRouteCheck, tr("Connect through QuakeWorld proxies when that is clearly "
                                 "faster than going directly")},
        {m_proxiesButton, tr("The QuakeWorld proxies never to go through")},
    };
    for (const auto &[box, text] : hints)
        if (control == box)
            return text;
    return std::nullopt;
}
