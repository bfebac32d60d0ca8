// Mail checks against a real Dovecot on 127.0.0.1: what a real server says,
// not what a scripted one was told to say.

#include "accountrig.h"
#include "arrivalmarks.h"
#include "dovecotserver.h"
#include "mailcheckrig.h"
#include "standinauthserver.h"
#include "statuscolors.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPushButton>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Upper bound for every wait on a check or on idling against the local Dovecot. A check still
// running after five seconds fails the test rather than hanging it.
constexpr int CheckTimeoutMs = 5000;
// Expected titles are built from this, as NameInBar + " - " + status. Tests can then compare the
// whole title bar and not just the status text.
const QString NameInBar = QStringLiteral("Dovecot box");

// One run of the program around the real scheduler, watching the server's mailbox.
struct Run : MailCheckRig
{
    // The profile watches an IMAP folder on this port.
    void watchFolder(quint16 port)
    {
        // Protocol 1 is IMAP: signsInWithTheProvider maps its IMAPS rows to 1 and its POP3S rows
        // to 0. Passing the port here lets a Relay's port stand in for Dovecot's own.
        run.ProfileSettings.Protocol = 1;
        check.setImapPort(port);
    }

    // The rig is built on the server's plain POP3 port. A Run that neither calls watchFolder nor
    // setPort checks POP3 without TLS.
    explicit Run(const DovecotServer& server) : MailCheckRig(server.port())
    {
        ProfileSettings& settings = run.ProfileSettings;
        settings.ProfileName = QStringLiteral("Integration");
        settings.UserName = server.userName();
        settings.Password = server.password();
        // One minute. mailDeliveredBetweenTwoChecksRaisesTheCount relies on it: a tick in the same
        // minute starts nothing, and after advancing the clock 60 seconds it starts a check.
        settings.Interval = 1;
        // With sound on, beeps are counted by the fake desktop. countsTheMailbox expects one beep
        // when there is mail and none for an empty mailbox.
        settings.PlaySound = 1;
        settings.NotifyOnce = 1;
        settings.NameInBar = NameInBar;
    }
};

// Passes the bytes of one connection on to the real server and keeps what
// the client sent: what anyone on the wire could read.
class Relay
{
public:
    explicit Relay(quint16 target)
    {
        // Port 0 lets the system choose a free port, which port() reads back. If listening fails,
        // port() returns 0.
        m_listener.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_listener, &QTcpServer::newConnection, [this, target] {
            // The accepted socket is a child of the listener, so it is deleted with the Relay.
            QTcpSocket* client = m_listener.nextPendingConnection();
            // Each client gets its own upstream socket, parented to the client so that it is
            // deleted with it.
            auto* server = new QTcpSocket(client);
            server->connectToHost(QHostAddress::LocalHost, target);
            // Bytes are recorded before they are forwarded. After STLS or STARTTLS they are
            // ciphertext, so the clear-text searches in the tests find only what was sent before
            // encryption.
            QObject::connect(client, &QTcpSocket::readyRead, [this, client, server] {
                const QByteArray bytes = client->readAll();
                fromClient += bytes;
                server->write(bytes);
            });
            // Only the client's side is kept; replies are passed through unrecorded.
            QObject::connect(server, &QTcpSocket::readyRead,
                             [client, server] { client->write(server->readAll()); });
            // A close on either side closes the other, so the program sees the connection end when
            // Dovecot hangs up, and Dovecot sees it when the program does.
            QObject::connect(server, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
            QObject::connect(client, &QTcpSocket::disconnected, server, &QTcpSocket::disconnectFromHost);
        });
    }

    quint16 port() const { return m_listener.serverPort(); }
    // Every byte any client sent through this relay, from all of its connections, in order of
    // arrival.
    QByteArray fromClient;

private:
    QTcpServer m_listener;
};

// A Dovecot that speaks IMAP too (and TLS, and checks tokens, where asked), started.
bool startImap(DovecotServer& server, bool tls = false, bool oauth = false)
{
    // The options are applied before start(). The defaults give plain IMAP with no token checking,
    // as imapIdleHearsADeliveryAndComesBackAfterAKick uses it.
    server.setImap(true);
    server.setTls(tls);
    server.setOAuth2(oauth);
    // Returns start()'s result, so the caller can report errorString() when it fails.
    return server.start();
}

// The first line the server sends to anyone who connects.
QByteArray greetingOf(quint16 port)
{
    // A bare socket, outside the program, so the test knows what the server really sends and can
    // compare it with what the program keeps.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    // Each wait is bounded at two seconds. On either timeout the result is empty, and the caller's
    // startsWith("+OK ") check then fails.
    if (!socket.waitForConnected(2000) || !socket.waitForReadyRead(2000))
        return QByteArray();
    // readLine keeps the CR LF, which countsTheMailbox relies on when it compares the stored
    // greeting.
    return socket.readLine();
}

} // namespace

// Every slot with a _data partner runs once per row of that table, and QtTest calls initTestCase
// before any of them.
class tst_Dovecot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void countsTheMailbox_data();
    void countsTheMailbox();
    void rejectedLoginClearsThePasswordAndAsksAgain_data();
    void rejectedLoginClearsThePasswordAndAsksAgain();
    void mailDeliveredBetweenTwoChecksRaisesTheCount();
    void lineBreakInCredentialsDeletesNothing_data();
    void lineBreakInCredentialsDeletesNothing();
    void stoppedServerIsAProblem();
    void checkOverTls_data();
    void checkOverTls();
    void tlsServesTheCertificateOfItsCa_data();
    void tlsServesTheCertificateOfItsCa();
    void signsInWithTheProvider_data();
    void signsInWithTheProvider();
    void imapCountsReadOnly_data();
    void imapCountsReadOnly();
    void imapIdleHearsADeliveryAndComesBackAfterAKick();
    void twoDeliveriesWhileIdlingNameBothSubjectsInOneNotification();
    void checkEndedWhileIdlingTellsNobody();
    void twoRunsOfOneProfileAnnounceOnce();
    void twoFoldersCountedAndNamed_data();
    void twoFoldersCountedAndNamed();
    void serverOptionsListTheFolders();

