/*
 * Drives the POP3 mail check through a MailCheckRig pointed at a local ScriptedLineServer. Each
 * test scripts the greeting and the reply to each command, runs one check, then compares four
 * things: the status text and colour, the messages the fake desktop recorded, what the check left
 * in the run state, and the exact bytes the server received. Data-driven rows cover STAT parsing,
 * odd or broken replies, credential refusals, connection failures, and TLS with its certificate
 * trust question. Certificates are made once per name and cached on the test object, so rows that
 * reuse a name share one certificate.
 */
#include "mailcheckrig.h"
#include "scriptedlineserver.h"
#include "settingsstore.h"
#include "statuscolors.h"
#include "testcertificate.h"

#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

using Response = ScriptedLineServer::Response;
// Registers Response as a metatype so it can be a column type for QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(ScriptedLineServer::Response)

namespace {

// Every socket-error message box starts with this text; tests compare the prefix and then whatever
// follows it.
const QString SocketErrorPrefix =
    QStringLiteral("The following TCP/IP communications error was reported: \r\n\r\n");

} // namespace

class TestPop3Conversation : public QObject
{
    Q_OBJECT

private slots:
    void statCount_data();
    void statCount();
    void conversation_data();
    void conversation();
    void sendsExactlyTheThreeCommands();
    void lineBreakInCredentialIsRefused_data();
    void lineBreakInCredentialIsRefused();
    void refusedConnection();
    void unresolvableHost();
    void greetingKeptFromFifthCharacter();
    void failedCheckLetsGoOfTheServerBeforeTheBox_data();
    void failedCheckLetsGoOfTheServerBeforeTheBox();
    void tls_data();
    void tls();
    void trustQuestionHoldsOffASecondCheck();

private:
    // Returns the certificate for a name, making it only on first request.
    TestCertificate certificateFor(const QString& name);
    // Filled lazily by certificateFor, keyed by the name the certificate is made out to.
    QHash<QString, TestCertificate> m_certificates;
};

void TestPop3Conversation::statCount_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("count");

    // The rows pin down countFromStatReply: the count is the field after "+OK ". A missing second
    // blank, an empty field, a negative, oversized or non-numeric field, or an -ERR reply all give
    // 0. A fraction rounds half to even (2.5 gives 2, 3.5 gives 4). Leading digits followed by
    // letters keep the digits (7abc gives 7).
    QTest::newRow("standard") << QByteArray("+OK 3 120\r\n") << 3;
    QTest::newRow("empty mailbox") << QByteArray("+OK 0 0\r\n") << 0;
    QTest::newRow("no second blank") << QByteArray("+OK 12\r\n") << 0;
    QTest::newRow("empty field") << QByteArray("+OK  5 120\r\n") << 0;
    QTest::newRow("fraction") << QByteArray("+OK 2.5 90\r\n") << 2;
    QTest::newRow("half rounds to even") << QByteArray("+OK 3.5 90\r\n") << 4;
    QTest::newRow("negative reply") << QByteArray("-ERR no such mailbox\r\n") << 0;
    QTest::newRow("bare +OK") << QByteArray("+OK\r\n") << 0;
    QTest::newRow("negative count") << QByteArray("+OK -1 0\r\n") << 0;
    QTest::newRow("above 16 bits shown as is") << QByteArray("+OK 40000 1\r\n") << 40000;
    // A count beyond int range gives 0 rather than a wrapped or clamped number.
    QTest::newRow("does not fit at all") << QByteArray("+OK 99999999999 0\r\n") << 0;
    QTest::newRow("not a number") << QByteArray("+OK x y\r\n") << 0;
    QTest::newRow("number then letters") << QByteArray("+OK 7abc 1\r\n") << 7;
}

void TestPop3Conversation::statCount()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, count);
    // Calls the static parser directly; no server or connection is involved.
    QCOMPARE(Pop3Session::countFromStatReply(reply), count);
}

