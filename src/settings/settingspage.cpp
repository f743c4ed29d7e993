/*
 * Builds the controls of the settings page and keeps them and the settings equal in both
 * directions. checks() and edits() pair each stored control with a member of AppSettings::Values;
 * keepEdited() walks these pairs to store the controls, showSettings() to fill them. Filling a
 * control raises the same signals as a user's edit, so m_showingSettings keeps the one direction
 * from setting off the other. The constructor has to make the controls before it calls
 * showSettings() or connects the pairs.
 */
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
    // A pointer to member, applied as values.*c.value, so that the same loop body can read or
    // write whichever setting the row names.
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
    // Default-made values give the text boxes their first texts; showSettings() replaces them with
    // the stored ones before the constructor ends.
    const AppSettings::Values design;
    const QFont bold = arial(8.25, true);
    m_quakeDirLabel =
        label(page, "quakeDirLabel", tr("Quake Directory:  "), {360, 510, 1455, 255}, bold);
    m_quakeDirLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_quakeDirEdit = textBox(page, "quakeDirEdit", design.quakeDir, {1800, 480, 3135, 315},
                             arial(8.25, false), Qt::AlignLeft | Qt::AlignVCenter);
    m_showStartBoxCheck =
        checkBox(page, "showStartBoxCheck", tr("   Show start box when lauching Quake?"),
                 {360, 840, 4215, 255}, bold, true);
    m_launchAtStartCheck = checkBox(page, "launchAtStartCheck", tr("   Launch Quake at startup?"),
                                    {360, 1080, 4215, 255}, bold, false);
    m_autoUpdateCheck = checkBox(page, "autoUpdateCheck", tr("   Update server list every"),
                                 {360, 1320, 2415, 255}, bold, false);
    m_updateMinutesEdit =
        textBox(page, "updateMinutesEdit", design.updateMinutes, {2820, 1320, 375, 255},
                smallFonts(6.75, true), Qt::AlignRight | Qt::AlignVCenter);
    m_minutesLabel = label(page, "minutesLabel", tr("minutes."), {3270, 1330, 855, 195}, bold);
    m_pingAllAfterUpdateCheck =
        checkBox(page, "pingAllAfterUpdateCheck",
                 tr("   \"Ping All\" servers after getting latest server list?"),
                 {360, 1560, 4695, 255}, bold, false);
    m_sortAfterPingAllCheck = checkBox(page, "sortAfterPingAllCheck",
                                       tr("   Automatically sort servers after \"Ping All\"?"),
                                       {360, 1800, 4215, 255}, bold, true);
    m_sortByLabel = label(page, "sortByLabel", tr("Sort by map name      then by ping time      ."),
                          {360, 2040, 3675, 255}, bold);
    m_sortByMapCheck = checkBox(page, "sortByMapCheck", QString(), {1875, 2055, 195, 195},
                                smallFonts(6.75, false), true);
    m_sortByPingCheck = checkBox(page, "sortByPingCheck", QString(), {3600, 2055, 195, 195},
                                 smallFonts(6.75, false), true);
    m_pingAllAtOnceCheck = checkBox(page, "pingAllAtOnceCheck", tr("   Ping all servers at once"),
                                    {360, 2340, 4215, 255}, bold, false);
    m_useMastersCheck =
        checkBox(page, "useMastersCheck", tr("   Get the list from master servers:"),
                 {360, 2640, 4215, 255}, bold, false);
    m_mastersEdit = textBox(page, "mastersEdit", design.masters, {360, 2940, 4575, 315},
                            arial(8.25, false), Qt::AlignLeft | Qt::AlignVCenter);
    m_qwLinksButton = button(page, "qwLinksButton", tr("Open qw:// links with Dravimor"),
                             {360, 3360, 3135, 315}, arial(8.25, false));
    connect(m_qwLinksButton, &QPushButton::clicked, this, &SettingsPage::qwLinksRequested);
    m_proxiesButton = button(page, "proxiesButton", tr("Proxies\u2026"), {3600, 3360, 1335, 315},
                             arial(8.25, false));
    connect(m_proxiesButton, &QPushButton::clicked, this, [this, page] {
        // Made at the first press and then kept, so later presses raise the same window; open()
        // refills its box from the settings each time. Its parent is the top-level window, which
        // deletes it.
        if (!m_proxiesWindow)
            m_proxiesWindow = new ProxiesWindow(m_settings, page->window());
        m_proxiesWindow->open();
    });
    m_fastestRouteCheck =
        checkBox(page, "fastestRouteCheck", tr("   Connect through the fastest route"),
                 {360, 3780, 4215, 255}, bold, false);

    // What the boxes without a caption of their own, or beside a label,
    // are for.
    m_quakeDirEdit->setAccessibleName(tr("Quake Directory"));
    m_updateMinutesEdit->setAccessibleName(tr("Minutes between updates"));
    m_sortByMapCheck->setAccessibleName(tr("Sort by map name"));
    m_sortByPingCheck->setAccessibleName(tr("Then by ping time"));
    m_mastersEdit->setAccessibleName(tr("Master servers"));

    // Needs every box to exist, as checks() and edits() hand out the member pointers. Coming
    // before the connections, this first fill stores nothing.
    showSettings();
    // toggled also comes when the program sets a box, not just on a click, which is why
    // keepEdited() has its guard.
    for (const Check &c : checks())
        connect(c.box, &QCheckBox::toggled, this, &SettingsPage::keepEdited);
    // textChanged comes with each keystroke, so a half-typed text is stored as well: typing 15 for
    // the minutes stores "1" and then "15".
    for (const Edit &e : edits())
        connect(e.box, &QLineEdit::textChanged, this, &SettingsPage::keepEdited);
    // Changes made elsewhere reach the page through this signal.
    connect(&m_settings, &AppSettings::changed, this, &SettingsPage::showSettings);
}

