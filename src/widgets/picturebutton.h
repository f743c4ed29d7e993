#pragma once

#include <QLabel>
#include <functional>

// A picture that acts as a button: a click, Enter or Space presses it, it
// shows the keyboard focus, and screen readers see a button with a press
// action.
class PictureButton : public QLabel
{
    Q_OBJECT
public:
    explicit PictureButton(QWidget *parent = nullptr);

    void press() { emit clicked(); }

    // The picture, drawn when the button is first painted and again at a
    // new size or screen resolution: the window can be on the screen
    // before what drawing it needs (fonts) is loaded.
    using Drawing = std::function<QPixmap(QSize size, qreal devicePixelRatio)>;
    void setDrawing(Drawing draw);

signals:
    void clicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Drawing m_draw;
    QPixmap m_picture;
};
