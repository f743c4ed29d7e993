#pragma once

#include "qtv/qtvlistquery.h"
#include "qtv/qtvviewersquery.h"
#include "status/serverdetails.h"

#include <QGroupBox>
#include <QList>
#include <optional>

class QLabel;
class QPushButton;
class QTableWidget;

// The QuakeWorld TV part of the "Server details" window. For a game
// server: each stream of its match with its viewers and a Watch button
// (none for a stream that names nowhere to watch), the viewers' names
// asked ("qtvusers") at every refresh while the window is open. For a QTV
// proxy: the game servers it streams from, asked over TCP, each to watch,
// and on request the demos it keeps, each to play. Hidden when the server
// has neither.
class QtvPanel : public QGroupBox
{
    Q_OBJECT
public:
    explicit QtvPanel(QWidget *parent = nullptr);

    // A new server (nothing when it has no address to ask): what was
    // shown of the last one goes.
    void follow(const std::optional<Endpoint> &server);
    // What the server's last status said.
    void showStatus(const ServerDetails &details);
    // Asks again who watches, and now and then the proxy's sources.
    void refresh();
    // The window is hidden: nothing more is asked.
    void stop();

    // The proxy's sources are asked again after this many refreshes.
    inline static constexpr int kRefreshesPerSourceList = 5;

signals:
    // target as WatchTarget reads it: "3@host:port", "file:demo@host:port".
    void watchRequested(const QString &target);

private:
    struct StreamRow
    {
        QLabel *caption = nullptr;
        QLabel *viewers = nullptr;
        QPushButton *watch = nullptr;
    };
    void buildControls();
    void showStreams();
    void showViewers(const QList<QtvStreams::Viewers> &viewers);
    void askSources();
    void showList(const QtvLists::Reply &reply, const QString &problem, QtvLists::Kind kind);
    void watchSelectedSource();
    void playSelectedDemo();
    void enableListButtons();
    void updateVisibility();
    QString proxy() const;

    std::optional<Endpoint> m_server;
    QList<QtvStream> m_streams;
    QList<QtvStreams::Viewers> m_viewerNames;
    bool m_proxy = false;
    int m_refreshesSinceSources = 0;
    QList<QtvLists::Source> m_sourceList;
    QList<QtvLists::Demo> m_demoList;
    QtvViewersQuery m_viewersQuery;
    QtvListQuery m_sourcesQuery;
    QtvListQuery m_demosQuery;

    QList<StreamRow> m_rows;
    QLabel *m_problem = nullptr;
    QTableWidget *m_sources = nullptr;
    QPushButton *m_watchSource = nullptr;
    QPushButton *m_showDemos = nullptr;
    QTableWidget *m_demos = nullptr;
    QPushButton *m_playDemo = nullptr;
};