private:
    // Empty when IMAP can be tried. Each IMAP test skips with this text, while the POP3 tests
    // still run.
    QString m_noImap; // why IMAP cannot be tried here, if it cannot
};

void tst_Dovecot::initTestCase()
{
    // Test mode moves QStandardPaths to test-only locations, so nothing a run stores lands among
    // the user's real files.
    QStandardPaths::setTestModeEnabled(true);
    const QString reason = DovecotServer::unavailableReason();
    if (!reason.isEmpty())
        QSKIP(qPrintable(reason));
    // The IMAP reason is kept instead of skipped on, so only the IMAP rows and tests are lost.
    m_noImap = DovecotServer::unavailableReason(true);
}

void tst_Dovecot::countsTheMailbox_data()
{
    QTest::addColumn<int>("messages");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("beeps");

    QTest::newRow("three messages") << 3 << "3 message(s)" << StatusColors::mailWaiting() << 1;
    QTest::newRow("one message") << 1 << "1 message(s)" << StatusColors::mailWaiting() << 1;
    // An empty mailbox shows the failure colour and makes no beep, unlike any count above zero.
    QTest::newRow("empty mailbox") << 0 << "No messages" << StatusColors::failure() << 0;
}

void tst_Dovecot::countsTheMailbox()
{
    QFETCH(int, messages);
    QFETCH(QString, status);
    QFETCH(QColor, colour);
    QFETCH(int, beeps);

    // The constructor's number is the mailbox's size. The last line checks that the disk still
    // holds exactly that many, so counting deleted nothing.
    DovecotServer server(messages);
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    const QByteArray greeting = greetingOf(server.port());
    QVERIFY2(greeting.startsWith("+OK "), greeting.constData());

    Run r(server);
    // The first tick starts a check at once: isChecking is true on return, before any reply has
    // arrived.
    r.check.Timer1_Timer();
    QVERIFY(r.check.isChecking());
    QTRY_VERIFY_WITH_TIMEOUT(!r.check.isChecking(), CheckTimeoutMs);

    // The three statuses in order: the starting text, the checking text, then the result.
    QCOMPARE(r.view.statusHistory, QStringList({"Starting", "Checking Mail", status}));
    QCOMPARE(r.view.statusColor, colour);
    QCOMPARE(r.view.title, NameInBar + " - " + status);
    QCOMPARE(r.view.mailIcon, messages > 0);
    QCOMPARE(r.run.LastMessageCount, messages);
    // The time of the check is the rig's clock, not the wall clock, so it can be compared exactly.
    QCOMPARE(r.run.LastCheckTime, r.clock.now());
    // What the About box shows: the greeting from its fifth character on, line end included.
    QCOMPARE(r.run.ServerGreeting, QString::fromLatin1(greeting.mid(4)));
    QVERIFY(r.run.ServerGreeting.endsWith("\r\n"));
    QCOMPARE(r.desktop.beeps, beeps);
    QVERIFY2(r.desktop.messages.isEmpty(), qPrintable(r.desktop.messageTexts().join('|')));
    // The timer keeps running after the check, whatever its result.
    QVERIFY(r.check.isTicking());
    QCOMPARE(server.messagesOnDisk(), messages);
}

void tst_Dovecot::rejectedLoginClearsThePasswordAndAsksAgain_data()
{
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("statusAfterTypedPassword");

    // Dovecot accepts any USER and turns an unknown user down only at PASS.
    QTest::newRow("wrong password") << "alice"
                                    << "wrong"
                                    << "3 message(s)";
    QTest::newRow("unknown user") << "bob"
                                  << "s3cret"
                                  << "Cannot logon";
}

void tst_Dovecot::rejectedLoginClearsThePasswordAndAsksAgain()
{
    QFETCH(QString, userName);
    QFETCH(QString, password);
    QFETCH(QString, statusAfterTypedPassword);

    DovecotServer server(3);
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    Run r(server);
    // These replace the good credentials the Run constructor took from the server.
    r.run.ProfileSettings.UserName = userName;
    r.run.ProfileSettings.Password = password;

    QVERIFY(r.tick());
    QCOMPARE(r.view.statusText, QStringLiteral("Cannot logon"));
    QCOMPARE(r.view.statusColor, StatusColors::failure());
    // A refused login empties the stored password, and LastCheckTime stays null because nothing
    // was counted.
    QCOMPARE(r.run.ProfileSettings.Password, QString());
    QVERIFY(r.run.LastCheckTime.isNull());
    QVERIFY(r.desktop.messages.isEmpty());
    QVERIFY(r.check.isTicking());

    // The next check asks for the password before it connects.
    r.desktop.handleNextDialog(typePassword(server.password()));
    // Unlike the same-minute tick after a successful count, this tick does start a check, as the
    // dialog and the new status show.
    r.check.Timer1_Timer();
    QCOMPARE(r.desktop.shownDialogs.size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!r.check.isChecking(), CheckTimeoutMs);
    QCOMPARE(r.view.statusText, statusAfterTypedPassword);
}

