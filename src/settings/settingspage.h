#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class QLineEdit;
class QWidget;
class SettingsStore;

// The Settings tab: the Quake directory and the options of start-up,
// update, Ping All and sorting.
class SettingsPage : public QObject
{
    Q_OBJECT
public:
    // Lays the controls out on page.
    explicit SettingsPage(QWidget *page);

    // Reads the page's keys of the start-up section, defaults for missing
    // or unreadable values.
    void load(const SettingsStore &store);
    // Puts the page's keys and values into values.
    void save(QHash<QString, QString> &values) const;
    // Writes the page's keys of the other sections.
    void saveOtherSections(SettingsStore &store) const;

    QString quakeDir() const;
    void setQuakeDir(const QString &text);
    bool showStartBox() const;
    bool launchAtStartup() const;
    bool updateAutomatically() const;
    QString updateMinutes() const;
    bool pingAllAfterUpdate() const;
    bool sortAfterPingAll() const;
    bool sortByMap() const;
    bool sortBySpeed() const;
    bool pingAllAtOnce() const;
    bool useMasters() const;
    QString masters() const;

    // The hint for one of the page's controls.
    std::optional<QString> hintFor(const QObject *control) const;

signals:
    // "Open qw:// links with Dravimor" was pressed.
    void qwLinksRequested();

private:
    struct Check;
    QList<Check> checks() const;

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
};
