#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

// One notification a time through org.freedesktop.Notifications on the
// session bus, with actions the user can invoke from it.
class DesktopNotifier : public QObject
{
    Q_OBJECT
public:
    explicit DesktopNotifier(QObject *parent = nullptr);

    // actions: key, label, key, label... The notification's id, or nothing
    // when no notification service answered.
    std::optional<uint> notify(const QString &summary, const QString &body,
                               const QStringList &actions);

signals:
    void actionInvoked(uint id, const QString &actionKey);

private slots:
    void onActionInvoked(uint id, const QString &actionKey);

private:
    bool m_listening = false;
};
