#include "scriptedlineserver.h"

#include <QPointer>
#include <QSslSocket>
#include <QTimer>

ScriptedLineServer::Response ScriptedLineServer::Response::byteByByte(const QByteArray& text, int pauseMs)
{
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
    m_server.listen(address, 0);
}

void ScriptedLineServer::acceptConnection()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        socket->setProperty("connection", ++connections);
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readLines(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this] { ++disconnections; });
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
    auto* ssl = static_cast<QSslSocket*>(socket);
    ssl->setLocalCertificate(certificate);
    ssl->setPrivateKey(key);
    ssl->startServerEncryption();
}

void ScriptedLineServer::readLines(QTcpSocket* socket)
{
    while (socket->canReadLine()) {
        const QByteArray line = socket->readLine();
        receivedBytes += line;
        receivedLines.append(line);
        emit lineReceived(line);
        QList<QByteArray> words = line.trimmed().split(' ');
        QByteArray tag;
        if (tagged && words.size() > 1) {
            tag = words.takeFirst();
            socket->setProperty("tag", tag);
        } else if (tagged) {
            tag = socket->property("tag").toByteArray(); // DONE ends the IDLE command
        }
        QByteArray command = words.value(0).toUpper();
        if (tagged && command == "UID")
            command += ' ' + words.value(1).toUpper();
        const Response response = replyTo(socket, command);
        respond(socket, response, tag);
        if (command == "STLS" && tls == Tls::StartTls && response.action == Action::Reply &&
            response.chunks.value(0).startsWith('+')) {
            startTls(socket);
            return;
        }
    }
}

ScriptedLineServer::Response ScriptedLineServer::replyTo(QTcpSocket* socket, const QByteArray& command) const
{
    if (successive.contains(command)) {
        const QList<Response>& answers = successive[command];
        const QByteArray uses = "uses " + command;
        const int used = socket->property(uses).toInt();
        socket->setProperty(uses, used + 1);
        return answers.value(qMin(used, int(answers.size()) - 1));
    }
    const int connection = socket->property("connection").toInt();
    Response response = replies.value(command, Response::reply(tagged ? "{tag} OK\r\n" : "+OK\r\n"));
    for (auto it = repliesFrom.cbegin(); it != repliesFrom.cend() && it.key() <= connection; ++it) {
        if (it.value().contains(command))
            response = it.value().value(command);
    }
    return response;
}

QList<QTcpSocket*> ScriptedLineServer::clients() const
{
    return findChildren<QTcpSocket*>(QString(), Qt::FindDirectChildrenOnly);
}

void ScriptedLineServer::closeAll()
{
    for (QTcpSocket* client : clients())
        client->disconnectFromHost();
}

void ScriptedLineServer::respond(QTcpSocket* socket, const Response& response, const QByteArray& tag)
{
    QPointer<QTcpSocket> target(socket);
    if (response.action == Action::Repeat) {
        for (const QByteArray& chunk : response.chunks)
            socket->write(QByteArray(chunk).replace("{tag}", tag));
        auto* again = new QTimer(socket);
        const QByteArray text = response.chunks.value(response.chunks.size() - 1);
        connect(again, &QTimer::timeout, socket, [socket, text] { socket->write(text); });
        again->start(response.pauseMs);
        return;
    }
    switch (response.action) {
    case Action::Stall:
        return;
    case Action::Close:
        socket->disconnectFromHost();
        return;
    case Action::Reset:
        socket->abort();
        return;
    case Action::Reply:
    case Action::Repeat:
        break;
    }
    // Chunks go out one by one, with a pause between them, so the client sees
    // them in separate reads.
    int delay = 0;
    for (QByteArray chunk : response.chunks) {
        chunk.replace("{tag}", tag);
        if (delay == 0) {
            socket->write(chunk);
            socket->flush();
        } else {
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
    for (QTcpSocket* client : clients()) {
        if (client->state() == QAbstractSocket::ConnectedState)
            client->write(text);
    }
}
