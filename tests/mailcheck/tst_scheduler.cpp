/*
 * Drives the mail check scheduler through MailCheckRig, which combines a settable clock, a
 * ScriptedLineServer and a fake desktop, and asserts when ticks start a check and what the status
 * line, prompts and message boxes show. Each test builds the server first, passes its port to the
 * rig, sets profile fields on run.run, then calls run.tick(), checkNow() or start(). tick()
 * reports whether that tick started a check, and server.connections counts the conversations that
 * really began. Timing tests move run.clock.current instead of waiting, so intervals are judged on
 * the rig's clock alone. Password tests script the next dialog through run.desktop and read back
 * the lines the server received.
 */
#include "mailcheckrig.h"
#include "passwordentry.h"
#include "scriptedlineserver.h"
#include "standinauthserver.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Every time built here falls on the same fixed day, so the rows differ only in time of day; a row
// that needs the next day builds its QDateTime directly.
QDateTime at(int hour, int minute, int second)
{
    return QDateTime(QDate(2026, 12, 8), QTime(hour, minute, second));
}

} // namespace

class TestScheduler : public QObject
{
    Q_OBJECT

private slots:
    void minutesCountBoundariesCrossed_data();
    void minutesCountBoundariesCrossed();
    void nextCheckAfterInterval();
    void intervalZeroChecksAtEveryTick();
    void clockSetBackStopsChecksButRefreshStillChecks();
    void refreshDuringConversationStartsNone();
    void checkCompletesWhileReaderQuestionOpen();
    void timerTimings();
    void statusLineWhileChecking();
    void promptAsksWhenNoPasswordAndSendsTypedText();
    void wrongPasswordAsksAgainAtNextCheck();
    void promptClosedWithoutEntryStillChecks();
    void promptShowsHashAndTakesTextUntrimmed();
    void checkWaitsForPasswordsFromKeyring();
    void profilePortIsUsedWithoutOverride();
    void loginDisabledIsSaidOnceWithTheRemedy();
    void refusedRefreshedTokenAsksToSignInAndPasswordTakesOver();
};

// minutesBetween counts minute boundaries crossed, not whole minutes elapsed: 10:00:59 to 10:01:00
// is one second but crosses 10:01, so 1, while 10:00:00 to 10:00:59 crosses none, so 0. From
// 23:58:30 to 00:03:00 the boundaries are 23:59, 00:00, 00:01, 00:02 and 00:03, so 5. A clock set
// back an hour gives -60 rather than a large positive count.
void TestScheduler::minutesCountBoundariesCrossed_data()
{
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QDateTime>("to");
    QTest::addColumn<qint64>("minutes");

    QTest::newRow("one second across a boundary") << at(10, 0, 59) << at(10, 1, 0) << qint64(1);
    QTest::newRow("59 seconds within a minute") << at(10, 0, 0) << at(10, 0, 59) << qint64(0);
    QTest::newRow("across midnight") << at(23, 58, 30) << QDateTime(QDate(2026, 12, 9), QTime(0, 3, 0))
                                     << qint64(5);
    QTest::newRow("clock set back") << at(10, 0, 0) << at(9, 0, 0) << qint64(-60);
}

void TestScheduler::minutesCountBoundariesCrossed()
{
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);
    QFETCH(qint64, minutes);
    QCOMPARE(MailCheck::minutesBetween(from, to), minutes);
}

void TestScheduler::nextCheckAfterInterval()
{
    ScriptedLineServer server;
    MailCheckRig run(server.port());
    // Interval is in minutes, compared against minutesBetween(LastCheckTime, now).
    run.run.ProfileSettings.Interval = 5;
    run.clock.current = at(10, 0, 59);
    QVERIFY(run.tick());
    QCOMPARE(run.run.LastCheckTime, at(10, 0, 59));

    // Ticks every five seconds until 10:04:59 start nothing; 10:05:00 does.
    for (QDateTime now = at(10, 1, 4); now < at(10, 5, 0); now = now.addSecs(5)) {
        run.clock.current = now;
        QVERIFY2(!run.tick(), qPrintable(now.toString()));
    }
    run.clock.current = at(10, 5, 0);
    // 10:05:00 is the fifth boundary after 10:00:59, so the count reaches Interval 5 and this tick
    // opens the second connection; 10:04:59 crosses only four.
    QVERIFY(run.tick());
    QCOMPARE(server.connections, 2);
}

