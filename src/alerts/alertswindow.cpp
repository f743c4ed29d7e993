/*
 * Shows the alerts it is given and asks for removals by signal; it does not change the alerts
 * itself. showAlerts fills the list and keeps a copy in the same order, so a row number is also an
 * index into m_alerts. The Remove button and the Delete key both end in removeChosen, and the line
 * goes only when the owner calls showAlerts again.
 */
#include "alerts/alertswindow.h"

#include "widgets/controls.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

AlertsWindow::AlertsWindow(QWidget *parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(u"alertsWindow"_s);
    setWindowTitle(tr("Alerts"));
    m_list = new QListWidget(this);
    m_list->setObjectName(u"alertsList"_s);
    Controls::setSpokenName(m_list, tr("Alerts"));
    // Lets eventFilter see the list's key presses before the list does.
    m_list->installEventFilter(this);
    m_count = new QLabel(this);
    m_count->setObjectName(u"alertsCount"_s);
    m_count->setTextFormat(Qt::PlainText);
    m_count->setWordWrap(true);
    m_remove = new QPushButton(tr("&Remove"), this);
    m_remove->setObjectName(u"removeAlertButton"_s);
    Controls::setSpokenName(m_remove, tr("Remove the chosen alert"));
    m_close = new QPushButton(tr("Close"), this);
    m_close->setObjectName(u"closeAlertsButton"_s);
    Controls::setSpokenName(m_close, tr("Close the Alerts window"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_count, 1);
    buttons->addWidget(m_remove);
    buttons->addWidget(m_close);
    layout->addLayout(buttons);
    resize(520, 280);

    connect(m_remove, &QPushButton::clicked, this, &AlertsWindow::removeChosen);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_list, &QListWidget::currentRowChanged, this,
            [this](int row) { m_remove->setEnabled(row >= 0); });
    // Puts the count text and the Remove button into their state for an empty list before the
    // window is first shown.
    showAlerts({});
}

QString AlertsWindow::lineText(const Alert &alert)
{
    return tr("%1 (%2): tell me when %3")
        .arg(Alerts::serverText(alert), QString::fromLatin1(alert.address),
             Alerts::whenText(alert.kind));
}

void AlertsWindow::showAlerts(const QList<Alert> &alerts)
{
    // Read before clear(), which leaves no current row. If the last of three lines was chosen (row
    // 2) and one alert went, the bound below gives row 1; with nothing chosen before (-1) it gives
    // row 0.
    const int chosen = m_list->currentRow();
    m_alerts = alerts;
    m_list->clear();
    for (const Alert &alert : alerts)
        m_list->addItem(lineText(alert));
    if (!alerts.isEmpty())
        m_list->setCurrentRow(qBound(0, chosen, int(alerts.size()) - 1));
    // With no alerts the current row is -1, which disables the button.
    m_remove->setEnabled(m_list->currentRow() >= 0);
    m_count->setText(alerts.isEmpty()
                         ? tr("No alerts. Choose \u201cTell me when\u2026\u201d in a server's menu "
                              "or its Server details window to set one.")
                         : tr("%1 of %2 alerts").arg(alerts.size()).arg(Alerts::kMaxAlerts));
}

void AlertsWindow::open()
{
    show();
    // show() alone would leave a window that is already open behind the others.
    raise();
    activateWindow();
    m_list->setFocus(Qt::OtherFocusReason);
}

void AlertsWindow::removeChosen()
{
    // The row is -1 when nothing is chosen, so Delete in an empty list asks for nothing.
    const int row = m_list->currentRow();
    // A copy: the list shown changes while the alert is removed.
    if (row >= 0 && row < m_alerts.size())
        emit removeRequested(Alert(m_alerts.at(row)));
}

bool AlertsWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        removeChosen();
        // The key press is used up here and does not go on to the list.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
