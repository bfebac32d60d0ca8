// The IDLE watcher against a scripted IMAP server, with its timings shortened:
// each row is what the server says and what the test does, and what the
// watcher and the server saw in return.

#include "fakeclock.h"
#include "imapwatcher.h"
#include "scriptedlineserver.h"

#include <QElapsedTimer>
#include <QtTest>

using Action = ScriptedLineServer::Action;
using Response = ScriptedLineServer::Response;

namespace {

// "KEY=text~text|2-3:KEY=text|KEY=one^two": "~" is a line end, "N:" a reply
// from the Nth connection on ("N-M:" up to the Mth, for a command with a usual
// reply), "^" the next answer on the same connection; "stall" and "close" do
// what they say, and a reply ending in "*" sends its last line every 20 ms.
void script(ScriptedLineServer& server, const QString& replies)
{
    server.tagged = true;
    server.greeting = Response::reply("* OK [CAPABILITY IMAP4rev1 IDLE] hi\r\n");
    const QString usual =
        "LOGIN={tag} OK [CAPABILITY IMAP4rev1 IDLE] in|IDLE=+ idling|UID SEARCH=* SEARCH 8 9~{tag} OK|"
        "EXAMINE=* 3 EXISTS~* OK [UIDVALIDITY 7] v~* OK [UIDNEXT 10] n~{tag} OK|";
    for (const QString& item : (usual + replies).split(u'|', Qt::SkipEmptyParts)) {
        QList<Response> answers;
        for (const QString& text : item.section(u'=', 1).split(u'^')) {
            const bool repeated = text.endsWith(u'*');
            const QByteArray lines = text.chopped(repeated ? 1 : 0).toUtf8().replace('~', "\r\n~") + "\r\n";
            Response answer{repeated ? Action::Repeat : Action::Reply, lines.split('~'), repeated ? 20 : 0};
            if (text == "stall" || text == "close")
                answer.action = text == "stall" ? Action::Stall : Action::Close;
            answers << answer;
        }
        const QString range = item.section(u'=', 0, 0).section(u':', 0, -2);
        const QByteArray key = item.section(u'=', 0, 0).section(u':', -1).toUtf8();
        if (answers.size() > 1)
            server.successive[key] = answers;
        if (const int to = range.section(u'-', 1).toInt())
            server.repliesFrom[to + 1][key] = server.repliesFrom[0][key];
        server.repliesFrom[range.section(u'-', 0, 0).toInt()][key] = answers.first();
    }
}

} // namespace

class TestImapWatcher : public QObject
{
    Q_OBJECT

private slots:
    void watches_data();
    void watches();
};

