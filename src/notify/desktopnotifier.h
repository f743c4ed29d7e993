#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Notifications through org.freedesktop.Notifications on the session bus,
// with actions the user can invoke from them. The calls do not wait: the
// service's answer comes back to a callback, so a slow or stuck service
// never holds up the window.
class DesktopNotifier : public QObject
{
    Q_OBJECT
public:
    explicit DesktopNotifier(QObject *parent = nullptr);

    // summary and body are plain text: the service shows the summary as
    // it is, and many read the body as markup, so the body goes escaped;
    // both are bounded (OutsideText).
    // actions: key, label, key, label... answered gets the notification's
    // id, or nothing when no notification service answered (within a
    // bounded time); it is called later, from the event loop.
    void notify(const QString &summary, const QString &body, const QStringList &actions,
                std::function<void(std::optional<uint> id)> answered);

signals:
    void actionInvoked(uint id, const QString &actionKey);

private slots:
    void onActionInvoked(uint id, const QString &actionKey);

private:
    bool m_listening = false;
};
