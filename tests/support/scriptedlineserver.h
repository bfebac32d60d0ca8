#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>

class QTcpSocket;

// A line-by-line server on 127.0.0.1 that answers from a script, for
// conversations that a real server would never have: split replies, stalls,
// hang-ups, garbage, floods. It speaks POP3 (unscripted commands get "+OK"),
// or with `tagged` IMAP: a command's key is its word after the tag ("UID
// SEARCH" for UID commands, "DONE" for the end of IDLE), "{tag}" in a reply
// stands for the command's tag (DONE's is IDLE's), and unscripted commands
// get "{tag} OK". With a certificate and key it speaks TLS from the first
// byte, or after a positive answer to STLS.
class ScriptedLineServer : public QObject
{
    Q_OBJECT

public:
    enum class Action { Reply, Stall, Close, Reset, Repeat };
    enum class Tls { None, Implicit, StartTls };

    // What the server does at one step: send these chunks, pausing between
    // them, or stall, close or reset the connection.
    struct Response
    {
        Action action = Action::Reply;
        QList<QByteArray> chunks;
        int pauseMs = 0;

        static Response reply(const QByteArray& text) { return {Action::Reply, {text}, 0}; }
        static Response split(QList<QByteArray> chunks, int pauseMs = 20)
        {
            return {Action::Reply, std::move(chunks), pauseMs};
        }
        static Response byteByByte(const QByteArray& text, int pauseMs = 2);
        // As split(), and the last chunk again every pauseMs for as long as the client listens.
        static Response repeat(QList<QByteArray> chunks, int pauseMs)
        {
            return {Action::Repeat, std::move(chunks), pauseMs};
        }
        static Response stall() { return {Action::Stall, {}, 0}; }
        static Response close() { return {Action::Close, {}, 0}; }
        static Response reset() { return {Action::Reset, {}, 0}; }
    };

    explicit ScriptedLineServer(QObject* parent = nullptr,
                                const QHostAddress& address = QHostAddress(QHostAddress::LocalHost));

    bool isListening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }

    Tls tls = Tls::None;
    QSslCertificate certificate;
    QSslKey key;

    bool tagged = false;
    Response greeting = Response::reply("+OK PostOwl test server ready\r\n");
    // By command word: "USER", "PASS", "STAT", "STLS"; with `tagged` "LOGIN", "UID SEARCH", "IDLE", ...
    QHash<QByteArray, Response> replies;
    // From the connection of that number on (the first is 1), these take the
    // place of the same command's in `replies` and in earlier entries.
    QMap<int, QHash<QByteArray, Response>> repliesFrom;
    // The answers a command gets on one connection, one after the other; the last one stays.
    QHash<QByteArray, QList<Response>> successive;

    // Every line the clients sent, line ends included, in order.
    QList<QByteArray> receivedLines;
    QByteArray receivedBytes;
    int connections = 0;
    int disconnections = 0;

    void sendToAll(const QByteArray& text);
    // Hangs up on every client, as a server that restarts would.
    void closeAll();

signals:
    void lineReceived(const QByteArray& line);

private:
    // Hands out QSslSockets that speak plain TCP until told otherwise.
    class Listener : public QTcpServer
    {
    protected:
        void incomingConnection(qintptr descriptor) override;
    };

    void acceptConnection();
    void startTls(QTcpSocket* socket);
    void readLines(QTcpSocket* socket);
    void respond(QTcpSocket* socket, const Response& response, const QByteArray& tag = QByteArray());
    Response replyTo(QTcpSocket* socket, const QByteArray& command) const;

    Listener m_server;
};
