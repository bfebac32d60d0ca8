// The IDLE watcher against a scripted IMAP server, with its timings shortened:
// each row is what the server says and what the test does, and what the
// watcher and the server saw in return.

#include "fakeclock.h"
#include "imapwatcher.h"
#include "scriptedlineserver.h"

#include <QElapsedTimer>
#include <QtTest>

using Response = ScriptedLineServer::Response;

namespace {

Response responseFrom(const QString& text)
{
    if (text == QLatin1String("stall") || text == QLatin1String("close"))
        return text == QLatin1String("stall") ? Response::stall() : Response::close();
    // A reply ending in "*" sends its last line again every 20 ms.
    const bool repeated = text.endsWith(QLatin1Char('*'));
    QList<QByteArray> lines;
    for (const QString& line : text.left(text.size() - (repeated ? 1 : 0)).split(QLatin1Char('~')))
        lines.append(line.toUtf8() + "\r\n");
    return repeated ? Response::repeat(lines, 20) : Response::reply(lines.join());
}

// "KEY=text~text|2-3:KEY=text|KEY=one^two": "~" is a line end, "N:" a reply
// from the Nth connection on ("N-M:" up to the Mth), "^" the next answer on
// the same connection; "stall" and "close" do what they say.
void script(ScriptedLineServer& server, const QString& replies)
{
    server.tagged = true;
    server.greeting = Response::reply("* OK [CAPABILITY IMAP4rev1 IDLE] hi\r\n");
    server.replies = {
        {"LOGIN", Response::reply("{tag} OK [CAPABILITY IMAP4rev1 IDLE] in\r\n")},
        {"EXAMINE", responseFrom("* 3 EXISTS~* OK [UIDVALIDITY 7] v~* OK [UIDNEXT 10] n~{tag} OK")},
        {"UID SEARCH", responseFrom("* SEARCH 8 9~{tag} OK")},
        {"IDLE", Response::reply("+ idling\r\n")},
    };
    for (const QString& item : replies.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QString range = item.section(QLatin1Char(':'), 0, 0);
        const bool ranged = !range.contains(QLatin1Char('=')) && item.contains(QLatin1Char(':'));
        const QString rest = ranged ? item.section(QLatin1Char(':'), 1) : item;
        const QByteArray key = rest.section(QLatin1Char('='), 0, 0).toUtf8();
        const QStringList answers = rest.section(QLatin1Char('='), 1).split(QLatin1Char('^'));
        if (answers.size() > 1) {
            for (const QString& answer : answers)
                server.successive[key].append(responseFrom(answer));
        } else if (ranged) {
            const int from = range.section(QLatin1Char('-'), 0, 0).toInt();
            const int to = range.section(QLatin1Char('-'), 1).toInt();
            if (to > 0)
                server.repliesFrom[to + 1][key] = server.replies.value(key, Response::reply("{tag} OK\r\n"));
            server.repliesFrom[from][key] = responseFrom(answers.first());
        } else {
            server.replies[key] = responseFrom(answers.first());
        }
    }
}

ImapWatcher::Timings timingsFrom(const QString& text)
{
    using T = ImapWatcher::Timings;
    const QHash<QString, int T::*> fields = {
        {"renew", &T::renewMs},
        {"silence", &T::silenceMs},
        {"probe", &T::probeMs},
        {"healthy", &T::healthyMs},
        {"stall", &T::stallMs},
        {"deadline", &T::deadlineMs},
        {"idleBytes", &T::idleBytesPerMinute},
    };
    T timings;
    timings.firstRetryMs = 100;
    for (const QString& item : text.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        if (int T::*field = fields.value(item.section(QLatin1Char('='), 0, 0)))
            timings.*field = item.section(QLatin1Char('='), 1).toInt();
    }
    return timings;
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
    // Shortened timings; "recheck=ms" the profile's interval, "mark=V/U" a mark kept by a former run,
    // "others=A,B" folders watched besides INBOX.
    QTest::addColumn<QString>("timings");
    // "idle" waits until the watcher idles, "count" asks for a count now,
    // "close" hangs up on it, "push:LINE" sends a line, "hold" and "release"
    // are what the Account dialog does, "asked:KEY=N" waits until the server
    // heard KEY N times, "heard:KEY=N" checks it heard it N times so far, and
    // "told:N" checks that N events came so far.
    QTest::addColumn<QString>("actions");
    // What the watcher told and the server heard ("login", "done"), " ; "
    // apart, each entry the start of one event.
    QTest::addColumn<QString>("events");
    // How long each reconnect waited after a drop, and each DONE after a
    // push, in ms (within -30 % and +25 % + 100 ms).
    QTest::addColumn<QString>("pauses");

    // clang-format off
    QTest::newRow("a count after IDLE that the server never answers ends at the deadline")
        << "DONE=* OK still here*" << "stall=300|deadline=600" << "idle|count"
        << "login ; counted 2 new 2 ; done ; dropped(The server did not complete the check within 0.6 seconds.)"
        << "";
    QTest::newRow("a flood while idling is dropped")
        << "IDLE=+ idling~* OK look at me*" << "idleBytes=1024" << "idle"
        << "login ; counted 2 new 2 ; dropped(The server sent more than 1 KB" << "";
    QTest::newRow("renewal ends IDLE with DONE and idles again")
        << "" << "renew=150" << "idle" << "login ; counted 2 new 2 ; done ; done" << "";
    QTest::newRow("silence: a probe, and a server that does not answer it is dropped")
        << "DONE=stall" << "silence=150|probe=150" << "idle"
        << "login ; counted 2 new 2 ; done ; dropped(The server did not answer for" << "";
    QTest::newRow("a reconnect keeps the mark; a new UIDVALIDITY starts it afresh, quietly")
        << "3:EXAMINE=* 3 EXISTS~* OK [UIDVALIDITY 8] v~* OK [UIDNEXT 4] n~{tag} OK|"
           "3:UID SEARCH=* SEARCH 2 3~{tag} OK|4:UID SEARCH=* SEARCH 2 3 4~{tag} OK"
        << "" << "idle|close|idle|close|idle|close|idle"
        << "login ; counted 2 new 2 ; dropped( ; login ; counted 2 ; dropped( ; login ; counted 2 ; dropped( ; "
           "login ; counted 3 new 1"
        << "";
    QTest::newRow("the pauses double, and a healthy connection starts them afresh")
        << "2-3:LOGIN=close" << "healthy=0" << "idle|close|idle|close"
        << "login ; counted 2 new 2 ; dropped( ; login ; dropped( ; login ; dropped( ; login ; counted 2 ; "
           "dropped( ; login"
        << "100,200,400,100";
    QTest::newRow("counted the moment the server tells, and a burst in one count")
        << "UID SEARCH=* SEARCH 8 9~{tag} OK^* 5 EXISTS~* SEARCH 8 9 10~{tag} OK^* SEARCH 8 9 10 11~{tag} OK"
        << "" << "idle|push:* 4 EXISTS" << "login ; counted 2 new 2 ; done ; counted 4 new 2" << "0";
    QTest::newRow("a mark kept by a former run: nothing is announced twice")
        << "" << "mark=7/9" << "idle" << "login ; counted 2" << "";
    QTest::newRow("an IDLE that never tells is asked at the interval, the folder opened anew")
        << "UID SEARCH=* SEARCH 8 9~{tag} OK^* SEARCH 8 9 10~{tag} OK" << "recheck=150" << "idle|asked:EXAMINE=2"
        << "login ; counted 2 new 2 ; done ; counted 3 new 1" << "";
    QTest::newRow("without IDLE: asked at the interval on the same connection")
        << "LOGIN={tag} OK [CAPABILITY IMAP4rev1] in" << "recheck=150" << "asked:EXAMINE=3"
        << "login ; counted 2 new 2 ; counted 2 ; counted 2" << "";
    QTest::newRow("another folder asked with STATUS at every count, its new mail counted with INBOX's")
        << "STATUS=* STATUS Lists (UNSEEN 2 UIDNEXT 5 UIDVALIDITY 3)~{tag} OK^"
           "* STATUS Lists (UNSEEN 3 UIDNEXT 6 UIDVALIDITY 3)~{tag} OK"
        << "others=Lists" << "idle|count" << "login ; counted 4 new 4 ; done ; counted 5 new 1" << "";
    QTest::newRow("a folder that is gone is said, and not asked again")
        << "STATUS={tag} NO [NONEXISTENT] no such folder" << "others=Gone" << "idle|count|idle|heard:STATUS=1"
        << "login ; counted 2 new 2 [Gone: no such folder] ; done ; counted 2 [Gone: no such folder]" << "";
    QTest::newRow("what came while the Account dialog was open is told when it closes")
        << "UID SEARCH=* SEARCH 8 9~{tag} OK^* SEARCH 8 9 10~{tag} OK" << ""
        << "idle|hold|push:* 4 EXISTS|asked:UID SEARCH=2|idle|told:3|release"
        << "login ; counted 2 new 2 ; done ; counted 3 new 1" << "";
    // clang-format on
}

void TestImapWatcher::watches()
{
    QFETCH(QString, replies);
    QFETCH(QString, timings);
    QFETCH(QString, actions);
    QFETCH(QString, events);
    QFETCH(QString, pauses);

    ScriptedLineServer server;
    script(server, replies);
    FakeClock clock;
    ImapWatcher watcher(clock);
    watcher.setTimings(timingsFrom(timings));
    ImapSession::Options options;
    for (const QString& item : timings.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QString value = item.section(QLatin1Char('='), 1);
        if (item.startsWith(QLatin1String("recheck=")))
            watcher.setRecheckInterval(value.toInt());
        else if (item.startsWith(QLatin1String("mark=")))
            watcher.setMark(QStringLiteral("INBOX"), value.section(QLatin1Char('/'), 0, 0).toUInt(),
                            value.section(QLatin1Char('/'), 1).toUInt());
        else if (item.startsWith(QLatin1String("others=")))
            options.otherFolders = value.split(QLatin1Char(','));
    }
    QStringList told;
    QElapsedTimer elapsed;
    elapsed.start();
    QList<qint64> waited; // from each drop to the login after it, from each push to the DONE after it
    qint64 droppedAt = -1;
    qint64 pushedAt = -1;
    QHash<QByteArray, int> heard;
    connect(&server, &ScriptedLineServer::lineReceived, this, [&](const QByteArray& line) {
        const QList<QByteArray> words = line.trimmed().split(' ');
        const QByteArray command = line.startsWith("DONE")   ? words.value(0)
                                   : words.value(1) == "UID" ? "UID " + words.value(2)
                                                             : words.value(1);
        ++heard[command];
        if (command == "LOGIN" && droppedAt >= 0)
            waited.append(elapsed.elapsed() - std::exchange(droppedAt, -1));
        if (command == "DONE" && pushedAt >= 0)
            waited.append(elapsed.elapsed() - std::exchange(pushedAt, -1));
        if (command == "LOGIN" || command == "DONE")
            told << QString::fromLatin1(command.toLower());
    });
    connect(&watcher, &ImapWatcher::counted, this, [&](const CheckOutcome& outcome) {
        QString problems;
        for (const CheckOutcome::FolderCount& folder : outcome.folders)
            problems +=
                folder.problem.isEmpty() ? QString() : folder.name + QStringLiteral(": ") + folder.problem;
        told << QStringLiteral("counted %1").arg(outcome.count) +
                    (outcome.arrived.value_or(false) ? QStringLiteral(" new %1").arg(outcome.arrivals)
                                                     : QString()) +
                    (problems.isEmpty() ? QString() : QStringLiteral(" [") + problems + ']');
    });
    connect(&watcher, &ImapWatcher::failed, this, [&](const CheckOutcome& outcome, bool retry) {
        droppedAt = elapsed.elapsed();
        told << (retry ? QStringLiteral("dropped(") : QStringLiteral("stopped(")) + outcome.description + ')';
    });

    watcher.start({QStringLiteral("127.0.0.1"), server.port(), ServerEndpoint::Plain, QString()},
                  {QStringLiteral("alice"), QStringLiteral("s3cret"), QString()}, options);
    for (const QString& action : actions.split(QLatin1Char('|'))) {
        const QString argument = action.section(QLatin1Char(':'), 1);
        if (action == QLatin1String("idle"))
            QTRY_VERIFY(watcher.isIdling());
        else if (action == QLatin1String("count"))
            watcher.countNow();
        else if (action == QLatin1String("close"))
            server.closeAll();
        // A hang-up is done once the watcher has told of it.
        if (action == QLatin1String("close"))
            QTRY_VERIFY(told.last().startsWith(QLatin1String("dropped")));
        else if (action == QLatin1String("hold") || action == QLatin1String("release"))
            watcher.hold(action == QLatin1String("hold"));
        else if (action.startsWith(QLatin1String("push:"))) {
            server.sendToAll(argument.toUtf8() + "\r\n");
            pushedAt = elapsed.elapsed();
        } else if (action.startsWith(QLatin1String("asked:")))
            QTRY_VERIFY(heard.value(argument.section(QLatin1Char('='), 0, 0).toUtf8()) >=
                        argument.section(QLatin1Char('='), 1).toInt());
        else if (action.startsWith(QLatin1String("heard:")))
            QCOMPARE(heard.value(argument.section(QLatin1Char('='), 0, 0).toUtf8()),
                     argument.section(QLatin1Char('='), 1).toInt());
        else if (action.startsWith(QLatin1String("told:")))
            QCOMPARE(told.size(), argument.toInt());
    }
    const QStringList expected = events.split(QStringLiteral(" ; "));
    QTRY_VERIFY2(told.size() >= expected.size(), qPrintable(told.join(QStringLiteral(" ; "))));
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(told.at(i).startsWith(expected.at(i)), qPrintable(told.join(QStringLiteral(" ; "))));
    const QStringList wanted = pauses.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (int i = 0; i < wanted.size(); ++i) {
        const double pause = wanted.at(i).toDouble();
        QVERIFY2(waited.value(i) >= 0.7 * pause && waited.value(i) <= 1.25 * pause + 100,
                 qPrintable(QStringLiteral("pause %1: %2 ms").arg(i).arg(waited.value(i))));
    }
    watcher.stop();
}

QTEST_MAIN(TestImapWatcher)
#include "tst_imapwatcher.moc"
