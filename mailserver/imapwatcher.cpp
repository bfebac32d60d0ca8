#include "imapwatcher.h"

#include "clock.h"

#include <QRandomGenerator>

#include <algorithm>

ImapWatcher::ImapWatcher(Clock& clock, QObject* parent) : QObject(parent), m_clock(clock)
{
    for (QTimer* timer : timers())
        timer->setSingleShot(true);
    m_backoffMs = m_timings.firstRetryMs;

    connect(&m_conversation, &ImapConversation::counted, this, &ImapWatcher::onCounted);
    connect(&m_conversation, &ImapConversation::ended, this, &ImapWatcher::onEnded);
    connect(&m_conversation, &ImapConversation::dialogue, this, &ImapWatcher::dialogue);
    connect(&m_conversation, &ImapConversation::idling, this, [this] {
        m_renew.start(m_timings.renewMs);
        m_silence.start(m_timings.silenceMs);
        emit idlingChanged(true);
    });
    connect(&m_conversation, &ImapConversation::idleRefused, this, [this] {
        // Asked again at the interval on the same connection, as the idle one is.
        m_pollOnly = true;
    });
    connect(&m_conversation, &ImapConversation::idleEnded, this, [this] {
        emit idlingChanged(false);
        if (!m_recounting)
            idleAgain();
    });
    // The server's word is enough: counted at once, and what comes while the
    // search runs is gathered into the same count by the session.
    connect(&m_conversation, &ImapConversation::mailboxChanged, this, [this] {
        if (!m_recounting)
            leaveIdle(true);
    });
    connect(&m_conversation, &ImapConversation::heard, this, &ImapWatcher::heard);

    connect(&m_renew, &QTimer::timeout, this, [this] {
        if (!checkClock())
            leaveIdle(false);
    });
    connect(&m_silence, &QTimer::timeout, this, [this] {
        if (checkClock())
            return;
        // Five minutes without a byte: is anybody there?
        leaveIdle(false);
        m_probe.start(m_timings.probeMs);
    });
    connect(&m_probe, &QTimer::timeout, this, [this] {
        drop(tr("The server did not answer for %1 minutes.").arg(m_timings.silenceMs / 60000.0));
    });
    // However quiet the server is, or frozen its view of the folder, the
    // folder is opened anew and counted at least every interval.
    connect(&m_recheck, &QTimer::timeout, this, [this] {
        if (!checkClock())
            leaveIdle(true, true);
    });
    connect(&m_retry, &QTimer::timeout, this, &ImapWatcher::reconnect);
}

ImapWatcher::~ImapWatcher()
{
    // The timers die before the conversation: it must not call back into them.
    m_conversation.disconnect(this);
}

void ImapWatcher::start(const ServerEndpoint& endpoint, const MailCredentials& credentials,
                        const ImapSession::Options& options)
{
    m_conversation.connection().setEndpoint(endpoint);
    m_credentials = credentials;
    // The pause before the next retry stays as it is: a new token or a dialog
    // closed is no sign that the server has recovered.
    m_options = options;
    m_watchedOthers = options.otherFolders;
    m_skipped.clear();
    takeKeptMark();
    m_running = true;
    m_pollOnly = false;
    connectNow();
}

void ImapWatcher::stop()
{
    m_running = false;
    m_tokenWanted = false;
    stopTimers();
    // Polite where the conversation allows it: LOGOUT between counts.
    m_conversation.logOut();
}

void ImapWatcher::setMark(const QString& folder, quint32 uidValidity, quint32 mark)
{
    m_otherMarks.insert(folder, {uidValidity, mark});
}

void ImapWatcher::forgetMarks()
{
    m_markKnown = false;
    m_mark = 0;
    m_otherMarks.clear();
}

void ImapWatcher::takeKeptMark()
{
    // The idled folder's mark goes into the session's count; the others' stay where STATUS looks.
    const auto kept = m_otherMarks.constFind(m_options.folder);
    if (kept == m_otherMarks.cend())
        return;
    m_uidValidity = kept->uidValidity;
    m_mark = kept->uid;
    m_markKnown = true;
    m_otherMarks.erase(kept);
}

std::array<QTimer*, 5> ImapWatcher::timers()
{
    return {&m_renew, &m_silence, &m_probe, &m_recheck, &m_retry};
}

void ImapWatcher::stopTimers()
{
    for (QTimer* timer : timers())
        timer->stop();
}

void ImapWatcher::reconnect()
{
    // The token the connection was made with may have run out meanwhile: a
    // fresh one is asked for first, rather than sent and refused.
    if (!m_credentials.signsInWithToken()) {
        connectNow();
        return;
    }
    stopTimers();
    m_tokenWanted = true;
    emit tokenWanted();
}

void ImapWatcher::tokenArrived(const QString& token)
{
    if (!m_running || m_conversation.isOpen())
        return;
    m_credentials.bearerToken = token;
    connectNow();
}

