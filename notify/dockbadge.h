#pragma once

#ifdef POSTOWL_FREEDESKTOP_NOTIFICATIONS
#include <QDBusConnection>

#include <memory>
#endif

// The count on the program's icon in a dock or task bar: KDE Plasma's task
// manager, Unity and the GNOME docks that took over Unity's launcher API show
// the count a program sends in the signal Update of
// com.canonical.Unity.LauncherEntry, naming its desktop entry. The session
// bus is joined only for a count to show, and only by a run that uses that
// bus anyway (for notifications or the keyring) or on a desktop known to
// listen: a run without either stays off the bus.
class DockBadge
{
public:
    static constexpr char Interface[] = "com.canonical.Unity.LauncherEntry";
    static constexpr char Path[] = "/example/postowl/PostOwl";
    static constexpr char AppUri[] = "application://example.postowl.PostOwl.desktop";
    // How long the end of a run waits for the bus to take the cleared badge.
    static constexpr int ClearTimeoutMs = 1000;

    // Whether the desktop named by XDG_CURRENT_DESKTOP shows the count.
    static bool desktopListens();

    // Shows the count, or hides the badge at 0. `busInUse`: the profile is
    // on the session bus anyway. A badge once shown is kept up to date (and
    // hidden at 0) whatever the profile says later.
    void setCount(int count, bool busInUse);

    // Hides a badge this run showed, once the bus has taken it: the program
    // is about to end.
    void clear();

#ifdef POSTOWL_FREEDESKTOP_NOTIFICATIONS
private:
    void send(int count);

    std::unique_ptr<QDBusConnection> m_bus;
    int m_shown = 0; // the count the dock shows; 0 when it shows none
#endif
};
