/*
 * Talks to the provider's token endpoint. post() adds the client to the grant, sends it as a form,
 * and maps network cuts, unreachable hosts and HTTP answers to one Answer. readAnswer() reads the
 * JSON body. A provider error wins whatever the status, invalid_grant is marked SignInAgain, and a
 * usable answer needs status 200 and a sendable access token. All text from the provider is made
 * into one short printable line before the user sees it.
 */
#include "tokenendpoint.h"

#include "networkaccess.h"
#include "oauthconfig.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

constexpr int MaxShownLength = 200;
constexpr qint64 MaxLifetimeSeconds = 366LL * 24 * 3600;

// Control characters become blanks, then simplified() joins runs of blanks. For example, a
// 250-character description keeps its first 200 characters followed by "…".
QString plainText(const QString& text)
{
    QString plain = text;
    for (QChar& c : plain) {
        if (!c.isPrint())
            c = QLatin1Char(' '); // a line break in the text must not become one on screen
    }
    plain = plain.simplified();
    return plain.size() > MaxShownLength ? plain.left(MaxShownLength) + QStringLiteral("…") : plain;
}

// The access token goes into the mail server's login line: printable ASCII
// only, so it can never end that line early.
bool isSendable(const QString& token)
{
    if (token.isEmpty())
        return false;
    for (const QChar c : token) {
        // Spaces are rejected as well. A token such as "abc def" would split the login line, so it
        // counts as unusable.
        if (c.unicode() < 0x21 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

qint64 lifetimeOf(const QJsonValue& value)
{
    // A JSON number is taken as it is. A string such as "3599" is parsed, and a string that does
    // not parse leaves ok false.
    bool ok = value.isDouble();
    double seconds = value.toDouble();
    if (value.isString()) // some servers send it as text
        seconds = value.toString().toDouble(&ok);
    // Compared as a double first: NaN, infinity and 1e300 have no 64-bit
    // integer to become, and a lifetime beyond a year is no lifetime a
    // provider grants. None of them says how long the token lives.
    if (!ok || !(seconds <= double(MaxLifetimeSeconds)))
        return TokenEndpoint::AssumedLifetimeSeconds;
    // A negative lifetime is treated as already expired (0). Fractions are truncated, so 3599.9
    // gives 3599.
    return seconds < 0 ? 0 : qint64(seconds);
}

} // namespace

QString TokenEndpoint::describeError(const QString& error, const QString& description)
{
    const QString code = plainText(error);
    const QString detail = plainText(description);
    return detail.isEmpty() ? code : code + QStringLiteral(": ") + detail;
}

TokenEndpoint::Answer TokenEndpoint::readAnswer(int httpStatus, const QByteArray& body)
{
    Answer answer;
    // A body that is not a JSON object gives an empty object. There is then no error field and no
    // token, so it ends in the "could not be used" message.
    const QJsonObject json = QJsonDocument::fromJson(body).object();
    const QString error = json.value(QLatin1String("error")).toString();
    if (!error.isEmpty()) {
        const QString what = describeError(error, json.value(QLatin1String("error_description")).toString());
        if (error == QLatin1String("invalid_grant")) {
            answer.outcome = Outcome::SignInAgain;
            answer.message = tr("Sign in again: the provider no longer accepts this sign-in (%1).").arg(what);
        } else {
            // For any error except invalid_grant, the outcome keeps Answer's default value and
            // only the message is set.
            answer.message = tr("The provider refused the sign-in (%1).").arg(what);
        }
        return answer;
    }
    const QString token = json.value(QLatin1String("access_token")).toString();
    if (httpStatus != 200 || !isSendable(token)) {
        answer.message = tr("The provider's token answer could not be used (HTTP %1).").arg(httpStatus);
        return answer;
    }
    answer.outcome = Outcome::Granted;
    answer.tokens.accessToken = token;
    answer.tokens.expiresInSeconds = lifetimeOf(json.value(QLatin1String("expires_in")));
    answer.tokens.refreshToken = json.value(QLatin1String("refresh_token")).toString();
    return answer;
}

void TokenEndpoint::post(NetworkAccess& network, const OAuthConfig& config, FormFields grant,
                         QObject* context, Done done)
{
    // The client ID is appended after the grant's own fields. The secret is sent only when the
    // configuration has one.
    grant.append({QStringLiteral("client_id"), config.clientId});
    if (!config.clientSecret.isEmpty())
        grant.append({QStringLiteral("client_secret"), config.clientSecret});
    QNetworkRequest request(config.tokenUrl);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setRawHeader(QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json"));
    QNetworkReply* reply = network.post(request, formBody(grant), MaxAnswerBytes);
    // deleteLater only takes effect once control returns to the event loop, so the reply is still
    // readable in the handler below.
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    // Bound to context, so the callback does not run once context is destroyed.
    QObject::connect(reply, &QNetworkReply::finished, context, [reply, done = std::move(done)] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        Answer answer;
        const NetworkAccess::Cut cut = NetworkAccess::cutOf(reply);
        if (cut == NetworkAccess::Cut::TooLarge)
            answer.message = tr("The provider's token answer is too large.");
        else if (cut == NetworkAccess::Cut::TooSlow)
            answer.message = tr("The provider's token address did not answer in time.");
        else if (status == 0)
            answer.message = tr("The provider's token address could not be reached (%1).")
                                 .arg(plainText(reply->errorString()));
        else
            answer = readAnswer(status, reply->read(MaxAnswerBytes));
        // done receives exactly one Answer for each post that finishes while context lives.
        done(answer);
    });
}
