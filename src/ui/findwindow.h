#pragma once

#include "filter/playersearch.h"
#include "live/statusrefresh.h"
#include "ui/findindex.h"

#include <QTimer>
#include <QWidget>

class CountryLookup;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class RoutePlanner;
class ServerTable;

// The "Find" window: one search box over every server of the list, its
// players, names and maps; the results follow the typing, each with
// Connect and Details for its server. For a list that came without the
// servers' status, the window asks every server for it first, showing
// its progress and an ABORT button, while the search goes on.
class FindWindow : public QWidget
{
    Q_OBJECT
public:
    FindWindow(const ServerTable &table, QWidget *parent = nullptr);

    void setDetailsSource(PlayerSearchIndex::DetailsOf detailsOf);
    // Where servers are (the Country column) and the routes to them (the
    // Ping column tells a route that beats the direct ping); both outlive
    // the window.
    void setPlaces(const CountryLookup *countries, const RoutePlanner *routes);
    // Reads the list and its kept status again (a new list, new status),
    // keeping the search text and the selected result where it is found
    // again.
    void rebuild();
    // Shows the results again as they are found now, without reading the
    // list anew: what the index holds has not changed, only what a row
    // shows of it (the routes).
    void showAgain();
    // Shows the window with the search box focused.
    void open();

    // Asks every listed server for its status at once; the results follow
    // the answers. Nothing happens while a run is under way.
    void askEveryServer();
    // The list is about to change: the run stops and its answers are
    // forgotten.
    void forgetAnswers();
    bool isAsking() const { return m_refresh.isRunning(); }
    void setStatusPacing(const QueryPacing &pacing) { m_refresh.setPacing(pacing); }

    QTableWidget *results() const { return m_results; }
    // The friends list as the box shows it.
    void setFriends(const QStringList &names);

signals:
    void connectRequested(const QString &address);
    void detailsRequested(const QString &address);
    void friendsEdited(const QStringList &names);
    // A run of askEveryServer has ended (or was aborted) with what came:
    // the full status of the servers that answered, and those that went
    // silent.
    void answersKept(const StatusStore &answers, const QList<Endpoint> &silent);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void showResults();
    void fillRow(int row, const ServerRecord &record, const std::optional<ServerDetails> &details,
                 const ClientInfo *player);
    QString pingText(const ServerRecord &record) const;
    void selectWanted();
    void showAsking(bool aborted);
    QString selectedAddress() const;
    void followAnswers();

    const ServerTable &m_table;
    const CountryLookup *m_countries = nullptr;
    const RoutePlanner *m_routes = nullptr;
    StatusRefresh m_refresh;
    FindIndex m_found{m_table, m_refresh};
    QTimer m_followSoon;
    // The result the user chose last, sought again whenever the results
    // are filled anew; none after typing.
    struct Choice
    {
        QString address, player;
    };
    Choice m_chosen;
    bool m_filling = false;
    QLineEdit *m_searchBox = nullptr;
    QTableWidget *m_results = nullptr;
    QLabel *m_count = nullptr;
    QLabel *m_asking = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_abort = nullptr;
    QLineEdit *m_friends = nullptr;
    QPushButton *m_connect = nullptr;
    QPushButton *m_details = nullptr;
};
