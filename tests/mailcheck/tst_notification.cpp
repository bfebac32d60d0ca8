/*
 * Tests the new-mail notification by calling handleCount on a NewMailNotification wired to a fake
 * clock, a fake desktop and a recording view, then checking what those fakes recorded. Each test
 * builds a fresh set of these objects, so counters such as beeps, announcements and
 * LastMessageCount start from nothing. Data-driven tests fetch one row per run. Sequence tests
 * call handleCount repeatedly to check notify-once behaviour, IMAP arrivals, SMS sending, starting
 * the mail reader, and a check that finishes while the reader question is still open.
 */
#include "fakeclock.h"
#include "fakedesktop.h"
#include "generalstuff.h"
#include "newmailnotification.h"
#include "recordingview.h"
#include "statuscolors.h"

#include <QtTest>

namespace {

// Bundles the notification with the fakes it reports to, so a test can set settings on run and
// then read the results from view, desktop and run.
struct NotificationRun
{
    NotificationRun() : notification(run, clock, desktop, view)
    {
        // Defaults every test starts from: bar name Home, sound on, notify once on. Tests override
        // them after construction and before their first handleCount.
        ProfileSettings& settings = run.ProfileSettings;
        settings.NameInBar = QStringLiteral("Home");
        settings.PlaySound = 1;
        settings.NotifyOnce = 1;
    }

    GeneralStuff run;
    FakeClock clock;
    FakeDesktop desktop;
    RecordingView view;
    // Must stay declared last: the constructor passes the four members above to it by reference,
    // and members are built in declaration order.
    NewMailNotification notification;
};

} // namespace

// Qt Test runs each private slot as one test, and feeds the rows of each _data slot to the slot of
// the same name.
class TestNotification : public QObject
{
    Q_OBJECT

private slots:
    void showsCount_data();
    void showsCount();
    void notifyOnce_data();
    void notifyOnce();
    void notificationPlayingTheSoundReplacesTheBeep();
    void smsOnlyWhenAllFieldsSet_data();
    void smsOnlyWhenAllFieldsSet();
    void readerStart_data();
    void readerStart();
    void nestedCheckWhileQuestionOpen();
    void smsSeesThisChecksCount();
};

void TestNotification::showsCount_data()
{
    QTest::addColumn<QString>("nameInBar");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QStringList>("announced"); // on the desktop and the phone

    // Each row lists what one handleCount call should show in the status, title, colour and
    // announcements.
    QTest::newRow("three") << "Home" << 3 << "3 message(s)"
                           << "Home - 3 message(s)" << StatusColors::mailWaiting()
                           << QStringList{"Home - 3 message(s)"};
    QTest::newRow("one") << "Home" << 1 << "1 message(s)"
                         << "Home - 1 message(s)" << StatusColors::mailWaiting()
                         << QStringList{"Home - 1 message(s)"};
    // With an empty name the title keeps its separator, giving " - 3 message(s)", but the
    // announcement drops it and reads just "3 message(s)".
    QTest::newRow("three, empty description")
        << "" << 3 << "3 message(s)"
        << " - 3 message(s)" << StatusColors::mailWaiting() << QStringList{"3 message(s)"};
    // A count of zero shows "No messages" in the failure colour, with no mail icon, no beep and no
    // announcement.
    QTest::newRow("none, empty description") << "" << 0 << "No messages"
                                             << " - No messages" << StatusColors::failure() << QStringList();
}

void TestNotification::showsCount()
{
    QFETCH(QString, nameInBar);
    QFETCH(int, count);
    QFETCH(QString, status);
    QFETCH(QString, title);
    QFETCH(QColor, color);
    QFETCH(QStringList, announced);

    NotificationRun run;
    run.run.ProfileSettings.NameInBar = nameInBar;
    // A fixed time lets LastCheckTime be compared exactly.
    run.clock.current = QDateTime(QDate(2026, 12, 8), QTime(23, 58, 1));
    run.notification.handleCount(count);
    QCOMPARE(run.view.statusText, status);
    QCOMPARE(run.view.title, title);
    QCOMPARE(run.view.statusColor, color);
    QCOMPARE(run.view.mailIcon, count != 0);
    // A single handleCount call must update the tray exactly once.
    QCOMPARE(run.view.trayUpdates, 1);
    QCOMPARE(run.run.LastCheckTime, run.clock.current);
    QCOMPARE(run.run.LastMessageCount, count);
    QCOMPARE(run.desktop.beeps, count != 0 ? 1 : 0);
    QCOMPARE(run.view.announcements, announced);
}

