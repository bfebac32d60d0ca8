/*
 * Plays an OAuth 2.0 authorization server over plain HTTP on loopback for tests. Each connection's
 * bytes gather in m_received until the headers and the body announced by Content-Length are in.
 * readFrom then routes /authorize to authorize and a POST to /token to token, writes one reply and
 * closes the connection. authorize stores each code it issues with its PKCE challenge and
 * redirect_uri in m_codes, and token consumes that entry, so a code must come from authorize
 * before it can be exchanged. Public fields set by the test steer errors and lifetimes, and token
 * writes the tokens it issues back into them.
 */
#include "standinauthserver.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QUrlQuery>

namespace {

QString randomText()
{
    // Base 36 of a random 64-bit number gives at most 13 letters and digits, which fit in URLs and
    // form bodies without escaping.
    return QString::number(QRandomGenerator::global()->generate64(), 36);
}

QByteArray answer(const QByteArray& status, const QByteArray& headers, const QByteArray& body = {})
{
    // Every reply states its own length and Connection: close, so the client reads exactly the
    // body and the server can hang up right after writing.
    return "HTTP/1.1 " + status + "\r\n" + headers + "Content-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

QByteArray json(const QByteArray& status, const QJsonObject& object)
{
    return answer(status, "Content-Type: application/json\r\n", QJsonDocument(object).toJson());
}

} // namespace

StandInAuthServer::StandInAuthServer(QObject* parent) : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            // readyRead may fire once for each fragment, so readFrom keeps collecting bytes and
            // replies only once the request is whole.
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QUrl StandInAuthServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
}

void StandInAuthServer::readFrom(QTcpSocket* socket)
{
    QByteArray& buffer = m_received[socket];
    buffer += socket->readAll();
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    // The search runs on a lowercased copy because header names ignore case. 17 is the length of
    // "\r\ncontent-length:", so the digits start right after it. A request without the header
    // counts as having an empty body.
    const qsizetype lengthAt = buffer.toLower().indexOf("\r\ncontent-length:");
    const qsizetype length =
        lengthAt < 0 ? 0 : buffer.mid(lengthAt + 17, 12).split('\r').first().toLongLong();
    // For example, with the headers ending at offset 100 and a length of 30, the request is whole
    // once the buffer holds 134 bytes.
    if (headerEnd < 0 || buffer.size() < headerEnd + 4 + length)
        return; // the rest is on its way
    const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
    // The request target holds only a path and a query, so an origin is put in front to let QUrl
    // split them.
    const QUrl target = QUrl::fromEncoded("http://127.0.0.1" + requestLine.value(1));
    QByteArray reply = answer("404 Not Found", {});
    if (target.path() == QLatin1String("/authorize")) {
        reply = authorize(QUrlQuery(target));
    } else if (target.path() == QLatin1String("/token") && requestLine.first() == "POST") {
        Fields fields;
        // Form encoding writes blanks as '+', which QUrlQuery does not decode, so they are turned
        // into %20 first.
        const QByteArray body = buffer.mid(headerEnd + 4, length).replace('+', "%20");
        for (const auto& [name, value] : QUrlQuery(QString::fromLatin1(body)).queryItems(QUrl::FullyDecoded))
            fields.insert(name, value);
        tokenRequests.append(fields);
        reply = token(fields);
    }
    // Each connection carries exactly one request, so its buffer is dropped before the reply is
    // written.
    m_received.remove(socket);
    socket->write(reply);
    socket->disconnectFromHost();
}

QByteArray StandInAuthServer::authorize(const QUrlQuery& query)
{
    const auto value = [&query](const char* name) { return query.queryItemValue(name, QUrl::FullyDecoded); };
    // Only a request from the expected client, for the code flow and with S256 PKCE, gets a code.
    // Anything else gets a bare 400 without a redirect.
    if (value("client_id") != clientId || value("response_type") != "code" ||
        value("code_challenge_method") != "S256")
        return answer("400 Bad Request", {});
    const QString code = randomText();
    m_codes.insert(code, {value("code_challenge"), value("redirect_uri")});
    // When redirectError is set, the error is sent instead of the code, but the code is still
    // stored. The state comes back unchanged either way.
    QUrlQuery back{
        {redirectError.isEmpty() ? "code" : "error", redirectError.isEmpty() ? code : redirectError},
        {"state", value("state")}};
    QUrl location(value("redirect_uri"));
    location.setQuery(back);
    return answer("302 Found", "Location: " + location.toEncoded() + "\r\n");
}

QByteArray StandInAuthServer::token(const Fields& fields)
{
    // A wrong client id takes precedence over tokenError, so invalid_client is reported even while
    // a test forces another error.
    QString error = fields.value("client_id") == clientId ? tokenError : QStringLiteral("invalid_client");
    if (error.isEmpty() && fields.value("grant_type") == "authorization_code") {
        const auto [challenge, redirectUri] = m_codes.take(fields.value("code")); // a code counts once
        // The verifier's SHA-256, base64url-encoded without padding, must equal the challenge
        // stored when the code was issued.
        const QByteArray proof =
            QCryptographicHash::hash(fields.value("code_verifier").toLatin1(), QCryptographicHash::Sha256)
                .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
        if (challenge.isEmpty() || proof != challenge || fields.value("redirect_uri") != redirectUri)
            error = QStringLiteral("invalid_grant");
    } else if (error.isEmpty() && (refreshToken.isEmpty() || fields.value("refresh_token") != refreshToken)) {
        error = QStringLiteral("invalid_grant"); // also any other grant type
    }
    if (!error.isEmpty())
        return json("400 Bad Request", {{"error", error}, {"error_description", tokenErrorDescription}});
    lastAccessToken = minter ? minter(lifetimeSeconds) : randomText() + randomText();
    // Each success issues a new refresh token, so the one used before stops working at the next
    // refresh.
    refreshToken = randomText() + randomText();
    return json("200 OK", {{"access_token", lastAccessToken},
                           {"token_type", "Bearer"},
                           {"expires_in", expiresIn.isUndefined() ? QJsonValue(lifetimeSeconds) : expiresIn},
                           {"refresh_token", refreshToken}});
}