void TestPop3Conversation::conversation_data()
{
    // Each row gives the server's answer to the greeting, USER, PASS and STAT. It then gives the
    // expected status text and colour, whether a message box appears, and whether the stored
    // password survives.
    QTest::addColumn<Response>("greeting");
    QTest::addColumn<Response>("user");
    QTest::addColumn<Response>("pass");
    QTest::addColumn<Response>("stat");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("messageBox");
    QTest::addColumn<bool>("passwordKept");

    const Response ok = Response::reply("+OK\r\n");
    const Response three = Response::reply("+OK 3 120\r\n");
    // Red marks both failures and an empty mailbox; green only a positive count.
    const QColor red = StatusColors::failure();
    const QColor green = StatusColors::mailWaiting();

    QTest::newRow("three messages") << Response::reply("+OK hi\r\n") << ok << ok << three << "3 message(s)"
                                    << green << false << true;
    QTest::newRow("empty mailbox") << Response::reply("+OK hi\r\n") << ok << ok
                                   << Response::reply("+OK 0 0\r\n") << "No messages" << red << false << true;
    // A negative greeting does not stop the login; only later replies decide the outcome.
    QTest::newRow("greeting with -ERR still logs in")
        << Response::reply("-ERR busy\r\n") << ok << ok << three << "3 message(s)" << green << false << true;
    QTest::newRow("-ERR at USER") << Response::reply("+OK hi\r\n") << Response::reply("-ERR who?\r\n") << ok
                                  << three << "Invalid UserID" << red << false << true;
    // This is the only row whose password is not kept: a plain -ERR at PASS clears it.
    QTest::newRow("-ERR at PASS") << Response::reply("+OK hi\r\n") << ok << Response::reply("-ERR no\r\n")
                                  << three << "Cannot logon" << red << false << false;
    // "Not now" is no wrong password: kept, no prompt, and the server is left alone for an interval.
    QTest::newRow("-ERR [IN-USE] at PASS")
        << Response::reply("+OK hi\r\n") << ok << Response::reply("-ERR [IN-USE] Mailbox in use\r\n") << three
        << "Problem." << red << false << true;
    QTest::newRow("-ERR [LOGIN-DELAY] at PASS")
        << Response::reply("+OK hi\r\n") << ok
        << Response::reply("-ERR [LOGIN-DELAY] Logins must be at least 1 minute apart\r\n") << three
        << "Problem." << red << false << true;
    // A lone "+" counts as a positive reply, so only the first character decides.
    QTest::newRow("single + is positive")
        << Response::reply("+OK hi\r\n") << Response::reply("+\r\n") << Response::reply("+\r\n") << three
        << "3 message(s)" << green << false << true;
    QTest::newRow("-ERR at STAT") << Response::reply("+OK hi\r\n") << ok << ok
                                  << Response::reply("-ERR no such mailbox\r\n") << "No messages" << red
                                  << false << true;
    QTest::newRow("greeting split over two reads") << Response::split({"+OK hel", "lo there\r\n"}) << ok << ok
                                                   << three << "3 message(s)" << green << false << true;
    QTest::newRow("STAT reply byte by byte")
        << Response::reply("+OK hi\r\n") << ok << ok << Response::byteByByte("+OK 3 120\r\n")
        << "3 message(s)" << green << false << true;
    QTest::newRow("bare LF line ends")
        << Response::reply("+OK hi\n") << Response::reply("+OK\n") << Response::reply("+OK\n")
        << Response::reply("+OK 3 120\n") << "3 message(s)" << green << false << true;
    // Both lines arrive together. The queued -ERR is taken as the answer to USER, so replies are
    // matched to commands in order, not by read.
    QTest::newRow("two replies in one write: second answers USER")
        << Response::reply("+OK hi\r\n-ERR early\r\n") << ok << ok << three << "Invalid UserID" << red
        << false << true;
    // An empty line is negative, so "Invalid UserID" follows even though PASS would succeed.
    QTest::newRow("empty line is negative") << Response::reply("+OK hi\r\n") << Response::reply("\r\n") << ok
                                            << three << "Invalid UserID" << red << false << true;
    QTest::newRow("count above 16 bits")
        << Response::reply("+OK hi\r\n") << ok << ok << Response::reply("+OK 40000 1\r\n")
        << "40000 message(s)" << green << false << true;
    QTest::newRow("STAT +OK alone") << Response::reply("+OK hi\r\n") << ok << ok << Response::reply("+OK\r\n")
                                    << "No messages" << red << false << true;
    QTest::newRow("STAT negative count")
        << Response::reply("+OK hi\r\n") << ok << ok << Response::reply("+OK -1 0\r\n") << "No messages"
        << red << false << true;
    QTest::newRow("STAT count beyond any int")
        << Response::reply("+OK hi\r\n") << ok << ok << Response::reply("+OK 99999999999 0\r\n")
        << "No messages" << red << false << true;
    QTest::newRow("STAT letters") << Response::reply("+OK hi\r\n") << ok << ok
                                  << Response::reply("+OK x y\r\n") << "No messages" << red << false << true;
    // Over-long lines, stalls, closes and resets all end as "Problem." with a socket-error message
    // box, unlike protocol-level -ERR replies.
    QTest::newRow("reply line over 512 octets") << Response::reply("+OK " + QByteArray(600, 'a') + "\r\n")
                                                << ok << ok << three << "Problem." << red << true << true;
    // Streamed faster than the stall time-out, for longer than a check may take:
    // only the length limit ends it.
    QTest::newRow("endless line without line end")
        << Response::split(QList<QByteArray>{"+OK "} + QList<QByteArray>(600, QByteArray(20, 'a')), 10) << ok
        << ok << three << "Problem." << red << true << true;
    // Garbage before the line end of the greeting still leads to USER being sent. The USER reply
    // beginning with 0xfe counts as negative.
    QTest::newRow("garbage bytes") << Response::reply(QByteArray("\x00\xff\x01\x80garbage\r\n", 13))
                                   << Response::reply(QByteArray("\xfe\x00\r\n", 4)) << ok << three
                                   << "Invalid UserID" << red << false << true;
    QTest::newRow("stall before greeting")
        << Response::stall() << ok << ok << three << "Problem." << red << true << true;
    QTest::newRow("stall at USER") << Response::reply("+OK hi\r\n") << Response::stall() << ok << three
                                   << "Problem." << red << true << true;
    QTest::newRow("stall at STAT") << Response::reply("+OK hi\r\n") << ok << ok << Response::stall()
                                   << "Problem." << red << true << true;
    QTest::newRow("close before greeting")
        << Response::close() << ok << ok << three << "Problem." << red << true << true;
    QTest::newRow("close at PASS") << Response::reply("+OK hi\r\n") << ok << Response::close() << three
                                   << "Problem." << red << true << true;
    QTest::newRow("close at STAT") << Response::reply("+OK hi\r\n") << ok << ok << Response::close()
                                   << "Problem." << red << true << true;
    // Every byte comes before the stall timer runs out, but the whole check takes too long.
    QTest::newRow("one byte at a time past the deadline")
        << Response::byteByByte("+OK " + QByteArray(40, 'a') + "\r\n", 100) << ok << ok << three << "Problem."
        << red << true << true;
    QTest::newRow("reset at USER") << Response::reply("+OK hi\r\n") << Response::reset() << ok << three
                                   << "Problem." << red << true << true;
}