// The list is built anew at each call from the member pointers. A check box without a row here
// would still appear on the page, but would be neither filled, stored nor watched.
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

// The same for the text boxes. The minutes are a text here too: nothing on this page checks that
// they are a number.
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
    // While showSettings() is part way through, the later boxes still hold old values. Without
    // this return, the first box to change would store them over the new ones: if sortByMap and
    // useMasters both changed, setting the former's box would write back the old useMasters.
    if (m_showingSettings)
        return;
    // Starting from the stored values keeps the settings that have no box on this page, such as
    // ignoredProxies.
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
    // Puts back the former value on leaving rather than plain false, so a nested call would not
    // lift the guard while the outer one is still filling boxes.
    const QScopedValueRollback showing(m_showingSettings, true);
    for (const Check &c : checks())
        c.box->setChecked(values.*c.value);
    for (const Edit &e : edits())
        if (e.box->text() != values.*e.value)
            e.box->setText(values.*e.value);
}

// Finds the control by its address. The table is built at each call, so the hint for the automatic
// update carries the minutes now in the box: with "5" there it reads "Get latest serverlist every
// 5 minutes".
std::optional<QString> SettingsPage::hintFor(const QObject *control) const
{
    const std::pair<const QObject *, QString> hints[] = {
        {m_quakeDirEdit, tr("Quake directory (with trailing backslash)")},
        {m_showStartBoxCheck, tr("Show confirmation every time Quake starts?")},
        {m_launchAtStartCheck, tr("Automatically start your Quake session at startup?")},
        {m_autoUpdateCheck,
         tr("Get latest serverlist every %1 minutes").arg(m_updateMinutesEdit->text())},
        {m_pingAllAfterUpdateCheck, tr("Automatically ping all servers after update")},
        {m_sortAfterPingAllCheck, tr("Automatically sort servers after pinging them")},
        {m_pingAllAtOnceCheck, tr("Ping every server together rather than one after the other")},
        {m_useMastersCheck, tr("Ask master servers for the list, and every server for its status")},
        {m_qwLinksButton, tr("Make Dravimor the program that joins the servers of qw:// links "
                             "on web pages")},
        {m_mastersEdit, tr("Master servers (host:port, dp:host:port for DarkPlaces masters), "
                           "separated by blanks or commas")},
        {m_fastestRouteCheck, tr("Connect through QuakeWorld proxies when that is clearly "
                                 "faster than going directly")},
        {m_proxiesButton, tr("The QuakeWorld proxies never to go through")},
    };
    for (const auto &[box, text] : hints)
        if (control == box)
            return text;
    // Controls without a row, such as the labels or the two sort-order boxes, have no hint; this
    // differs from a hint that is an empty text.
    return std::nullopt;
}