void TestScheduler::intervalZeroChecksAtEveryTick()
{
    ScriptedLineServer server;
    MailCheckRig run(server.port());
    // With Interval 0 and the clock never moved, minutesBetween is 0, which already meets the
    // interval, so each of the three ticks checks.
    run.run.ProfileSettings.Interval = 0;
    for (int i = 0; i < 3; ++i)
        QVERIFY(run.tick());
    QCOMPARE(server.connections, 3);
}

void TestScheduler::clockSetBackStopsChecksButRefreshStillChecks()
{
    ScriptedLineServer server;
    MailCheckRig run(server.port());
    run.run.ProfileSettings.Interval = 5;
    run.clock.current = at(10, 0, 0);
    QVERIFY(run.tick());

    // From 10:00:00 back to 9:00 the count is -60, and at 10:04:59 it is 4; both stay below 5, so
    // LastCheckTime is still 10:00:00 and nothing starts.
    run.clock.current = at(9, 0, 0);
    QVERIFY(!run.tick());
    run.clock.current = at(10, 4, 59);
    QVERIFY(!run.tick());

    run.clock.current = at(9, 0, 0);
    // checkNow skips the interval test, and the finished check records the set-back time as
    // LastCheckTime, so later counts start from 9:00.
    run.check.checkNow();
    QTRY_COMPARE(server.connections, 2);
    QTRY_VERIFY(!run.check.isChecking());
    QCOMPARE(run.run.LastCheckTime, at(9, 0, 0));
}

void TestScheduler::refreshDuringConversationStartsNone()
{
    ScriptedLineServer server;
    // STAT gets no reply, which holds the conversation open; the stall timeout of 2000 ms is well
    // past the 50 ms waited below.
    server.replies.insert("STAT", ScriptedLineServer::Response::stall());
    MailCheckRig run(server.port());
    run.check.setStallTimeout(2000);
    run.check.checkNow();
    // Waits for the third client line, the STAT the server stalls on, before poking the check
    // again.
    QTRY_COMPARE(server.receivedLines.size(), 3);
    QVERIFY(run.check.isChecking());
    // The timer stops ticking while a conversation runs.
    QVERIFY(!run.check.isTicking());

    run.check.checkNow();
    // Neither a second checkNow nor a direct timer callback starts another conversation while one
    // is open: one connection and a single "Starting" in the status history.
    run.check.Timer1_Timer();
    QTest::qWait(50);
    QCOMPARE(server.connections, 1);
    QCOMPARE(run.view.statusHistory.count(QStringLiteral("Starting")), 1);
}

void TestScheduler::checkCompletesWhileReaderQuestionOpen()
{
    ScriptedLineServer server;
    server.replies.insert("STAT", ScriptedLineServer::Response::reply("+OK 2 90\r\n"));
    MailCheckRig run(server.port());
    run.check.setStallTimeout(1000);
    ProfileSettings& settings = run.run.ProfileSettings;
    settings.Interval = 0;
    settings.StartReader = 1;
    // StartReader with AskBefore makes a check that finds mail ask whether to start the reader,
    // which the fake desktop answers through the callback below.
    settings.AskBefore = 1;
    bool nestedCheckRan = false;
    QString statusDuringQuestion;
    run.desktop.answerNextWith([&](const FakeDesktop::Message&) {
        // The user leaves the question open; the timer goes on checking.
        server.replies.insert("STAT", ScriptedLineServer::Response::reply("+OK 5 90\r\n"));
        // Interval 0 lets this nested tick check at once while the question is still unanswered;
        // the server now reports 5 messages.
        nestedCheckRan = run.tick();
        statusDuringQuestion = run.view.statusText;
        return QMessageBox::No;
    });
    QVERIFY(run.tick());
    // The first check finishes only once the answer is given, so this waits for the one box and
    // for ReaderQuestionOpen to drop.
    QTRY_VERIFY(run.desktop.messages.size() == 1 && !run.run.ReaderQuestionOpen);
    QVERIFY(nestedCheckRan);
    QCOMPARE(statusDuringQuestion, QStringLiteral("5 message(s)"));
    // The nested check ran and updated the status, yet asked no second question, and the No answer
    // leaves the reader unstarted.
    QCOMPARE(server.connections, 2);
    QCOMPARE(run.desktop.messages.size(), 1);
    QCOMPARE(run.view.readerStarts, 0);
}

