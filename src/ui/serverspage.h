#pragma once

#include "status/serverdetails.h"
#include "widgets/serverrow.h"

#include <QList>
#include <QObject>
#include <QVector>
#include <functional>
#include <optional>

class AppSettings;
class BusyPointer;
class CountryLookup;
class EventPump;
class PaintFreeze;
class PingProbe;
class QGroupBox;
class QLabel;
class QMenu;
class QPoint;
class QPushButton;
class QScrollBar;
class QWidget;
class RoutePlanner;
class ServerTable;
struct RecordView;

// The Servers page: the list frame with its rows and scroll bar. Row i
// shows record (scroll offset + i); rows are made as a layout needs them
// and kept for later layouts. The page follows the table: a new list is
// filtered and shown again, a changed record redrawn where a row shows it.
// The list filter is the one in the settings.
class ServersPage : public QObject
{
    Q_OBJECT
public:
    // freeze stops the painting of the window's pages while rows move.
    ServersPage(QWidget *page, ServerTable &table, const AppSettings &settings, PingProbe &probe,
                EventPump &pump, BusyPointer &busy, PaintFreeze &freeze);

    qint16 visibleRows() const { return m_visibleRows; }
    int scrollOffset() const;
    void setScrollOffset(int offset);

    // The frame and scroll bar take these heights (twips).
    void setHeights(int frame, int scrollBar);
    void hideRows();
    // Lays out as many rows as a frame of frameHeight holds and refills
    // them; nothing before the first load.
    void layoutRows(int frameHeight);
    void refreshRows();
    void onScrolled();
    void onScrollDragged();

    // Works out again which records pass the settings' list filter, and
    // says so by shownChanged(). Rows, paging, the keys and a row's Ping
    // follow list positions, which the filter maps to records.
    void applyFilter();
    // Whether the filter leaves some records out.
    bool isFiltered() const { return m_shown.has_value(); }
    // How many servers the list shows.
    int shownCount() const;
    // The record at a list position; past the list's end, the empty record
    // that follows the last one.
    int recordAt(int position) const;
    // The list position of record; -1 when it is not shown.
    int positionOf(int record) const;

    void connectRow(int index);
    void pingRow(int index);

    // The frame's caption.
    void setCaption(const QString &caption);
    // An update disables the list while it runs.
    void setListEnabled(bool enabled);
    // During Ping All every row's Ping is disabled; at its end the Ping and
    // Connect buttons of every row are enabled.
    void setPingAllRunning(bool running);
    // Ping All's paging: the list follows the probe of record pingIndex.
    void scrollAlong(int pingIndex);

    std::optional<QString> hintFor(const QObject *control) const;

    // Where a server's full status comes from, by its address: the players
    // box's tooltip lists who plays.
    using DetailsSource = std::function<std::optional<ServerDetails>(QByteArrayView address)>;
    void setDetailsSource(DetailsSource source) { m_detailsOf = std::move(source); }
    // Where servers are (the filter's region and country) and the routes
    // to them (a proxy's row says so, the players tooltip tells a faster
    // route). Both outlive the page.
    void setPlaces(const CountryLookup *countries, const RoutePlanner *routes)
    {
        m_countries = countries;
        m_routes = routes;
    }
    // Further entries of a row's menu, for the server it shows (address
    // and name as the row shows them; quakeWorld: a QuakeWorld game
    // server, not a NetQuake server or a QTV proxy).
    using MenuExtender = std::function<void(QMenu *menu, const QString &address,
                                            const QString &name, bool quakeWorld)>;
    void setMenuExtender(MenuExtender extender) { m_extendMenu = std::move(extender); }
    // The menu of row index (a right click, the Menu key or Shift+F10 on a
    // row's control): Connect, Connect by best route and Observe (not for
    // NetQuake servers, which have no proxies or spectators), Details…,
    // Copy address, Add to User Servers,
    // for the server the row shows now. Opens at globalPos
    // without blocking; nothing for a row past the list.
    void showRowMenu(int index, const QPoint &globalPos);
    QMenu *rowMenu() const { return m_rowMenu; }
    // Keyboard: the row whose buttons take the focus (the list is one stop
    // of the Tab chain; Up and Down move along it) and the record it shows.
    int focusRow() const { return m_focusRow; }
    // Moves the keyboard focus to the row of list position record, scrolling the list
    // just far enough to show it; the Ping button when ping is set.
    void focusRecord(int record, bool ping = false);

signals:
    void connectRequested(const QString &address);
    // Connect by the fastest route through QuakeWorld proxies, when one
    // beats the direct ping.
    void connectByRouteRequested(const QString &address);
    // Watch the server as a spectator (QuakeWorld servers only).
    void observeRequested(const QString &address);
    // Watch its match on QTV: target as WatchTarget reads it.
    void watchRequested(const QString &target);
    void detailsRequested(const QString &address);
    void addUserServerRequested(const QString &name, const QString &address);
    // The "Filter…" button: the user wants to narrow the list.
    void filterRequested();
    // The "Find…" button: the user looks for a player, server or map.
    void findRequested();
    // The records the list shows were worked out again.
    void shownChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using Row = ServerRow;
    Row &ensureRow(int i);
    // Redraws row i from the record it shows with the list at offset.
    void refreshRow(int i, int offset);
    void onTableReset();
    void onRecordChanged(int record);
    void watchRow(const Row &row, int index);
    // The row menu's "Watch on QTV", or "Watch…" with a choice of streams.
    void addWatchActions(const RecordView &record, const QString &address);
    int rowOf(const QObject *control) const;
    bool showPlayersToolTip(int index, const QPoint &globalPos);
    void moveRow(const Row &row, int i);
    void nameRow(int i, const RecordView &record);
    // The row and whether it is the Ping button, of one of the rows' buttons.
    std::optional<std::pair<int, bool>> rowOfButton(const QObject *control) const;
    bool onRowKey(int row, bool ping, int key);
    void openRowMenu(QWidget *control);
    void setFocusRow(int row);

    ServerTable &m_table;
    const AppSettings &m_settings;
    PingProbe &m_probe;
    EventPump &m_pump;
    BusyPointer &m_busy;
    PaintFreeze &m_freeze;
    QWidget *m_page;
    QGroupBox *m_listFrame = nullptr;
    QScrollBar *m_listScrollBar = nullptr;
    QPushButton *m_filterButton = nullptr;
    QPushButton *m_findButton = nullptr;
    QVector<Row> m_rows;
    DetailsSource m_detailsOf;
    const CountryLookup *m_countries = nullptr;
    const RoutePlanner *m_routes = nullptr;
    MenuExtender m_extendMenu;
    QMenu *m_rowMenu = nullptr;
    qint16 m_visibleRows = 0;
    bool m_pingAllRunning = false;
    int m_focusRow = 0;
    std::optional<QList<int>> m_shown;
};
