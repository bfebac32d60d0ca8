// The IDLE watcher against a scripted IMAP server, with its timings shortened:
// each row is what the server says and what the test does, and the events the
// watcher tells of in return.

#include "fakeclock.h"
#include "imapwatcher.h"
#include "scriptedlineserver.h"

#include <QtTest>

using Response = ScriptedLineServer::Response;

namespace {

// "KEY=text~text|2:KEY=text": "~" is a line end, "2:" a reply from the second
// connection on; a reply ending in "*" sends its last line again every 20 ms.
void script(ScriptedLineServer& server, const QString& replies)
{
    server.tagged = true;
    server.greeting = Response::reply("* OK [CAPABILITY IMAP4rev1 IDLE] hi\r\n");
    server.replies = {
        {"LOGIN", Response::reply("{tag} OK [CAPABILITY IMAP4rev1 IDLE] in\r\n")},
        {"EXAMINE",
         Response::reply("* 3 EXISTS\r\n* OK [UIDVALIDITY 7] v\r\n* OK [UIDNEXT 10] n\r\n{tag} OK\r\n")},
        {"UID SEARCH", Response::reply("* SEARCH 8 9\r\n{tag} OK\r\n")},
        {"IDLE", Response::reply("+ idling\r\n")},
    };
    for (const QString& item : replies.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const bool later = item.startsWith(QLatin1String("2:"));
        const QString key = item.mid(later ? 2 : 0).section(QLatin1Char('='), 0, 0);
        QString text = item.section(QLatin1Char('='), 1);
        const bool repeated = text.endsWith(QLatin1Char('*'));
        text.chop(repeated ? 1 : 0);
        QList<QByteArray> lines;
        for (const QString& line : text.split(QLatin1Char('~')))
            lines.append(line.toUtf8() + "\r\n");
        (later ? server.laterReplies : server.replies)[key.toUtf8()] =
            repeated ? Response::repeat(lines, 20) : Response::split({lines.join()}, 0);
    }
}

ImapWatcher::Timings timingsFrom(const QString& text)
{
    ImapWatcher::Timings timings;
    timings.firstRetryMs = 100;
    for (const QString& item : text.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const int value = item.section(QLatin1Char('='), 1).toInt();
        const QString name = item.section(QLatin1Char('='), 0, 0);
        int ImapWatcher::Timings::*field =
            name == QLatin1String("stall")       ? &ImapWatcher::Timings::stallMs
            : name == QLatin1String("deadline")  ? &ImapWatcher::Timings::deadlineMs
            : name == QLatin1String("idleBytes") ? &ImapWatcher::Timings::idleBytesPerMinute
                                                 : nullptr;
        if (field)
            timings.*field = value;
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
    QTest::addColumn<QString>("timings");
    // "idle" waits until the watcher idles, "count" asks for a count now.
    QTest::addColumn<QString>("actions");
    // What the watcher told, " ; " apart; each entry the start of one event.
    QTest::addColumn<QString>("events");

    QTest::newRow("a count after IDLE that the server never answers ends at the deadline")
        << "DONE=* OK still here*"
        << "stall=300|deadline=600"
        << "idle|count"
        << "counted 2 new 2 ; idle on ; idle off ; dropped(The server did not complete the check within 0.6 "
           "seconds.)";
    QTest::newRow("a flood while idling is dropped")
        << "IDLE=+ idling~* OK look at me*"
        << "idleBytes=1024"
        << "idle"
        << "counted 2 new 2 ; idle on ; idle off ; dropped(The server sent more than 1 KB in a minute";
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
    watcher.setTimings(timingsFrom(timings));
    QStringList told;
    connect(&watcher, &ImapWatcher::counted, this, [&](const CheckOutcome& outcome) {
        told << QStringLiteral("counted %1").arg(outcome.count) +
                    (outcome.arrived.value_or(false) ? QStringLiteral(" new %1").arg(outcome.arrivals)
                                                     : QString());
    });
    connect(&watcher, &ImapWatcher::failed, this, [&](const CheckOutcome& outcome, bool retry) {
        told << (retry ? QStringLiteral("dropped(") : QStringLiteral("stopped(")) + outcome.description + ')';
    });
    connect(&watcher, &ImapWatcher::idlingChanged, this,
            [&](bool idling) { told << (idling ? QStringLiteral("idle on") : QStringLiteral("idle off")); });

    ImapSession::Options options;
    options.userName = QStringLiteral("alice");
    options.password = QStringLiteral("s3cret");
    options.host = QStringLiteral("127.0.0.1");
    options.port = server.port();
    watcher.conversation().connection().setRemote(options.host, options.port);
    watcher.start(options);
    for (const QString& action : actions.split(QLatin1Char('|'))) {
        if (action == QLatin1String("idle"))
            QTRY_VERIFY(watcher.isIdling());
        else if (action == QLatin1String("count"))
            watcher.countNow();
    }
    const QStringList expected = events.split(QStringLiteral(" ; "));
    QTRY_VERIFY2(told.size() >= expected.size(), qPrintable(told.join(QStringLiteral(" ; "))));
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(told.at(i).startsWith(expected.at(i)), qPrintable(told.join(QStringLiteral(" ; "))));
    watcher.stop();
}

QTEST_MAIN(TestImapWatcher)
#include "tst_imapwatcher.moc"