void TestNotification::notifyOnce_data()
{
    QTest::addColumn<bool>("notifyOnce");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QList<int>>("notifiedAfterEach");
    QTest::addColumn<bool>("sound");
    // A watched IMAP folder: whether new mail arrived with each count (1), or not (0).
    QTest::addColumn<QList<int>>("arrivals");
    // What the notification was told as the count fell.
    QTest::addColumn<QStringList>("readElsewhere");

    const QString lowered = QStringLiteral("lowered: Home - %1 message(s)");
    // Trace with notify once: 2 notifies (1), the repeated 2 does not (1), the rise to 3 does (2),
    // 0 withdraws the notice without notifying (2), and 3 after 0 notifies again (3).
    QTest::newRow("once: 2 2 3 0 3") << true << QList<int>{2, 2, 3, 0, 3} << QList<int>{1, 1, 2, 2, 3} << true
                                     << QList<int>{} << QStringList{"withdrawn"};
    // With notify once off, every nonzero count notifies, even when it is unchanged.
    QTest::newRow("always: 2 2") << false << QList<int>{2, 2} << QList<int>{1, 2} << true << QList<int>{}
                                 << QStringList{};
    // A first count of 0 notifies nothing; the later 1 notifies once.
    QTest::newRow("once: 0 then mail")
        << true << QList<int>{0, 1} << QList<int>{0, 1} << true << QList<int>{} << QStringList{};
    // Without the beep the desktop notification and the push keep the rule all the same.
    QTest::newRow("once, no sound: 2 2 3")
        << true << QList<int>{2, 2, 3} << QList<int>{1, 1, 2} << false << QList<int>{} << QStringList{};
    // Arrivals, not counts: mail read elsewhere lowers the count quietly, and
    // a new message notifies even where the count comes back to the same.
    QTest::newRow("IMAP once: 3 2 2 3") << true << QList<int>{3, 2, 2, 3} << QList<int>{1, 1, 2, 3} << true
                                        << QList<int>{1, 0, 1, 1} << QStringList{lowered.arg(2)};
    // With notify once off, the second 3 notifies even though no new mail arrived.
    QTest::newRow("IMAP always: 3 3")
        << false << QList<int>{3, 3} << QList<int>{1, 2} << true << QList<int>{1, 0} << QStringList{};
    // Trace: 3 arrives (1); 2 without an arrival is reported as lowered to 2 (1); 0 withdraws (1);
    // 2 with an arrival notifies (2); 1 without one is reported as lowered to 1 (2).
    QTest::newRow("IMAP once: read elsewhere, one by one, and a new one among them")
        << true << QList<int>{3, 2, 0, 2, 1} << QList<int>{1, 1, 1, 2, 2} << true << QList<int>{1, 0, 0, 1, 0}
        << QStringList{lowered.arg(2), "withdrawn", lowered.arg(1)};
}

void TestNotification::notifyOnce()
{
    QFETCH(bool, notifyOnce);
    QFETCH(QList<int>, counts);
    QFETCH(QList<int>, notifiedAfterEach);
    QFETCH(bool, sound);
    QFETCH(QList<int>, arrivals);

    NotificationRun run;
    run.run.ProfileSettings.NotifyOnce = notifyOnce ? 1 : 0;
    run.run.ProfileSettings.PlaySound = sound ? 1 : 0;
    for (int i = 0; i < counts.size(); ++i) {
        // Rows without arrivals use the one-argument call. Rows with arrivals pass whether new
        // mail arrived for this count.
        if (arrivals.isEmpty())
            run.notification.handleCount(counts.at(i));
        else
            run.notification.handleCount(counts.at(i), arrivals.at(i) == 1);
        // Beeps follow the notifications only while sound is on, but announcements are counted
        // either way.
        QCOMPARE(run.desktop.beeps, sound ? notifiedAfterEach.at(i) : 0);
        QCOMPARE(run.view.announcements.size(), notifiedAfterEach.at(i));
    }
    QFETCH(QStringList, readElsewhere);
    QCOMPARE(run.view.readElsewhere, readElsewhere);
}

void TestNotification::notificationPlayingTheSoundReplacesTheBeep()
{
    // Where the service does not play it (every other test here) the beep sounds.
    NotificationRun run;
    run.view.playsSound = true;
    // The view plays the sound itself, so this call is announced with sound and carries the sender
    // text, and the desktop does not beep.
    run.notification.handleCount(2, true, QStringLiteral("Ann - Hi"));
    // With sound turned off, the second announcement has no sound and an empty sender. Neither
    // call beeps.
    run.run.ProfileSettings.PlaySound = 0;
    run.notification.handleCount(3, true);
    QCOMPARE(run.desktop.beeps, 0);
    QCOMPARE(run.view.announcedWithSound, (QList<bool>{true, false}));
    QCOMPARE(run.view.announcedSenders, (QStringList{QStringLiteral("Ann - Hi"), QString()}));
}

void TestNotification::smsOnlyWhenAllFieldsSet_data()
{
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("sms");

    // An SMS goes out only when mobile, user and password all hold something other than blanks;
    // the rows below each leave one of them unset or blank.
    QTest::newRow("all set") << "+41790000000"
                             << "me"
                             << "pw" << 1;
    QTest::newRow("mobile blanks only") << "   "
                                        << "me"
                                        << "pw" << 0;
    QTest::newRow("user empty") << "+41790000000"
                                << ""
                                << "pw" << 0;
    QTest::newRow("password blanks only") << "+41790000000"
                                          << "me"
                                          << "  " << 0;
}

