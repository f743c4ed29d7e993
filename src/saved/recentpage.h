#pragma once

#include <QObject>
#include <QStringList>

#include <optional>

class BusyPointer;
class PingProbe;
class QLabel;
class QPushButton;
class QWidget;
class ServerTable;
struct ServerRecord;

// The Recent page: the servers behind the recently joined addresses, found
// again in the server table at every refill.
class RecentPage : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRows = 5;

    // recent is the list shown; table and probe are read and used, not owned.
    RecentPage(QWidget *page, const QStringList &recent, ServerTable &table, PingProbe &probe,
               BusyPointer &busy);

    void refresh();
    void connectRecentServer(int index);
    void pingRecentServer(int index);
    // Ping All on this page: the five entries in turn.
    void pingAll();

    std::optional<QString> hintFor(const QObject *control) const;

signals:
    void connectRequested(const QString &address);
    // A ping text in the table changed.
    void tableChanged();

private:
    struct Row
    {
        QLabel *rowNumber = nullptr;
        QLabel *rowBracket = nullptr;
        QPushButton *connectButton = nullptr;
        QPushButton *pingButton = nullptr;
        QLabel *addressBox = nullptr;
        QLabel *mapBox = nullptr;
        QLabel *playersBox = nullptr;
        QLabel *pingTime = nullptr;
    };
    bool isNotFound(int index) const;
    // Spoken names for the row's server; none: not found in the list.
    void nameRow(int i, const ServerRecord *record);

    const QStringList &m_recent;
    ServerTable &m_table;
    PingProbe &m_probe;
    BusyPointer &m_busy;
    Row m_rows[kRows];
};
