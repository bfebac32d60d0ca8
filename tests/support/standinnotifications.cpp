/*
 * Registers an object on a session bus connection of its own that answers as the freedesktop
 * notification service and records what clients send it. The constructor claims the object path
 * and the service name and keeps whether both succeeded. The destructor releases the name and
 * closes that connection. Tests inspect calls and closed, and invoke emits ActionInvoked as if the
 * user had chosen a notification.
 */
#include "standinnotifications.h"

#include <QDBusArgument>

namespace {

constexpr char Service[] = "org.freedesktop.Notifications";
constexpr char Path[] = "/org/freedesktop/Notifications";

} // namespace

StandInNotifications::StandInNotifications()
    : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                          QStringLiteral("stand-in notifications")))
{
    m_registered =
        m_bus.registerObject(QLatin1String(Path), this,
                             QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) &&
        m_bus.registerService(QLatin1String(Service));
}

StandInNotifications::~StandInNotifications()
{
    m_bus.unregisterService(QLatin1String(Service));
    QDBusConnection::disconnectFromBus(m_bus.name());
}

uint StandInNotifications::Notify(const QString& appName, uint replacesId, const QString&,
                                  const QString& summary, const QString& body, const QStringList& actions,
                                  const QVariantMap& hints, int)
{
    QSize imageSize;
    const QVariant image = hints.value(QStringLiteral("image-data"));
    // The image-data hint is a D-Bus structure whose first two members are the width and the
    // height, and only those two are read.
    if (image.canConvert<QDBusArgument>()) {
        const QDBusArgument structure = image.value<QDBusArgument>();
        structure.beginStructure();
        structure >> imageSize.rwidth() >> imageSize.rheight();
    }
    calls.append({appName, replacesId, summary, body, actions, imageSize, hints});
    if (whenNotified)
        whenNotified(calls.last());
    // A new notification's id is its position in calls counting from 1, while a replacing call
    // keeps the id it replaces.
    return replacesId != 0 ? replacesId : uint(calls.size());
}
