/*
 * Sends one line of text as an asynchronous POST. The address must pass acceptedPushUrl, and the
 * request carries the UTF-8 text and the fixed Title header. When the reply finishes it is only
 * freed and reported through pushEnded.
 */
#include "pushclient.h"

#include "networkaccess.h"
#include "pushaddress.h"

#include <QNetworkReply>
#include <QNetworkRequest>

PushClient::PushClient(NetworkAccess& network, QObject* parent) : QObject(parent), m_network(network) {}

bool PushClient::push(const QString& url, const QString& text)
{
    const QUrl address = acceptedPushUrl(url);
    // An invalid address sends nothing.
    if (!address.isValid())
        return false;
    QNetworkRequest request(address);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/plain; charset=utf-8"));
    request.setRawHeader(QByteArrayLiteral("Title"), QByteArray(Title));
    // The answer is never read: it goes with the reply.
    QNetworkReply* reply = m_network.post(request, text.toUtf8(), AnswerReadLimit);
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        emit pushEnded();
    });
    return true;
}