void tst_Dovecot::mailDeliveredBetweenTwoChecksRaisesTheCount()
{
    DovecotServer server(3);
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    Run r(server);

    // start() runs the real scheduler, which checks without being ticked, unlike the bare
    // Timer1_Timer calls elsewhere.
    r.check.start();
    QTRY_COMPARE_WITH_TIMEOUT(r.view.title, NameInBar + " - 3 message(s)", CheckTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!r.check.isChecking(), CheckTimeoutMs);

    // Puts a fourth message in the mailbox on disk while the program is idle between checks.
    QVERIFY(server.deliverMessage(QStringLiteral("Arrived between two checks")));

    // Still the minute of the last check: an interval of one minute is not over.
    r.check.Timer1_Timer();
    QVERIFY(!r.check.isChecking());

    r.clock.advanceSeconds(60);
    r.check.Timer1_Timer();
    QVERIFY(r.check.isChecking());
    QTRY_COMPARE_WITH_TIMEOUT(r.view.title, NameInBar + " - 4 message(s)", CheckTimeoutMs);

    // Exactly two checks ran: the first one and the one after the clock advanced.
    QCOMPARE(r.view.statusHistory.count(QStringLiteral("Checking Mail")), 2);
    QCOMPARE(r.run.LastMessageCount, 4);
    QCOMPARE(r.run.LastCheckTime, r.clock.now());
    // One beep for each check that found mail, 3 and then 4 messages.
    QCOMPARE(r.desktop.beeps, 2);
}

void tst_Dovecot::lineBreakInCredentialsDeletesNothing_data()
{
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("status");

    // Sent as they are, each of these makes Dovecot delete the first message:
    // the deletion is committed by the smuggled QUIT.
    QTest::newRow("password with CR LF") << "alice"
                                         << "s3cret\r\nDELE 1\r\nQUIT"
                                         << "Cannot logon";
    // A bare LF is tested as well as CR LF, because either can end a line for the server.
    QTest::newRow("password with bare LF") << "alice"
                                           << "s3cret\nDELE 1\nQUIT"
                                           << "Cannot logon";
    // With a line break in the user name, the check stops with "Invalid UserID" rather than
    // "Cannot logon".
    QTest::newRow("user name with CR LF") << "alice\r\nPASS s3cret\r\nDELE 1\r\nQUIT"
                                          << "s3cret"
                                          << "Invalid UserID";
}

void tst_Dovecot::lineBreakInCredentialsDeletesNothing()
{
    QFETCH(QString, userName);
    QFETCH(QString, password);
    QFETCH(QString, status);

    DovecotServer server(3);
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    Run r(server);
    r.run.ProfileSettings.UserName = userName;
    r.run.ProfileSettings.Password = password;

    QVERIFY(r.tick());
    QCOMPARE(r.view.statusText, status);
    QVERIFY(r.run.LastCheckTime.isNull());

    // The good credentials are restored, so a count now proves the mailbox still holds three
    // messages and that no DELE was committed by the first attempt.
    r.run.ProfileSettings.UserName = server.userName();
    r.run.ProfileSettings.Password = server.password();
    r.check.checkNow();
    QTRY_VERIFY_WITH_TIMEOUT(!r.check.isChecking(), CheckTimeoutMs);
    QCOMPARE(r.view.statusText, QStringLiteral("3 message(s)"));
    // The disk count shows the smuggled DELE did not take effect; the status only shows the count
    // the program saw.
    QCOMPARE(server.messagesOnDisk(), 3);
}

void tst_Dovecot::stoppedServerIsAProblem()
{
    DovecotServer server(3);
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    Run r(server);
    // Stopped after the Run is built, so the profile still points at the server's port and the
    // connection is refused.
    server.stop();
    QVERIFY(!server.isRunning());

    QVERIFY(r.tick());

    // Exactly one warning box. Its text is the fixed lead followed by some error detail, so it
    // must be longer than the lead.
    QCOMPARE(r.desktop.messages.size(), 1);
    const FakeDesktop::Message& shown = r.desktop.messages.first();
    QCOMPARE(shown.icon, QMessageBox::Warning);
    QCOMPARE(shown.title, QStringLiteral("PostOwl 1.5"));
    const QString lead = QStringLiteral("The following TCP/IP communications error was reported: \r\n\r\n");
    QVERIFY2(shown.text.startsWith(lead) && shown.text.size() > lead.size(), qPrintable(shown.text));
    QCOMPARE(r.view.statusText, QStringLiteral("Problem."));
    QCOMPARE(r.view.statusColor, StatusColors::failure());
    // A failed connection sets no check time and does not stop the timer.
    QVERIFY(r.run.LastCheckTime.isNull());
    QVERIFY(r.check.isTicking());
}

void tst_Dovecot::checkOverTls_data()
{
    QTest::addColumn<int>("security");
    // Self-signed rows use security 2 only, that is, implicit TLS on its own port.
    QTest::addColumn<bool>("selfSigned"); // then the user is asked and trusts it
    QTest::addColumn<bool>("imap");

    QTest::newRow("POP3S") << 2 << false << false;
    QTest::newRow("STLS") << 1 << false << false;
    QTest::newRow("POP3S, self-signed certificate trusted by the user") << 2 << true << false;
    QTest::newRow("IMAPS, self-signed certificate trusted by the user") << 2 << true << true;
}

