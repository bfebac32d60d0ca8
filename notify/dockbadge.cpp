#include "dockbadge.h"

#include <QStringList>

#ifdef POSTOWL_FREEDESKTOP_NOTIFICATIONS
#include <QDBusMessage>
#include <QVariantMap>
#endif

bool DockBadge::desktopListens()
{
    // Plasma, Unity, Ubuntu's dock and elementary's dock show the count.
    static const QStringList listening{QStringLiteral("KDE"), QStringLiteral("Unity"),
                                       QStringLiteral("ubuntu"), QStringLiteral("Pantheon")};
    const QStringList desktops =
        qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& desktop : desktops)
        if (listening.contains(desktop, Qt::CaseInsensitive))
            return true;
    return false;
}

#ifdef POSTOWL_FREEDESKTOP_NOTIFICATIONS

void DockBadge::setCount(int count, bool busInUse)
{
    count = qMax(count, 0);
    if (count == m_shown)
        return;
    if (!m_bus) {
        if (!busInUse && !desktopListens())
            return;
        m_bus = std::make_unique<QDBusConnection>(QDBusConnection::sessionBus());
    }
    send(count);
}

void DockBadge::clear()
{
    if (m_shown == 0)
        return;
    send(0);
    // Messages leave a connection in order: once the bus has answered a call
    // sent after the signal, it has the signal too, and the run may end.
    m_bus->call(QDBusMessage::createMethodCall(
                    QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                    QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")),
                QDBus::Block, ClearTimeoutMs);
}

void DockBadge::send(int count)
{
    QDBusMessage update =
        QDBusMessage::createSignal(QLatin1String(Path), QLatin1String(Interface), QStringLiteral("Update"));
    update << QLatin1String(AppUri)
           << QVariantMap{{QStringLiteral("count"), qint64(count)},
                          {QStringLiteral("count-visible"), count > 0}};
    // A bus that is not there shows nothing and has nothing to clear.
    if (m_bus->send(update))
        m_shown = count;
}

#else

// Without D-Bus no dock hears of it.
void DockBadge::setCount(int, bool) {}
void DockBadge::clear() {}

#endif