void TestScheduler::timerTimings()
{
    ScriptedLineServer server;
    MailCheckRig run(server.port());
    QVERIFY(!run.check.isTicking());
    run.check.start();
    // The first tick after start comes after 100 ms; once a check is done the interval is 5000 ms.
    QCOMPARE(run.check.tickInterval(), 100);
    QVERIFY2(run.check.isTicking(), "a later tick tries again");
    // The first tick comes by itself and checks at once.
    QTRY_COMPARE(server.connections, 1);
    QTRY_VERIFY(!run.check.isChecking());
    QCOMPARE(run.check.tickInterval(), 5000);
    QVERIFY2(run.check.isTicking(), "a later tick tries again");
}

void TestScheduler::statusLineWhileChecking()
{
    ScriptedLineServer server;
    MailCheckRig run(server.port());
    QVERIFY(run.tick());
    // Only the first three entries are compared; later status changes do not affect this test.
    QCOMPARE(run.view.statusHistory.mid(0, 3),
             QStringList({QStringLiteral("Starting"), QStringLiteral("Checking Mail"),
                          QStringLiteral("No messages")}));
}

void TestScheduler::promptAsksWhenNoPasswordAndSendsTypedText()
{
    ScriptedLineServer server;
    MailCheckRig run(server.port());
    // A password of only spaces counts as none, so the check prompts.
    run.run.ProfileSettings.Password = QStringLiteral("   ");
    QString statusWhilePrompting;
    run.desktop.handleNextDialog([&](QDialog& dialog) {
        statusWhilePrompting = run.view.statusText;
        return typePassword(QStringLiteral(" typed "))(dialog);
    });
    QVERIFY(run.tick());
    // The prompt comes after "Starting" and before "Checking Mail", so the status still reads
    // "Starting" while it is open.
    QCOMPARE(statusWhilePrompting, QStringLiteral("Starting"));
    QCOMPARE(run.desktop.shownDialogs, QStringList(QStringLiteral("PasswordEntry")));
    // The typed text goes out untrimmed: one separator space after PASS, then the leading space of
    // " typed ".
    QVERIFY(server.receivedLines.contains("PASS  typed \r\n"));
    // The typed password is kept for the run, so the next check asks nothing.
    run.run.ProfileSettings.Interval = 0;
    QVERIFY(run.tick());
    QCOMPARE(run.desktop.shownDialogs.size(), 1);
}

void TestScheduler::wrongPasswordAsksAgainAtNextCheck()
{
    ScriptedLineServer server;
    server.replies.insert("PASS",
                          ScriptedLineServer::Response::reply("-ERR [AUTH] Authentication failed.\r\n"));
    MailCheckRig run(server.port());
    QVERIFY(run.tick());
    QCOMPARE(run.view.statusText, QStringLiteral("Cannot logon"));
    QVERIFY(run.desktop.shownDialogs.isEmpty());

    bool promptWasEmpty = false;
    run.desktop.handleNextDialog([&](QDialog& dialog) {
        auto* entry = qobject_cast<PasswordEntry*>(&dialog);
        // The retry prompt opens with an empty field rather than the rejected password.
        promptWasEmpty = entry->findChild<QLineEdit*>(QStringLiteral("Text1"))->text().isEmpty();
        entry->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("again"));
        entry->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        // Clicking Command1 closes the dialog, so its result is what the handler returns to the
        // rig.
        return dialog.result();
    });
    QVERIFY(run.tick());
    QVERIFY(promptWasEmpty);
    QCOMPARE(server.receivedLines.last(), QByteArray("PASS again\r\n"));
}

