/*
 * Replays scripted IMAP conversations against ImapSession, which takes the received bytes and
 * returns a Step holding the bytes to send, a masked dialogue and flags for what happened. Each
 * row gives option words read by setupFrom, a script of server lines, expected client lines,
 * dialogue lines and caller calls, and the expected event log built by events(). transcript() runs
 * the script in order, matching each client line in turn, then requires that no dialogue line
 * contains a secret or a command forbidden() matches. For scripts with no STARTTLS and no caller
 * calls, it feeds the same server bytes whole, one byte at a time and split at every cut point,
 * and requires the same output each time.
 */
#include "imapsession.h"
#include "saslmessage.h"
#include "serverendpoint.h"

#include <QtTest>

namespace {

// "starttls|headers|mark=43|user=..." over alice / s3cret, INBOX, no TLS.
struct Setup
{
    // Plain connection on port 143; options such as "starttls" change the security mode from here.
    ServerEndpoint endpoint{QStringLiteral("imap.example.org"), 143, ServerEndpoint::Plain, QString()};
    // The bearer token starts empty; only the "token" word sets one.
    MailCredentials credentials{QStringLiteral("alice"), QStringLiteral("s3cret"), QString()};
    ImapSession::Options options;
    ImapSession session() const { return ImapSession(endpoint, credentials, options); }
};

// Splits on '|' and skips empty items, so an empty string gives the defaults. value is everything
// after the first '=', so "pass=s3\r\ncret" and a user name with quotes come through whole;
// unknown words are ignored and "tlsrequired" sets the same mode as "starttls".
Setup setupFrom(const QString& text)
{
    Setup setup;
    ImapSession::Options& options = setup.options;
    for (const QString& item : text.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QString value = item.section(QLatin1Char('='), 1);
        if (item == QLatin1String("starttls") || item == QLatin1String("tlsrequired"))
            setup.endpoint.security = ServerEndpoint::StartTls;
        else if (item == QLatin1String("headers"))
            options.fetchHeaders = true;
        else if (item == QLatin1String("token"))
            setup.credentials.bearerToken = QStringLiteral("tok3n");
        else if (item.startsWith(QLatin1String("mark=")))
            options.uidMark = value.toUInt();
        else if (item.startsWith(QLatin1String("user=")))
            setup.credentials.userName = value;
        else if (item.startsWith(QLatin1String("pass=")))
            setup.credentials.password = value;
        else if (item.startsWith(QLatin1String("folder=")))
            options.folder = value;
    }
    return setup;
}

// The step as words, so a whole conversation compares as one line.
QStringList events(const ImapSession::Step& step)
{
    // Flags come first in a fixed order, then the count, then the end, so the expected strings
    // depend on this order.
    QStringList out;
    const std::pair<bool, const char*> flags[] = {{step.startTls, "starttls"},
                                                  {step.idling, "idling"},
                                                  {step.idleRefused, "idle-refused"},
                                                  {step.idleEnded, "idle-ended"},
                                                  {step.mailboxChanged, "changed"}};
    for (const auto& [on, name] : flags) {
        if (on)
            out << QLatin1String(name);
    }
    if (step.counted) {
        const ImapCount& c = step.count;
        QStringList uids, headers;
        for (quint32 uid : c.newestUids)
            uids << QString::number(uid);
        // Header values are percent-encoded so their spaces and CR LF cannot break the
        // space-joined log: "Subject: hi" with two CR LF becomes Subject%3A%20hi%0D%0A%0D%0A.
        for (auto it = c.headers.begin(); it != c.headers.end(); ++it)
            headers << QString::number(it.key()) + ':' + QString::fromUtf8(it.value().toPercentEncoding());
        out << QStringLiteral("counted[exists=%1 unseen=%2 max=%3 valid=%4 next=%5 new=%6/%7 h=%8]")
                   .arg(c.exists)
                   .arg(c.unseen)
                   .arg(c.highestUnseenUid)
                   .arg(c.uidValidity)
                   .arg(c.uidNext)
                   .arg(c.newCount)
                   .arg(uids.join(','), headers.join(','));
    }
    // Only ProtocolError adds its reason in brackets; other ends log just their enum key.
    if (step.end != ImapSession::End::None)
        out << QStringLiteral("end:") + QMetaEnum::fromType<ImapSession::End>().valueToKey(int(step.end)) +
                   (step.end == ImapSession::End::ProtocolError ? '(' + step.reason + ')' : QString());
    return out;
}

// A session only reads: nothing that changes a mailbox, no FETCH that sets \Seen.
bool forbidden(const QByteArray& line)
{
    // The first branch matches a tag, an optional UID and a command that changes a mailbox; the
    // second matches any FETCH with no ".PEEK[" after it. "a4 UID FETCH 45 (BODY.PEEK[HEADER])"
    // passes, "a4 FETCH 1 BODY[]" matches.
    const QRegularExpression writes(
        QStringLiteral("^\\S+ (UID )?(SELECT|STORE|EXPUNGE|COPY|MOVE|APPEND|DELETE)\\b|"
                       "^\\S+ (UID )?FETCH (?!.*\\.PEEK\\[)"),
        QRegularExpression::CaseInsensitiveOption);
    return writes.match(QString::fromUtf8(line)).hasMatch();
}

} // namespace