void TestImapWatcher::watches_data()
{
    QTest::addColumn<QString>("replies");
    // Shortened timings; "recheck=ms" the profile's interval, "mark=U" a mark kept by a former run
    // (under UIDVALIDITY 7), "others=A,B" folders watched besides INBOX.
    QTest::addColumn<QString>("timings");
    // "idle" waits until the watcher idles, "count" asks for a count now,
    // "close" hangs up on it, "push:LINE" sends a line, "hold" and "release"
    // are what the Account dialog does, "asked:KEY=N" waits until the server
    // heard KEY N times, "heard:KEY=N" checks it heard it N times so far, and
    // "told:N" checks that N events came so far.
    QTest::addColumn<QString>("actions");
    // What the watcher told and the server heard ("login", "done"), " ; "
    // apart, each entry the start of one event; "login+MS" and "done+MS": it
    // came MS after the drop or push before it (within -30 % and +25 % + 100 ms).
    QTest::addColumn<QString>("events");

    // clang-format off
    QTest::newRow("a count after IDLE that the server never answers ends at the deadline")
        << "DONE=* OK still here*" << "stall=300|deadline=600" << "idle|count"
        << "login ; counted 2 new 2 ; done ; dropped(The server did not complete the check within 0.6 seconds.)";
    QTest::newRow("a flood while idling is dropped") << "IDLE=+ idling~* OK look at me*" << "idleBytes=1024" << "idle"
        << "login ; counted 2 new 2 ; dropped(The server sent more than 1 KB";
    QTest::newRow("renewal ends IDLE with DONE and idles again")
        << "" << "renew=150" << "idle" << "login ; counted 2 new 2 ; done ; done";
    QTest::newRow("silence: a probe, and a server that does not answer it is dropped")
        << "DONE=stall" << "silence=150|probe=150" << "idle"
        << "login ; counted 2 new 2 ; done ; dropped(The server did not answer for";
    QTest::newRow("a reconnect keeps the mark; a new UIDVALIDITY starts it afresh, quietly")
        << "3:EXAMINE=* 3 EXISTS~* OK [UIDVALIDITY 8] v~* OK [UIDNEXT 4] n~{tag} OK|"
           "3:UID SEARCH=* SEARCH 2 3~{tag} OK|4:UID SEARCH=* SEARCH 2 3 4~{tag} OK"
        << "" << "idle|close|idle|close|idle|close|idle"
        << "login ; counted 2 new 2 ; dropped( ; login ; counted 2 ; dropped( ; login ; counted 2 ; dropped( ; "
           "login ; counted 3 new 1";
    QTest::newRow("the pauses double, and a healthy connection starts them afresh")
        << "2-3:LOGIN=close" << "healthy=0" << "idle|close|idle|close"
        << "login ; counted 2 new 2 ; dropped( ; login+100 ; dropped( ; login+200 ; dropped( ; login+400 ; "
           "counted 2 ; dropped( ; login+100";
    QTest::newRow("counted the moment the server tells, and a burst in one count")
        << "UID SEARCH=* SEARCH 8 9~{tag} OK^* 5 EXISTS~* SEARCH 8 9 10~{tag} OK^* SEARCH 8 9 10 11~{tag} OK"
        << "" << "idle|push:* 4 EXISTS" << "login ; counted 2 new 2 ; done+0 ; counted 4 new 2";
    QTest::newRow("a mark kept by a former run: nothing is announced twice")
        << "" << "mark=9" << "idle" << "login ; counted 2";
    QTest::newRow("an IDLE that never tells is asked at the interval, the folder opened anew")
        << "UID SEARCH=* SEARCH 8 9~{tag} OK^* SEARCH 8 9 10~{tag} OK" << "recheck=150" << "idle|asked:EXAMINE=2"
        << "login ; counted 2 new 2 ; done ; counted 3 new 1";
    QTest::newRow("without IDLE: asked at the interval on the same connection")
        << "LOGIN={tag} OK [CAPABILITY IMAP4rev1] in" << "recheck=150" << "asked:EXAMINE=3"
        << "login ; counted 2 new 2 ; counted 2 ; counted 2";
    QTest::newRow("another folder asked with STATUS at every count, its new mail counted with INBOX's")
        << "STATUS=* STATUS Lists (UNSEEN 2 UIDNEXT 5 UIDVALIDITY 3)~{tag} OK^"
           "* STATUS Lists (UNSEEN 3 UIDNEXT 6 UIDVALIDITY 3)~{tag} OK"
        << "others=Lists" << "idle|count" << "login ; counted 4 new 4 ; done ; counted 5 new 1";
    QTest::newRow("a folder that is gone is said, and not asked again")
        << "STATUS={tag} NO [NONEXISTENT] no such folder" << "others=Gone" << "idle|count|idle|heard:STATUS=1"
        << "login ; counted 2 new 2 [Gone: no such folder] ; done ; counted 2 [Gone: no such folder]";
    QTest::newRow("a folder that is gone is not asked again after a reconnect")
        << "STATUS={tag} NO [NONEXISTENT] no such folder" << "others=Gone" << "idle|close|idle|heard:STATUS=1"
        << "login ; counted 2 new 2 [Gone: no such folder] ; dropped( ; login ; counted 2";
    QTest::newRow("what came while the Account dialog was open is told when it closes")
        << "UID SEARCH=* SEARCH 8 9~{tag} OK^* SEARCH 8 9 10~{tag} OK" << ""
        << "idle|hold|push:* 4 EXISTS|asked:UID SEARCH=2|idle|told:3|release"
        << "login ; counted 2 new 2 ; done ; counted 3 new 1";
    // clang-format on
}