void TestScheduler::promptClosedWithoutEntryStillChecks()
{
    ScriptedLineServer server;
    server.replies.insert("PASS", ScriptedLineServer::Response::reply("-ERR\r\n"));
    MailCheckRig run(server.port());
    run.run.ProfileSettings.Password.clear();
    run.desktop.handleNextDialog([](QDialog& dialog) {
        // Rejecting the dialog still lets the check go on with an empty password, sending "PASS "
        // with nothing after the space.
        dialog.reject();
        return dialog.result();
    });
    QVERIFY(run.tick());
    QVERIFY(server.receivedLines.contains("PASS \r\n"));
    QCOMPARE(run.view.statusText, QStringLiteral("Cannot logon"));
}

void TestScheduler::promptShowsHashAndTakesTextUntrimmed()
{
    ProfileSettings settings;
    settings.UserName = QStringLiteral("alice");
    settings.ServerName = QStringLiteral("pop.example");
    // The dialog writes into the ProfileSettings it was given, which is why settings.Password
    // changes after the click below.
    PasswordEntry entry(settings);
    QCOMPARE(entry.windowTitle(), QStringLiteral("Enter password"));
    QCOMPARE(entry.findChild<QLineEdit*>(QStringLiteral("Text1"))->placeholderText(),
             QStringLiteral("Password for alice at pop.example"));
    QTest::keyClicks(entry.findChild<QLineEdit*>(QStringLiteral("Text1")), QStringLiteral("ab c"));
    // Each typed character, the space included, shows as '#': four characters, four marks.
    QCOMPARE(entry.findChild<QLineEdit*>(QStringLiteral("Text1"))->displayText(), QStringLiteral("####"));
    entry.PasswordEntry_Command1_Click();
    QCOMPARE(settings.Password, QStringLiteral("ab c"));
}

void TestScheduler::checkWaitsForPasswordsFromKeyring()
{
    ScriptedLineServer server;
    MailCheckRig run(server.port());
    run.run.ProfileSettings.Password.clear();
    run.run.ProfileSettings.PasswordStore = 1;
    // PasswordStore 1 with PasswordsPending set means the password is still being loaded, so the
    // check must wait rather than prompt.
    run.run.PasswordsPending = true;
    run.check.start();
    // Not yet: the prompt (an unscripted dialog here) must not ask for a
    // password that is still on its way.
    QVERIFY(!run.tick());
    QCOMPARE(server.connections, 0);
    // The waiting tick leaves the timer running, so a later tick tries again without a restart.
    QVERIFY2(run.check.isTicking(), "a later tick tries again");

    run.run.ProfileSettings.Password = QStringLiteral("from the keyring");
    run.run.PasswordsPending = false;
    QVERIFY(run.tick());
    QVERIFY(server.receivedLines.contains("PASS from the keyring\r\n"));

    // The keyring takes longer passwords; so does the prompt for its profiles.
    PasswordEntry entry(run.run.ProfileSettings);
    // With PasswordStore 1 the prompt field accepts up to 256 characters.
    QCOMPARE(entry.findChild<QLineEdit*>(QStringLiteral("Text1"))->maxLength(), 256);
}

void TestScheduler::profilePortIsUsedWithoutOverride()
{
    ScriptedLineServer server;
    server.replies.insert("STAT", ScriptedLineServer::Response::reply("+OK 2 10\r\n"));
    // Port 0 means no override, so the connection must use ProfileSettings.Port, set to the
    // server's real port just below.
    MailCheckRig run(0);
    run.run.ProfileSettings.Port = server.port();
    QVERIFY(run.checkOnce());
    QCOMPARE(run.view.statusText, QStringLiteral("2 message(s)"));
}

QTEST_MAIN(TestScheduler)
#include "tst_scheduler.moc"