void TestNotification::smsOnlyWhenAllFieldsSet()
{
    QFETCH(QString, mobile);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(int, sms);

    NotificationRun run;
    run.run.ProfileSettings.SMSMobile = mobile;
    run.run.ProfileSettings.SMSUserID = user;
    run.run.ProfileSettings.SMSPassword = password;
    run.notification.handleCount(4);
    QCOMPARE(run.view.smsSent, sms);
    // Dropping to zero must not send a further SMS, so the total stays as it was.
    run.notification.handleCount(0);
    QCOMPARE(run.view.smsSent, sms);
}

void TestNotification::readerStart_data()
{
    QTest::addColumn<quint8>("startReader");
    QTest::addColumn<quint8>("askBefore");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("starts");

    // With the reader off, AskBefore has no effect: nothing is asked and nothing is started.
    QTest::newRow("no reader") << quint8(0) << quint8(1) << QMessageBox::Yes << 0 << 0;
    QTest::newRow("start at once") << quint8(1) << quint8(0) << QMessageBox::Yes << 0 << 1;
    QTest::newRow("ask, yes") << quint8(1) << quint8(1) << QMessageBox::Yes << 1 << 1;
    QTest::newRow("ask, no") << quint8(1) << quint8(1) << QMessageBox::No << 1 << 0;
}

void TestNotification::readerStart()
{
    QFETCH(quint8, startReader);
    QFETCH(quint8, askBefore);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(int, questions);
    QFETCH(int, starts);

    NotificationRun run;
    run.run.ProfileSettings.StartReader = startReader;
    run.run.ProfileSettings.AskBefore = askBefore;
    // An answer is queued only in rows that expect the question to be asked.
    if (questions)
        run.desktop.answerNext(answer);
    run.notification.handleCount(2);
    QCOMPARE(run.desktop.messages.size(), questions);
    if (questions) {
        const FakeDesktop::Message& asked = run.desktop.messages.first();
        QCOMPARE(asked.text, QStringLiteral("Do you want to start your mail reader ?"));
        QCOMPARE(asked.title, QStringLiteral("PostOwl 1.5"));
        QCOMPARE(asked.icon, QMessageBox::Question);
        QCOMPARE(asked.defaultButton, QMessageBox::Yes);
    }
    QCOMPARE(run.view.readerStarts, starts);
    // The open-question flag must be cleared again after the question closes, whether the answer
    // was yes or no.
    QVERIFY(!run.run.ReaderQuestionOpen);
}

void TestNotification::nestedCheckWhileQuestionOpen()
{
    NotificationRun run;
    run.run.ProfileSettings.StartReader = 1;
    run.run.ProfileSettings.AskBefore = 1;
    bool openDuringQuestion = false;
    // This callback runs while the question is open, so the flag must be set and the nested
    // handleCount sees it.
    run.desktop.answerNextWith([&](const FakeDesktop::Message&) {
        openDuringQuestion = run.run.ReaderQuestionOpen;
        // A check completes while the question waits: it shows its count but
        // neither asks again nor starts the reader.
        run.notification.handleCount(5);
        return QMessageBox::No;
    });
    run.notification.handleCount(2);
    QVERIFY(openDuringQuestion);
    QCOMPARE(run.desktop.messages.size(), 1);
    QCOMPARE(run.view.readerStarts, 0);
    // The nested count of 5 stays in the status after the question closes, so the outer call does
    // not redraw with its 2. Each call beeped once, giving 2 beeps.
    QCOMPARE(run.view.statusText, QStringLiteral("5 message(s)"));
    QCOMPARE(run.desktop.beeps, 2);
    QCOMPARE(run.run.LastMessageCount, 5);
    QVERIFY(!run.run.ReaderQuestionOpen);
}

void TestNotification::smsSeesThisChecksCount()
{
    // The SMS text is composed from LastMessageCount; it must hold this
    // check's count by the time the SMS is started, while the notify-once
    // test still compared with the previous one.
    struct CountingView : RecordingView
    {
        // Keeps a reference to run so that the override reads LastMessageCount at the moment the
        // SMS is sent.
        explicit CountingView(const GeneralStuff& run) : run(run) {}
        void SendSMSNotify() override { countsSeen.append(run.LastMessageCount); }
        const GeneralStuff& run;
        QList<int> countsSeen;
    };
    // The parts are built by hand because the view must be the CountingView subclass, which
    // NotificationRun cannot hold.
    GeneralStuff run;
    run.ProfileSettings.SMSMobile = QStringLiteral("+41790000000");
    run.ProfileSettings.SMSUserID = QStringLiteral("me");
    run.ProfileSettings.SMSPassword = QStringLiteral("pw");
    FakeClock clock;
    FakeDesktop desktop;
    // Built before the notification, which takes it by reference.
    CountingView view(run);
    NewMailNotification notification(run, clock, desktop, view);
    notification.handleCount(3);
    // The repeated 3 sends no SMS, so only 3 and 7 are recorded.
    notification.handleCount(3);
    notification.handleCount(7);
    QCOMPARE(view.countsSeen, QList<int>({3, 7}));
}

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestNotification)
#include "tst_notification.moc"