void ImapWatcher::connectNow()
{
    m_healthySince.invalidate();
    m_tokenWanted = false;
    stopTimers();
    m_recounting = false;
    m_counted = false;
    MailConnection& connection = m_conversation.connection();
    // The count has the deadlines of any check; idling has timers of its own.
    connection.setStallTimeout(m_timings.stallMs);
    connection.setDeadline(m_timings.deadlineMs);
    connection.setKeepAlive(true);
    ImapSession::Options options = m_options;
    options.uidMark = m_mark;
    m_conversation.open(m_conversation.connection().endpoint(), m_credentials, options);
    m_wallBefore = m_clock.now();
    m_monotonic.start();
}

void ImapWatcher::countNow()
{
    if (!m_running)
        return;
    if (m_conversation.isOpen() && m_counted) {
        leaveIdle(true, true);
        return;
    }
    if (!m_conversation.isOpen()) {
        m_backoffMs = m_timings.firstRetryMs;
        reconnect();
    }
}

void ImapWatcher::onCounted(const ImapCount& count)
{
    m_recounting = false;
    m_counted = true;
    CheckOutcome outcome;
    outcome.end = CheckOutcome::End::Counted;
    outcome.count = int(std::min<quint32>(count.unseen, quint32(std::numeric_limits<int>::max())));
    outcome.greeted = m_conversation.greeted();
    outcome.greeting = m_conversation.greeting();
    outcome.transport = m_conversation.transport();

    // A new UIDVALIDITY makes every UID a new one: the mark starts again, quietly.
    const bool renumbered = m_markKnown && count.uidValidity != m_uidValidity;
    if (renumbered)
        m_mark = 0;
    // Counted by the session above the mark it was given: m_mark before any renumbering.
    const QList<quint32>& newest = count.newestUids;
    // The first count of the run notifies when mail waits, as for POP3.
    outcome.arrived = m_markKnown ? !renumbered && count.newCount > 0 : count.unseen > 0;
    outcome.arrivals = int(std::min<quint32>(m_markKnown && !renumbered ? count.newCount : count.unseen,
                                             quint32(std::numeric_limits<int>::max())));
    for (auto it = newest.crbegin(); it != newest.crend(); ++it) {
        if (count.headers.contains(*it))
            outcome.arrivedHeaders.append(count.headers.value(*it));
    }
    const quint32 markBefore = m_markKnown ? m_mark : 0;
    const quint32 validityBefore = m_uidValidity;
    m_uidValidity = count.uidValidity;
    m_markKnown = true;
    m_mark = std::max({m_mark, count.highestUnseenUid, count.uidNext > 0 ? count.uidNext - 1 : 0u,
                       newest.isEmpty() ? 0u : newest.last()});
    if (m_mark != markBefore || m_uidValidity != validityBefore)
        emit markChanged(m_options.folder, m_uidValidity, m_mark);
    if (!count.others.isEmpty() || !m_skipped.isEmpty())
        addOtherFolders(count.others, outcome);

    if (!m_healthySince.isValid())
        m_healthySince.start();
    if (m_held) {
        // Keep every arrival of the wait; the count is the latest.
        if (m_heldOutcome && m_heldOutcome->arrived.value_or(false)) {
            outcome.arrived = true;
            outcome.arrivals += m_heldOutcome->arrivals;
            outcome.arrivedHeaders += m_heldOutcome->arrivedHeaders;
        }
        m_heldOutcome = outcome;
    } else {
        emit counted(outcome);
    }
    if (!m_running || !m_conversation.isOpen())
        return;
    m_recheck.start(m_recheckMs);
    // Without IDLE the connection waits for the next round as it is.
    if (m_pollOnly || !m_conversation.idleOffered()) {
        m_conversation.connection().restartTimers(0, 0);
        return;
    }
    idleAgain();
}

void ImapWatcher::addOtherFolders(const QList<FolderStatus>& others, CheckOutcome& outcome)
{
    auto clamped = [](quint64 value) {
        return int(std::min<quint64>(value, std::numeric_limits<int>::max()));
    };
    outcome.folders.append(
        {m_options.folder, outcome.count, outcome.arrived.value_or(false) ? outcome.arrivals : 0, QString()});
    for (const FolderStatus& folder : others) {
        if (!folder.answered) {
            // Gone or refused: said from now on, and not asked again while this watch lasts.
            m_options.otherFolders.removeAll(folder.name);
            m_skipped.append({folder.name, 0, 0,
                              folder.problem.isEmpty() ? tr("The server did not say.") : folder.problem});
            continue;
        }
        // What came above the folder's mark is new; where the mark is not
        // known, what is unseen now, once; under a new UIDVALIDITY nothing.
        const quint32 last = folder.uidNext > 0 ? folder.uidNext - 1 : 0;
        const auto known = m_otherMarks.constFind(folder.name);
        quint32 arrivals = 0;
        if (known == m_otherMarks.cend())
            arrivals = folder.unseen;
        else if (known->uidValidity == folder.uidValidity && last > known->uid)
            arrivals = std::min(last - known->uid, folder.unseen);
        if (known == m_otherMarks.cend() || known->uid != last || known->uidValidity != folder.uidValidity) {
            m_otherMarks.insert(folder.name, {folder.uidValidity, last});
            emit markChanged(folder.name, folder.uidValidity, last);
        }
        outcome.folders.append({folder.name, clamped(folder.unseen), clamped(arrivals), QString()});
        outcome.count = clamped(quint64(outcome.count) + folder.unseen);
        if (arrivals > 0) {
            outcome.arrived = true;
            outcome.arrivals = clamped(quint64(outcome.arrivals) + arrivals);
        }
    }
    outcome.folders += m_skipped;
}

