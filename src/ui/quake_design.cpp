// The design of the main window: every control with its place, size,
// caption, font and colour. Places and sizes are twips.
#include "ui/quake.h"

#include "ui/artwork.h"
#include "ui/controls.h"
#include "ui/listlayout.h"
#include "ui/statusbar.h"
#include "ui/tabcontrol.h"
#include "ui/twips.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;
using namespace Controls;

namespace {
const QString kFrameCaption = u"Quake Servers: <Last update unknown>"_s;
// Milliseconds, as QTimer counts them: 60000 makes one tick a minute.
constexpr int kTimerInterval = 60000;

// Makes one button of the top bar. Only the left edge varies in size and place; the callers step
// it by 840 twips, so buttons 800 wide stand 40 apart.
QPushButton *topButton(QWidget *parent, const char *name, const QString &caption, int left)
{
    QPushButton *b = button(parent, name, caption, {left, 60, 800, 375}, arial(8.25, true));
    setBackColour(b, Colours::Black);
    QPalette p = b->palette();
    p.setColor(QPalette::ButtonText, Qt::white);
    b->setPalette(p);
    return b;
}
} // namespace

// Creation order is also stacking order: a later sibling lies above an earlier one, which matters
// where two share a place. maintab must exist before the four page builders run, since each
// fetches its page from it.
void Quake::buildDesign()
{
    setObjectName(u"Quake"_s);
    setWindowTitle(u"Dravimor"_s);
    setWindowIcon(Artwork::windowIcon());
    // CustomizeWindowHint switches off the default title bar controls, so the window asks only for
    // a title and a close button, with none to minimise or maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setBackColour(this, Colours::LightGrey);
    setMouseTracking(true);

    // Qt sizes a window without its frame, so the non-client part is taken off first. The width is
    // then fixed, while the height has only a lower limit.
    const int clientWidth = ListLayout::kWindowWidth - ListLayout::kNonClientWidth;
    setFixedWidth(Twips::toPx(clientWidth));
    setMinimumHeight(Twips::toPx(ListLayout::kMinWindowHeight - ListLayout::kNonClientHeight));

    Image1 = label(this, "Image1", QString(), {30, -60, 1800, 750}, QFont());
    // The logo is asked for at the label's pixel size, so this has to follow the label's placing.
    Image1->setPixmap(Artwork::logo(Image1->size()));
    Image1->setCursor(Qt::PointingHandCursor);

    quakestart = topButton(this, "quakestart", u"Quake!"_s, 1980);
    serverget = topButton(this, "serverget", u"Update"_s, 2820);
    // Takes the very place of pingall, {3660, 60, 800, 375}. pingall is made after it and so lies
    // on top while both are visible.
    abortbutton = button(this, "abortbutton", u"ABORT"_s, {3660, 60, 800, 375}, arial(8.25, true));
    pingall = topButton(this, "pingall", u"Ping All"_s, 3660);
    sort_button = topButton(this, "sort_button", u"Sort"_s, 4500);
    connect(quakestart, &QPushButton::clicked, this, [this] { quakestart_Click(); });

    // The "?" button and the version mark lie over the logo's right end.
    Command1 = button(this, "Command1", u"?"_s, {1735, 60, 165, 210}, arial(8.25, true));
    // Runs from 1720 to 1975 while the logo ends at 1830; the translucent background lets the
    // picture show through where they overlap.
    Label3 = label(this, "Label3", u"2.0"_s, {1720, 300, 255, 135}, smallFonts(6, false));
    Label3->setAttribute(Qt::WA_TranslucentBackground);

    // The order of the captions fixes the page numbers 0 to 3 that the page builders ask for; a
    // tab moved here needs its builder's number changed too.
    maintab = new TabControl({u"Servers"_s, u"User Servers"_s, u"Recent"_s, u"Settings"_s},
                             Twips::toPx(250), this);
    maintab->setObjectName(u"maintab"_s);
    maintab->setFont(arial(8.25, false));
    setBackColour(maintab, Colours::LightGrey);
    place(maintab, {60, 480, 5250, 4170});

    buildServersPage();
    buildUserServersPage();
    buildRecentPage();
    buildSettingsPage();

    // Shares the bottom strip with the status bar, 4680 to 4935 against 4695 to 4965, so it begins
    // hidden.
    pingprogress = new QProgressBar(this);
    pingprogress->setObjectName(u"pingprogress"_s);
    pingprogress->setTextVisible(false);
    place(pingprogress, {0, 4680, 5355, 255});
    pingprogress->hide();

    sbar = new StatusBar(this);
    place(sbar, {0, 4695, clientWidth, 270});

    Timer1 = new QTimer(this);
    Timer1->setObjectName(u"Timer1"_s);
    Timer1->setInterval(kTimerInterval);

    frameBaseCaption = kFrameCaption;
}

