/*
 * Carries the settings between one Values object and the store. load() fills a fresh Values and
 * hands it to setValues(), the one place that replaces the kept values and signals a change;
 * save() writes the kept values back. Both use the same section names, key names and check box
 * table, so what one writes the other finds. The filter, friends, proxies and alerts are read
 * through helpers of their own modules.
 */
#include "settings/appsettings.h"

#include "filter/friendwatch.h"
#include "platform/settingsstore.h"
#include "routes/proxyaddresses.h"
#include "settings/settingsvalues.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;
using namespace StartupSettings;

namespace {
// load() and save() share these names; changing one leaves values already stored under the old
// name unread.
const QString kProbeSection = u"Probe"_s;
const QString kNetworkSection = u"Network"_s;
const QString kFriendsSection = u"Friends"_s;
const QString kRoutesSection = u"Routes"_s;

// The check boxes of section "Startup": key, value, default when read.
struct Check
{
    QString key;
    // A pointer to member, so one table serves both directions: load() assigns through it and
    // save() reads through it.
    bool AppSettings::Values::*value;
    int defaultValue;
};

// A new check box of this section needs a row here, and its key must also be in writeOrder() or
// save() leaves it out. The defaults here apply on reading and can differ from those in Values:
// sortbymap falls back to 0, although sortByMap starts out true.
const QList<Check> &startupChecks()
{
    using V = AppSettings::Values;
    static const QList<Check> checks{
        {u"startquest"_s, &V::showStartBox, 1},      {u"sortquest"_s, &V::sortAfterPingAll, 1},
        {u"startupquest"_s, &V::launchAtStartup, 0}, {u"sortbyspeed"_s, &V::sortBySpeed, 1},
        {u"sortbymap"_s, &V::sortByMap, 0},          {u"updatequest"_s, &V::updateAutomatically, 0},
        {u"pingall"_s, &V::pingAllAfterUpdate, 0},
    };
    return checks;
}

// The default is passed twice: as text for the store to return, and as a number for readCheck(). A
// result other than 1 counts as off.
bool readBool(const SettingsStore &store, const QString &section, const QString &key,
              int defaultValue)
{
    return readCheck(store.read(section, key, QString::number(defaultValue)), defaultValue) == 1;
}

QString checkText(bool checked)
{
    return checked ? u"1"_s : u"0"_s;
}

QString numbered(const QString &key, int i)
{
    return key + QString::number(i);
}
} // namespace

AppSettings::AppSettings(QObject *parent) : QObject(parent) {}

void AppSettings::setValues(const Values &values)
{
    // Setting equal values emits nothing, so a slot that sets the same values again does not start
    // a loop.
    if (values == m_values)
        return;
    // Stored before the signal, so a directly connected slot that calls values() sees the new
    // ones.
    m_values = values;
    emit changed();
}

void AppSettings::load(const SettingsStore &store)
{
    // An untouched Values supplies the text defaults, so they are written down only in the header.
    const Values design;
    // Everything is gathered here first, so listeners get at most one changed() for a whole load
    // and never see half-read settings.
    Values v;
    const auto read = [&store](const QString &key, const QString &defaultValue) {
        return store.read(kSection, key, defaultValue);
    };
    v.windowTop = readPlace(read(u"Top"_s, u"10"_s), 10);
    v.windowLeft = readPlace(read(u"Left"_s, u"10"_s), 10);
    v.windowHeight = readPlace(read(u"Height"_s, u"5280"_s), 5280);
    v.quakeDir = read(u"quakedir"_s, design.quakeDir);
    for (const Check &c : startupChecks())
        v.*c.value = readBool(store, kSection, c.key, c.defaultValue);
    v.updateMinutes = read(u"updatetime"_s, design.updateMinutes);
    // The default list sets how many keys are read: five entries give recentlist0 to recentlist4.
    // The two user server lists work likewise with four.
    for (int i = 0; i < v.recentServers.size(); ++i)
        v.recentServers[i] = read(numbered(u"recentlist"_s, i), design.recentServers[i]);
    for (int i = 0; i < v.userServerNames.size(); ++i)
        v.userServerNames[i] = read(numbered(u"uname"_s, i), design.userServerNames[i]);
    for (int i = 0; i < v.userServerAddresses.size(); ++i)
        v.userServerAddresses[i] = read(numbered(u"uaddress"_s, i), design.userServerAddresses[i]);

    v.pingAllAtOnce = readBool(store, kProbeSection, u"atonce"_s, 0);
    v.useMasters = readBool(store, kNetworkSection, u"usemasters"_s, 0);
    v.masters = store.read(kNetworkSection, u"masters"_s, design.masters);
    v.listHost = store.read(kNetworkSection, u"listhost"_s, design.listHost);
    v.listFilter = readListFilter(store);
    v.friends = FriendWatch::parseFriends(store.read(kFriendsSection, u"names"_s, QString()));
    v.connectByFastestRoute = readBool(store, kRoutesSection, u"fastest"_s, 0);
    v.ignoredProxies = ProxyAddresses::parse(store.read(kRoutesSection, u"ignore"_s, QString()));
    v.alerts = Alerts::readAlerts(store);
    setValues(v);
}

bool AppSettings::save(SettingsStore &store) const
{
    const Values &v = m_values;
    // Gathered by key first, because the order of writing comes from writeOrder() and not from the
    // order of these lines.
    QHash<QString, QString> startup{
        {u"Top"_s, formatPlace(v.windowTop)},       {u"Left"_s, formatPlace(v.windowLeft)},
        {u"Height"_s, formatPlace(v.windowHeight)}, {u"quakedir"_s, v.quakeDir},
        {u"updatetime"_s, v.updateMinutes},
    };
    for (const Check &c : startupChecks())
        startup.insert(c.key, checkText(v.*c.value));
    for (int i = 0; i < v.recentServers.size(); ++i)
        startup.insert(numbered(u"recentlist"_s, i), v.recentServers[i]);
    for (int i = 0; i < v.userServerNames.size(); ++i)
        startup.insert(numbered(u"uname"_s, i), v.userServerNames[i]);
    for (int i = 0; i < v.userServerAddresses.size(); ++i)
        startup.insert(numbered(u"uaddress"_s, i), v.userServerAddresses[i]);
    // Only keys in writeOrder() are written. One that has no entry in the hash is written as an
    // empty text, which is what happens to the last numbered keys if a list has become shorter.
    for (const QString &key : writeOrder())
        store.write(kSection, key, startup.value(key));

    store.write(kProbeSection, u"atonce"_s, checkText(v.pingAllAtOnce));
    store.write(kNetworkSection, u"usemasters"_s, checkText(v.useMasters));
    store.write(kNetworkSection, u"masters"_s, v.masters);
    writeListFilter(store, v.listFilter);
    // The separator must be one that parseFriends() splits on, or the names would come back as
    // one; the same goes for the ignored proxies and ProxyAddresses::parse().
    store.write(kFriendsSection, u"names"_s, v.friends.join(u", "_s));
    store.write(kRoutesSection, u"fastest"_s, checkText(v.connectByFastestRoute));
    store.write(kRoutesSection, u"ignore"_s, v.ignoredProxies.join(u", "_s));
    Alerts::writeAlerts(store, v.alerts);
    // Success is judged once, after all the writes, by what sync() reports.
    return store.sync();
}
