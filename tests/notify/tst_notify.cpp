// New mail told on the desktop and pushed to a phone: the desktop
// notification over a private session bus, the push against the stand-in
// HTTP server on 127.0.0.1, both as the main window wires them.

#include "desktopnotifier.h"
#include "dockbadge.h"
#include "fakeclock.h"
#include "fakedesktop.h"
#include "form1.h"
#include "generalstuff.h"
#include "programrun.h"
#include "pushclient.h"
#include "settingsstore.h"
#include "standingateway.h"
#include "standinnotifications.h"

#include <QDBusConnectionInterface>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// One run of the program: its main window with a recording desktop.
struct NotifyRun : ProgramRun
{
    // Every run in this file starts from a profile named DEFAULT with Popup switched on. Tests
    // that want notifications or pushes off set Popup back to 0 after construction, before they
    // announce anything.
    NotifyRun()
    {
        run.ProfileSettings.ProfileName = QStringLiteral("DEFAULT");
        run.ProfileSettings.Popup = 1;
    }
};

// Every test that talks to a notification service, a dock or the daemon checks this first. Without
// a session bus those tests skip rather than fail.
bool sessionBus()
{
    return QDBusConnection::sessionBus().isConnected();
}

// The smallest rectangle holding every pixel that is not black.
QRect drawnArea(const QImage& image)
{
    // A default QRect is null, and uniting it with a one-pixel rectangle takes that pixel's
    // bounds. An all-black image therefore gives an empty rectangle. The 0xffffff mask drops the
    // alpha byte so only colour counts.
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) != 0)
                area |= QRect(x, y, 1, 1);
    return area;
}

// A dock, on a connection of its own: the program's launcher entry updates as (count, shown).
class DockListener : public QObject
{
    Q_OBJECT

public:
    // This is a named connection of its own, apart from the default session connection the program
    // uses. The badge updates therefore reach this listener as real bus messages and not as local
    // deliveries.
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "dock");
    // Updates are kept in arrival order as pairs of (count, count-visible). The dock test compares
    // the whole list at once, so a missing, extra or reordered update fails it.
    QList<QPair<qint64, bool>> updates;

public slots:
    // Update signals from any other application URI are dropped, since the match rule listens to
    // every sender on the bus. A property that is absent reads as 0 or false.
    void Update(const QString& appUri, const QVariantMap& properties)
    {
        if (appUri == QLatin1String(DockBadge::AppUri))
            updates.append({properties["count"].toLongLong(), properties["count-visible"].toBool()});
    }
};

} // namespace

class TestNotify : public QObject
{
    Q_OBJECT

private slots:
    // Test mode points QStandardPaths at test locations, so the runs never touch the user's real
    // configuration or data folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void desktopNotificationReplacedAndChosen();
    void unansweredServiceIsAskedOnce();
    void bodyEscapedOnlyForMarkup_data();
    void bodyEscapedOnlyForMarkup();
    void push_data();
    void push();
    void switchedOffSendsNothing();
    void dockBadge();
    void screenshotUnderNotificationDaemon();
};

