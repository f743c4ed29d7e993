/*
 * Sets up a sunken one-line label and keeps an optional control at its right end. The control is
 * placed when it is given, when the bar is resized and when the control is shown or hidden, which
 * the event filter notices.
 */
#include "widgets/statusbar.h"

#include "widgets/controls.h"

#include <QEvent>

StatusBar::StatusBar(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("statusBar"));
    setTextFormat(Qt::PlainText);
    setFont(Controls::arial(9, true));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setIndent(3);
    setMouseTracking(true);
}

void StatusBar::setTrailingControl(QWidget *control)
{
    m_trailing = control;
    control->setParent(this);
    control->installEventFilter(this);
    placeTrailingControl();
}

void StatusBar::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    placeTrailingControl();
}

bool StatusBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_trailing && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        placeTrailingControl();
    return QLabel::eventFilter(watched, event);
}

void StatusBar::placeTrailingControl()
{
    if (!m_trailing) {
        setContentsMargins(0, 0, 0, 0);
        return;
    }
    const int width = m_trailing->sizeHint().width();
    // In a bar 400 wide with a frame of 1, a control 60 wide starts at 339.
    m_trailing->setGeometry(this->width() - width - frameWidth(), frameWidth(), width,
                            height() - 2 * frameWidth());
    // isVisibleTo() also holds while the bar itself is still hidden.
    setContentsMargins(0, 0, m_trailing->isVisibleTo(this) ? width : 0, 0);
}
