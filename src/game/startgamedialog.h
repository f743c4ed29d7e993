#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

// The start box: tells the user how to get from the game back to this
// window before the game is started. Closing it discards it, so every
// opening starts from its design.
class StartGameDialog : public QWidget
{
    Q_OBJECT
public:
    // start runs the game when the user presses "Start Quake!".
    StartGameDialog(QWidget *owner, std::function<void()> start);

    QLabel *instructions = nullptr;
    QLabel *picture = nullptr;
    QPushButton *startButton = nullptr;
    QPushButton *cancelButton = nullptr;

    void startGame();
    void cancel();

    // Shows the box in the middle of its screen, in front.
    void showCentred();

protected:
    bool event(QEvent *event) override;

private:
    void centre(QSize outer);

    std::function<void()> m_start;
    // Centred by its frame once the window manager has framed it.
    bool m_frameCentred = false;
};