void tst_Dovecot::checkOverTls()
{
    QFETCH(int, security);
    QFETCH(bool, selfSigned);
    QFETCH(bool, imap);
    if (!QSslSocket::supportsSsl())
        QSKIP("Qt has no TLS backend here");
    if (imap && !m_noImap.isEmpty())
        QSKIP(qPrintable(m_noImap));

    DovecotServer server(3);
    server.setTls(true);
    server.setImap(imap);
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    if (selfSigned)
        QVERIFY2(server.serveSelfSignedCertificate(), qPrintable(server.errorString()));
    // IMAP rows go through the IMAPS port, and POP3 rows through the TLS port for security 2 or
    // the plain port for STLS. The relay then sees exactly what crossed the wire.
    Relay relay(imap ? server.imapsPort() : security == 2 ? server.tlsPort() : server.port());

    Run r(server);
    if (imap)
        r.watchFolder(relay.port());
    else
        r.check.setPort(relay.port());
    r.run.ProfileSettings.Security = quint8(security);
    // The test's CA stands in for the system's; the program trusts no other.
    r.check.addCaCertificates(QSslCertificate::fromPath(server.caCertificatePath()));
    if (selfSigned)
        r.desktop.answerNext(QMessageBox::Yes);
    QVERIFY(r.checkOnce());

    QCOMPARE(r.view.statusText, QStringLiteral("3 message(s)"));
    QVERIFY2(r.run.ServerTransport.startsWith(QStringLiteral("TLS 1.")), qPrintable(r.run.ServerTransport));
    QCOMPARE(r.desktop.messages.size(), selfSigned ? 1 : 0);
    if (selfSigned)
        QVERIFY(r.desktop.messages.first().text.contains(imap ? "The IMAP server" : "The POP3 server"));
    if (selfSigned)
        QCOMPARE(r.run.ProfileSettings.TrustedCertificate,
                 MailConnection::fingerprint(
                     QSslCertificate::fromPath(server.selfSignedCertificatePath()).value(0)));
    // Nothing of the login crosses the wire in the clear.
    QVERIFY(!relay.fromClient.isEmpty());
    // Only STLS sends clear text first. Everything after "STLS\r\n" is ciphertext, which is why
    // USER, PASS and the password are absent on every row.
    QCOMPARE(relay.fromClient.startsWith("STLS\r\n"), security == 1);
    QVERIFY(!relay.fromClient.contains("PASS"));
    QVERIFY(!relay.fromClient.contains("USER"));
    QVERIFY(!relay.fromClient.contains(server.password().toLatin1()));
}

void tst_Dovecot::tlsServesTheCertificateOfItsCa_data()
{
    // This tests the server's own TLS setup with a raw QSslSocket, with the program left out, so
    // the other TLS tests stand on a known certificate chain.
    QTest::addColumn<bool>("startTls");
    QTest::addColumn<bool>("selfSigned");

    QTest::newRow("POP3S") << false << false;
    QTest::newRow("STLS on the plain port") << true << false;
    QTest::newRow("POP3S, certificate changed to a self-signed one") << false << true;
}

void tst_Dovecot::tlsServesTheCertificateOfItsCa()
{
    QFETCH(bool, startTls);
    QFETCH(bool, selfSigned);
    if (!QSslSocket::supportsSsl())
        QSKIP("Qt has no TLS backend here");

    DovecotServer server(3);
    server.setTls(true);
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    // The TLS port must exist and differ from the plain one, or the POP3S rows would test nothing.
    QVERIFY(server.tlsPort() != 0 && server.tlsPort() != server.port());
    if (selfSigned)
        QVERIFY2(server.serveSelfSignedCertificate(), qPrintable(server.errorString()));

    // Only the throw-away CA is trusted, none of the system's.
    QSslSocket socket;
    QSslConfiguration configuration = socket.sslConfiguration();
    // setCaCertificates replaces the default CA list, so a certificate only verifies if it chains
    // to the test CA.
    configuration.setCaCertificates(QSslCertificate::fromPath(server.caCertificatePath()));
    socket.setSslConfiguration(configuration);
    if (startTls) {
        socket.connectToHost(QStringLiteral("127.0.0.1"), server.port());
        QVERIFY(socket.waitForReadyRead(2000));
        // STLS by hand: read the greeting, send STLS, wait for its +OK, then start the handshake
        // on the same socket.
        QVERIFY(socket.readLine().startsWith("+OK "));
        socket.write("STLS\r\n");
        QVERIFY(socket.waitForReadyRead(2000));
        QVERIFY(socket.readLine().startsWith("+OK"));
        socket.startClientEncryption();
    } else {
        socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), server.tlsPort());
    }
    // Fails on the self-signed row, because that certificate does not chain to the test CA.
    const bool encrypted = socket.waitForEncrypted(5000);

    const QString served = selfSigned ? server.selfSignedCertificatePath() : server.serverCertificatePath();
    // The peer certificate is available even after a failed handshake, so both cases check which
    // certificate was served.
    QCOMPARE(socket.peerCertificate(), QSslCertificate::fromPath(served).value(0));
    if (selfSigned) {
        QVERIFY(!encrypted);
        QVERIFY(socket.sslHandshakeErrors().contains(
            QSslError(QSslError::SelfSignedCertificate, socket.peerCertificate())));
        return;
    }
    QVERIFY2(encrypted, qPrintable(socket.errorString()));
    // On implicit TLS the greeting arrives only after the handshake. With STLS it was already read
    // in the clear.
    if (!startTls) {
        QVERIFY(socket.waitForReadyRead(2000));
        QVERIFY(socket.readLine().startsWith("+OK "));
    }
    // A login and STAT inside TLS.
    socket.write(
        QStringLiteral("USER %1\r\nPASS %2\r\nSTAT\r\n").arg(server.userName(), server.password()).toUtf8());
    QByteArray replies;
    // Reads until three line ends, the replies to USER, PASS and STAT, or until two seconds pass
    // with nothing new.
    while (replies.count('\n') < 3 && socket.waitForReadyRead(2000))
        replies += socket.readAll();
    // value(2) is the STAT reply, such as "+OK 3 <size>". If fewer lines came it is empty, and the
    // check fails and shows what did arrive.
    const QByteArray stat = replies.split('\n').value(2);
    QVERIFY2(stat.startsWith("+OK 3 "), replies.constData());
}

