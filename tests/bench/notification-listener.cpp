// The desktop's notification service as far as the bench needs it: owns
// org.freedesktop.Notifications on the session bus it is given, answers what
// a service answers, and prints the moment each call reaches it, taken before
// anything else is done with the call:
//   notify <CLOCK_MONOTONIC ns> <summary> | <body>
//   close <CLOCK_MONOTONIC ns> <id>
// "ready" comes first, once the name is owned.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QStringList>

#include <cstdio>
#include <ctime>

namespace {

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

} // namespace

class NotificationListener : public QDBusVirtualObject
{
public:
    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        const long long arrived = monotonicNs();
        const QString member = message.member();
        const QList<QVariant> arguments = message.arguments();
        QDBusMessage reply;
        if (member == QLatin1String("GetCapabilities")) {
            reply = message.createReply(QStringList{QStringLiteral("actions"), QStringLiteral("body")});
        } else if (member == QLatin1String("GetServerInformation")) {
            reply =
                message.createReply(QList<QVariant>{QStringLiteral("bench"), QStringLiteral("PostOwl bench"),
                                                    QStringLiteral("1"), QStringLiteral("1.2")});
        } else if (member == QLatin1String("Notify") && arguments.size() == 8) {
            // The one it replaces keeps its id, as a desktop's service does.
            const uint replaces = arguments.at(1).toUInt();
            const uint id = replaces != 0 ? replaces : ++m_lastId;
            std::printf("notify %lld %s | %s\n", arrived, qPrintable(arguments.at(3).toString()),
                        qPrintable(arguments.at(4).toString()));
            reply = message.createReply(QVariant::fromValue(id));
        } else if (member == QLatin1String("CloseNotification") && arguments.size() == 1) {
            std::printf("close %lld %u\n", arrived, arguments.at(0).toUInt());
            reply = message.createReply();
        } else {
            return false;
        }
        std::fflush(stdout);
        return connection.send(reply);
    }

private:
    uint m_lastId = 0;
};

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    NotificationListener listener;
    if (!bus.registerVirtualObject(QStringLiteral("/org/freedesktop/Notifications"), &listener) ||
        !bus.registerService(QStringLiteral("org.freedesktop.Notifications"))) {
        std::fprintf(stderr, "notification-listener: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);
    return application.exec();
}