void TestPop3Conversation::conversation()
{
    QFETCH(Response, greeting);
    QFETCH(Response, user);
    QFETCH(Response, pass);
    QFETCH(Response, stat);
    QFETCH(QString, status);
    QFETCH(QColor, color);
    QFETCH(bool, messageBox);
    QFETCH(bool, passwordKept);

    ScriptedLineServer server;
    server.greeting = greeting;
    server.replies.insert("USER", user);
    server.replies.insert("PASS", pass);
    server.replies.insert("STAT", stat);
    MailCheckRig run(server.port());
    // Shortened timings: 300 ms without a byte is a stall, and 1500 ms is the whole check's
    // deadline. The byte-by-byte row sends 45 bytes at 100 ms each, about 4.5 s, so only the
    // deadline ends it.
    run.check.setStallTimeout(300);
    run.check.setDeadline(1500);
    // Seeds a previous count so a failed check can be seen leaving it unchanged.
    run.run.LastMessageCount = 7;

    QVERIFY(run.checkOnce());
    QCOMPARE(run.view.statusText, status);
    QCOMPARE(run.view.statusColor, color);
    QCOMPARE(run.desktop.messages.size(), messageBox ? 1 : 0);
    if (messageBox)
        QVERIFY(run.desktop.messages.first().text.startsWith(SocketErrorPrefix));
    // A check counts as done when the status is a count or "No messages"; every other status is a
    // failure.
    const bool counted =
        status.endsWith(QStringLiteral("message(s)")) || status == QStringLiteral("No messages");
    // LastCheckTime is set exactly when the check counted, and ConnectionNote below is filled
    // exactly when it did not.
    QCOMPARE(!run.run.LastCheckTime.isNull(), counted);
    // A failed check leaves the previous count for the notify-once test, and says why.
    if (!counted)
        QCOMPARE(run.run.LastMessageCount, 7);
    QCOMPARE(run.run.ConnectionNote.isEmpty(), counted);
    // Only the [IN-USE] and [LOGIN-DELAY] rows reach this branch; for them the next tick must not
    // start a check.
    if (status == QStringLiteral("Problem.") && !messageBox)
        QVERIFY(!run.tick());
    // The next tick comes within five seconds; after a failure it checks at once.
    QCOMPARE(run.check.tickInterval(), 5000);
    // The password is empty afterwards only in the "-ERR at PASS" row.
    QCOMPARE(run.run.ProfileSettings.Password.isEmpty(), !passwordKept);
    QVERIFY(run.check.isTicking());
    // No row ends with QUIT; the check stops after STAT's reply.
    QVERIFY(!server.receivedBytes.contains("QUIT"));

    // Nothing is left hanging: the next check connects again.
    run.run.ProfileSettings.Password = QStringLiteral("s3cret");
    // A rising connection count shows the finished or failed check left nothing that blocks a new
    // connection.
    const int before = server.connections;
    run.check.checkNow();
    QTRY_VERIFY(server.connections > before);
}

