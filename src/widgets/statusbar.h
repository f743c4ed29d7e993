#pragma once

#include <QLabel>
#include <QPointer>

// The status bar along the bottom edge: one line of simple text, and at
// its right end, while shown, a control that acts on what the text tells
// (the wait's ABORT).
class StatusBar : public QLabel
{
    Q_OBJECT
public:
    explicit StatusBar(QWidget *parent = nullptr);

    // control becomes the bar's child at its right end; the text stops
    // short of it while it shows.
    void setTrailingControl(QWidget *control);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeTrailingControl();

    QPointer<QWidget> m_trailing;
};
