#pragma once

#include "live/liststatus.h"
#include "live/livelist.h"
#include "platform/platform.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <optional>

class AppSettings;
class HttpFetch;
class LiveUpdate;
class QTimer;
class ServerTable;

// Where the server list comes from and how it reaches the table: the page
// is fetched over HTTP and converted into slist.txt, slist.txt is loaded
// into the table, and a one-minute timer repeats the update. Whether the
// list comes from master servers, the list host and the automatic update
// are read from the settings when they are needed.
class ListUpdater : public QObject
{
    Q_OBJECT
public:
    ListUpdater(const Platform &platform, const QString &appDir, ServerTable &table,
                const AppSettings &settings, QObject *parent = nullptr);
    ~ListUpdater() override;

    // One whole update: fetch and convert, then load. Returns at its end,
    // having yielded to the event queue meanwhile; does nothing when an
    // update is under way. False when it did not run to its end. An
    // automatic update that falls due meanwhile follows it before it
    // returns.
    bool update();
    bool isUpdating() const { return m_updating; }

    // Reads slist.txt into the table, one record at a time.
    void loadServerList();

    // Closing: the transfer is cut off and every wait returns at once.
    void cancel();
    bool isCancelled() const { return m_cancelled; }

    // The base of the list frame's caption: the last heading an update
    // found, or the design's caption.
    QString heading() const { return m_heading; }

    // Whether the list held now came from master servers.
    bool isLive() const { return m_live; }
    // The full status of the list's servers, by address: those that
    // answered the last live update; a list from the page starts without
    // any. Only the updater changes it, and it says so.
    const ListStatus &serverDetails() const { return *m_details; }
    // What servers answered since (Ping All at once over UDP, the Find
    // window's questions) goes into the list's status; those that went
    // silent lose what it held of them.
    void keepStatus(const StatusStore &answers, const QList<Endpoint> &silent);

    // While held (Ping All runs), the minute ticks neither count nor
    // start an update.
    void holdAutomaticUpdates(bool held) { m_automaticHeld = held; }
    void onMinuteTick();
    void onFetchTimedOut();
    int updateMinutes() const { return m_updateMinutes; }

    static QString designCaption();

signals:
    // An update begins: the page is being fetched, or the masters asked.
    // statusText says so, naming where the list comes from.
    void started(const QString &statusText);
    // The fetch has ended; ok when slist.txt holds a new list.
    void fetched(bool ok);
    // The load begins; the table is about to be refilled.
    void loadStarted();
    // The load has ended.
    void loaded();
    // The update has ended (after its load).
    void finished();
    // A text for the status bar.
    void status(const QString &text);
    // A failure the user must be told of, in a message box. The update
    // goes on once the connected slot returns.
    void problem(const QString &text);
    // The live update has ended or was cancelled: its wait is over.
    void liveUpdateEnded(QPrivateSignal);

private:
    bool updateOnce();
    bool fetchAndConvertPage(const QString &pagePath);
    bool convertPage(const QString &pagePath);
    bool fetchLive(const QString &masters);
    bool replaceList(const QByteArray &bytes);
    QString gettingText() const;

    Platform m_platform;
    QString m_appDir;
    ServerTable &m_table;
    const AppSettings &m_settings;
    HttpFetch *m_pageFetch;
    LiveUpdate *m_liveUpdate = nullptr; // made for the first live update
    std::optional<LiveResult> m_liveResult;
    QTimer *m_minuteTimer;
    QString m_heading;
    // The round trips of the servers that answered a live update, by
    // address, for their records once the list is loaded.
    QHash<QByteArray, QByteArray> m_livePings;
    ListStatus *m_details;
    bool m_live = false;
    qint16 m_updateMinutes = 0;
    bool m_automaticHeld = false;
    bool m_updating = false;
    bool m_updateDue = false;
    bool m_cancelled = false;
};