void TestPop3Conversation::sendsExactlyTheThreeCommands()
{
    ScriptedLineServer server;
    server.replies.insert("STAT", Response::reply("+OK 2 90\r\n"));
    MailCheckRig run(server.port());
    // Blanks around the user name are sent as they are, not trimmed.
    run.run.ProfileSettings.UserName = QStringLiteral(" alice ");
    QSignalSpy dialogue(&run.check, &MailCheck::dialogue);
    // The password holds U+00E4 and a blank. The bytes below show it sent as the single byte 0xe4,
    // i.e. Latin-1 rather than UTF-8, with the blank kept.
    run.run.ProfileSettings.Password = QStringLiteral("p\xe4ss word");

    QVERIFY(run.checkOnce());
    // A verbose log shows the dialogue, never the password.
    QStringList lines;
    for (const QList<QVariant>& signal : dialogue)
        lines.append(signal.first().toString());
    // Dialogue lines carry no line ends, and the password is shown only as "****".
    QCOMPARE(lines, QStringList({"+OK PostOwl test server ready", "USER  alice ", "+OK", "PASS ****", "+OK",
                                 "STAT", "+OK 2 90"}));
    // Exactly USER, PASS and STAT reach the server, each ended by CR LF, with nothing after.
    QCOMPARE(server.receivedBytes, QByteArray("USER  alice \r\nPASS p\xe4ss word\r\nSTAT\r\n"));
    // The session stays in StatSent once the check is over.
    QCOMPARE(run.check.Pop3State(), Pop3Session::State::StatSent);
}