void ImapWatcher::idleAgain()
{
    m_conversation.connection().restartTimers(0, 0);
    m_idleBytes = 0;
    m_idleWindow.start();
    m_conversation.startIdle();
}

void ImapWatcher::leaveIdle(bool thenCount, bool reopen)
{
    m_conversation.connection().restartTimers(m_timings.stallMs, m_timings.deadlineMs);
    if (!thenCount) {
        m_conversation.stopIdle();
        return;
    }
    m_recounting = true;
    m_conversation.countAgain(m_mark, reopen);
}

void ImapWatcher::heard(qsizetype bytes)
{
    m_probe.stop();
    if (!m_conversation.isIdling())
        return;
    m_silence.start(m_timings.silenceMs);
    // A few notices a minute is what idling is; a stream of them would keep a
    // core busy for nothing. Dropped, the connection comes back after the usual
    // pauses, which bound what a flooding server can cost.
    if (m_idleWindow.hasExpired(60000)) {
        m_idleWindow.start();
        m_idleBytes = 0;
    }
    m_idleBytes += bytes;
    if (m_idleBytes > m_timings.idleBytesPerMinute)
        drop(tr("The server sent more than %1 KB in a minute while idling.")
                 .arg(m_timings.idleBytesPerMinute / 1024));
}

void ImapWatcher::hold(bool held)
{
    m_held = held;
    if (held || !m_heldOutcome)
        return;
    const CheckOutcome outcome = *m_heldOutcome;
    m_heldOutcome.reset();
    emit counted(outcome);
}

void ImapWatcher::onEnded(const CheckOutcome& outcome)
{
    stopTimers();
    emit idlingChanged(false);
    // Only what time may mend is tried again by itself: a refused login, an
    // untrusted certificate or a login the server will not take waits for the user.
    const bool retry = m_running && outcome.end != CheckOutcome::End::CannotLogon &&
                       outcome.end != CheckOutcome::End::UntrustedCertificate &&
                       outcome.end != CheckOutcome::End::TokenRefused &&
                       outcome.end != CheckOutcome::End::LoginImpossible;
    // A connection that counted for a healthy minute starts the pauses afresh;
    // asked here, at the failure, rather than by a timer that wakes an idle run.
    if (m_healthySince.isValid() && m_healthySince.elapsed() >= m_timings.healthyMs)
        m_backoffMs = m_timings.firstRetryMs;
    m_healthySince.invalidate();
    if (retry)
        retryLater();
    else
        m_running = false;
    emit failed(outcome, retry);
}

void ImapWatcher::drop(const QString& reason)
{
    m_conversation.close();
    CheckOutcome outcome;
    outcome.end = CheckOutcome::End::SocketError;
    outcome.description = reason;
    onEnded(outcome);
}

void ImapWatcher::retryLater()
{
    // 5 s, doubling to 5 minutes, each give or take a fifth, so that many
    // clients dropped at once do not all come back in the same second.
    const double jitter = 0.8 + 0.4 * QRandomGenerator::global()->generateDouble();
    m_retry.start(int(m_backoffMs * jitter));
    m_backoffMs = std::min(m_backoffMs * 2, m_timings.longestRetryMs);
}

void ImapWatcher::networkBack()
{
    if (m_running && m_retry.isActive()) {
        m_retry.stop();
        reconnect();
    }
}

bool ImapWatcher::checkClock()
{
    if (!m_running || !m_monotonic.isValid())
        return false;
    const QDateTime wallNow = m_clock.now();
    const qint64 wall = m_wallBefore.msecsTo(wallNow);
    const qint64 monotonic = m_monotonic.restart();
    m_wallBefore = wallNow;
    if (wall - monotonic <= m_timings.resumeJumpMs)
        return false;
    // Back from sleep: whatever the connection was, it is not to be trusted.
    m_conversation.close();
    m_backoffMs = m_timings.firstRetryMs;
    reconnect();
    return true;
}
