#include "game/quakestartform.h"

#include "game/startpicture.h"
#include "widgets/controls.h"
#include "display/twips.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

using namespace Qt::Literals::StringLiterals;
using namespace Controls;

namespace {
const QString kDesignText =
    u"Once Quake starts, bring down the console  with the \"~\" (tilda) key (as shown below).  "
    u"Then hit ALT-TAB or ALT-ENTER to switch back to Dravimor. "_s;
} // namespace

// A child of the main window, shown as a window of its own: it goes when
// the main window goes, and never keeps the program running by itself.
Quakestartform::Quakestartform(QWidget *owner, std::function<void()> start)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_start(std::move(start))
{
    setObjectName(u"Quakestartform"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"Dravimor"_s);
    setFixedSize(Twips::toPx(5775), Twips::toPx(4515));

    Label1 = label(this, "Label1", kDesignText, {120, 120, 5535, 735}, arial(9, true));
    Label1->setFrameShape(QFrame::Box);
    Label1->setFrameShadow(QFrame::Plain);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Image1 = label(this, "Image1", QString(), {480, 960, 4860, 3060}, QFont());
    Image1->setFrameShape(QFrame::Box);
    Image1->setFrameShadow(QFrame::Plain);
    Image1->setScaledContents(true);
    Image1->setPixmap(StartPicture::draw());

    startquake =
        button(this, "startquake", u"Start Quake!"_s, {480, 4080, 2175, 405}, arial(12, true));
    startquake->setFocusPolicy(Qt::StrongFocus);
    cancelstartquake =
        button(this, "cancelstartquake", u"Cancel"_s, {3120, 4080, 2175, 405}, arial(12, true));
    cancelstartquake->setFocusPolicy(Qt::StrongFocus);

    connect(startquake, &QPushButton::clicked, this, [this] { startquake_Click(); });
    connect(cancelstartquake, &QPushButton::clicked, this, [this] { cancelstartquake_Click(); });
}

void Quakestartform::startquake_Click()
{
    // No new check: the directory text is taken as it is at this press.
    m_start();
    close();
}

void Quakestartform::cancelstartquake_Click()
{
    close();
}

void Quakestartform::showCentred()
{
    // The frame's size is only known once a window manager has framed the
    // shown box: until then the box is centred by its own size.
    centre(frameGeometry().size());
    show();
    raise();
}

void Quakestartform::centre(QSize outer)
{
    const QScreen *s = screen();
    if (!s)
        return;
    const QRect area = s->geometry();
    move(area.x() + area.width() / 2 - outer.width() / 2,
         area.y() + area.height() / 2 - outer.height() / 2);
}

bool Quakestartform::event(QEvent *event)
{
    // Only a move or a resize is looked at afterwards: other events, such
    // as the deferred delete after closing, may end the box.
    const QEvent::Type type = event->type();
    const bool handled = QWidget::event(event);
    if ((type == QEvent::Move || type == QEvent::Resize) && !m_frameCentred && isVisible() &&
        frameGeometry().size() != size()) {
        m_frameCentred = true;
        centre(frameGeometry().size());
    }
    return handled;
}
