// The desktop's notification service for the bench's delivery rows: it prints
// "ready" once it owns org.freedesktop.Notifications on the session bus it is
// given, then the moment each Notify call reaches it:
//   notify <CLOCK_MONOTONIC ns> <summary> | <body>

#include "standinnotifications.h"

#include <QCoreApplication>

#include <cstdio>
#include <ctime>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    StandInNotifications service;
    if (!service.registered()) {
        std::fputs("notification-listener: no session bus, or the name is taken\n", stderr);
        return 1;
    }
    service.whenNotified = [](const StandInNotifications::Call& call) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("notify %lld %s | %s\n", now.tv_sec * 1000000000LL + now.tv_nsec,
                    qPrintable(call.summary), qPrintable(call.body));
        std::fflush(stdout);
    };
    std::puts("ready");
    std::fflush(stdout);
    return application.exec();
}
