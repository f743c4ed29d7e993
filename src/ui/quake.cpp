/*
 * Runs the frame of the main window: it builds the controls, routes their signals to handlers, and
 * converts place and size between twips and pixels. Design mode holds back layout until the first
 * height is set. After that setWindowHeight lays out at once, while resizes from Qt queue a single
 * layout. Closing runs the unload handler once.
 */
#include "ui/quake.h"

#include "platform/httpfetch.h"
#include "ui/listlayout.h"
#include "ui/statusbar.h"
#include "ui/tabcontrol.h"
#include "ui/twips.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

Quake::Quake(const Platform &platform, const QString &appDir, QWidget *parent)
    : QWidget(parent), m_platform(platform), m_appDir(appDir)
{
    // Creates the controls that the connections below use, so it must come first.
    buildDesign();
    // setWindowHeight takes kNonClientHeight off again, which leaves a client area of 4965 twips.
    // No layout follows, as m_inDesign is still true.
    setWindowHeight(4965 + ListLayout::kNonClientHeight);
    m_inDesign = false;

    connect(scroller, &QScrollBar::valueChanged, this, [this] { scroller_Change(); });
    connect(scroller, &QScrollBar::sliderMoved, this, [this] { scroller_Scroll(); });
    connect(pingall, &QPushButton::clicked, this, [this] { pingall_Click(); });
    connect(abortbutton, &QPushButton::clicked, this, [this] { abortbutton_Click(); });
    connect(sort_button, &QPushButton::clicked, this, [this] { sort_button_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(maintab, &TabControl::currentChanged, this, [this] { maintab_Click(); });
    watchHints(this);
    // textChanged also fires when code sets the text, so filling in an address shows this hint
    // too.
    for (const UserEntry &e : user)
        connect(e.uaddress, &QLineEdit::textChanged, this,
                [this] { setStatusText(u"Server IP address to connect to"_s); });

    HTTP1 = new HttpFetch(this);
    connect(HTTP1, &HttpFetch::timedOut, this, [this] { HTTP1_Timeout(); });
    connect(serverget, &QPushButton::clicked, this, [this] { serverget_Click(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    Timer1->start();
}

Quake::~Quake() = default;

QString Quake::appFile(const QString &name) const
{
    return QDir(m_appDir).filePath(name);
}

int Quake::windowHeight() const
{
    return Twips::fromPx(height()) + ListLayout::kNonClientHeight;
}

void Quake::setWindowHeight(int twips)
{
    // The height passed in is the outer one, but Qt's resize takes the client area.
    resize(width(), Twips::toPx(twips - ListLayout::kNonClientHeight));
    // The layout follows at once, shown or not.
    if (!m_inDesign)
        Form_Resize();
}

int Quake::windowWidth() const
{
    return Twips::fromPx(width()) + ListLayout::kNonClientWidth;
}

int Quake::scrollOffset() const
{
    return scroller->value();
}

void Quake::setScrollOffset(int offset)
{
    // The scroll bar clamps the offset to its range, and a changed value runs scroller_Change just
    // as a user's scroll does.
    scroller->setValue(offset);
}

QString Quake::statusText() const
{
    return sbar->text();
}

void Quake::setStatusText(const QString &text)
{
    sbar->setText(text);
}

void Quake::freezePainting()
{
    m_freeze.freeze(maintab);
}

float Quake::windowTop() const
{
    // Pixels are coarser than twips, so the stored value is returned while it still maps to the
    // current pixel; otherwise the window has moved and the pixel position counts.
    return Twips::toPx(qRound(m_topTwips)) == y() ? m_topTwips : float(Twips::fromPx(y()));
}

float Quake::windowLeft() const
{
    return Twips::toPx(qRound(m_leftTwips)) == x() ? m_leftTwips : float(Twips::fromPx(x()));
}

void Quake::setWindowTop(float twips)
{
    m_topTwips = twips;
    move(x(), Twips::toPx(qRound(twips)));
}

void Quake::setWindowLeft(float twips)
{
    m_leftTwips = twips;
    move(Twips::toPx(qRound(twips)), y());
}

void Quake::closeEvent(QCloseEvent *event)
{
    if (!m_unloaded) {
        // Set before the call, so a close arriving during Form_Unload doesn't unload again.
        m_unloaded = true;
        Form_Unload();
    }
    QWidget::closeEvent(event);
}

void Quake::resizeEvent(QResizeEvent *)
{
    // Qt may deliver a resize in the middle of painting the window; the
    // layout lets other events run, which must not happen there. So it
    // runs from the event queue, once for any number of resizes.
    if (m_inDesign || m_relayoutQueued)
        return;
    m_relayoutQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the layout, so a resize that arrives while it runs can queue another.
            m_relayoutQueued = false;
            Form_Resize();
        },
        Qt::QueuedConnection);
}
