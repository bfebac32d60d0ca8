/*
 * Drives one ImapSession over one MailConnection: the connection's signals feed the session, and
 * act() carries out the Step each session call returns. That means showing its dialogue, writing
 * what it sends, starting TLS, and either ending or emitting its signals. A session exists only
 * from the connection's ready signal until close(), logOut() or the next open(), and it is built
 * from the credentials and options that open() stored. end() closes the connection and packs the
 * greeting, transport and certificate details into the emitted outcome.
 */
#include "imapconversation.h"

ImapConversation::ImapConversation(QObject* parent) : QObject(parent)
{
    connect(&m_connection, &MailConnection::ready, this, [this] {
        // Built only once the connection is ready, so bytes that arrive before that are reported
        // through heard but never parsed.
        m_session = std::make_unique<ImapSession>(m_connection.endpoint(), m_credentials, m_options);
    });
    connect(&m_connection, &MailConnection::tlsStarted, this, [this] {
        m_transport = m_connection.transport();
        // The transport is read again after the handshake, so the outcome names the encrypted link
        // and not the plain one it began on.
        act(m_session->tlsStarted());
    });
    connect(&m_connection, &MailConnection::received, this, [this](const QByteArray& bytes) {
        emit heard(bytes.size());
        if (!m_session)
            return;
        const bool greetedBefore = m_greeted;
        const ImapSession::Step step = m_session->received(bytes);
        // Once the session holds a greeting, m_greeted stays true for this connection, and the
        // transport is taken at the moment the greeting first appears.
        m_greeted = !m_session->greeting().isNull() || greetedBefore;
        if (m_greeted && !greetedBefore)
            m_transport = m_connection.transport();
        act(step);
    });
    connect(&m_connection, &MailConnection::failed, this,
            [this](MailConnection::Failure failure, const QString& description) {
                // Only an untrusted certificate is kept apart; every other connection failure,
                // deadlines included, is reported as SocketError.
                end(failure == MailConnection::Failure::UntrustedCertificate
                        ? CheckOutcome::End::UntrustedCertificate
                        : CheckOutcome::End::SocketError,
                    description);
            });
    connect(&m_connection, &MailConnection::dialogue, this, &ImapConversation::dialogue);
}

ImapConversation::~ImapConversation()
{
    // Nothing the connection says while it goes may reach a half-destroyed conversation.
    m_connection.disconnect(this);
}

void ImapConversation::open(const ServerEndpoint& endpoint, const MailCredentials& credentials,
                            const ImapSession::Options& options)
{
    m_credentials = credentials;
    m_options = options;
    m_connection.setEndpoint(endpoint);
    // The old session is dropped here so that ready builds a new one with the credentials and
    // options just stored.
    m_session.reset();
    m_greeted = false;
    m_transport.clear();
    m_connection.open();
}

void ImapConversation::close()
{
    m_connection.close();
    m_session.reset();
}

QString ImapConversation::greeting() const
{
    return m_session ? QString::fromUtf8(m_session->greeting()) : QString();
}

void ImapConversation::startIdle()
{
    if (m_session && m_connection.isOpen())
        act(m_session->startIdle());
}

void ImapConversation::stopIdle()
{
    if (m_session && m_connection.isOpen())
        act(m_session->stopIdle());
}

void ImapConversation::countAgain(quint32 uidMark, bool reopen)
{
    if (m_session && m_connection.isOpen())
        act(m_session->countAgain(uidMark, reopen));
}

void ImapConversation::logOut()
{
    if (m_session && m_connection.isOpen()) {
        // The LOGOUT step is written directly rather than through act(): the session is already
        // Over, and there is nothing to emit but its dialogue.
        const ImapSession::Step step = m_session->logOut();
        for (const QByteArray& line : step.dialogue)
            emit dialogue(QString::fromUtf8(line));
        m_connection.write(step.send);
    }
    // Runs even without a session, so whatever is still queued is sent before the connection goes;
    // resetting the session makes later idle and count calls do nothing.
    m_connection.closeAfterWriting();
    m_session.reset();
}

void ImapConversation::act(const ImapSession::Step& step)
{
    for (const QByteArray& line : step.dialogue)
        emit dialogue(QString::fromUtf8(line));
    if (!step.send.isEmpty())
        m_connection.write(step.send);
    if (step.startTls)
        m_connection.startTls();
    // An ending step emits none of the flags below, even when they are set in it.
    if (step.end != ImapSession::End::None) {
        end(CheckOutcome::endOf(step.end), step.reason);
        return;
    }
    // Each of these may close the connection (the watcher reacts at once), so
    // nothing is touched after them.
    if (step.counted)
        emit counted(step.count);
    if (step.listed)
        emit listed(step.folders);
    if (step.idling)
        emit idling();
    if (step.idleRefused)
        emit idleRefused();
    if (step.idleEnded)
        emit idleEnded();
    if (step.mailboxChanged)
        emit mailboxChanged();
}

void ImapConversation::end(CheckOutcome::End how, const QString& description)
{
    // Closed before the outcome is emitted, so whatever handles ended finds the connection already
    // shut; greeting() still reads the session, which stays alive until open() or close().
    m_connection.close();
    CheckOutcome outcome;
    outcome.end = how;
    outcome.description = description;
    outcome.greeted = m_greeted;
    outcome.greeting = greeting();
    outcome.transport = m_transport;
    outcome.certificateErrors = m_connection.certificateErrors();
    outcome.certificateFingerprint = m_connection.certificateFingerprint();
    emit ended(outcome);
}