class TestImapSession : public QObject
{
    Q_OBJECT

private slots:
    void transcript_data();
    void transcript();
};

void TestImapSession::transcript_data()
{
    QTest::addColumn<QString>("options");
    // Steps apart by "|": "S: " the server sends the rest ("~" for CR LF inside
    // it) and CR LF; "C: " the next line the session sends; "D: " a line of its
    // dialogue; "> tls", "> idle", "> stop", "> count N" the caller's calls.
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("expected");

    // Greeting shared by most rows; it offers IDLE but no ESEARCH, so the plain UID SEARCH is used
    // unless the login reply adds ESEARCH.
    const QString ok = QStringLiteral("S: * OK [CAPABILITY IMAP4rev1 IDLE] ready|");
    const QString login = QStringLiteral("C: a1 LOGIN \"alice\" \"s3cret\"|");
    const QString examine = QStringLiteral("C: a2 EXAMINE \"INBOX\"|S: * 5 EXISTS|S: * OK [UIDVALIDITY 7] v|"
                                           "S: * OK [UIDNEXT 46] n|S: a2 OK [READ-ONLY] done|");
    // Totals taken from the examine block and the search replies; %1 is filled with new count and
    // newest UIDs, as "2/44,45".
    const QString counted = QStringLiteral("counted[exists=5 unseen=3 max=45 valid=7 next=46 new=%1 h=]");
    const QString loggedIn = ok + login + "S: a1 OK [CAPABILITY IMAP4rev1 ESEARCH] in|" + examine;
    const QString big =
        QStringLiteral("counted[exists=20000 unseen=20000 max=20000 valid=7 next=46 new=%1 h=]");
    // Same conversation with 20000 messages, so searches that list every UID are within what the
    // folder holds.
    const QString bigFolder = QString(loggedIn).replace("* 5 EXISTS", "* 20000 EXISTS");
    // Each UID is joined with spaces for SEARCH or commas for ESEARCH ALL; the space-joined line
    // exceeds the 65536-octet line limit.
    QStringList many; // 20000 unseen UIDs: ~120 KB on one line, past the line limit
    for (int uid = 1; uid <= 20000; ++uid)
        many << QString::number(uid);
    // clang-format off
    QTest::newRow("LOGIN quoted, then the plain search") << "user=a\"l\\ice|mark=43"
        << ok + "C: a1 LOGIN \"a\\\"l\\\\ice\" \"s3cret\"|D: a1 LOGIN \"a\\\"l\\\\ice\" ****|"
                "S: a1 OK [CAPABILITY IMAP4rev1] in|" + examine +
                "C: a3 UID SEARCH UNSEEN|S: * SEARCH 3 44 45|S: a3 OK"
        << counted.arg("2/44,45");
    // Non-ASCII text goes as synchronizing literals with octet counts, 6 and 9 here, and each
    // waits for the server's "+" before being sent.
    QTest::newRow("LOGIN synchronizing literals for 8-bit text") << "user=ålice|pass=pässword"
        << ok + "C: a1 LOGIN {6}|S: + go|C: ålice {9}|D: ålice ****|S: + go|C: pässword|D: ****|"
                "S: a1 NO [AUTHENTICATIONFAILED] no"
        << "end:LoginRefused";
    // LITERAL+ lets the "{6+}" literal follow at once, while the ASCII password stays quoted; no
    // event is expected.
    QTest::newRow("LOGIN with LITERAL+") << "user=ålice"
        << "S: * OK [CAPABILITY IMAP4rev1 LITERAL+] hi|C: a1 LOGIN {6+}|C: ålice \"s3cret\"" << "";
    // The initial response rides on the AUTHENTICATE line; the OK carries no capabilities, so
    // CAPABILITY is asked. With ESEARCH, COUNT MAX comes first, then ALL from mark+1; of 40 and 45
    // only 45 is above 43, so one new.
    QTest::newRow("PLAIN with SASL-IR, capabilities asked after login, ESEARCH") << "mark=43"
        << "S: * OK [CAPABILITY IMAP4rev1 AUTH=PLAIN SASL-IR] hi|C: a1 AUTHENTICATE PLAIN AGFsaWNlAHMzY3JldA==|"
           "D: a1 AUTHENTICATE PLAIN ****|S: a1 OK in|C: a2 CAPABILITY|S: * CAPABILITY IMAP4rev1 ESEARCH|S: a2 OK|"
           + QString(examine).replace("a2 ", "a3 ") + "C: a4 UID SEARCH RETURN (COUNT MAX) UNSEEN|"
           "S: * ESEARCH (TAG \"a4\") UID COUNT 3 MAX 45|S: a4 OK|C: a5 UID SEARCH RETURN (ALL) UNSEEN UID 44:*|"
           "S: * ESEARCH (TAG \"a5\") UID ALL 40,45|S: a5 OK"
        << counted.arg("1/45");
    // Without SASL-IR the response waits for the empty "+" continuation.
    QTest::newRow("PLAIN waits for the continuation") << ""
        << "S: * OK [CAPABILITY IMAP4rev1 AUTH=PLAIN] hi|C: a1 AUTHENTICATE PLAIN|S: +|C: AGFsaWNlAHMzY3JldA==|"
           "D: ****|S: a1 NO wrong"
        << "end:LoginRefused";
    // AUTH=PLAIN is offered, yet the session sends nothing and ends LoginImpossible.
    QTest::newRow("no password under LOGINDISABLED") << ""
        << "S: * OK [CAPABILITY IMAP4rev1 LOGINDISABLED AUTH=PLAIN] hi" << "end:LoginImpossible";
    // A password with a line break cannot be sent, so the session ends before any command.
    QTest::newRow("line break in the password") << "pass=s3\r\ncret" << ok << "end:LoginImpossible";
    QTest::newRow("STARTTLS refused") << "starttls" << "S: * OK hi|C: a1 STARTTLS|S: a1 NO not today"
        << "end:StartTlsRefused";
    QTest::newRow("STARTTLS not offered") << "starttls" << ok << "end:StartTlsRefused";
    // "x" arrives after the STARTTLS OK on the same read, before TLS starts.
    QTest::newRow("byte injected behind the STARTTLS answer") << "starttls"
        << "S: * OK hi|C: a1 STARTTLS|S: a1 OK go~x"
        << "end:ProtocolError(The server sent more after agreeing to STARTTLS, before the TLS handshake.)";
    // After "> tls" the capabilities sent in the clear are dropped and asked again; the new list
    // has AUTH=PLAIN and no LOGINDISABLED, so authentication starts.
    QTest::newRow("STARTTLS forgets what was offered in the clear") << "starttls"
        << "S: * OK [CAPABILITY IMAP4rev1 STARTTLS LOGINDISABLED] hi|C: a1 STARTTLS|"
           "S: a1 OK [CAPABILITY IMAP4rev1 LOGINDISABLED] go|> tls|C: a2 CAPABILITY|"
           "S: * CAPABILITY IMAP4rev1 AUTH=PLAIN|S: a2 OK|C: a3 AUTHENTICATE PLAIN"
        << "starttls";
    QTest::newRow("PREAUTH where TLS is required") << "tlsrequired" << "S: * PREAUTH [CAPABILITY IMAP4rev1] hi"
        << "end:TlsRequired";
    QTest::newRow("reply with an unknown tag") << "" << "S: * OK hi|C: a1 CAPABILITY|S: a7 OK"
        << "end:ProtocolError(The server answered a command that was never sent.)";
    QTest::newRow("BYE") << "" << "S: * BYE going down" << "end:ServerClosed";
    QTest::newRow("line limit") << "" << "S: * OK " + QString(70000, 'x')
        << "end:ProtocolError(The server sent a line longer than 65536 octets.)";
    QTest::newRow("literal limit") << "" << "S: * 1 FETCH (BODY[] {1048577}"
        << "end:ProtocolError(The server sent a literal longer than 1048576 octets.)";
    // 32 levels of nesting pass in the first exchange; 33 end the session.
    QTest::newRow("nesting limit") << ""
        << "S: * OK hi|C: a1 CAPABILITY|S: * X " + QString(32, '(') + QString(32, ')') +
           "|S: a1 OK|C: a2 LOGIN \"alice\" \"s3cret\"|" +
           "S: * X " + QString(33, '(')
        << "end:ProtocolError(The server sent lists nested deeper than 32.)";
    // 4294967295, the largest 32-bit value, is accepted; one more is an error.
    QTest::newRow("number limit") << ""
        << "S: * OK hi|C: a1 CAPABILITY|S: * 4294967295 EXISTS|S: a1 OK|C: a2 LOGIN \"alice\" \"s3cret\"|"
           "S: * 4294967296 EXISTS"
        << "end:ProtocolError(The server sent a number above 4294967295.)";
    // The folder name is sent encoded. SEARCH lists UIDs out of order; all five above mark 2 are
    // new and the three highest are fetched. UID may come before or after the literals, the later
    // of two header literals for UID 46 is kept, and the unrequested UID 3 reply is ignored. No
    // UIDVALIDITY or UIDNEXT was sent, so both stay 0.
    QTest::newRow("headers of the newest three, literals, folder in modified UTF-7")
        << "headers|mark=2|folder=Entwürfe"
        << ok + login + "S: a1 OK [CAPABILITY IMAP4rev1] in|C: a2 EXAMINE \"Entw&APw-rfe\"|S: * 5 EXISTS|S: a2 OK|"
           "C: a3 UID SEARCH UNSEEN|S: * SEARCH 47 3 45 46 44|S: a3 OK|"
           "C: a4 UID FETCH 45,46,47 (BODY.PEEK[HEADER.FIELDS (FROM SUBJECT)])|"
           "S: * 4 FETCH (UID 45 BODY[HEADER.FIELDS (FROM SUBJECT)] {15}~Subject: hi~~)|"
           "S: * 5 FETCH (BODY[HEADER.FIELDS (FROM)] {3}~abc BODY[HEADER.FIELDS (X)] {2}~de UID 46)|"
           "S: * 6 FETCH (FLAGS (\\Seen) UID 3 BODY[] \"not asked\")|S: a4 OK"
        << "counted[exists=5 unseen=5 max=47 valid=0 next=0 new=5/45,46,47 "
           "h=45:Subject%3A%20hi%0D%0A%0D%0A,46:de]";
    // "+" logs idling and EXISTS logs changed; "count 45" sends DONE and counts again, with ALL
    // from 46, and the reversed range "47:46" gives 46 and 47. A tagged OK ends IDLE, as does
    // stop, and NO refuses it.
    QTest::newRow("IDLE: change, DONE, count again; ended by the server; stopped; refused") << "mark=45"
        << "S: * OK [CAPABILITY IMAP4rev1 IDLE ESEARCH] hi|" + login +
           "S: a1 OK [CAPABILITY IMAP4rev1 IDLE ESEARCH] in|"
           + examine + "C: a3 UID SEARCH RETURN (COUNT MAX) UNSEEN|S: * ESEARCH UID COUNT 3 MAX 45|S: a3 OK|"
           "> idle|C: a4 IDLE|S: + idling|S: * 46 EXISTS|> count 45|C: DONE|S: * 47 EXISTS|S: a4 OK done|"
           "C: a5 UID SEARCH RETURN (COUNT MAX) UNSEEN|S: * ESEARCH (TAG \"a5\") UID COUNT 4 MAX 47|S: a5 OK|"
           "C: a6 UID SEARCH RETURN (ALL) UNSEEN UID 46:*|S: * ESEARCH (TAG \"a6\") UID ALL 47:46|S: a6 OK|"
           "> idle|C: a7 IDLE|S: +|S: a7 OK timeout|> idle|C: a8 IDLE|S: +|> stop|C: DONE|S: a8 OK|"
           "> idle|C: a9 IDLE|S: a9 NO not now|> logout|C: a10 LOGOUT"
        << counted.arg("0/") + " idling changed counted[exists=47 unseen=4 max=47 valid=7 next=46 new=2/46,47 h=] "
           "idling idle-ended idling idle-ended idle-refused";
    // A SEARCH made only of numbers is read in pieces past the line limit; mark 19990 leaves 10
    // new, with the three highest listed.
    QTest::newRow("SEARCH of 20000 UIDs, in pieces") << "mark=19990"
        << QString(bigFolder).replace(" ESEARCH", "") + "C: a3 UID SEARCH UNSEEN|S: * SEARCH " + many.join(' ') +
           "|S: a3 OK"
        << big.arg("10/19998,19999,20000");
    // The same 20000 UIDs against a folder of 5 end the session.
    QTest::newRow("SEARCH naming more messages than the folder holds") << "mark=19990"
        << QString(loggedIn).replace(" ESEARCH", "") + "C: a3 UID SEARCH UNSEEN|S: * SEARCH " + many.join(' ')
        << "end:ProtocolError(The server listed more messages than the folder holds.)";
    // ESEARCH ALL as one range or as 20000 comma-separated UIDs gives the same count; with mark 0
    // every UID is new.
    for (const QString& all : {QStringLiteral("1:20000"), many.join(',')})
        QTest::newRow(qPrintable("ESEARCH ALL, " + QString::number(all.size()) + " octets")) << ""
            << bigFolder + "C: a3 UID SEARCH RETURN (COUNT MAX) UNSEEN|"
               "S: * ESEARCH (TAG \"a3\") UID COUNT 20000 MAX 20000|S: a3 OK|"
               "C: a4 UID SEARCH RETURN (ALL) UNSEEN UID 1:*|S: * ESEARCH (TAG \"a4\") UID ALL " + all + "|S: a4 OK"
            << big.arg("20000/19998,19999,20000");
    // A letter in an over-long SEARCH line puts it back under the line limit.
    QTest::newRow("SEARCH past the line limit with a letter in it") << ""
        << "S: * SEARCH " + many.join(' ') + " 7x"
        << "end:ProtocolError(The server sent a line longer than 65536 octets.)";
    // OAUTHBEARER is picked when both token mechanisms are offered; the error challenge gets the
    // scripted reply, and the NO ends as TokenRefused.
    QTest::newRow("OAUTHBEARER failure challenge") << "token"
        << "S: * OK [CAPABILITY IMAP4rev1 AUTH=XOAUTH2 AUTH=OAUTHBEARER SASL-IR] hi|C: a1 AUTHENTICATE OAUTHBEARER "
           "bixhPWFsaWNlLAFob3N0PWltYXAuZXhhbXBsZS5vcmcBcG9ydD0xNDMBYXV0aD1CZWFyZXIgdG9rM24BAQ==|"
           "D: a1 AUTHENTICATE OAUTHBEARER ****|S: + eyJzdGF0dXMiOiI0MDEifQ==|C: AQ==|"
           "S: a1 NO [AUTHENTICATIONFAILED] expired"
        << "end:TokenRefused";
    // XOAUTH2 answers its error challenge with an empty line.
    QTest::newRow("XOAUTH2 without SASL-IR") << "token"
        << "S: * OK [CAPABILITY IMAP4rev1 AUTH=XOAUTH2] hi|C: a1 AUTHENTICATE XOAUTH2|S: + |"
           "C: dXNlcj1hbGljZQFhdXRoPUJlYXJlciB0b2szbgEB|D: ****|S: + eyJzdGF0dXMiOiI0MDEifQ==|C: |S: a1 NO expired"
        << "end:TokenRefused";
    // clang-format on
}