void tst_Dovecot::signsInWithTheProvider_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("refreshToken"); // what the keyring held at start
    QTest::addColumn<bool>("badlySigned");     // tokens the mail server must refuse
    QTest::addColumn<QString>("tokenError");
    QTest::addColumn<QString>("status");
    // Each row expects exactly one token request before the later refresh.
    QTest::addColumn<int>("tokenRequests");

    const QString counted = QStringLiteral("3 message(s)");
    const QString refused = QStringLiteral("Cannot logon");
    QTest::newRow("IMAPS, signed in in the browser") << 1 << "" << false << "" << counted << 1;
    QTest::newRow("IMAPS, refreshed without a browser") << 1 << "kept" << false << "" << counted << 1;
    QTest::newRow("POP3S, refreshed without a browser") << 0 << "kept" << false << "" << counted << 1;
    // Refused although fresh from the provider: no second refresh, and the user is asked to sign in.
    QTest::newRow("IMAPS, bad token refused") << 1 << "kept" << true << "" << refused << 1;
    QTest::newRow("POP3S, bad token refused") << 0 << "kept" << true << "" << refused << 1;
    QTest::newRow("IMAPS, invalid_grant asks to sign in")
        << 1 << "kept" << false << "invalid_grant" << refused << 1;
}

void tst_Dovecot::signsInWithTheProvider()
{
    QFETCH(int, protocol);
    QFETCH(QString, refreshToken);
    QFETCH(bool, badlySigned);
    QFETCH(QString, tokenError);
    QFETCH(QString, status);
    QFETCH(int, tokenRequests);
    if (!m_noImap.isEmpty())
        QSKIP(qPrintable(m_noImap));
    DovecotServer server(3);
    QVERIFY2(startImap(server, true, true), qPrintable(server.errorString()));
    StandInAuthServer provider;
    QVERIFY(provider.listen());
    provider.minter = [&](qint64 lifetime) {
        return badlySigned ? server.badlySignedOAuthToken(int(lifetime)) : server.oauthToken(int(lifetime));
    };
    provider.refreshToken = refreshToken;
    provider.tokenError = tokenError;

    Run r(server);
    ProfileSettings& settings = r.run.ProfileSettings;
    settings.Protocol = quint8(protocol);
    settings.Security = 2;
    // No password and Auth 1: the login must use a token from the provider.
    settings.Password.clear();
    settings.Auth = 1;
    settings.OAuthClientId = provider.clientId;
    settings.OAuthAuthorizeUrl = provider.url("/authorize").toString();
    settings.OAuthTokenUrl = provider.url("/token").toString();
    // The same refresh token is held by the provider and by the run, as if kept in the keyring
    // from an earlier sign-in.
    r.run.OAuthRefreshToken = refreshToken;
    (protocol == 1 ? r.check.setImapPort(server.imapsPort()) : r.check.setPort(server.tlsPort()));
    r.check.addCaCertificates(QSslCertificate::fromPath(server.caCertificatePath()));
    // The browser: fetches the provider's page and follows it back to PostOwl.
    QNetworkAccessManager browser;
    r.desktop.whenUrlOpened = [&](const QUrl& url) { browser.get(QNetworkRequest(url)); };
    // Only the user can mend a sign-in the provider or the server no longer takes: they are asked.
    const bool asked = !tokenError.isEmpty() || badlySigned;
    // With no refresh token the user is asked and says Yes, and the browser opens once. Where the
    // provider or server refuses, the user is asked and says No, and the status ends at "Cannot
    // logon". Example: the "bad token refused" row has asked true and so answers No.
    if (refreshToken.isEmpty() || asked)
        r.desktop.answerNext(asked ? QMessageBox::No : QMessageBox::Yes);

    QStringList dialogue;
    // Every protocol line the program logs, used to check that the token itself is masked.
    QObject::connect(&r.check, &MailCheck::dialogue, [&](const QString& line) { dialogue.append(line); });
    QVERIFY(r.checkOnce());
    QCOMPARE(r.view.statusText, status);
    QCOMPARE(provider.tokenRequests.size(), tokenRequests);
    // The verbose log shows the mechanism, never the token.
    QCOMPARE(dialogue.filter(QStringLiteral("XOAUTH2 ****")).size() +
                     dialogue.filter("OAUTHBEARER ****").size() >
                 0,
             tokenError.isEmpty());
    // The first 40 characters of the last access token are enough to catch it leaking into the
    // log.
    QVERIFY(provider.lastAccessToken.isEmpty() ||
            !dialogue.join(QLatin1Char(10)).contains(provider.lastAccessToken.left(40)));
    QCOMPARE(r.desktop.openedUrls.size(), refreshToken.isEmpty() ? 1 : 0);
    if (asked)
        QVERIFY(r.desktop.messages.first().text.startsWith(
            QStringLiteral("Sign in to 127.0.0.1 in your web browser?")));
    // The rest applies only to rows that signed in and counted.
    if (status != QStringLiteral("3 message(s)"))
        return;
    // Every new refresh token replaces the stored one.
    QCOMPARE(r.run.OAuthRefreshToken, provider.refreshToken);
    // The provider hands out a new refresh token on each request, and the stored one must follow
    // it.
    QVERIFY(r.run.OAuthRefreshToken != refreshToken);
    // Two hours later the token has expired: refreshed before it is sent, and still no browser.
    r.clock.advanceSeconds(2 * 3600);
    // IMAP keeps its connection, so one tick after the two-hour jump reconnects and refreshes.
    // POP3 is stopped and checked once more. Either way exactly one new token request is expected,
    // with no browser.
    if (protocol == 1) {
        // The kept connection, made anew after the sleep the clock's jump tells of.
        r.check.Timer1_Timer();
        QTRY_COMPARE(provider.tokenRequests.size(), tokenRequests + 1);
        QTRY_VERIFY(r.check.imapWatcher().isIdling());
    } else {
        r.check.stop();
        QVERIFY(r.checkOnce());
    }
    QCOMPARE(r.view.statusText, status);
    QCOMPARE(provider.tokenRequests.size(), tokenRequests + 1);
    QCOMPARE(r.desktop.openedUrls.size(), refreshToken.isEmpty() ? 1 : 0);
}