void TestPop3Conversation::lineBreakInCredentialIsRefused_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QByteArray>("sent");

    // A password with CR, LF or NUL is refused after USER has gone out: the server hears only the
    // USER line and PASS is never sent, so the embedded "DELE 1" never arrives.
    QTest::newRow("CR LF in password") << "alice"
                                       << "s3cret\r\nDELE 1"
                                       << "Cannot logon" << QByteArray("USER alice\r\n");
    QTest::newRow("LF in password") << "alice"
                                    << "a\nb"
                                    << "Cannot logon" << QByteArray("USER alice\r\n");
    QTest::newRow("NUL in password") << "alice" << QString::fromLatin1("a\0b", 3) << "Cannot logon"
                                     << QByteArray("USER alice\r\n");
    // A CR in the user name is refused before anything is sent, and the status names the user ID
    // instead.
    QTest::newRow("CR in user name") << "alice\rSTAT"
                                     << "s3cret"
                                     << "Invalid UserID" << QByteArray();
}

void TestPop3Conversation::lineBreakInCredentialIsRefused()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, status);
    QFETCH(QByteArray, sent);

    ScriptedLineServer server;
    MailCheckRig run(server.port());
    run.run.ProfileSettings.UserName = user;
    run.run.ProfileSettings.Password = password;
    QVERIFY(run.checkOnce());
    QCOMPARE(run.view.statusText, status);
    QCOMPARE(server.receivedBytes, sent);
}

void TestPop3Conversation::refusedConnection()
{
    // Listening on port 0 picks a free port. The scope then closes the listener, leaving a port on
    // which nothing should accept.
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    MailCheckRig run(closedPort);
    QVERIFY(run.checkOnce());
    QCOMPARE(run.view.statusText, QStringLiteral("Problem."));
    QCOMPARE(run.desktop.messages.size(), 1);
    // The refusal is reported as a warning box with a fixed title and the prefix followed by the
    // socket's error string.
    QCOMPARE(run.desktop.messages.first().icon, QMessageBox::Warning);
    QCOMPARE(run.desktop.messages.first().title, QStringLiteral("PostOwl 1.5"));
    QCOMPARE(run.desktop.messages.first().text, SocketErrorPrefix + QStringLiteral("Connection refused"));
    QVERIFY(run.run.LastCheckTime.isNull());
}

void TestPop3Conversation::unresolvableHost()
{
    // Names under .invalid are reserved and never resolve, so this exercises the lookup-failure
    // path.
    MailCheckRig run(110, QStringLiteral("no-such-host.invalid"));
    QVERIFY(run.checkOnce());
    QCOMPARE(run.view.statusText, QStringLiteral("Problem."));
    QCOMPARE(run.desktop.messages.size(), 1);
    // The text after the prefix is not compared, only that some follows it.
    QVERIFY(run.desktop.messages.first().text.size() > SocketErrorPrefix.size());
}

void TestPop3Conversation::greetingKeptFromFifthCharacter()
{
    ScriptedLineServer server;
    server.greeting = Response::reply("+OK ready\r\n");
    MailCheckRig run(server.port());
    QVERIFY(run.checkOnce());
    // The greeting is kept from its fifth character on: "+OK ready\r\n" loses "+OK " and leaves
    // "ready\r\n".
    QCOMPARE(run.run.ServerGreeting, QStringLiteral("ready\r\n"));

    // The same rig checks again against the changed greeting. "+OK\r\n" has "\r" as its fourth
    // character, so only "\n" is kept.
    server.greeting = Response::reply("+OK\r\n");
    QVERIFY(run.checkOnce());
    QCOMPARE(run.run.ServerGreeting, QStringLiteral("\n"));
}