void TestNotify::desktopNotificationReplacedAndChosen()
{
    if (!sessionBus())
        QSKIP("needs a session bus (run under dbus-run-session)");
    StandInNotifications service;
    QVERIFY(service.registered());
    NotifyRun r;
    r.run.ProfileSettings.MailReader = QStringLiteral("mutt -f inbox");
    // Each shown signal carries the id the service returned. Waiting on it makes sure the bus
    // round trip has finished before the recorded calls are inspected.
    QSignalSpy shown(&r.form().desktopNotifier(), &DesktopNotifier::shown);

    r.form().announceNewMail(QStringLiteral("Home - 3 message(s)"), QString(), false);
    QVERIFY(shown.wait());
    QCOMPARE(service.calls.size(), 1);
    const StandInNotifications::Call& first = service.calls.first();
    QCOMPARE(first.appName, QStringLiteral("PostOwl"));
    QCOMPARE(first.summary, QStringLiteral("PostOwl"));
    QCOMPARE(first.body, QStringLiteral("Home - 3 message(s)"));
    // A replacesId of 0 asks the service for a new notification rather than an update of an
    // existing one.
    QCOMPARE(first.replacesId, 0u);
    QVERIFY(first.actions.contains(QStringLiteral("default")));
    QCOMPARE(first.imageSize, QSize(32, 32));
    QCOMPARE(first.hints.value("desktop-entry").toString(), QStringLiteral("example.postowl.PostOwl"));
    QCOMPARE(first.hints.value("category").toString(), QStringLiteral("email.arrived"));
    // The id that the first notification was given. Every later update and action must refer to
    // it.
    const uint id = shown.first().first().toUInt();

    // The next one takes the first one's place instead of stacking; with
    // the senders the count becomes its summary.
    r.form().announceNewMail(QStringLiteral("Home - 4 message(s)"), QStringLiteral("Ann - Hi"), false);
    QVERIFY(shown.wait());
    QCOMPARE(service.calls.at(1).replacesId, id);
    QCOMPARE(service.calls.at(1).summary, QStringLiteral("Home - 4 message(s)"));
    QCOMPARE(service.calls.at(1).body, QStringLiteral("Ann - Hi"));

    // Another program's notification chosen is none of ours; ours starts the reader.
    service.invoke(id + 1, QStringLiteral("default"));
    service.invoke(id, QStringLiteral("default"));
    QTRY_COMPARE(r.desktop.startedPrograms, QStringList{QStringLiteral("mutt -f inbox")});

    // Without a reader it brings the window.
    r.run.ProfileSettings.MailReader.clear();
    QVERIFY(!r.form().isVisible());
    service.invoke(id, QStringLiteral("default"));
    QTRY_VERIFY(r.form().isVisible());
    // Still one started program: the second choice raised the window instead of starting anything.
    QCOMPARE(r.desktop.startedPrograms.size(), 1);

    // Read elsewhere: lowered in place without a sound, then withdrawn; a
    // withdrawn one is not brought back.
    r.form().lowerNewMail(QStringLiteral("Home - 1 message(s)"));
    QVERIFY(shown.wait());
    QCOMPARE(service.calls.last().replacesId, id);
    QCOMPARE(service.calls.last().body, QStringLiteral("Home - 1 message(s)"));
    QVERIFY(!service.calls.last().hints.contains(QStringLiteral("sound-name")));
    r.form().withdrawNewMail();
    QTRY_COMPARE(service.closed, QList<uint>{id});
    // After the withdrawal, a further lowering reaches the service not at all. The calls stay at
    // three: the first announcement, the replacement and the lowered one.
    r.form().lowerNewMail(QStringLiteral("Home - 1 message(s)"));
    QCOMPARE(service.calls.size(), 3);
}

void TestNotify::unansweredServiceIsAskedOnce()
{
    if (!sessionBus())
        QSKIP("needs a session bus (run under dbus-run-session)");
    DesktopNotifier notifier;
    QSignalSpy unanswered(&notifier, &DesktopNotifier::unanswered);
    notifier.show(QStringLiteral("PostOwl"), QStringLiteral("Home - 1 message(s)"), {});
    QVERIFY(unanswered.wait());

    // A service that turns up later is not asked: the next one goes straight
    // to the fallback.
    StandInNotifications service;
    QVERIFY(service.registered());
    notifier.show(QStringLiteral("PostOwl"), QStringLiteral("Home - 2 message(s)"), {});
    // No wait is needed here: the second fallback is emitted during show itself, because no bus
    // call is made. Its second argument is the body text.
    QCOMPARE(unanswered.size(), 2);
    QCOMPARE(unanswered.last().at(1).toString(), QStringLiteral("Home - 2 message(s)"));
    QVERIFY(service.calls.isEmpty());
}