void tst_Dovecot::imapCountsReadOnly_data()
{
    QTest::addColumn<int>("security");
    QTest::newRow("IMAP") << 0;
    QTest::newRow("IMAP with STARTTLS") << 1;
    QTest::newRow("IMAPS") << 2;
}

void tst_Dovecot::imapCountsReadOnly()
{
    QFETCH(int, security);
    if (!m_noImap.isEmpty())
        QSKIP(qPrintable(m_noImap));
    DovecotServer server(3);
    // TLS is on for every row, so the plain row still runs against a server able to offer TLS.
    QVERIFY2(startImap(server, true), qPrintable(server.errorString()));
    // The plain and STARTTLS rows share the IMAP port; only IMAPS uses its own.
    Relay relay(security == 2 ? server.imapsPort() : server.imapPort());

    Run r(server);
    r.watchFolder(relay.port());
    r.run.ProfileSettings.Security = quint8(security);
    r.check.addCaCertificates(QSslCertificate::fromPath(server.caCertificatePath()));
    QVERIFY(r.checkOnce());

    QCOMPARE(r.view.statusText, QStringLiteral("3 message(s)"));
    QCOMPARE(r.run.ServerTransport.startsWith(QStringLiteral("TLS 1.")), security != 0);
    // Counted, and every message is as unseen as it was.
    QCOMPARE(server.unseenOnDisk(), 3);
    // With TLS nothing of the login crosses the wire in the clear.
    QCOMPARE(relay.fromClient.startsWith("a1 STARTTLS\r\n"), security == 1);
    // Even on the plain row the password's own bytes never appear, though AUTHENTICATE itself
    // does.
    QCOMPARE(relay.fromClient.contains(server.password().toLatin1()), false);
    QCOMPARE(relay.fromClient.contains("AUTHENTICATE"), security == 0);
    // Ends the kept IMAP connection before the server is destroyed.
    r.check.stop();
}

void tst_Dovecot::imapIdleHearsADeliveryAndComesBackAfterAKick()
{
    if (!m_noImap.isEmpty())
        QSKIP(qPrintable(m_noImap));
    DovecotServer server(3);
    QVERIFY2(startImap(server), qPrintable(server.errorString()));
    Run r(server);
    r.watchFolder(server.imapPort());
    ImapWatcher::Timings quick;
    // A short first retry lets the reconnect after the kick fit inside the five-second waits.
    quick.firstRetryMs = 200;
    r.check.imapWatcher().setTimings(quick);
    int logins = 0;
    // Each new connection's first tagged command is the login, so this counts connections.
    QObject::connect(&r.check, &MailCheck::dialogue, [&](const QString& line) {
        logins += line.startsWith(QStringLiteral("a1 AUTHENTICATE")) ? 1 : 0;
    });
    QVERIFY(r.checkOnce());
    QCOMPARE(r.view.title, NameInBar + QStringLiteral(" - 3 message(s)"));
    QTRY_VERIFY(r.check.imapWatcher().isIdling());

    // The server's notice, not a poll, brings it within seconds.
    QElapsedTimer noticed;
    noticed.start();
    QVERIFY(server.deliverMessage(QStringLiteral("While idling")));
    QTRY_COMPARE_WITH_TIMEOUT(r.view.title, NameInBar + QStringLiteral(" - 4 message(s)"), 5000);
    QVERIFY2(noticed.elapsed() < 5000, qPrintable(QString::number(noticed.elapsed())));
    // Two announcements: the first count and the delivery noticed while idling.
    QCOMPARE(r.view.announcements.size(), 2);
    QCOMPARE(server.unseenOnDisk(), 4);
    QCOMPARE(logins, 1); // all of it on the one connection

    // Kicked out: back by itself, quietly, and watching again.
    QVERIFY(server.kick());
    // While reconnecting, the status keeps the last count, and the note is cleared once idling
    // again.
    QTRY_VERIFY(r.run.ConnectionNote.startsWith(QStringLiteral("Reconnecting: ")));
    QCOMPARE(r.view.statusText, QStringLiteral("4 message(s)"));
    QTRY_VERIFY_WITH_TIMEOUT(r.check.imapWatcher().isIdling() && r.run.ConnectionNote.isEmpty(), 5000);
    QVERIFY(server.deliverMessage(QStringLiteral("After the kick")));
    QTRY_COMPARE_WITH_TIMEOUT(r.view.title, NameInBar + QStringLiteral(" - 5 message(s)"), 5000);
    QVERIFY(r.desktop.messages.isEmpty());
    QCOMPARE(logins, 2);

    // While the Account dialog is open nothing is shown; closing it shows what came.
    QTRY_VERIFY(r.check.imapWatcher().isIdling());
    // Paused as while the Account dialog is open. The watcher keeps counting but shows nothing
    // until resume.
    r.check.pause();
    bool counted = false; // the folder counted again, and idling again after it
    bool idlingAfter = false;
    // counted is set on the line reporting six messages. idlingAfter is set by a later "+ "
    // continuation, which the server sends when IDLE begins again.
    QObject::connect(&r.check, &MailCheck::dialogue, [&](const QString& line) {
        idlingAfter = idlingAfter || (counted && line.startsWith(QStringLiteral("+ ")));
        counted = counted || line.contains(QStringLiteral("COUNT 6"));
    });
    QVERIFY(server.deliverMessage(QStringLiteral("While the dialog is open")));
    QTRY_VERIFY_WITH_TIMEOUT(idlingAfter, 5000);
    // Still 5 while paused, though the folder was already counted at 6.
    QCOMPARE(r.view.title, NameInBar + QStringLiteral(" - 5 message(s)"));
    r.check.resume();
    QTRY_COMPARE(r.view.title, NameInBar + QStringLiteral(" - 6 message(s)"));
    // Apply puts the profile's name in the title; closing the dialog brings the count back at once.
    r.check.pause();
    r.view.title = QStringLiteral("PostOwl 1.5 - ") + NameInBar;
    // Resume rewrites the title at once, which is why the next line needs no QTRY.
    r.check.resume();
    QCOMPARE(r.view.title, NameInBar + QStringLiteral(" - 6 message(s)"));

    // Back from sleep (the wall clock jumped past the monotonic one): connected anew at once.
    r.clock.advanceSeconds(120);
    r.check.Timer1_Timer();
    QTRY_COMPARE(logins, 3);
    r.check.stop();
}

