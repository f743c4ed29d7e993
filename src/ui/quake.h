#pragma once

#include "platform/paintfreeze.h"
#include "platform/platform.h"
#include "serverlist/servertable.h"

#include <QPointer>
#include <QStringList>

#include <optional>
#include <QVector>
#include <QWidget>

#include <functional>

class HttpFetch;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QTimer;
class Quakestartform;
class StatusBar;
struct ProbeJob;
class TabControl;

// The eight controls of one server row of the list.
struct ServerRow
{
    QPushButton *connect = nullptr;
    QLabel *servernum = nullptr;
    QLabel *address = nullptr;
    QLabel *map = nullptr;
    QLabel *players = nullptr;
    QPushButton *ping = nullptr;
    QLabel *pingtime = nullptr;
    QLabel *Label5 = nullptr;
};

// The controls of one Recent row.
struct RecentRow
{
    QLabel *rservernum = nullptr;
    QLabel *rLabel5 = nullptr;
    QPushButton *rconnect = nullptr;
    QPushButton *rping = nullptr;
    QLabel *raddress = nullptr;
    QLabel *rmap = nullptr;
    QLabel *rplayers = nullptr;
    QLabel *rpingtime = nullptr;
};

// The controls of one User Servers entry.
struct UserEntry
{
    QPushButton *uconnect = nullptr;
    QLineEdit *uname = nullptr;
    QPushButton *uping = nullptr;
    QLineEdit *uaddress = nullptr;
    QLabel *upingtime = nullptr;
};

// The main window. Its handlers are spread over the subsystem folders;
// the controls keep the names of the window's design.
class Quake : public QWidget
{
    Q_OBJECT
public:
    Quake(const Platform &platform, const QString &appDir, QWidget *parent = nullptr);
    ~Quake() override;

    // --- controls of the window -------------------------------------
    QLabel *Image1 = nullptr;
    QPushButton *Command1 = nullptr;
    QLabel *Label3 = nullptr;
    QPushButton *quakestart = nullptr;
    QPushButton *serverget = nullptr;
    QPushButton *pingall = nullptr;
    QPushButton *abortbutton = nullptr;
    QPushButton *sort_button = nullptr;
    TabControl *maintab = nullptr;
    QProgressBar *pingprogress = nullptr;
    StatusBar *sbar = nullptr;
    QTimer *Timer1 = nullptr;
    HttpFetch *HTTP1 = nullptr; // fetches the server-list page

    // Servers page
    QGroupBox *Frame1 = nullptr;
    QScrollBar *scroller = nullptr;
    QVector<ServerRow> rows; // row i exists once a layout needed it

    // User Servers page
    UserEntry user[4];
    QWidget *Line1[3] = {};

    // Recent page
    RecentRow recent[5];

    // Settings page
    QLabel *Label2 = nullptr;
    QLineEdit *quakecommand = nullptr;
    QCheckBox *startquest = nullptr;
    QCheckBox *startupquest = nullptr;
    QCheckBox *updatequest = nullptr;
    QLineEdit *updatetime = nullptr;
    QLabel *Label4 = nullptr;
    QCheckBox *pingallafterupdate = nullptr;
    QCheckBox *sortquest = nullptr;
    QLabel *Label1 = nullptr;
    QCheckBox *sortbymap = nullptr;
    QCheckBox *sortbyspeed = nullptr;

    // --- window-level state -------------------------------------------
    ServerTable table;
    qint16 VisibleRows = 0;
    qint16 PingIndex = 0;
    qint16 PingFailures = 0;
    qint16 AbortRequested = 0;
    qint16 PingAllActive = 0;
    qint16 UpdateMinutes = 0;
    QStringList RecentList = QStringList(5, QStringLiteral("-1"));
    // The probe now waiting for qping.tmp, if any; a probe started from
    // one of its yields finishes it first (src/probe/probe.cpp).
    ProbeJob *probeUnderWay = nullptr;

    qint16 ServerCount() const { return table.count(); }
    const QString &appDir() const { return m_appDir; }
    const Platform &platform() const { return m_platform; }
    QString appFile(const QString &name) const;

    // The window's outer height and width in twips.
    int windowHeight() const;
    void setWindowHeight(int twips);
    int windowWidth() const;
    // The window's place on the screen in twips. A place set here reads
    // back exactly as long as the window has not moved since.
    float windowTop() const;
    float windowLeft() const;
    void setWindowTop(float twips);
    void setWindowLeft(float twips);

    // The scroll offset: the record shown in row 0.
    int scrollOffset() const;
    void setScrollOffset(int offset);

    // The base of the frame caption; the loader puts the count in front.
    QString frameBaseCaption;
    // The text of the status bar.
    QString statusText() const;
    void setStatusText(const QString &text);

    // Painting freeze of the window's pages, where the rows are laid out.
    // (Freezing the top-level window itself would let a paint request that
    // arrives during a yield leave the window system's painting stuck.)
    void freezePainting();
    void releasePainting() { m_freeze.release(); }
    bool isPaintingFrozen() const { return m_freeze.isFrozen(); }

    // --- server table and list file --------------------------------------
    void LoadServerList();

    // --- layout -----------------------------------------------------------
    void Form_Resize();
    void HideServerRows();
    void scroller_Change();
    void scroller_Scroll();

    // --- rows -------------------------------------------------------------
    void RefreshServerRows();

    // --- download and automatic update -----------------------------------
    void serverget_Click();
    void Timer1_Timer();
    void HTTP1_Timeout();

    // --- probe, Ping All, sorting -----------------------------------------
    void ping_Click(int index);
    void pingall_Click();
    void abortbutton_Click();
    void SortServers();
    void sort_button_Click();

    // --- game: launching and connecting ------------------------------------
    bool CheckQuakeDir();
    void quakestart_Click();
    // Runs q95.bat from the Quake directory text as it stands; a failure
    // is shown in a message box. True when the game was started.
    bool launchQuake();
    // The start box while it is open.
    Quakestartform *startBox() const;
    void connect_Click(int index);
    void AddRecent(const QString &address);
    void uconnect_Click(int index);
    void rconnect_Click(int index);

    // --- Recent and User Servers pages ------------------------------------
    void RefreshRecentTab();
    void rping_Click(int index);
    void uping_Click(int index);

    // --- tabs, hints, help and about --------------------------------------
    void maintab_Click();
    void Command1_Click();
    void Image1_Click();

    // --- start-up and shut-down -------------------------------------------
    void Form_Load();
    void Form_Unload();
    void installPingPif();

    // The hint the status bar shows for a control under the mouse; none
    // for the controls that leave the status text alone.
    std::optional<QString> hintFor(QObject *control) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildDesign();
    void buildServersPage();
    void buildUserServersPage();
    void buildRecentPage();
    void buildSettingsPage();
    ServerRow &ensureRow(int i);
    void watchHints(QWidget *root);
    std::optional<QString> rowHint(QObject *control) const;
    std::optional<QString> pageHint(QObject *control) const;
    void setRowVisible(const ServerRow &row, bool visible);
    void setUpdateControlsEnabled(bool enabled);
    bool fetchAndConvertPage(const QString &pagePath);
    bool convertPage(const QString &pagePath);

    Platform m_platform;
    QString m_appDir;
    PaintFreeze m_freeze;
    bool m_inDesign = true;
    bool m_relayoutQueued = false;
    float m_topTwips = 0;
    float m_leftTwips = 0;
    bool m_unloaded = false;
    QPointer<Quakestartform> m_startBox;
    bool m_updating = false;
};