void TestNotify::bodyEscapedOnlyForMarkup_data()
{
    QTest::addColumn<QStringList>("capabilities");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("soundName"); // the new-mail sound asked for

    const QString name = QStringLiteral("Tom & Jerry <home> - 1 message(s)");
    QTest::newRow("plain text service") << QStringList{"body"} << name << "";
    QTest::newRow("body-markup announced")
        << QStringList{"body", "body-markup"} << "Tom &amp; Jerry &lt;home&gt; - 1 message(s)"
        << "";
    QTest::newRow("sound announced") << QStringList{"body", "sound"} << name << "message-new-email";
}

void TestNotify::bodyEscapedOnlyForMarkup()
{
    QFETCH(QStringList, capabilities);
    QFETCH(QString, body);
    QFETCH(QString, soundName);
    if (!sessionBus())
        QSKIP("needs a session bus (run under dbus-run-session)");
    StandInNotifications service;
    QVERIFY(service.registered());
    service.capabilities = capabilities;
    DesktopNotifier notifier;
    QSignalSpy shown(&notifier, &DesktopNotifier::shown);

    // The notifier shows twice with the fourth argument true. The second call must reuse the
    // capability answer from the first, which capabilityQuestions staying at 1 confirms.
    for (int i = 0; i < 2; ++i)
        notifier.show(QStringLiteral("A & <b>"), QStringLiteral("Tom & Jerry <home> - 1 message(s)"), {},
                      true);
    QTRY_COMPARE(shown.size(), 2);
    QCOMPARE(notifier.playsSound(), !soundName.isEmpty());
    QCOMPARE(service.calls.at(1).hints.value("sound-name").toString(), soundName);
    QCOMPARE(service.capabilityQuestions, 1);
    // The summary arrives unescaped in every row. Escaping applies to the body alone.
    QCOMPARE(service.calls.at(1).summary, QStringLiteral("A & <b>"));
    QCOMPARE(service.calls.at(1).body, body);
}

void TestNotify::push_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("requests");

    QTest::newRow("delivered") << "" << 1;
    QTest::newRow("server error") << "500" << 1;
    QTest::newRow("connection refused") << "refused" << 0;
    QTest::newRow("redirect to another origin") << "redirect" << 1;
    QTest::newRow("answer that never ends") << "endless" << 1;
    QTest::newRow("header section that never ends") << "endless headers" << 1;
    QTest::newRow("senders asked for") << "senders" << 1;
}

void TestNotify::push()
{
    QFETCH(QString, fault);
    QFETCH(int, requests);

    NotifyRun r;
    StandInGateway server;
    // A second listener on its own port, and so a different origin. The redirect row sends the
    // client there, and the final check requires it to have received nothing.
    StandInGateway elsewhere;
    QVERIFY(server.listen() && elsewhere.listen());
    server.acceptPosts("/postowl");
    elsewhere.acceptPosts("/postowl");
    QString url = server.url(QStringLiteral("/postowl")).toString();
    if (fault == QLatin1String("500")) {
        server.setStatusOverride(500);
    } else if (fault == QLatin1String("redirect")) {
        server.setRedirect("/postowl", elsewhere.url(QStringLiteral("/postowl")));
    } else if (fault == QLatin1String("endless")) {
        server.setEndlessBody(true);
    } else if (fault == QLatin1String("endless headers")) {
        server.setEndlessHeaders(true);
        // The short header deadline lets the endless-headers row give up well inside the
        // one-second wait on abandoned requests below.
        r.form().network().setHeaderDeadline(300);
    } else if (fault == QLatin1String("refused")) {
        // This listener exists only to obtain a free port and is destroyed at the end of this
        // block. The URL then names a port with nothing listening, so the connection is refused.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        url = QStringLiteral("http://127.0.0.1:%1/postowl").arg(closed.serverPort());
    }
    // Popup 0 leaves out the desktop notification, so this test needs no session bus. The push
    // address alone drives it.
    r.run.ProfileSettings.Popup = 0;
    r.run.ProfileSettings.PushURL = url;
    // A subject leaves the machine only when the user asked for it.
    r.run.ProfileSettings.PushSenders = fault == QLatin1String("senders") ? 1 : 0;
    QSignalSpy ended(&r.form().pushClient(), &PushClient::pushEnded);

    // The non-ASCII character checks that the body is sent as UTF-8, byte for byte.
    const QString text = QStringLiteral("Büro - 3 message(s)");
    r.form().announceNewMail(text, QStringLiteral("Ann - Hi"), false);
    QVERIFY(ended.wait());
    // Not only given up: the connection is closed, so nothing more is read.
    QTRY_COMPARE_WITH_TIMEOUT(server.abandonedRequests(), fault.startsWith("endless") ? 1 : 0, 1000);
    QCOMPARE(server.requests().size(), requests);
    if (requests) {
        const StandInGateway::Request& request = server.requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QByteArray("/postowl"));
        // With PushSenders set, the senders follow the count after a newline. Otherwise only the
        // count line leaves the machine.
        QCOMPARE(request.body, (r.run.ProfileSettings.PushSenders ? text + "\nAnn - Hi" : text).toUtf8());
        QCOMPARE(request.header("Title"), QByteArray("PostOwl"));
        QCOMPARE(request.header("Content-Type"), QByteArray("text/plain; charset=utf-8"));
    }
    QVERIFY2(elsewhere.requests().isEmpty(), "a redirect to another origin was followed");
    // A failed push shows no message on the recording desktop.
    QVERIFY(r.desktop.messages.isEmpty());
    QCOMPARE(ended.size(), 1); // no retry
}