void Quake::buildServersPage()
{
    QWidget *page = maintab->page(0);
    Frame1 = new QGroupBox(kFrameCaption, page);
    Frame1->setObjectName(u"Frame1"_s);
    Frame1->setFont(arial(8.25, false));
    Frame1->setMouseTracking(true);
    place(Frame1, {165, 315, 4935, 3690});

    scroller = new QScrollBar(Qt::Vertical, Frame1);
    scroller->setObjectName(u"scroller"_s);
    scroller->setRange(0, 100);
    scroller->setPageStep(5);
    scroller->setSingleStep(1);
    // A drag moves the rows through sliderMoved; the value changes, and
    // the change handling runs, when the thumb is released.
    scroller->setTracking(false);
    place(scroller, {4650, 240, 195, 3375});

    // Row 0 has to exist first: later rows copy the state of its Ping button, and it is the one
    // row ensureRow does not hide.
    ensureRow(0);
}

// Grows the list until row i exists: with one row present, ensureRow(3) makes rows 1, 2 and 3. An
// existing row comes back untouched. i must not be negative, and the reference holds only until a
// later append, which may move the elements.
ServerRow &Quake::ensureRow(int i)
{
    while (rows.size() <= i) {
        const int n = int(rows.size());
        // Takes the place a control has in row 0 and lets rowTop carry the top down to row n;
        // left, width and height are the same in every row.
        const auto at = [n](int left, int top, int width, int height) {
            return Geometry{left, ListLayout::rowTop(top, n), width, height};
        };
        ServerRow row;
        row.connect = button(Frame1, "connect", u"Connect"_s, at(495, 240, 3105, 225),
                             arial(8.25, true));
        row.servernum = label(Frame1, "servernum", u"#"_s, at(50, 420, 285, 165),
                              smallFonts(6.75, true));
        row.servernum->setAlignment(Qt::AlignCenter);
        row.address = box(Frame1, "address", u"address"_s, at(480, 480, 1800, 255), Colours::Blue);
        row.map = box(Frame1, "map", u"map"_s, at(2325, 480, 615, 255), Colours::Purple);
        row.players = box(Frame1, "players", u"players"_s, at(3015, 480, 615, 255),
                          Colours::Purple);
        row.ping = button(Frame1, "ping", u"Ping"_s, at(3705, 240, 855, 225), arial(8.25, true));
        // A row added during Ping All is a copy of row 0: disabled with it.
        if (n > 0)
            row.ping->setEnabled(rows[0].ping->isEnabled());
        // n is captured by value, so the handler keeps its row index after the loop moves on.
        connect(row.ping, &QPushButton::clicked, this, [this, n] { ping_Click(n); });
        row.pingtime = box(Frame1, "pingtime", u"?"_s, at(3705, 480, 855, 255), Colours::Blue);
        row.Label5 = label(Frame1, "Label5", u"["_s, at(330, 270, 135, 495), symbol(18, true));
        row.Label5->setAlignment(Qt::AlignCenter);
        if (n > 0)
            setRowVisible(row, false);
        connect(row.connect, &QPushButton::clicked, this, [this, n] { connect_Click(n); });
        rows.append(row);
    }
    return rows[i];
}

// Lays out four entries of two lines each, 780 twips apart: y is 360, 1140, 1920 and 2700. The
// second line ends at y + 675, which leaves 105 twips free before the next entry.
void Quake::buildUserServersPage()
{
    QWidget *page = maintab->page(1);
    for (int k = 0; k < 4; ++k) {
        const int y = 360 + 780 * k;
        UserEntry &e = user[k];
        e.uconnect = button(page, "uconnect", u"Connect"_s, {480, y, 855, 315}, arial(8.25, true));
        e.uname = textBox(page, "uname", u"Server Name"_s, {1440, y, 2415, 315},
                          arial(8.25, false), Qt::AlignCenter);
        e.uping = button(page, "uping", u"Ping"_s, {3960, y, 855, 315}, arial(8.25, true));
        e.uaddress = textBox(page, "uaddress", u"IP Address"_s, {480, y + 360, 3375, 315},
                             arial(8.25, false), Qt::AlignCenter);
        e.upingtime = box(page, "upingtime", u"?"_s, {3960, y + 360, 855, 315}, Colours::Blue);
        connect(e.uconnect, &QPushButton::clicked, this, [this, k] { uconnect_Click(k); });
        connect(e.uping, &QPushButton::clicked, this, [this, k] { uping_Click(k); });
    }
    for (int j = 0; j < 3; ++j) {
        auto *line = new QFrame(page);
        line->setObjectName(u"Line1"_s);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Plain);
        line->setLineWidth(1);
        // A plain frame is drawn in the palette's foreground colour, so the text colour is what
        // makes the line red.
        setTextColour(line, Colours::Red);
        place(line, {180, 1080 + 780 * j, 4800, 15});
        Line1[j] = line;
    }
}

