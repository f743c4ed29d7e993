/*
 * Sends a notification as a blocking D-Bus call and passes the actions the user invokes on as a Qt
 * signal. The subscription to those actions is made on the first notify() that finds a session
 * bus.
 */
#include "notify/desktopnotifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QVariantMap>

using namespace Qt::Literals::StringLiterals;

namespace {
const QString kService = u"org.freedesktop.Notifications"_s;
const QString kPath = u"/org/freedesktop/Notifications"_s;
// A service that does not answer in this time counts as absent: the
// window must not hang on a stuck bus.
constexpr int kCallTimeoutMs = 2000;
} // namespace

DesktopNotifier::DesktopNotifier(QObject *parent) : QObject(parent) {}

std::optional<uint> DesktopNotifier::notify(const QString &summary, const QString &body,
                                            const QStringList &actions)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return std::nullopt;
    // Subscribed before the call goes out, so that an early action is not missed. A failed connect
    // leaves the flag false, and the next notify() tries again.
    if (!m_listening)
        m_listening = bus.connect(kService, kPath, kService, u"ActionInvoked"_s, this,
                                  SLOT(onActionInvoked(uint, QString)));
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, u"Notify"_s);
    // The 0 asks for a new notification instead of replacing one, and -1 leaves the expiry to the
    // service.
    call << u"Dravimor"_s << uint(0) << QString() << summary << body << actions << QVariantMap()
         << int(-1);
    const QDBusReply<uint> reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
    if (!reply.isValid())
        return std::nullopt;
    return reply.value();
}

void DesktopNotifier::onActionInvoked(uint id, const QString &actionKey)
{
    // Ids are not filtered here: a receiver compares them with what notify() returned.
    emit actionInvoked(id, actionKey);
}