void TestImapWatcher::watches()
{
    QFETCH(QString, replies);
    QFETCH(QString, timings);
    QFETCH(QString, actions);
    QFETCH(QString, events);

    ScriptedLineServer server;
    script(server, replies);
    FakeClock clock;
    ImapWatcher watcher(clock);
    using T = ImapWatcher::Timings;
    const QStringList names{"renew", "silence", "probe", "healthy", "stall", "deadline", "idleBytes"};
    int T::*const fields[] = {&T::renewMs, &T::silenceMs,  &T::probeMs,           &T::healthyMs,
                              &T::stallMs, &T::deadlineMs, &T::idleBytesPerMinute};
    T shortened;
    shortened.firstRetryMs = 100;
    ImapSession::Options options;
    for (const QString& item : timings.split(u'|', Qt::SkipEmptyParts)) {
        const QString name = item.section(u'=', 0, 0);
        const QString value = item.section(u'=', 1);
        if (names.contains(name))
            shortened.*fields[names.indexOf(name)] = value.toInt();
        else if (name == "recheck")
            watcher.setRecheckInterval(value.toInt());
        else if (name == "mark")
            watcher.setMark("INBOX", 7, value.toUInt());
        else
            options.otherFolders = value.split(u',');
    }
    watcher.setTimings(shortened);
    QStringList told;
    QElapsedTimer elapsed;
    elapsed.start();
    qint64 since = -1; // when the last drop or push came
    connect(&server, &ScriptedLineServer::lineReceived, this, [&](const QByteArray& line) {
        if (line.contains(" LOGIN ") || line.startsWith("DONE")) {
            told << (line.startsWith("DONE") ? "done" : "login");
            if (since >= 0)
                told.last() += '+' + QString::number(elapsed.elapsed() - std::exchange(since, -1));
        }
    });
    connect(&watcher, &ImapWatcher::counted, this, [&](const CheckOutcome& outcome) {
        told << QStringLiteral("counted %1").arg(outcome.count);
        if (outcome.arrived.value_or(false))
            told.last() += QStringLiteral(" new %1").arg(outcome.arrivals);
        for (const CheckOutcome::FolderCount& folder : outcome.folders) {
            if (!folder.problem.isEmpty())
                told.last() += " [" + folder.name + ": " + folder.problem + ']';
        }
    });
    connect(&watcher, &ImapWatcher::failed, this, [&](const CheckOutcome& outcome, bool retry) {
        since = elapsed.elapsed();
        told << (retry ? "dropped(" : "stopped(") + outcome.description + ')';
    });

    watcher.start({"127.0.0.1", server.port(), ServerEndpoint::Plain, QString()},
                  {"alice", "s3cret", QString()}, options);
    for (const QString& action : actions.split(u'|')) {
        const QString argument = action.section(u':', 1);
        const int number = argument.section(u'=', -1).toInt();
        const QByteArray command =
            ' ' + argument.section(u'=', 0, 0).toUtf8() + ' '; // as the server heard it
        if (action == "idle") {
            QTRY_VERIFY(watcher.isIdling());
        } else if (action == "count") {
            watcher.countNow();
        } else if (action == "close") {
            server.closeAll();
            QTRY_VERIFY(told.last().startsWith("dropped")); // done once the watcher has told of it
        } else if (action == "hold" || action == "release") {
            watcher.hold(action == "hold");
        } else if (action.startsWith("push:")) {
            server.sendToAll(argument.toUtf8() + "\r\n");
            since = elapsed.elapsed();
        } else if (action.startsWith("asked:")) {
            QTRY_VERIFY(server.receivedBytes.count(command) >= number);
        } else if (action.startsWith("heard:")) {
            QCOMPARE(server.receivedBytes.count(command), number);
        } else if (action.startsWith("told:")) {
            QCOMPARE(told.size(), number);
        }
    }
    const QStringList expected = events.split(" ; ");
    QTRY_VERIFY2(told.size() >= expected.size(), qPrintable(told.join(" ; ")));
    for (int i = 0; i < expected.size(); ++i) {
        QVERIFY2(told.at(i).startsWith(expected.at(i).section(u'+', 0, 0)), qPrintable(told.join(" ; ")));
        const QString pause = expected.at(i).section(u'+', 1);
        const double ms = told.at(i).section(u'+', 1).toDouble();
        QVERIFY2(pause.isEmpty() || (ms >= 0.7 * pause.toDouble() && ms <= 1.25 * pause.toDouble() + 100),
                 qPrintable(told.join(" ; ")));
    }
    watcher.stop();
}

QTEST_MAIN(TestImapWatcher)
#include "tst_imapwatcher.moc"
