#pragma once

#include "checkoutcome.h"
#include "mailconnection.h"
#include "pop3session.h"

#include <QObject>

// One POP3 conversation over the connection Winsock1: greeting, USER, PASS,
// STAT. It never sends QUIT; it closes the connection itself once the count
// is known. The connection speaks plain TCP unless the endpoint asks for TLS:
// STLS after the greeting, or TLS from the first byte.
class Pop3Conversation : public QObject
{
    Q_OBJECT

public:
    explicit Pop3Conversation(QObject* parent = nullptr);
    ~Pop3Conversation() override;

    // Time-outs and the certificate authorities of the connection.
    MailConnection& connection() { return Winsock1; }
    // Connects and counts; `ended` follows, with the count or why not.
    void open(const ServerEndpoint& endpoint, const MailCredentials& credentials);
    // Lets go of the server without a word to anyone.
    void close();

    Pop3Session::State Pop3State() const { return m_session.Pop3State(); }

signals:
    // The conversation is over and its connection closed (or closing).
    void ended(const CheckOutcome& outcome);
    // Each line received and sent (secrets masked), and what became of TLS,
    // for a verbose log.
    void dialogue(const QString& line);

private:
    void Winsock1_Connect();
    void Winsock1_DataArrival(const QByteArray& data);
    void Winsock1_Error(MailConnection::Failure failure, const QString& description);
    void act(const Pop3Session::Step& step);
    void end(CheckOutcome::End how, const QString& description = QString(), int count = 0);

    MailConnection Winsock1;
    MailCredentials m_credentials;
    Pop3Session m_session;
    // How the greeting came; STLS upgrades it once the handshake is done.
    QString m_transport;
};