void TestScheduler::loginDisabledIsSaidOnceWithTheRemedy()
{
    ScriptedLineServer server;
    // tagged makes the scripted server answer as an IMAP server, and Protocol 1 selects IMAP for
    // the check.
    server.tagged = true;
    server.greeting = ScriptedLineServer::Response::reply("* OK [CAPABILITY IMAP4rev1 LOGINDISABLED] hi\r\n");
    MailCheckRig run(server.port());
    run.run.ProfileSettings.Protocol = 1;
    run.check.setImapPort(server.port());
    QVERIFY(run.tick());
    QCOMPARE(run.view.statusText, QStringLiteral("Cannot logon"));
    QCOMPARE(run.desktop.messages.size(), 1);
    // The message names the remedy, choosing STARTTLS or SSL/TLS, because the server forbids plain
    // login on this connection.
    QVERIFY(run.desktop.messages.first().text.contains(QStringLiteral("Choose STARTTLS or SSL/TLS")));
    // Not tried again quietly every few seconds; after the interval once more, without a second box.
    QVERIFY(!run.tick());
    // Moving the clock on by the whole interval in seconds lets the next tick try again; it
    // connects a second time but shows no second message box.
    run.clock.advanceSeconds(60 * run.run.ProfileSettings.Interval);
    QVERIFY(run.tick());
    QCOMPARE(server.connections, 2);
    QCOMPARE(run.desktop.messages.size(), 1);
}

void TestScheduler::refusedRefreshedTokenAsksToSignInAndPasswordTakesOver()
{
    // A server that takes each token once: one refresh, then the user is asked to sign in.
    using Response = ScriptedLineServer::Response;
    ScriptedLineServer server;
    // CAPA advertises XOAUTH2 so the token is used; repliesFrom[2] refuses AUTH only from the
    // second connection on.
    server.replies.insert("CAPA", Response::reply("+OK\r\nSASL XOAUTH2\r\n.\r\n"));
    server.replies.insert("STAT", Response::reply("+OK 1 10\r\n"));
    server.repliesFrom[2].insert("AUTH", Response::reply("-ERR [AUTH] used\r\n"));
    StandInAuthServer provider;
    QVERIFY(provider.listen());
    // With a refresh token and no access token, the first check makes one token request to the
    // provider before logging in.
    provider.refreshToken = QStringLiteral("kept");
    MailCheckRig run(server.port());
    ProfileSettings& settings = run.run.ProfileSettings;
    settings.Auth = 1;
    settings.Interval = 0;
    settings.OAuthClientId = provider.clientId;
    settings.OAuthAuthorizeUrl = provider.url(QStringLiteral("/authorize")).toString();
    settings.OAuthTokenUrl = provider.url(QStringLiteral("/token")).toString();
    run.run.OAuthRefreshToken = provider.refreshToken;
    QVERIFY(run.tick());
    QCOMPARE(run.view.statusText, QStringLiteral("1 message(s)"));
    // The second check is refused; the answer No declines the sign-in box this refusal raises.
    run.desktop.answerNext(QMessageBox::No);
    QVERIFY(run.tick());
    QCOMPARE(run.view.statusText, QStringLiteral("Cannot logon"));
    // Still a single token request: the refusal leads to the sign-in question, not to another
    // refresh.
    QCOMPARE(provider.tokenRequests.size(), 1);
    QVERIFY(run.desktop.messages.last().text.startsWith(QStringLiteral("Sign in to 127.0.0.1")));

    // Declined: not asked again within the interval. Switched back to the
    // password in the Account dialog: it logs in with it, and no token goes out.
    QVERIFY(!run.tick());
    // The Auth switch is made between pause and resume, as the Account dialog would; the next tick
    // then logs in with user name and password and sends no token.
    run.check.pause();
    settings.Auth = 0;
    run.check.resume();
    QVERIFY(run.tick());
    QCOMPARE(run.view.statusText, QStringLiteral("1 message(s)"));
    QCOMPARE(server.receivedLines.mid(server.receivedLines.size() - 3),
             QList<QByteArray>({"USER alice\r\n", "PASS s3cret\r\n", "STAT\r\n"}));
}
