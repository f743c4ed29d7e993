#pragma once

#include <QLabel>

// The status bar along the bottom edge: one line of simple text.
class StatusBar : public QLabel
{
    Q_OBJECT
public:
    explicit StatusBar(QWidget *parent = nullptr);
};
