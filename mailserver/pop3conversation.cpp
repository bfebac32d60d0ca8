/*
 * Drives a Pop3Session over the MailConnection Winsock1. The connection's signals feed the
 * session, and act() carries out each Step the session returns: it writes bytes, starts TLS, and
 * ends the conversation once a count or an end arrives. A fresh session is built on ready, from
 * the credentials that open() stored, so open() must come first. end() closes the connection
 * before emitting ended, with the greeting, transport and certificate details gathered together.
 */
#include "pop3conversation.h"

Pop3Conversation::Pop3Conversation(QObject* parent) : QObject(parent)
{
    connect(&Winsock1, &MailConnection::ready, this, &Pop3Conversation::Winsock1_Connect);
    // The transport is read only after the handshake, so the outcome shows the encrypted one; only
    // then does the session log in.
    connect(&Winsock1, &MailConnection::tlsStarted, this, [this] {
        m_transport = Winsock1.transport();
        act(m_session.tlsStarted());
    });
    connect(&Winsock1, &MailConnection::received, this, &Pop3Conversation::Winsock1_DataArrival);
    connect(&Winsock1, &MailConnection::failed, this, &Pop3Conversation::Winsock1_Error);
    connect(&Winsock1, &MailConnection::dialogue, this, &Pop3Conversation::dialogue);
}

Pop3Conversation::~Pop3Conversation()
{
    // Cuts the signal links before the members are destroyed, so nothing the connection emits from
    // here on reaches this object.
    Winsock1.disconnect(this);
}

void Pop3Conversation::open(const ServerEndpoint& endpoint, const MailCredentials& credentials)
{
    m_credentials = credentials;
    // Keeps an earlier conversation's transport out of this outcome.
    m_transport.clear();
    Winsock1.setEndpoint(endpoint);
    Winsock1.open();
}

void Pop3Conversation::close()
{
    Winsock1.close();
}

void Pop3Conversation::Winsock1_Connect()
{
    // A new session per connection, so the greeting, the buffered bytes and the state all start
    // over.
    m_session = Pop3Session(Winsock1.endpoint(), m_credentials);
}

void Pop3Conversation::Winsock1_DataArrival(const QByteArray& data)
{
    // The transport is taken when the greeting arrives: empty on plain TCP, already encrypted with
    // TLS from the first byte.
    const bool awaitingGreeting = !m_session.greeted();
    const Pop3Session::Step step = m_session.received(data);
    if (awaitingGreeting && m_session.greeted())
        m_transport = Winsock1.transport();
    act(step);
}

void Pop3Conversation::act(const Pop3Session::Step& step)
{
    for (const QByteArray& line : step.dialogue)
        emit dialogue(QString::fromLatin1(line));
    if (!step.send.isEmpty())
        Winsock1.write(step.send);
    if (step.startTls)
        Winsock1.startTls();
    // This is checked first because a STAT reply sets counted while leaving end at None.
    if (step.counted)
        end(CheckOutcome::End::Counted, QString(), step.count);
    else if (step.end != Pop3Session::End::None)
        end(CheckOutcome::endOf(step.end), step.reason);
}

void Pop3Conversation::Winsock1_Error(MailConnection::Failure failure, const QString& description)
{
    if (failure == MailConnection::Failure::UntrustedCertificate)
        end(CheckOutcome::End::UntrustedCertificate, description);
    else
        end(CheckOutcome::End::SocketError, description);
}

void Pop3Conversation::end(CheckOutcome::End how, const QString& description, int count)
{
    // Let go of the server before anyone is told, so no box waits on an open connection.
    Winsock1.close();
    CheckOutcome outcome;
    outcome.end = how;
    outcome.count = count;
    outcome.description = description;
    outcome.greeted = m_session.greeted();
    outcome.greeting = m_session.greeting();
    outcome.transport = m_transport;
    outcome.certificateErrors = Winsock1.certificateErrors();
    outcome.certificateFingerprint = Winsock1.certificateFingerprint();
    emit ended(outcome);
}
