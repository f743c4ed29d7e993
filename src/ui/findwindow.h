#pragma once

#include "filter/playersearch.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class ServerTable;

// The "Find" window: one search box over every server of the list, its
// players, names and maps; the results follow the typing, each with
// Connect and Details for its server.
class FindWindow : public QWidget
{
    Q_OBJECT
public:
    FindWindow(const ServerTable &table, QWidget *parent = nullptr);

    // Reads the list and its kept status again (a new list, new status).
    void setDetailsSource(PlayerSearchIndex::DetailsOf detailsOf);
    void rebuild();
    // Shows the window with the search box focused.
    void open();

    QTableWidget *results() const { return m_results; }
    // The friends list as the box shows it.
    void setFriends(const QStringList &names);

signals:
    void connectRequested(const QString &address);
    void detailsRequested(const QString &address);
    void friendsEdited(const QStringList &names);

private:
    void showResults();
    QString selectedAddress() const;

    const ServerTable &m_table;
    PlayerSearchIndex::DetailsOf m_detailsOf;
    PlayerSearchIndex m_index;
    QLineEdit *m_searchBox = nullptr;
    QTableWidget *m_results = nullptr;
    QLabel *m_count = nullptr;
    QLineEdit *m_friends = nullptr;
    QPushButton *m_connect = nullptr;
    QPushButton *m_details = nullptr;
};
