#pragma once

#include "checkoutcome.h"
#include "imapconversation.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QTimer>

#include <array>
#include <optional>

class Clock;

// Watches an IMAP folder on one open connection: after each count it idles,
// and when the server tells of a change it counts again at once. IDLE is
// renewed every nine minutes; a connection that stays silent for five minutes
// is asked whether it still lives, and one that does not answer, drops or
// fails is reconnected quietly with a growing pause. At least every recheck
// interval the folder is opened anew and counted, so a server whose IDLE
// never pushes, or whose view of the folder is frozen, hides nothing for
// longer; a server without IDLE is asked that way on the same connection.
// Nothing here shows anything: the scheduler does.
class ImapWatcher : public QObject
{
    Q_OBJECT

public:
    struct Timings
    {
        int renewMs = 9 * 60 * 1000;
        int silenceMs = 5 * 60 * 1000;
        int probeMs = 15000;
        int firstRetryMs = 5000;
        int longestRetryMs = 5 * 60 * 1000;
        int healthyMs = 60 * 1000;
        // A wall clock that moved this much further than the monotonic one: the computer slept.
        int resumeJumpMs = 60 * 1000;
        // What anything asked of the server may take: no byte for stallMs, or
        // no answer within deadlineMs, drops the connection.
        int stallMs = MailConnection::DefaultStallTimeoutMs;
        int deadlineMs = MailConnection::DefaultDeadlineMs;
        // An idle server tells of a change in a few dozen bytes; one that
        // sends more than this a minute is flooding, and is dropped.
        int idleBytesPerMinute = 256 * 1024;
    };

    ImapWatcher(Clock& clock, QObject* parent = nullptr);
    ~ImapWatcher() override;

    ImapConversation& conversation() { return m_conversation; }
    void setTimings(const Timings& timings)
    {
        m_timings = timings;
        m_backoffMs = timings.firstRetryMs;
    }
    // The profile's interval: the longest the folder goes without a count.
    void setRecheckInterval(int milliseconds) { m_recheckMs = milliseconds; }
    // The arrival mark a former run kept for a watched folder: what is above
    // it is new. Set before start().
    void setMark(const QString& folder, quint32 uidValidity, quint32 mark);
    // No mark is known: the first count announces what is unseen.
    void forgetMarks();

    // Connects now and keeps watching until stop().
    void start(const ServerEndpoint& endpoint, const MailCredentials& credentials,
               const ImapSession::Options& options);
    void stop();
    // Refresh: counts at once, reconnecting first where need be.
    void countNow();
    // While held (the Account dialog is open) counts are kept, not told; the
    // last of them is told on release, with every arrival meanwhile.
    void hold(bool held);

    // Connected, connecting or waiting to reconnect: the scheduler leaves it be.
    bool isWatching() const
    {
        return m_running && (m_conversation.isOpen() || m_retry.isActive() || m_tokenWanted);
    }
    bool isIdling() const { return m_conversation.isIdling(); }
    // What is being watched, and how it is reached.
    const ServerEndpoint& endpoint() const { return m_conversation.connection().endpoint(); }
    const MailCredentials& credentials() const { return m_credentials; }
    const ImapSession::Options& options() const { return m_options; }
    // The other folders as they were asked for, including any found gone since.
    QStringList watchedOthers() const { return m_watchedOthers; }

    // A jump of the wall clock past the monotonic one means the computer
    // slept and the connection is gone: it is made anew, and true is returned.
    bool checkClock();
    // The network came back: a connection waiting to be retried is tried now.
    void networkBack();
    // The fresh token asked for by tokenWanted(): the connection is made with it.
    void tokenArrived(const QString& token);

signals:
    // A count of the folder, with what arrived since the last one.
    void counted(const CheckOutcome& outcome);
    // The connection failed or dropped; willRetry: it is tried again by itself.
    void failed(const CheckOutcome& outcome, bool willRetry);
    // Idling began or ended: the next check waits for the server's notice.
    void idlingChanged(bool idling);
    // A connection that signs in with a token is about to be made anew: the
    // answer is tokenArrived().
    void tokenWanted();
    // A folder's arrival mark moved: kept, a later run announces nothing twice.
    void markChanged(const QString& folder, quint32 uidValidity, quint32 mark);
    void dialogue(const QString& line);

private:
    void connectNow();
    // connectNow(), with a fresh token first where the connection signs in with one.
    void reconnect();
    void onCounted(const ImapCount& count);
    void onEnded(const CheckOutcome& outcome);
    void retryLater();
    void drop(const QString& reason);
    void idleAgain();
    // IDLE ends for a count or a renewal: the answer to DONE and what follows
    // run against the deadlines of a fresh connection.
    void leaveIdle(bool thenCount, bool reopen = false);
    void heard(qsizetype bytes);
    void stopTimers();
    void takeKeptMark();
    // The other watched folders' counts and arrivals, added to the idled one's.
    void addOtherFolders(const QList<FolderStatus>& others, CheckOutcome& outcome);
    std::array<QTimer*, 5> timers();

    Clock& m_clock;
    ImapConversation m_conversation;
    Timings m_timings;
    MailCredentials m_credentials;
    ImapSession::Options m_options;
    bool m_running = false;
    bool m_pollOnly = false;
    bool m_recounting = false;
    bool m_counted = false;     // a count on this connection
    bool m_tokenWanted = false; // a reconnect waits for tokenArrived()
    QTimer m_renew;
    QTimer m_silence;
    QTimer m_probe;
    QTimer m_retry;
    QElapsedTimer m_healthySince; // from the connection's first count
    QTimer m_recheck;
    int m_recheckMs = 5 * 60 * 1000;
    int m_backoffMs = 0;
    // Bytes heard while idling since m_idleWindow started.
    qint64 m_idleBytes = 0;
    QElapsedTimer m_idleWindow;

    // The highest UID this run has seen, under the folder's UIDVALIDITY.
    quint32 m_mark = 0;
    quint32 m_uidValidity = 0;
    bool m_markKnown = false;
    struct FolderMark
    {
        quint32 uidValidity = 0;
        quint32 uid = 0;
    };
    QHash<QString, FolderMark> m_otherMarks;
    QList<CheckOutcome::FolderCount> m_skipped; // other folders that are gone or refused
    QStringList m_watchedOthers;

    bool m_held = false;
    std::optional<CheckOutcome> m_heldOutcome;

    QDateTime m_wallBefore;
    QElapsedTimer m_monotonic;
};