// Lays out five rows 600 twips apart, y running from 480 to 2880. The bracket reaches furthest
// down, to y + 525, so 75 twips stay free between rows.
void Quake::buildRecentPage()
{
    QWidget *page = maintab->page(2);
    for (int k = 0; k < 5; ++k) {
        const int y = 480 + 600 * k;
        RecentRow &r = recent[k];
        r.rservernum = label(page, "rservernum", u"#"_s, {240, y + 180, 285, 165},
                             smallFonts(6.75, true));
        r.rservernum->setAlignment(Qt::AlignCenter);
        r.rLabel5 = label(page, "rLabel5", u"["_s, {525, y + 30, 135, 495}, symbol(18, true));
        r.rLabel5->setAlignment(Qt::AlignCenter);
        r.rconnect = button(page, "rconnect", u"Connect"_s, {k == 0 ? 720 : 690, y, 3105, 225},
                            arial(8.25, true));
        r.rping = button(page, "rping", u"Ping"_s, {3900, y, 855, 225}, arial(8.25, true));
        r.raddress = box(page, "raddress", u"address"_s, {675, y + 240, 1800, 255}, Colours::Blue);
        r.rmap = box(page, "rmap", u"map"_s, {2520, y + 240, 615, 255}, Colours::Purple);
        r.rplayers = box(page, "rplayers", u"players"_s, {3210, y + 240, 615, 255},
                         Colours::Purple);
        r.rpingtime = box(page, "rpingtime", u"?"_s, {3900, y + 240, 855, 255}, Colours::Blue);
        connect(r.rconnect, &QPushButton::clicked, this, [this, k] { rconnect_Click(k); });
        connect(r.rping, &QPushButton::clicked, this, [this, k] { rping_Click(k); });
    }
}

void Quake::buildSettingsPage()
{
    QWidget *page = maintab->page(3);
    const QFont bold = arial(8.25, true);
    Label2 = label(page, "Label2", u"Quake Directory:  "_s, {360, 510, 1455, 255}, bold);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    quakecommand = textBox(page, "quakecommand", u"c:\\quake_sw\\"_s, {1800, 480, 3135, 315},
                           arial(8.25, false), Qt::AlignLeft | Qt::AlignVCenter);
    startquest = checkBox(page, "startquest", u"   Show start box when lauching Quake?"_s,
                          {360, 840, 4215, 255}, bold, true);
    startupquest = checkBox(page, "startupquest", u"   Launch Quake at startup?"_s,
                            {360, 1080, 4215, 255}, bold, false);
    // This check box, updatetime and Label4 read as one sentence across the line, so a change of
    // wording or width in one affects where the next must stand.
    updatequest = checkBox(page, "updatequest", u"   Update server list every"_s,
                           {360, 1320, 2415, 255}, bold, false);
    updatetime = textBox(page, "updatetime", u"10"_s, {2820, 1320, 375, 255},
                         smallFonts(6.75, true), Qt::AlignRight | Qt::AlignVCenter);
    Label4 = label(page, "Label4", u"minutes."_s, {3270, 1330, 855, 195}, bold);
    pingallafterupdate = checkBox(
        page, "pingallafterupdate",
        u"   \"Ping All\" servers after getting latest server list?"_s, {360, 1560, 4695, 255},
        bold, false);
    sortquest = checkBox(page, "sortquest", u"   Automatically sort servers after \"Ping All\"?"_s,
                         {360, 1800, 4215, 255}, bold, true);
    // The runs of blanks leave room for the two check boxes below, at 1875 and 3600, so a new text
    // or font here means moving them. They are made after the label and therefore lie above it.
    Label1 = label(page, "Label1", u"Sort by map name      then by ping time      ."_s,
                   {360, 2040, 3675, 255}, bold);
    sortbymap = checkBox(page, "sortbymap", QString(), {1875, 2055, 195, 195},
                         smallFonts(6.75, false), true);
    sortbyspeed = checkBox(page, "sortbyspeed", QString(), {3600, 2055, 195, 195},
                           smallFonts(6.75, false), true);
}
