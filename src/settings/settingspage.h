#pragma once

#include <QObject>
#include <QString>
#include <optional>

class AppSettings;
class ProxiesWindow;
class QCheckBox;
class QLabel;
class QPushButton;
class QLineEdit;
class QWidget;

// The Settings tab: the Quake directory and the options of start-up,
// update, Ping All, sorting, the list's source and routes through
// QuakeWorld proxies. It shows the settings
// and puts every edit into them at once.
class SettingsPage : public QObject
{
    Q_OBJECT
public:
    // Lays the controls out on page.
    SettingsPage(QWidget *page, AppSettings &settings);

    // The hint for one of the page's controls.
    std::optional<QString> hintFor(const QObject *control) const;

signals:
    // "Open qw:// links with Dravimor" was pressed.
    void qwLinksRequested();

private:
    struct Check;
    struct Edit;
    QList<Check> checks() const;
    QList<Edit> edits() const;
    // The controls' state to the settings, and back.
    void keepEdited();
    void showSettings();

    AppSettings &m_settings;
    bool m_showingSettings = false;
    QLabel *m_quakeDirLabel = nullptr;
    QLineEdit *m_quakeDirEdit = nullptr;
    QCheckBox *m_showStartBoxCheck = nullptr;
    QCheckBox *m_launchAtStartCheck = nullptr;
    QCheckBox *m_autoUpdateCheck = nullptr;
    QLineEdit *m_updateMinutesEdit = nullptr;
    QLabel *m_minutesLabel = nullptr;
    QCheckBox *m_pingAllAfterUpdateCheck = nullptr;
    QCheckBox *m_sortAfterPingAllCheck = nullptr;
    QLabel *m_sortByLabel = nullptr;
    QCheckBox *m_sortByMapCheck = nullptr;
    QCheckBox *m_sortByPingCheck = nullptr;
    QCheckBox *m_pingAllAtOnceCheck = nullptr;
    QCheckBox *m_useMastersCheck = nullptr;
    QLineEdit *m_mastersEdit = nullptr;
    QPushButton *m_qwLinksButton = nullptr;
    QPushButton *m_proxiesButton = nullptr;
    QCheckBox *m_fastestRouteCheck = nullptr;
    ProxiesWindow *m_proxiesWindow = nullptr; // made when first asked for
};
