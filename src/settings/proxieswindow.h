#pragma once

#include <QWidget>

class AppSettings;
class QLabel;
class QLineEdit;
class QPushButton;

// The "Proxies" window of the Settings tab: the QuakeWorld proxies that
// routes never go through, typed as addresses ("a.b.c.d" for every proxy
// there, "a.b.c.d:port" for one). An edit is kept once the box is left
// or Enter is pressed; what is no address is named, and left out.
class ProxiesWindow : public QWidget
{
    Q_OBJECT
public:
    ProxiesWindow(AppSettings &settings, QWidget *parent = nullptr);

    // Shows the window with the settings' list in the box.
    void open();

private:
    void keepEdited();

    AppSettings &m_settings;
    QLineEdit *m_ignored = nullptr;
    QLabel *m_problem = nullptr;
    QPushButton *m_close = nullptr;
};
