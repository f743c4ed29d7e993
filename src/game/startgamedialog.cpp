#include "game/startgamedialog.h"

#include "display/twips.h"
#include "game/startpicture.h"
#include "widgets/controls.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

using namespace Qt::Literals::StringLiterals;
using namespace Controls;

// A child of the main window, shown as a window of its own: it goes when
// the main window goes, and never keeps the program running by itself.
StartGameDialog::StartGameDialog(QWidget *owner, std::function<void()> start)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_start(std::move(start))
{
    setObjectName(u"startGameDialog"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"Dravimor"_s);
    setFixedSize(Twips::toPx(5775), Twips::toPx(4515));

    instructions = label(this, "instructions",
                         tr("Once Quake starts, bring down the console  with the \"~\" (tilda) key "
                            "(as shown below).  Then hit ALT-TAB or ALT-ENTER to switch back to "
                            "Dravimor. "),
                         {120, 120, 5535, 735}, arial(9, true));
    instructions->setFrameShape(QFrame::Box);
    instructions->setFrameShadow(QFrame::Plain);
    instructions->setWordWrap(true);
    instructions->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    picture = label(this, "picture", QString(), {480, 960, 4860, 3060}, QFont());
    picture->setFrameShape(QFrame::Box);
    picture->setFrameShadow(QFrame::Plain);
    picture->setScaledContents(true);
    picture->setPixmap(StartPicture::draw());
    picture->setAccessibleName(tr("The game's screen with its console pulled down"));

    startButton =
        button(this, "startButton", tr("Start Quake!"), {480, 4080, 2175, 405}, arial(12, true));
    startButton->setFocusPolicy(Qt::StrongFocus);
    cancelButton =
        button(this, "cancelButton", tr("Cancel"), {3120, 4080, 2175, 405}, arial(12, true));
    cancelButton->setFocusPolicy(Qt::StrongFocus);

    connect(startButton, &QPushButton::clicked, this, [this] { startGame(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
}

void StartGameDialog::startGame()
{
    // No new check: the directory text is taken as it is at this press.
    m_start();
    close();
}

void StartGameDialog::cancel()
{
    close();
}

void StartGameDialog::showCentred()
{
    // The frame's size is only known once a window manager has framed the
    // shown box: until then the box is centred by its own size.
    centre(frameGeometry().size());
    show();
    raise();
}

void StartGameDialog::centre(QSize outer)
{
    const QScreen *s = screen();
    if (!s)
        return;
    const QRect area = s->geometry();
    move(area.x() + area.width() / 2 - outer.width() / 2,
         area.y() + area.height() / 2 - outer.height() / 2);
}

bool StartGameDialog::event(QEvent *event)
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