void tst_Dovecot::twoDeliveriesWhileIdlingNameBothSubjectsInOneNotification()
{
    if (!m_noImap.isEmpty())
        QSKIP(qPrintable(m_noImap));
    DovecotServer server(3);
    QVERIFY2(startImap(server), qPrintable(server.errorString()));

    Run r(server);
    r.watchFolder(server.imapPort());
    ProfileSettings& settings = r.run.ProfileSettings;
    settings.Security = 0;
    // Senders and pop-ups are on, so announcedSenders records the lines shown.
    settings.ShowSenders = 1;
    settings.Popup = 1;
    r.check.checkNow();
    QTRY_VERIFY_WITH_TIMEOUT(r.check.imapWatcher().isIdling(), CheckTimeoutMs);
    const int before = r.view.announcements.size();

    QVERIFY(server.deliverMessage(QStringLiteral("=?UTF-8?Q?Caf=C3=A9_at_noon?="),
                                  QStringLiteral("Ann Example <ann@example.org>")));
    QVERIFY(server.deliverMessage(QStringLiteral("Minutes"), QStringLiteral("bob@example.org")));
    QTRY_COMPARE_WITH_TIMEOUT(r.view.announcements.size(), before + 1, CheckTimeoutMs);
    // Both deliveries fall into one count of 5 and one announcement.
    QCOMPARE(r.view.announcements.last(), NameInBar + QStringLiteral(" - 5 message(s)"));
    // Newest first, one line per message, sender and subject joined by an em dash.
    QCOMPARE(r.view.announcedSenders.last(), QStringLiteral("bob@example.org \u2014 Minutes\n"
                                                            "Ann Example \u2014 Caf\u00e9 at noon"));
    // Idling again after the count: the second delivery made no notification of its own.
    QTRY_VERIFY_WITH_TIMEOUT(r.check.imapWatcher().isIdling(), CheckTimeoutMs);
    QCOMPARE(r.view.announcements.size(), before + 1);
    QCOMPARE(server.unseenOnDisk(), 5);
}

void tst_Dovecot::checkEndedWhileIdlingTellsNobody()
{
    if (!m_noImap.isEmpty())
        QSKIP(qPrintable(m_noImap));
    DovecotServer server(1);
    QVERIFY2(startImap(server, true), qPrintable(server.errorString()));
    // Held by pointer so the Run can be destroyed in the middle of the test while witness lives
    // on.
    auto r = std::make_unique<Run>(server);
    r->watchFolder(server.imapsPort());
    r->run.ProfileSettings.Security = 2;
    r->check.addCaCertificates(QSslCertificate::fromPath(server.caCertificatePath()));
    r->check.checkNow();
    QTRY_VERIFY_WITH_TIMEOUT(r->check.imapWatcher().isIdling(), CheckTimeoutMs);
    // The socket's goodbye as it is destroyed must not reach a half-destroyed watcher.
    QObject witness;
    bool told = false;
    // witness is the connection's context. It outlives the reset, so any failed signal sent during
    // destruction would still set told.
    QObject::connect(&r->check.imapWatcher(), &ImapWatcher::failed, &witness, [&] { told = true; });
    // Destroys the rig together with the watcher and its connected socket.
    r.reset();
    QVERIFY(!told);
}