void TestImapSession::transcript()
{
    QFETCH(QString, options);
    QFETCH(QString, lines);
    QFETCH(QString, expected);

    const Setup setup = setupFrom(options);
    ImapSession session = setup.session();
    const MailCredentials& settings = setup.credentials;
    const ServerEndpoint& endpoint = setup.endpoint;
    QList<QByteArray> sent;
    QList<QByteArray> dialogue;
    QByteArray server;
    QStringList log;
    // Splitting on '\n' and dropping empties leaves each command ending in '\r', hence the "text +
    // '\r'" compared below.
    auto take = [&](const ImapSession::Step& step) {
        sent += step.send.split('\n');
        sent.removeAll(QByteArray());
        dialogue += step.dialogue;
        log += events(step);
    };
    for (const QString& line : lines.split('|')) {
        // "~" becomes CR LF, so literals and multi-line replies fit in one script step.
        const QByteArray text = line.mid(3).toUtf8().replace('~', "\r\n");
        if (line.startsWith(QLatin1String("S: "))) {
            // Server bytes are kept in order for the replays at the end.
            server += text + "\r\n";
            take(session.received(text + "\r\n"));
        } else if (line.startsWith(QLatin1String("C: "))) {
            QVERIFY2(!sent.isEmpty(), text);
            QCOMPARE(sent.takeFirst(), text + '\r');
        } else if (line.startsWith(QLatin1String("D: "))) {
            QVERIFY2(dialogue.contains(text), text);
        } else if (line == QLatin1String("> tls")) {
            take(session.tlsStarted());
        } else if (line == QLatin1String("> stop")) {
            take(session.stopIdle());
        } else if (line == QLatin1String("> logout")) {
            take(session.logOut());
        } else if (line == QLatin1String("> idle")) {
            take(session.startIdle());
        } else if (line.startsWith(QLatin1String("> count "))) {
            take(session.countAgain(line.mid(8).toUInt()));
        }
    }
    // Any sent line the script did not expect fails here.
    QCOMPARE(sent, QList<QByteArray>());
    QCOMPARE(log.join(' '), expected);

    // Never a secret in the dialogue, never a command that changes the mailbox.
    const QByteArray secrets[] = {
        settings.password.toUtf8(), SaslMessage::plain(settings.userName, settings.password).toBase64(),
        SaslMessage::xoauth2(settings.userName, QStringLiteral("tok3n")).toBase64(),
        SaslMessage::oauthBearer(settings.userName, endpoint.host, endpoint.port, QStringLiteral("tok3n"))
            .toBase64(),
        "tok3n"};
    for (const QByteArray& line : dialogue) {
        QVERIFY2(!forbidden(line), line);
        for (const QByteArray& secret : secrets)
            QVERIFY2(!line.contains(secret), line);
    }

    // The same bytes one by one, or (up to 4 KB) cut at any point, make the same conversation.
    const bool interactive =
        options.contains(QLatin1String("starttls")) || lines.contains(QLatin1String("|> "));
    if (interactive)
        return;
    auto replay = [&](const QList<QByteArray>& pieces) {
        // A fresh session from the same setup, so replays share no state with the scripted run.
        ImapSession again = setup.session();
        QByteArray out;
        QStringList said;
        for (const QByteArray& piece : pieces) {
            const ImapSession::Step step = again.received(piece);
            out += step.send;
            said += events(step);
        }
        return qMakePair(out, said.join(' '));
    };
    const auto whole = replay({server});
    QCOMPARE(whole.second, expected);
    QList<QByteArray> bytes;
    for (char c : server)
        bytes.append(QByteArray(1, c));
    // One byte per received() call must give the same sent bytes and log as one call with
    // everything.
    QCOMPARE(replay(bytes), whole);
    // The loop runs only while the server bytes are at most 4096 long, so large rows skip the
    // two-piece replays.
    for (int cut = 1; cut < server.size() && server.size() <= 4096; ++cut)
        QCOMPARE(replay({server.left(cut), server.mid(cut)}), whole);
}

QTEST_APPLESS_MAIN(TestImapSession)
#include "tst_imapsession.moc"
