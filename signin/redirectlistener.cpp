#include "redirectlistener.h"

#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

namespace {

// What the browser shows after the provider's sign-in page: plain text in UTF-8.
const char* const SignedInPage =
    //: The page the web browser shows once the provider's sign-in came back.
    QT_TRANSLATE_NOOP("RedirectListener", "PostOwl is signed in. You can close this page.");
const char* const RefusedPage =
    //: The page the web browser shows when the provider did not sign PostOwl in.
    QT_TRANSLATE_NOOP("RedirectListener", "PostOwl is not signed in. You can close this page.");
const char* const NotThisPage =
    //: The page the web browser shows for any other address of PostOwl's sign-in listener.
    QT_TRANSLATE_NOOP("RedirectListener", "This is not the sign-in PostOwl is waiting for.");

QString queryValue(const QUrlQuery& query, const QString& name)
{
    return query.queryItemValue(name, QUrl::FullyDecoded);
}

} // namespace

RedirectListener::RedirectListener(QObject* parent) : QObject(parent)
{
    for (QTcpServer* server : {&m_server, &m_server6}) {
        server->setMaxPendingConnections(MaxConnections);
        connect(server, &QTcpServer::newConnection, this, [this, server] { acceptConnections(*server); });
    }
}

bool RedirectListener::listen(const QString& state, const QString& host)
{
    close();
    m_state = state;
    m_host = host == QLatin1String("localhost") ? host : QStringLiteral("127.0.0.1");
    // Loopback only: nobody else on the network may hand us a code.
    if (m_host != QLatin1String("localhost"))
        return m_server.listen(QHostAddress::LocalHost, 0);
    // A browser may take "localhost" for ::1 as well as 127.0.0.1: both
    // listen on one port, found free on both; a machine without IPv6 does with one.
    for (int attempt = 0; attempt < 8; ++attempt) {
        if (!m_server.listen(QHostAddress::LocalHost, 0))
            return false;
        if (m_server6.listen(QHostAddress::LocalHostIPv6, m_server.serverPort()) ||
            m_server6.serverError() != QAbstractSocket::AddressInUseError)
            return true;
        m_server.close();
    }
    return m_server.listen(QHostAddress::LocalHost, 0);
}

void RedirectListener::close()
{
    m_server.close();
    m_server6.close();
    const QList<QTcpSocket*> sockets = m_received.keys();
    m_received.clear();
    for (QTcpSocket* socket : sockets)
        socket->abort();
}

QUrl RedirectListener::redirectUri() const
{
    if (!m_server.isListening())
        return {};
    return QUrl(QStringLiteral("http://%1:%2/").arg(m_host).arg(m_server.serverPort()));
}

void RedirectListener::acceptConnections(QTcpServer& server)
{
    while (QTcpSocket* socket = server.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        if (m_received.size() >= MaxConnections) {
            socket->abort();
            continue;
        }
        m_received.insert(socket, {});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { m_received.remove(socket); });
        QTimer::singleShot(ConnectionTimeoutMs, socket, [socket] { socket->abort(); });
    }
}

void RedirectListener::readFrom(QTcpSocket* socket)
{
    if (!m_received.contains(socket))
        return;
    QByteArray& buffer = m_received[socket];
    buffer += socket->read(MaxRequestBytes + 1 - buffer.size());
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        if (buffer.size() > MaxRequestBytes) {
            m_received.remove(socket);
            socket->abort();
        }
        return;
    }
    const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
    m_received.remove(socket);
    if (requestLine.size() != 3 || requestLine.at(0) != "GET" || !requestLine.at(1).startsWith('/')) {
        answer(socket, 400, NotThisPage);
        return;
    }
    const QByteArray target = requestLine.at(1);
    const qsizetype question = target.indexOf('?');
    // The query is form-encoded: a "+" there is a blank, a "%2B" a plus.
    QByteArray rawQuery = question < 0 ? QByteArray() : target.mid(question + 1);
    rawQuery.replace('+', "%20");
    const QUrlQuery query(QString::fromLatin1(rawQuery));
    const QStringList states = query.allQueryItemValues(QStringLiteral("state"), QUrl::FullyDecoded);
    const QString code = queryValue(query, QStringLiteral("code"));
    const QString error = queryValue(query, QStringLiteral("error"));
    if (states != QStringList{m_state} || (code.isEmpty() && error.isEmpty())) {
        answer(socket, 400, NotThisPage);
        return;
    }
    answer(socket, 200, error.isEmpty() ? SignedInPage : RefusedPage);
    close();
    if (error.isEmpty())
        emit codeReceived(code);
    else
        emit errorReceived(error, queryValue(query, QStringLiteral("error_description")));
}

void RedirectListener::answer(QTcpSocket* socket, int status, const char* page)
{
    const QByteArray body = tr(page).toUtf8() + "\r\n";
    socket->write("HTTP/1.1 " + QByteArray(status == 200 ? "200 OK" : "400 Bad Request") +
                  "\r\nContent-Type: text/plain; charset=utf-8\r\nCache-Control: no-store\r\n"
                  "Content-Length: " +
                  QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    socket->disconnectFromHost();
}