void tst_Dovecot::twoRunsOfOneProfileAnnounceOnce()
{
    if (!m_noImap.isEmpty())
        QSKIP(qPrintable(m_noImap));
    DovecotServer server(3);
    QVERIFY2(startImap(server), qPrintable(server.errorString()));
    QTemporaryDir state;
    // The marks file for profile "Integration", which is the name every Run gives its profile, in
    // the shared temporary folder.
    const QString marks = ArrivalMarks(QStringLiteral("Integration"), state.path()).fileName();
    // Two runs, then a third after the file was damaged: announced once, and once more.
    QList<int> announced;
    for (int run = 1; run <= 3; ++run) {
        if (run == 3) {
            QFile damaged(marks);
            // Overwrites the marks with bytes that cannot be read as marks. The third run must
            // recover and announce again.
            QVERIFY(damaged.open(QIODevice::WriteOnly) && damaged.write("\xff garbage\n") > 0);
        }
        Run r(server);
        r.watchFolder(server.imapPort());
        // All three runs share one state folder, so the second run sees what the first one marked.
        r.check.setStateFolder(state.path());
        QVERIFY(r.checkOnce());
        QCOMPARE(r.view.statusText, QStringLiteral("3 message(s)"));
        announced.append(int(r.view.announcements.size()));
        r.check.stop();
    }
    // First run announces, second finds its marks and stays quiet, third announces again after the
    // damage.
    QCOMPARE(announced, QList<int>({1, 0, 1}));
    // Readable by its owner alone.
    QCOMPARE(QFile(marks).permissions() &
                 ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
             QFile::Permissions());
}

void tst_Dovecot::twoFoldersCountedAndNamed_data()
{
    QTest::addColumn<bool>("notify");
    QTest::newRow("STATUS at the next count") << false;
    QTest::newRow("pushed with NOTIFY") << true;
}

void tst_Dovecot::twoFoldersCountedAndNamed()
{
    QFETCH(bool, notify);
    if (!m_noImap.isEmpty())
        QSKIP(qPrintable(m_noImap));
    DovecotServer server(3);
    // The row's flag is passed on to the server. With it, one NOTIFY SET is expected in the
    // dialogue.
    server.setFolders(notify);
    QVERIFY2(startImap(server), qPrintable(server.errorString()));
    Run r(server);
    r.watchFolder(server.imapPort());
    // Two watched folders, separated by a newline.
    r.run.ProfileSettings.Folders = QStringLiteral("INBOX\nLists");
    QStringList dialogue;
    QObject::connect(&r.check, &MailCheck::dialogue, [&](const QString& line) { dialogue.append(line); });
    r.check.checkNow();
    QTRY_VERIFY_WITH_TIMEOUT(r.check.imapWatcher().isIdling(), CheckTimeoutMs);
    QCOMPARE(r.view.title, NameInBar + QStringLiteral(" - 3 message(s)"));
    if (notify)
        QCOMPARE(dialogue.filter(QStringLiteral("NOTIFY SET")).size(), 1);

    // Filtered into Lists: summed, and the notification says where it went.
    QVERIFY(server.deliverMessage(QStringLiteral("To the list"), QString(), QStringLiteral("Lists")));
    if (!notify)
        r.check.checkNow();
    QTRY_COMPARE_WITH_TIMEOUT(r.view.title, NameInBar + QStringLiteral(" - 4 message(s)"), CheckTimeoutMs);
    QCOMPARE(r.view.announcedSenders.last(), QStringLiteral("Lists: 1 new"));
    // The per-folder counts behind the summed 4.
    QCOMPARE(r.run.FolderNote, QStringLiteral("INBOX 3, Lists 1"));
}

void tst_Dovecot::serverOptionsListTheFolders()
{
    if (!m_noImap.isEmpty())
        QSKIP(qPrintable(m_noImap));
    DovecotServer server(3);
    server.setFolders(false);
    QVERIFY2(startImap(server), qPrintable(server.errorString()));
    AccountRig rig;
    // Opens the Account dialog, whose fields are filled in below by their control names.
    rig.open();
    rig.text("Text1")->setText(QStringLiteral("127.0.0.1"));
    rig.text("Text2")->setText(server.userName());
    rig.text("Text3")->setText(server.password());
    // Index 1 is IMAP and security index 0 is plain, matching the plain IMAP port typed below.
    rig.control<QComboBox>("ProtocolCombo")->setCurrentIndex(1);
    rig.control<QComboBox>("SecurityCombo")->setCurrentIndex(0);
    rig.text("PortField")->setText(QString::number(server.imapPort()));
    auto* list = rig.control<QTreeWidget>("FolderList");
    rig.button("ListFoldersButton")->click();
    // Four folders are listed once the server has answered.
    QTRY_COMPARE(list->topLevelItemCount(), 4);

    // Named as the server lists them, special use marked, the one watched now ticked.
    QStringList shown;
    // Walks every item in the tree, nested ones too, and marks the ticked ones.
    for (QTreeWidgetItemIterator it(list); *it; ++it)
        shown << (*it)->text(0) + ((*it)->checkState(0) == Qt::Checked ? QStringLiteral(" ✓") : QString());
    // Sorted, so the order the server lists folders in does not matter.
    shown.sort();
    QCOMPARE(shown, QStringList({"INBOX ✓", "Junk (junk)", "Lists", "Trash (trash)"}));
    // Ticks Lists as the user would, before confirming.
    list->findItems(QStringLiteral("Lists"), Qt::MatchExactly).first()->setCheckState(0, Qt::Checked);
    // What the user sees, kept with the test's other pictures.
    rig.control<QDialog>("ServerOptions")
        ->grab()
        .save(QDir(qEnvironmentVariable("POSTOWL_ARTIFACTS", QDir::tempPath())).filePath("folder-list.png"));
    // Confirming stores the ticked folders in the profile, as both INBOX and Lists.
    rig.button("Command1")->click();
    QStringList watched = rig.run.ProfileSettings.watchedFolders();
    watched.sort();
    QCOMPARE(watched, QStringList({"INBOX", "Lists"}));
}

// QTEST_MAIN builds the application object and runs every slot. The moc include is needed because
// Q_OBJECT sits in this source file.
QTEST_MAIN(tst_Dovecot)
#include "tst_dovecot.moc"
