/*
 * Listener wraps each accepted descriptor in a QSslSocket. acceptConnection numbers and adopts it
 * and sends the greeting, after the handshake under implicit TLS. readLines takes each complete
 * line apart into tag and command; replyTo picks a Response from successive, then replies,
 * repliesFrom or the default; respond sends it. Per-connection state (number, tag, use counts)
 * lives in the socket's dynamic properties.
 */
#include "scriptedlineserver.h"

#include <QPointer>
#include <QSslSocket>
#include <QTimer>

ScriptedLineServer::Response ScriptedLineServer::Response::byteByByte(const QByteArray& text, int pauseMs)
{
    // Each byte becomes its own chunk, so "+OK\r\n" goes out in five writes, pauseMs apart.
    Response response{Action::Reply, {}, pauseMs};
    for (char byte : text)
        response.chunks.append(QByteArray(1, byte));
    return response;
}

void ScriptedLineServer::Listener::incomingConnection(qintptr descriptor)
{
    auto* socket = new QSslSocket(this);
    if (socket->setSocketDescriptor(descriptor))
        addPendingConnection(socket);
    else
        delete socket;
}

ScriptedLineServer::ScriptedLineServer(QObject* parent, const QHostAddress& address) : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &ScriptedLineServer::acceptConnection);
    // Port 0 lets the system choose a free port, which port() then reports.
    m_server.listen(address, 0);
}

void ScriptedLineServer::acceptConnection()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // Connection numbers start at 1 and count every connection accepted; repliesFrom is keyed
        // by them.
        socket->setProperty("connection", ++connections);
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readLines(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this] { ++disconnections; });
        // deleteLater, not delete, because this runs inside the socket's own signal emission.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        if (tls == Tls::Implicit) {
            // The greeting waits for the handshake.
            connect(static_cast<QSslSocket*>(socket), &QSslSocket::encrypted, this,
                    [this, socket] { respond(socket, greeting); });
            startTls(socket);
        } else {
            respond(socket, greeting);
        }
    }
}

void ScriptedLineServer::startTls(QTcpSocket* socket)
{
    // The cast holds because Listener only ever hands out QSslSockets.
    auto* ssl = static_cast<QSslSocket*>(socket);
    ssl->setLocalCertificate(certificate);
    ssl->setPrivateKey(key);
    ssl->startServerEncryption();
}

void ScriptedLineServer::readLines(QTcpSocket* socket)
{
    // Only complete lines are handled; a partial line stays buffered until its end arrives.
    while (socket->canReadLine()) {
        const QByteArray line = socket->readLine();
        receivedBytes += line;
        receivedLines.append(line);
        emit lineReceived(line);
        QList<QByteArray> words = line.trimmed().split(' ');
        // A one-word line such as DONE keeps the previous tag, so its reply carries IDLE's tag.
        if (tagged && words.size() > 1) // DONE has none: it keeps IDLE's
            socket->setProperty("tag", words.takeFirst());
        QByteArray command = words.value(0).toUpper();
        // "a3 uid search unseen" gives tag a3 and command "UID SEARCH".
        if (tagged && command == "UID")
            command += ' ' + words.value(1).toUpper();
        const Response response = replyTo(socket, command);
        respond(socket, response, socket->property("tag").toByteArray());
        if (command == "STLS" && tls == Tls::StartTls && response.action == Action::Reply &&
            response.chunks.value(0).startsWith('+')) {
            startTls(socket);
            // Nothing more is read in this call once the handshake has started.
            return;
        }
    }
}

ScriptedLineServer::Response ScriptedLineServer::replyTo(QTcpSocket* socket, const QByteArray& command) const
{
    if (successive.contains(command)) {
        // Use counts are kept per socket, so each connection starts at the first answer; with
        // answers [A, B], the third use gets B again.
        const int used = socket->property("uses " + command).toInt();
        socket->setProperty("uses " + command, used + 1);
        return successive[command].value(used, successive[command].constLast());
    }
    const int connection = socket->property("connection").toInt();
    Response response = replies.value(command, Response::reply(tagged ? "{tag} OK\r\n" : "+OK\r\n"));
    // Entries run in ascending connection order up to this one, so later ones win; with entries at
    // 1 and 3, connection 2 uses only entry 1.
    for (auto it = repliesFrom.cbegin(); it != repliesFrom.cend() && it.key() <= connection; ++it)
        response = it.value().value(command, response);
    return response;
}

void ScriptedLineServer::closeAll()
{
    for (QTcpSocket* client : findChildren<QTcpSocket*>(QString(), Qt::FindDirectChildrenOnly))
        client->disconnectFromHost();
}

void ScriptedLineServer::respond(QTcpSocket* socket, const Response& response, const QByteArray& tag)
{
    switch (response.action) {
    case Action::Stall:
        // Sends nothing and leaves the connection open.
        return;
    case Action::Close:
        socket->disconnectFromHost();
        return;
    case Action::Reset:
        socket->abort();
        return;
    case Action::Repeat: {
        // The timer belongs to the socket and dies with it; it first fires after pauseMs, while
        // the chunks below still go out once.
        auto* again = new QTimer(socket);
        again->callOnTimeout(socket, [socket, response] { socket->write(response.chunks.last()); });
        again->start(response.pauseMs);
        break;
    }
    case Action::Reply:
        break;
    }
    // Chunks go out one by one, with a pause between them, so the client sees
    // them in separate reads.
    QPointer<QTcpSocket> target(socket);
    // Chunk i goes out i × pauseMs after the first: with 20 ms, at 0, 20 and 40 ms.
    int delay = 0;
    for (QByteArray chunk : response.chunks) {
        chunk.replace("{tag}", tag);
        if (delay == 0) {
            socket->write(chunk);
            socket->flush();
        } else {
            // The socket may be gone before a pause ends; then the chunk is dropped.
            QTimer::singleShot(delay, this, [target, chunk] {
                if (target) {
                    target->write(chunk);
                    target->flush();
                }
            });
        }
        delay += response.pauseMs;
    }
}

void ScriptedLineServer::sendToAll(const QByteArray& text)
{
    for (QTcpSocket* client : findChildren<QTcpSocket*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (client->state() == QAbstractSocket::ConnectedState)
            client->write(text);
    }
}
