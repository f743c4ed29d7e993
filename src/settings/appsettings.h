#pragma once

#include "alerts/alert.h"
#include "filter/listfilter.h"
#include "serverlist/pageconvert.h"

#include <QObject>
#include <QString>
#include <QStringList>

class SettingsStore;

// Every setting the program keeps, in one object without a screen: read
// from the store once at start-up, written back once at shut-down. The
// Settings page edits it; the components read it when they act, and those
// that own a kept list (the recent servers, the user servers, the filter,
// the friends, the alerts) keep it here as it changes.
class AppSettings : public QObject
{
    Q_OBJECT
public:
    // The values; before load() they are the design's (what the controls
    // show before start-up).
    struct Values
    {
        // Section "Startup". The window's place and height, twips.
        float windowTop = 10;
        float windowLeft = 10;
        float windowHeight = 5280;
        QString quakeDir = QStringLiteral("c:\\quake_sw\\");
        bool showStartBox = true;
        bool launchAtStartup = false;
        bool updateAutomatically = false;
        // As typed: anything but a positive whole number switches the
        // automatic update off.
        QString updateMinutes = QStringLiteral("10");
        bool pingAllAfterUpdate = false;
        bool sortAfterPingAll = true;
        bool sortByMap = true;
        bool sortBySpeed = true;
        // The recently joined addresses, newest first; "-1": none.
        QStringList recentServers = QStringList(5, QStringLiteral("-1"));
        // The four user servers as typed.
        QStringList userServerNames = QStringList(4, QStringLiteral("Server Name"));
        QStringList userServerAddresses = QStringList(4, QStringLiteral("IP Address"));
        // Section "Probe".
        bool pingAllAtOnce = false;
        // Section "Network". The list host is read, never written.
        bool useMasters = false;
        QString masters =
            QStringLiteral("master.quakeworld.nu:27000 master.quakeservers.net:27000");
        QString listHost = QString::fromLatin1(PageConvert::kDefaultListHost);
        // Sections "Filter", "Friends" and "Alerts".
        ListFilter listFilter;
        QStringList friends;
        QList<Alert> alerts;
        // Section "Routes": Connect goes by the fastest route through
        // QuakeWorld proxies; the proxies never gone through.
        bool connectByFastestRoute = false;
        QStringList ignoredProxies;

        friend bool operator==(const Values &, const Values &) = default;
    };

    explicit AppSettings(QObject *parent = nullptr);

    const Values &values() const { return m_values; }
    // Takes new values; changed() when they differ.
    void setValues(const Values &values);

    // Reads every value, a default for a missing or unreadable one.
    void load(const SettingsStore &store);
    // Writes every value: section "Startup" in its fixed key order, then
    // the others; false when the store could not keep them.
    bool save(SettingsStore &store) const;

signals:
    void changed();

private:
    Values m_values;
};
