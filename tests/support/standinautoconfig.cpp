/*
 * Serves fixed autoconfig bodies over HTTPS on loopback, using a certificate made for 127.0.0.1.
 * The constructor puts the certificate into the server's TLS configuration. Each accepted socket
 * is answered from its first request line: a path in endless gets a chunked body that never ends,
 * a path in files gets its body, and any other path gets a 404.
 */
#include "standinautoconfig.h"

#include <QSslSocket>

StandInAutoconfig::StandInAutoconfig(QObject* parent) : QObject(parent)
{
    m_certificate = TestCertificate::make(QStringLiteral("127.0.0.1"));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(m_certificate.certificate);
    tls.setPrivateKey(m_certificate.key);
    m_server.setSslConfiguration(tls);
    connect(&m_server, &QSslServer::pendingConnectionAvailable, this, [this] {
        while (auto* socket = qobject_cast<QSslSocket*>(m_server.nextPendingConnection())) {
            socket->setParent(this);
            connect(socket, &QSslSocket::readyRead, this, [this, socket] { answer(socket); });
            connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

bool StandInAutoconfig::listen()
{
    // Without a certificate no TLS handshake can succeed, so listen fails instead of starting a
    // server nobody can reach.
    return !m_certificate.certificate.isNull() && m_server.listen(QHostAddress::LocalHost, 0);
}

QString StandInAutoconfig::url(const QString& path) const
{
    return QStringLiteral("https://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
}

void StandInAutoconfig::answer(QSslSocket* socket)
{
    if (!socket->canReadLine())
        return;
    const QList<QByteArray> request = socket->readLine().split(' ');
    // Once the request line has been read, readyRead no longer reaches answer, so later bytes
    // cannot start a second reply.
    socket->disconnect(this);
    // The query is cut off, so "/a?b=1" looks up "/a".
    const QString path = QString::fromLatin1(request.value(1).split('?').value(0));
    if (endless.contains(path)) {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nTransfer-Encoding: chunked\r\n\r\n");
        // One more chunk whenever the last is on its way, until the client hangs up.
        const auto more = [socket] {
            // "4000" is the hexadecimal chunk size of the 0x4000 (16384) blanks that follow. A
            // chunk is added only while less than 64 KiB is still queued, so memory stays bounded
            // while the client reads.
            if (socket->encryptedBytesToWrite() < 64 * 1024)
                socket->write("4000\r\n" + QByteArray(0x4000, ' ') + "\r\n");
        };
        connect(socket, &QSslSocket::encryptedBytesWritten, socket, more);
        // This first call starts the stream, and after that each encryptedBytesWritten adds one
        // more chunk.
        more();
        return;
    }
    const bool found = files.contains(path);
    const QByteArray body = files.value(path, "not here");
    socket->write((found ? "HTTP/1.1 200 OK" : "HTTP/1.1 404 Not Found") +
                  QByteArray("\r\nContent-Type: text/xml\r\nConnection: close\r\nContent-Length: ") +
                  QByteArray::number(body.size()) + "\r\n\r\n" + body);
    socket->disconnectFromHost();
}