void TestPop3Conversation::failedCheckLetsGoOfTheServerBeforeTheBox_data()
{
    QTest::addColumn<Response>("greeting");
    // No line end follows, so only the length limit can end this greeting.
    QTest::newRow("line too long") << Response::reply("+OK " + QByteArray(600, 'a'));
    QTest::newRow("stall") << Response::stall();
}

void TestPop3Conversation::failedCheckLetsGoOfTheServerBeforeTheBox()
{
    QFETCH(Response, greeting);
    ScriptedLineServer server;
    server.greeting = greeting;
    MailCheckRig run(server.port());
    // With a 300 ms stall time-out the "stall" row fails quickly enough for the 2 s wait below.
    run.check.setStallTimeout(300);
    bool letGo = false;
    // Runs while the message box is open. letGo is true only if the server saw the connection
    // closed within 2 s of the box opening, i.e. the connection is not held open behind the box.
    run.desktop.whileOpen = [&](const FakeDesktop::Message&) {
        letGo = QTest::qWaitFor([&] { return server.disconnections > 0; }, 2000);
    };
    QVERIFY(run.checkOnce());
    QCOMPARE(run.desktop.messages.size(), 1);
    QVERIFY(letGo);
}

TestCertificate TestPop3Conversation::certificateFor(const QString& name)
{
    if (!m_certificates.contains(name))
        m_certificates.insert(name, TestCertificate::make(name));
    return m_certificates.value(name);
}

void TestPop3Conversation::tls_data()
{
    // Security 2 is implicit TLS (POP3S) and 1 is STLS, as mapped onto the server below. The
    // answer column is preloaded into the fake desktop as the reply to the trust question.
    QTest::addColumn<int>("security");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("certifiedName"); // the name the server's certificate is made for
    QTest::addColumn<bool>("caTrusted");        // its certificate is known to the client as an authority
    QTest::addColumn<QString>("pinned");        // "", "presented" or "other"
    QTest::addColumn<Response>("stls");
    QTest::addColumn<int>("answer"); // to the trust question; NoButton: no question expected
    QTest::addColumn<QString>("status");
    QTest::addColumn<QByteArray>("received");

    const QString local = QStringLiteral("127.0.0.1");
    const Response ok = Response::reply("+OK Begin TLS\r\n");
    const QByteArray login = "USER alice\r\nPASS s3cret\r\nSTAT\r\n";
    const int none = QMessageBox::NoButton;
    const int yes = QMessageBox::Yes;
    const int no = QMessageBox::No;

    QTest::newRow("POP3S verified") << 2 << local << local << true << "" << ok << none << "3 message(s)"
                                    << login;
    QTest::newRow("STLS verified") << 1 << local << local << true << "" << ok << none << "3 message(s)"
                                   << "STLS\r\n" + login;
    // When STLS is refused the check stops without sending USER or PASS unencrypted; the server
    // hears only "STLS".
    QTest::newRow("STLS refused: no login in the clear")
        << 1 << local << local << true << "" << Response::reply("-ERR not here\r\n") << none << "Problem."
        << QByteArray("STLS\r\n");
    // With implicit TLS an untrusted certificate stops the check before any command, so nothing is
    // received.
    QTest::newRow("POP3S self-signed, No")
        << 2 << local << local << false << "" << ok << no << "Problem." << QByteArray();
    QTest::newRow("POP3S self-signed, Yes")
        << 2 << local << local << false << "" << ok << yes << "3 message(s)" << login;
    // The first connection ends before the login; the second one, trusting, logs in.
    QTest::newRow("STLS self-signed, Yes")
        << 1 << local << local << false << "" << ok << yes << "3 message(s)"
        << "STLS\r\nSTLS\r\n" + login;
    QTest::newRow("STLS self-signed, No")
        << 1 << local << local << false << "" << ok << no << "Problem." << QByteArray("STLS\r\n");
    // The certificate's authority is trusted but it names another host, so the question is still
    // asked.
    QTest::newRow("wrong name, No") << 2 << local << "mail.example.org" << true << "" << ok << no
                                    << "Problem." << QByteArray();
    // A pinned fingerprint that matches is accepted without a question, even when no authority
    // vouches for the certificate.
    QTest::newRow("pinned certificate")
        << 2 << local << local << false << "presented" << ok << none << "3 message(s)" << login;
    // The pin is accepted despite the name mismatch; name checking is not applied to a pinned
    // certificate.
    QTest::newRow("pinned certificate with the wrong name")
        << 2 << local << "mail.example.org" << false << "presented" << ok << none << "3 message(s)" << login;
    // The pin names a different certificate, so the presented one triggers the "has changed"
    // question.
    QTest::newRow("changed certificate, No")
        << 2 << local << local << false << "other" << ok << no << "Problem." << QByteArray();
    // The host is written in brackets, but the certificate name it must match is the bare "::1".
    QTest::newRow("IPv6 literal, name checked without brackets")
        << 2 << "[::1]"
        << "::1" << true << "" << ok << none << "3 message(s)" << login;
}

