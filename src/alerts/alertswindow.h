#pragma once

#include "alerts/alert.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

// The "Alerts" window: every alert set, one a line ("Slipgate Central
// (127.0.0.1:27500): tell me when a match starts"), with Remove (or the
// Delete key) for the one chosen.
class AlertsWindow : public QWidget
{
    Q_OBJECT
public:
    explicit AlertsWindow(QWidget *parent = nullptr);

    // Shows these alerts, keeping the chosen line where it still is.
    void showAlerts(const QList<Alert> &alerts);
    // Shows the window with the list focused.
    void open();

    QListWidget *list() const { return m_list; }

    // One line of the list.
    static QString lineText(const Alert &alert);

signals:
    void removeRequested(const Alert &alert);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void removeChosen();

    QList<Alert> m_alerts;
    QListWidget *m_list = nullptr;
    QLabel *m_count = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_close = nullptr;
};
