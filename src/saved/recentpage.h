#pragma once

#include "widgets/serverrow.h"

#include <QObject>
#include <QStringList>
#include <optional>

class AppSettings;
class BusyPointer;
class PingProbe;
class QWidget;
class ServerTable;
struct RecordView;

// The Recent page: the servers behind the recently joined addresses (kept
// in the settings), found again in the server table at every refill. The
// page is refilled when it is chosen; while it shows, a change the table
// announces to one of its servers redraws it. A new list shows at the next
// refill.
class RecentPage : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRows = 5;

    // settings, table and probe are read and used, not owned.
    RecentPage(QWidget *page, const AppSettings &settings, ServerTable &table, PingProbe &probe,
               BusyPointer &busy);

    void refresh();
    void connectRecentServer(int index);
    void pingRecentServer(int index);
    // Ping All on this page: the five entries in turn.
    void pingAll();

    std::optional<QString> hintFor(const QObject *control) const;

signals:
    void connectRequested(const QString &address);

private:
    static QString notFound();
    bool isNotFound(int index) const;
    // Spoken names for the row's server; none: not found in the list.
    void nameRow(int i, const RecordView &record);
    QString recentAddress(int index) const;
    void onRecordChanged(int record);

    QWidget *m_page;
    const AppSettings &m_settings;
    ServerTable &m_table;
    PingProbe &m_probe;
    BusyPointer &m_busy;
    ServerRow m_rows[kRows];
    // The table index each row shows; -1: not found, or the table holds a
    // new list since.
    int m_shownRecords[kRows] = {-1, -1, -1, -1, -1};
};