void TestNotify::switchedOffSendsNothing()
{
    if (!sessionBus())
        QSKIP("needs a session bus (run under dbus-run-session)");
    StandInNotifications service;
    QVERIFY(service.registered());
    StandInGateway server;
    QVERIFY(server.listen());
    server.acceptPosts("/postowl");
    NotifyRun r;
    r.run.ProfileSettings.Popup = 0;
    r.form().announceNewMail(QStringLiteral("off"), QString(), false);

    // Switched on again, only the second one arrives: the first sent nothing.
    r.run.ProfileSettings.Popup = 1;
    r.run.ProfileSettings.PushURL = server.url(QStringLiteral("/postowl")).toString();
    r.form().announceNewMail(QStringLiteral("on"), QString(), false);
    // Both checks poll, because the notification and the push finish asynchronously. A count of 1
    // on each proves the first announcement sent nothing.
    QTRY_COMPARE(service.calls.size(), 1);
    QTRY_COMPARE(server.requests().size(), 1);
    QCOMPARE(service.calls.first().body, QStringLiteral("on"));
    QCOMPARE(server.requests().first().body, QByteArray("on"));
}

void TestNotify::dockBadge()
{
    if (!sessionBus())
        QSKIP("needs a session bus (run under dbus-run-session)");
    DockListener dock;
    // The bus has the match once it has answered a question asked after it.
    QVERIFY(
        dock.bus.connect({}, {}, DockBadge::Interface, "Update", &dock, SLOT(Update(QString, QVariantMap))));
    // Only the reply matters here, not the answer about the service. Its arrival tells the test
    // that the match rule sent before it was processed.
    QVERIFY(dock.bus.interface()->isServiceRegistered(DesktopNotifier::Service).isValid());
    // The desktop variable is set before any run is made, so every NotifyRun below starts with it
    // in place.
    qputenv("XDG_CURRENT_DESKTOP", "GNOME");
    // A plain profile sends nothing; one on the bus for its notifications does.
    for (const quint8 popup : {0, 1}) {
        NotifyRun r;
        r.run.ProfileSettings.Popup = popup;
        // Traced for the profile with Popup 1: the repeated 3 is sent once, 0 goes out as hidden,
        // and the rest as shown. That gives (3,true), (120,true), (0,false), (2,true), and the
        // unload below adds (0,false).
        for (const int count : {3, 3, 120, 0, 2}) {
            r.run.LastMessageCount = count;
            r.form().UpdateTrayIcon();
        }
        r.form().Form_Unload();
    }
    // A last word on the same connection: once it is in, everything before it is.
    DockBadge().setCount(7, true);
    const decltype(dock.updates) shown{{3, true}, {120, true}, {0, false}, {2, true}, {0, false}, {7, true}};
    // The signals arrive asynchronously, so the comparison polls until the full list has come in.
    QTRY_COMPARE(dock.updates, shown);
}

