#pragma once

#include "serverendpoint.h"
#include "sessionend.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>

// The POP3 side of a mail check, without the socket: it takes the bytes the
// server sent and says what to send back, what it counted and when the
// conversation is over. Replies are read as whole lines (CR LF, or a bare LF).
class Pop3Session
{
    Q_DECLARE_TR_FUNCTIONS(Pop3Session)

public:
    // Pop3State: the step of the conversation. It is not reset when a
    // conversation ends: it keeps the step at which the conversation stopped.
    enum class State {
        NotConnected = 0,
        AwaitingGreeting = 1,
        UserSent = 2,
        PassSent = 3,
        StatSent = 4,
        StlsSent = 5,
        TlsHandshake = 6,
        // Signing in with the provider instead of USER and PASS:
        CapaSent = 7,       // which SASL mechanisms are there
        AuthSent = 8,       // AUTH OAUTHBEARER or XOAUTH2 with the token
        AuthChallenged = 9, // the server refused it and said why; we answered
    };
    using End = MailSession::End;

    // The longest reply line a server may send, line end included (RFC 2449).
    static constexpr int MaxReplyLength = 512;
    // The most lines a CAPA answer may have.
    static constexpr int MaxCapaLines = 64;

    // What the received bytes (or the caller's request) lead to.
    struct Step
    {
        QByteArray send;
        // Every line received and sent, in order, without line ends; secrets
        // are shown as "****".
        QList<QByteArray> dialogue;
        bool startTls = false; // STLS accepted: start the handshake, then call tlsStarted()
        bool counted = false;  // the STAT reply is in: `count` holds it and the session is over
        int count = 0;
        End end = End::None;
        QString reason; // readable, for every End but None
    };

    // No conversation yet.
    Pop3Session() = default;
    // The connection is up: wait for the greeting. Where the endpoint starts
    // TLS the greeting is answered with STLS, and the login waits for tlsStarted().
    Pop3Session(const ServerEndpoint& endpoint, const MailCredentials& credentials);

    Step received(const QByteArray& data);
    // The handshake that STLS asked for has completed: log in inside it.
    Step tlsStarted();

    State Pop3State() const { return m_pop3State; }
    bool isOver() const { return m_over; }
    bool greeted() const { return m_greeted; }
    // The greeting from its fifth character on, line end included.
    const QString& greeting() const { return m_greeting; }

    // The message count between the first two blanks of a STAT reply; 0 when
    // there is none, it is negative or it does not fit an int.
    static int countFromStatReply(const QByteArray& reply);
    // A refusal of the password that means "not now" rather than "wrong": the
    // response codes [IN-USE], [LOGIN-DELAY] and [SYS/TEMP] (RFC 2449, RFC 3206).
    static bool meansTryLater(const QByteArray& reply);

private:
    void handleReply(const QByteArray& line, Step& step);
    // USER, or with a token CAPA first.
    void logIn(Step& step);
    void authenticate(Step& step);
    bool command(const QByteArray& word, const QString& argument, Step& step) const;
    void end(End how, const QString& reason, Step& step);
    // Ends with a refusal and the server's words for the user.
    void refused(End how, const QByteArray& line, Step& step);
    static QString tooLong();
    static QString unsendable();

    ServerEndpoint m_endpoint;
    MailCredentials m_credentials;
    QString m_greeting;
    bool m_greeted = false;
    QByteArray m_received;
    State m_pop3State = State::NotConnected;
    bool m_over = true;
    bool m_oauthBearer = false; // the server offers OAUTHBEARER, else XOAUTH2 is used
    int m_capaLines = 0;
};
