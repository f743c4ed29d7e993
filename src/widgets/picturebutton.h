#pragma once

#include <QLabel>

// A picture that acts as a button: a click, Enter or Space presses it, it
// shows the keyboard focus, and screen readers see a button with a press
// action.
class PictureButton : public QLabel
{
    Q_OBJECT
public:
    explicit PictureButton(QWidget *parent = nullptr);

    void press() { emit clicked(); }

signals:
    void clicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
