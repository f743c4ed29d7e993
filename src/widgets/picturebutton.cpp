/*
 * Turns a label into a button: mouse, keyboard and accessibility actions all end in press(), which
 * emits clicked(). Painting goes through a cached pixmap, which setDrawing() drops and
 * paintEvent() fills again when it no longer fits.
 */
#include "widgets/picturebutton.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

using namespace Qt::Literals::StringLiterals;

namespace {
class PictureButtonInterface : public QAccessibleWidget
{
public:
    explicit PictureButtonInterface(PictureButton *button)
        : QAccessibleWidget(button, QAccessible::Button)
    {
    }
    QStringList actionNames() const override
    {
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override
    {
        if (action == pressAction())
            static_cast<PictureButton *>(widget())->press();
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface *pictureButtonInterface(const QString &className, QObject *object)
{
    // Returning null for other class names leaves them to Qt's other factories.
    if (className == u"PictureButton"_s)
        return new PictureButtonInterface(static_cast<PictureButton *>(object));
    return nullptr;
}
} // namespace

PictureButton::PictureButton(QWidget *parent) : QLabel(parent)
{
    // A static's initialiser runs once, so the first button installs the factory for all later
    // ones.
    static const bool installed = [] {
        QAccessible::installFactory(pictureButtonInterface);
        return true;
    }();
    Q_UNUSED(installed);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

void PictureButton::keyPressEvent(QKeyEvent *event)
{
    // Enter on the numeric pad carries KeypadModifier, which must not count; Ctrl+Enter goes on to
    // QLabel.
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (plain) {
            press();
            return;
        }
        break;
    default:
        break;
    }
    QLabel::keyPressEvent(event);
}

void PictureButton::setDrawing(Drawing draw)
{
    m_draw = std::move(draw);
    // A null picture forces the new drawing even at an unchanged size.
    m_picture = QPixmap();
    update();
}

void PictureButton::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // A button of the left mouse button, released over it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        press();
}

void PictureButton::paintEvent(QPaintEvent *event)
{
    if (m_draw) {
        const qreal ratio = devicePixelRatioF();
        // At ratio 1.5 a 100x40 button keeps a 150x60 pixmap. The drawing must set the ratio on
        // its pixmap, or it runs again at each paint.
        if (m_picture.isNull() || m_picture.deviceIndependentSize().toSize() != size() ||
            !qFuzzyCompare(m_picture.devicePixelRatio(), ratio))
            m_picture = m_draw(size(), ratio);
        // The temporary painter ends with this statement, before the focus frame's painter begins
        // on the same widget.
        QPainter(this).drawPixmap(0, 0, m_picture);
    } else {
        QLabel::paintEvent(event);
    }
    // Like the style's focus frames: shown once the keyboard moves the focus.
    if (!hasFocus() || !window()->testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    // The picture covers the whole control: the focus is a dotted frame
    // over it, inside the part of it that its parent shows.
    QRect visible = rect();
    if (const QWidget *parent = parentWidget())
        visible &= QRect(mapFromParent(QPoint(0, 0)), parent->size());
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    // The pen adds a pixel to width and height: 100 visible pixels give a frame from 1 to 98.
    painter.drawRect(visible.adjusted(1, 1, -2, -2));
}