void TestNotify::screenshotUnderNotificationDaemon()
{
    // Grabbing window 0 takes the whole root window, which needs an X server rather than an
    // offscreen or Wayland platform.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (run under xvfb-run)");
    const QString dunst = QStandardPaths::findExecutable(QStringLiteral("dunst"));
    if (dunst.isEmpty() || !sessionBus())
        QSKIP("needs dunst and a session bus");

    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("dunstrc"));
    QFile file(config);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The daemon's configuration: fixed width, top-left corner, 32-pixel icons and no timeout. The
    // notification stays up until it is grabbed, and its grey background is not black, so
    // drawnArea finds it.
    file.write("[global]\nwidth = 360\norigin = top-left\noffset = 10x10\nfont = Sans 10\n"
               "frame_width = 1\nframe_color = \"#aaaaaa\"\nmin_icon_size = 32\nmax_icon_size = 32\n"
               "[urgency_normal]\nbackground = \"#303030\"\nforeground = \"#ffffff\"\ntimeout = 0\n");
    file.close();
    QProcess daemon;
    daemon.start(dunst, {QStringLiteral("-config"), config});
    QVERIFY(daemon.waitForStarted());
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    // The daemon registers the notification service name on its own time; the test allows up to
    // ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT(bus->isServiceRegistered(QLatin1String(DesktopNotifier::Service)), 10000);

    QScreen* screen = QGuiApplication::primaryScreen();
    // The screen must start all black, so that anything drawn later belongs to the notification.
    QVERIFY(drawnArea(screen->grabWindow(0).toImage()).isEmpty());
    NotifyRun r;
    // As a watched IMAP folder shows it: the count over the newest senders.
    r.form().announceNewMail(
        QStringLiteral("Home - 4 message(s)"),
        QStringLiteral("Ann Example \u2014 Caf\u00e9 at noon\nbob@example.org \u2014 Minutes\n"
                       "\u0411\u043e\u0440\u0438\u0441 \u2014 Hi\nand 1 more"),
        false);
    // A drawn width over 100 pixels means the daemon has started painting something larger than
    // stray pixels.
    QTRY_VERIFY_WITH_TIMEOUT(drawnArea(screen->grabWindow(0).toImage()).width() > 100, 10000);
    QTest::qWait(300); // let the daemon finish painting
    const QImage shot = screen->grabWindow(0).toImage();
    const QRect area = drawnArea(shot);
    // The 4-pixel margin on each side keeps the frame in the saved image.
    const QImage notification = shot.copy(area.adjusted(-4, -4, 4, 4));

    // The mailbox's red flag came with the notification.
    bool red = false;
    // The search stops at the first strongly red pixel, with red over 150 and green and blue under
    // 90, which the flag icon must supply.
    for (int y = 0; y < notification.height() && !red; ++y)
        for (int x = 0; x < notification.width() && !red; ++x) {
            const QColor pixel = notification.pixelColor(x, y);
            red = pixel.red() > 150 && pixel.green() < 90 && pixel.blue() < 90;
        }
    // Screenshots go to the folder in POSTOWL_ARTIFACTS, or to the temporary folder when it is
    // unset.
    const QString artifacts = qEnvironmentVariable("POSTOWL_ARTIFACTS", QDir::tempPath());
    QVERIFY(QDir().mkpath(artifacts));
    const QString path = QDir(artifacts).filePath(QStringLiteral("desktop-notification.png"));
    QVERIFY(notification.save(path));
    qInfo("screenshot: %s (%dx%d)", qPrintable(path), notification.width(), notification.height());
    QVERIFY2(red, "no icon in the notification");
    // A single line would be far shorter. A height over 60 pixels means the count and the sender
    // lines were all drawn.
    QVERIFY2(area.height() > 60, "the four lines of senders are not all there");

    // The daemon is stopped so it leaves nothing on the bus or the screen after the test.
    daemon.terminate();
    daemon.waitForFinished();
}

QTEST_MAIN(TestNotify)
#include "tst_notify.moc"