void TestPop3Conversation::tls()
{
    QFETCH(int, security);
    QFETCH(QString, host);
    QFETCH(QString, certifiedName);
    QFETCH(bool, caTrusted);
    QFETCH(QString, pinned);
    QFETCH(Response, stls);
    QFETCH(int, answer);
    QFETCH(QString, status);
    QFETCH(QByteArray, received);

    const TestCertificate presented = certificateFor(certifiedName);
    QVERIFY2(!presented.certificate.isNull(), "openssl could not make a certificate");
    const QString presentedFingerprint = MailConnection::fingerprint(presented.certificate);

    // A bracketed host needs the server on the IPv6 loopback; the test is skipped where that
    // cannot listen.
    const bool ipv6 = host.startsWith('[');
    ScriptedLineServer server(nullptr,
                              QHostAddress(ipv6 ? QHostAddress::LocalHostIPv6 : QHostAddress::LocalHost));
    if (!server.isListening())
        QSKIP("no IPv6 loopback here");
    server.tls = security == 2 ? ScriptedLineServer::Tls::Implicit : ScriptedLineServer::Tls::StartTls;
    server.certificate = presented.certificate;
    server.key = presented.key;
    server.replies.insert("STLS", stls);
    server.replies.insert("STAT", Response::reply("+OK 3 120\r\n"));

    MailCheckRig run(server.port(), host);
    SettingsStore& store = run.settings.store;
    ProfileSettings& settings = run.run.ProfileSettings;
    settings.Security = quint8(security);
    if (pinned == QStringLiteral("presented"))
        settings.TrustedCertificate = presentedFingerprint;
    else if (pinned == QStringLiteral("other"))
        settings.TrustedCertificate =
            MailConnection::fingerprint(certificateFor("other.example").certificate);
    // Kept to tell whether a pin existed before the check, which decides the "has changed"
    // wording.
    const QString pinnedBefore = settings.TrustedCertificate;
    if (caTrusted)
        run.check.addCaCertificates({presented.certificate});
    if (answer != QMessageBox::NoButton)
        run.desktop.answerNext(QMessageBox::StandardButton(answer));

    QVERIFY(run.checkOnce());
    QCOMPARE(run.view.statusText, status);
    QCOMPARE(server.receivedBytes, received);
    // A transport string starting with "TLS 1." is recorded exactly when the check succeeded.
    QCOMPARE(run.run.ServerTransport.startsWith(QStringLiteral("TLS 1.")),
             status != QStringLiteral("Problem."));

    if (answer == QMessageBox::NoButton) {
        // Without a question, the only failing row is the refused STLS, whose box ends with that
        // sentence. Otherwise no box may appear at all.
        if (status == QStringLiteral("Problem."))
            QVERIFY(run.desktop.messages.value(0).text.endsWith(QStringLiteral("The server refused STLS.")));
        else
            QVERIFY2(run.desktop.messages.isEmpty(), qPrintable(run.desktop.messageTexts().join('|')));
        return;
    }
    QCOMPARE(run.desktop.messages.size(), 1);
    const FakeDesktop::Message question = run.desktop.messages.first();
    QCOMPARE(question.icon, QMessageBox::Question);
    QCOMPARE(question.title, QStringLiteral("PostOwl 1.5"));
    // The question defaults to No, so dismissing it without a choice does not trust the
    // certificate.
    QCOMPARE(question.defaultButton, QMessageBox::No);
    // Why, in words: the TLS library's own are for the verbose log.
    QVERIFY(question.text.contains(certifiedName == QLatin1String("127.0.0.1")
                                       ? "The certificate is self-signed: nobody vouches for it."
                                       : "The certificate is made out to another name"));
    const QString changed =
        QStringLiteral("The certificate of the POP3 server %1 has changed.\r\n").arg(host);
    QCOMPARE(question.text.startsWith(changed), !pinnedBefore.isEmpty());
    QVERIFY(question.text.contains(QStringLiteral("The POP3 server %1 presented a certificate that cannot be "
                                                  "trusted:\r\n\r\n")
                                       .arg(host)));
    // Two lines of 16 pairs: the line never breaks inside a pair.
    const QString fingerprintLines =
        QString(presentedFingerprint).replace(16 * 3 - 1, 1, QStringLiteral("\r\n"));
    QVERIFY(question.text.endsWith(
        QStringLiteral("\r\nSHA-256 fingerprint:\r\n%1\r\n\r\nTrust this certificate for "
                       "profile DEFAULT ?")
            .arg(fingerprintLines)));

    if (answer == QMessageBox::Yes) {
        // Yes stores the presented fingerprint both in the profile and in the settings store under
        // DEFAULT.
        QCOMPARE(settings.TrustedCertificate, presentedFingerprint);
        QCOMPARE(store.get("DEFAULT", "TrustedCertificate"), presentedFingerprint);
        return;
    }
    // No: nothing is kept, and No holds: the checks of the next Interval
    // minutes meet the certificate without asking; Refresh asks again.
    QCOMPARE(settings.TrustedCertificate, pinnedBefore);
    QVERIFY(store.get("DEFAULT", "TrustedCertificate").isEmpty());
    // The tick still runs a check, but it meets the refused certificate without a new box, so the
    // count stays at one.
    QVERIFY(run.tick());
    QCOMPARE(run.desktop.messages.size(), 1);
    QCOMPARE(run.view.statusText, QStringLiteral("Problem."));
    run.desktop.answerNext(QMessageBox::No);
    // A manual check asks again, adding a second box.
    QVERIFY(run.checkOnce());
    QCOMPARE(run.desktop.messages.size(), 2);
}

void TestPop3Conversation::trustQuestionHoldsOffASecondCheck()
{
    const TestCertificate presented = certificateFor(QStringLiteral("127.0.0.1"));
    ScriptedLineServer server;
    server.tls = ScriptedLineServer::Tls::Implicit;
    server.certificate = presented.certificate;
    server.key = presented.key;
    MailCheckRig run(server.port());
    run.run.ProfileSettings.Security = 2;
    // While the question is open, a Refresh and a timer tick are fired and 200 ms is allowed for
    // them to act before answering No.
    run.desktop.answerNextWith([&](const FakeDesktop::Message&) {
        // Refresh and a tick while the question is open start nothing, so nothing asks again.
        run.check.checkNow();
        run.check.Timer1_Timer();
        QTest::qWait(200);
        return QMessageBox::No;
    });
    QVERIFY(run.checkOnce());
    // One connection only: neither call started a second check while the question was pending.
    QCOMPARE(server.connections, 1);
    QCOMPARE(run.desktop.messages.size(), 1);
    QCOMPARE(run.view.statusText, QStringLiteral("Problem."));
}

QTEST_MAIN(TestPop3Conversation)
#include "tst_pop3conversation.moc"
