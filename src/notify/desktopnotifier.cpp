/*
 * Sends notifications to the session bus's notification service and passes invoked actions on as a
 * signal. notify() subscribes to the service's ActionInvoked signal, makes the call without
 * waiting, and a watcher brings the new notification's id to the callback. That id is what links a
 * later actionInvoked() to its notification, so callers have to keep it.
 */
#include "notify/desktopnotifier.h"

#include "display/outsidetext.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

using namespace Qt::Literals::StringLiterals;

namespace {
// Serves as the interface name as well as the service name in the calls below.
const QString kService = u"org.freedesktop.Notifications"_s;
const QString kPath = u"/org/freedesktop/Notifications"_s;
// A service that does not answer in this time counts as absent.
constexpr int kCallTimeoutMs = 2000;
// A few lines.
constexpr qsizetype kMaxBody = 1000;
} // namespace

DesktopNotifier::DesktopNotifier(QObject *parent) : QObject(parent) {}

void DesktopNotifier::notify(const QString &summary, const QString &body,
                             const QStringList &actions,
                             std::function<void(std::optional<uint> id)> answered)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        // Queued so that the callback runs after notify() has returned, just as it does when the
        // service answers.
        QMetaObject::invokeMethod(
            this, [answered = std::move(answered)] { answered(std::nullopt); },
            Qt::QueuedConnection);
        return;
    }
    // Subscribed before the call goes out, so that an early click is not missed. If it fails,
    // m_listening stays false and the next notify() tries again.
    if (!m_listening)
        m_listening = bus.connect(kService, kPath, kService, u"ActionInvoked"_s, this,
                                  SLOT(onActionInvoked(uint, QString)));
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, u"Notify"_s);
    // The 0 replaces no earlier notification, and the -1 leaves the time on screen to the service.
    call << u"Dravimor"_s << uint(0) << QString() << OutsideText::bounded(summary)
         << OutsideText::escaped(body, kMaxBody) << actions << QVariantMap() << int(-1);
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [answered = std::move(answered)](QDBusPendingCallWatcher *done) {
                const QDBusPendingReply<uint> reply = *done;
                // The watcher's own signal is running, so it cannot be deleted on the spot.
                done->deleteLater();
                // An error reply and a timeout both make the reply invalid, and the callback then
                // gets nothing.
                answered(reply.isValid() ? std::optional<uint>(reply.value()) : std::nullopt);
            });
}

void DesktopNotifier::onActionInvoked(uint id, const QString &actionKey)
{
    emit actionInvoked(id, actionKey);
}
