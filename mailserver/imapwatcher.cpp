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
    // A minute of health and the next failure starts the pauses afresh.
    connect(&m_healthy, &QTimer::timeout, this, [this] { m_backoffMs = m_timings.firstRetryMs; });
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

void ImapWatcher::setMark(quint32 uidValidity, quint32 mark)
{
    m_uidValidity = uidValidity;
    m_mark = mark;
    m_markKnown = true;
}

std::array<QTimer*, 6> ImapWatcher::timers()
{
    return {&m_renew, &m_silence, &m_probe, &m_recheck, &m_retry, &m_healthy};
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
        emit markChanged(m_uidValidity, m_mark);

    if (!m_healthy.isActive())
        m_healthy.start(m_timings.healthyMs);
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
