#include "networkaccess.h"

#include <QHostInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

constexpr char CutProperty[] = "postowlCut";

#ifdef Q_OS_UNIX
// Shuts down this process's TCP connections to `port` of any of `peers`.
void shutDownSockets(const QList<QHostAddress>& peers, int port)
{
    const long openMax = sysconf(_SC_OPEN_MAX);
    const int highest = int(qBound(1024L, openMax, 65536L));
    for (int fd = 0; fd < highest; ++fd) {
        sockaddr_storage peer{};
        socklen_t size = sizeof peer;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size) != 0)
            continue;
        int peerPort = -1;
        if (peer.ss_family == AF_INET)
            peerPort = ntohs(reinterpret_cast<const sockaddr_in*>(&peer)->sin_port);
        else if (peer.ss_family == AF_INET6)
            peerPort = ntohs(reinterpret_cast<const sockaddr_in6*>(&peer)->sin6_port);
        if (peerPort != port)
            continue;
        const QHostAddress address(reinterpret_cast<const sockaddr*>(&peer));
        for (const QHostAddress& wanted : peers) {
            if (address.isEqual(wanted, QHostAddress::TolerantConversion)) {
                ::shutdown(fd, SHUT_RDWR);
                break;
            }
        }
    }
}
#endif

} // namespace

NetworkAccess::NetworkAccess(QObject* parent) : QObject(parent) {}

NetworkAccess::~NetworkAccess() = default;

QNetworkReply* NetworkAccess::get(const QNetworkRequest& request, qint64 maxAnswerBytes)
{
    return bounded(manager().get(request), maxAnswerBytes);
}

QNetworkReply* NetworkAccess::post(const QNetworkRequest& request, const QByteArray& body,
                                   qint64 maxAnswerBytes)
{
    return bounded(manager().post(request, body), maxAnswerBytes);
}

NetworkAccess::Cut NetworkAccess::cutOf(const QNetworkReply* reply)
{
    return Cut(reply->property(CutProperty).toInt());
}

QNetworkAccessManager& NetworkAccess::manager()
{
    if (!m_manager) {
        m_manager = std::make_unique<QNetworkAccessManager>();
        m_manager->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
        m_manager->setTransferTimeout(DefaultTransferTimeoutMs);
    }
    return *m_manager;
}

// Everything here is tied to the reply: a reply that ended and was deleted
// takes its timers and connections with it.
QNetworkReply* NetworkAccess::bounded(QNetworkReply* reply, qint64 maxAnswerBytes)
{
    // With a bounded read buffer Qt's HTTP thread stops taking bytes from the
    // socket once that much lies unread, and the server is held back by TCP.
    // Without it the thread reads as fast as the server sends and hands the
    // bytes on faster than this thread gets to look at them: an answer that
    // never ends grows the process by gigabytes before the first progress
    // report. A POST's request is not made yet when the size is first set, and
    // Qt drops it then; the size is set again once the request is out.
    const qint64 readBuffer = maxAnswerBytes + 1;
    reply->setReadBufferSize(readBuffer);
    connect(reply, &QNetworkReply::uploadProgress, reply, [reply, readBuffer](qint64 sent, qint64 total) {
        if (sent == total)
            reply->setReadBufferSize(readBuffer);
    });
    // Progress is reported as the caller reads; an answer nobody reads yet
    // shows its length by filling the buffer.
    connect(reply, &QNetworkReply::downloadProgress, this,
            [this, reply, maxAnswerBytes](qint64 received, qint64 total) {
                if (received > maxAnswerBytes || total > maxAnswerBytes)
                    end(reply, Cut::TooLarge);
            });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply, maxAnswerBytes] {
        if (reply->bytesAvailable() > maxAnswerBytes)
            end(reply, Cut::TooLarge);
    });

    auto* headerDeadline = new QTimer(reply);
    headerDeadline->setSingleShot(true);
    headerDeadline->setInterval(m_headerDeadlineMs);
    // Once per request sent, redirections included.
    connect(reply, &QNetworkReply::requestSent, headerDeadline, qOverload<>(&QTimer::start));
    connect(reply, &QNetworkReply::metaDataChanged, headerDeadline,
            [this, reply, headerDeadline, readBuffer, maxAnswerBytes] {
                headerDeadline->stop();
                reply->setReadBufferSize(readBuffer);
                // The promise of more ends it at once.
                if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > maxAnswerBytes)
                    end(reply, Cut::TooLarge);
            });
    connect(headerDeadline, &QTimer::timeout, this, [this, reply] { end(reply, Cut::TooSlow); });
    QTimer::singleShot(m_requestDeadlineMs, reply, [this, reply] { end(reply, Cut::TooSlow); });
    return reply;
}

void NetworkAccess::end(QNetworkReply* reply, Cut cut)
{
    if (!reply->isRunning())
        return;
    reply->setProperty(CutProperty, int(cut));
    const bool headerSectionEnded = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    reply->abort();
    if (!headerSectionEnded)
        shutDownConnections(reply->url());
}

// Qt's HTTP thread reads a header section byte by byte for as long as bytes
// keep coming, and only then turns to the abort waiting in its queue: a
// server that sends header lines faster than that (a few megabytes a second
// do it) holds the thread, and the memory the lines take grows, for as long
// as it likes. The connection is shut down under the thread instead, which
// ends its reading; a connection of Qt's to the same server that goes with it
// is made anew when needed.
void NetworkAccess::shutDownConnections(const QUrl& url)
{
#ifdef Q_OS_UNIX
    const int port = url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
    QHostInfo::lookupHost(url.host(), this,
                          [port](const QHostInfo& host) { shutDownSockets(host.addresses(), port); });
#else
    Q_UNUSED(url)
#endif
}
