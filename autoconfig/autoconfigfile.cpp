/*
 * Looks up incoming mail server settings from an autoconfig XML file, asked of two addresses at
 * once: a first one (the standard autoconfig host, or an override URL with {domain} and {address}
 * filled in) and the domain's well-known path. fetch() sets both attempts going, resolving the
 * host through a chosen nameserver when one is set. request() issues the GET, read() parses the
 * body or records a problem, and settle() emits finished once, preferring the first attempt's
 * servers. parse() turns each usable incomingServer element into FoundSettings.
 */
#include "autoconfigfile.h"

#include "dnsrecords.h"
#include "networkaccess.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QXmlStreamReader>

namespace {

// A longer element text is skipped outright, leaving that value unset rather than cut short.
constexpr int MaxTextLength = 255;

// The raw texts of one incomingServer element; settingsOf() checks them later.
struct Incoming
{
    QString type;
    QString hostname;
    QString port;
    QString socketType;
    // Every authentication element is kept, since a server may list several methods.
    QStringList authentication;
};

// The values of one <incomingServer>, reading to its end tag.
Incoming readIncoming(QXmlStreamReader& xml, int* elements)
{
    Incoming server;
    server.type = xml.attributes().value(QLatin1String("type")).toString();
    while (xml.readNextStartElement()) {
        // Children count against the same budget as the whole file; raiseError makes parse()
        // report the file as not XML.
        if (++*elements > AutoconfigFile::MaxElements) {
            xml.raiseError(QStringLiteral("too many elements"));
            break;
        }
        const QString name = xml.name().toString();
        // Child elements inside a value are skipped rather than raising an error.
        const QString text = xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
        if (text.size() > MaxTextLength)
            continue;
        if (name == QLatin1String("hostname"))
            server.hostname = text;
        else if (name == QLatin1String("port"))
            server.port = text;
        else if (name == QLatin1String("socketType"))
            server.socketType = text;
        else if (name == QLatin1String("authentication"))
            server.authentication.append(text);
    }
    return server;
}

// The settings one <incomingServer> stands for; null when PostOwl cannot use it.
FoundSettings settingsOf(const Incoming& server, const QString& domain)
{
    FoundSettings found;
    // imap gives 1, pop3 gives 0, anything else -1, which rejects the server below.
    const int protocol = server.type == QLatin1String("imap")   ? 1
                         : server.type == QLatin1String("pop3") ? 0
                                                                : -1;
    static const QStringList socketTypes = {QStringLiteral("plain"), QStringLiteral("STARTTLS"),
                                            QStringLiteral("SSL")};
    // The list index is the security value: plain 0, STARTTLS 1, SSL 2; any other spelling, "ssl"
    // among them, gives -1.
    const int security = int(socketTypes.indexOf(server.socketType));
    QString host = server.hostname;
    // mail.%EMAILDOMAIN% with domain example.org becomes mail.example.org before the host-name
    // check.
    host.replace(QLatin1String("%EMAILDOMAIN%"), domain);
    host = host.toLower();
    bool ok = false;
    const uint port = server.port.toUInt(&ok);
    // A non-numeric port, 0, anything above 65535, an unknown type or socket type, or a bad host
    // returns found unfilled.
    if (protocol < 0 || security < 0 || !DnsRecords::isHostName(host) || !ok || port == 0 || port > 65535)
        return found;
    found.host = host;
    found.protocol = protocol;
    found.security = security;
    found.port = quint16(port);
    // Only a provider whose sign-in PostOwl knows can be signed in with.
    if (server.authentication.contains(QLatin1String("OAuth2")) &&
        !server.authentication.contains(QLatin1String("password-cleartext"))) {
        if (host.endsWith(QLatin1String(".office365.com")) || host.endsWith(QLatin1String(".outlook.com")))
            found.signIn = FoundSettings::SignIn::Microsoft;
        else if (host.endsWith(QLatin1String(".gmail.com")))
            found.signIn = FoundSettings::SignIn::Google;
        else
            return {};
    }
    return found;
}

} // namespace

AutoconfigFile::AutoconfigFile(NetworkAccess& network, QObject* parent) : QObject(parent), m_network(network)
{
}

AutoconfigFile::~AutoconfigFile()
{
    // Running replies are disconnected before abort, so their finished signal cannot call read()
    // on an object being destroyed.
    for (Attempt& attempt : m_attempts) {
        if (attempt.reply) {
            attempt.reply->disconnect(this);
            attempt.reply->abort();
        }
    }
}

bool AutoconfigFile::isAcceptedFirstUrl(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    const QHostAddress host(url.host());
    return url.scheme() == QLatin1String("http") &&
           ((!host.isNull() && host.isLoopback()) || url.host() == QLatin1String("localhost"));
}

void AutoconfigFile::fetch(const QString& domain, const QString& address)
{
    m_domain = domain;
    QString first =
        m_firstUrl.isEmpty()
            ? QStringLiteral("https://autoconfig.{domain}/mail/config-v1.1.xml?emailaddress={address}")
            : m_firstUrl;
    first.replace(QLatin1String("{domain}"), domain);
    // Percent-encoding keeps an @ or + in the address from breaking the query.
    first.replace(QLatin1String("{address}"), QString::fromLatin1(QUrl::toPercentEncoding(address)));
    m_attempts[0].url = QUrl(first);
    m_attempts[1].url =
        QUrl(QStringLiteral("https://%1/.well-known/autoconfig/mail/config-v1.1.xml").arg(domain));
    for (int index = 0; index < 2; ++index) {
        const QUrl& url = m_attempts[index].url;
        // The well-known address must be https as well.
        const bool accepted = index == 0 ? isAcceptedFirstUrl(url) : url.scheme() == QLatin1String("https");
        // A refused attempt counts as done with its problem, so settle() can still finish on the
        // other one.
        if (!accepted || url.host().isEmpty()) {
            m_attempts[index].done = true;
            //: A note in "No settings found for %1: %2", where the notes are joined by
            //: "; ": no capital, no full stop.
            m_attempts[index].problem = tr("the configuration file's address is not https://");
            continue;
        }
        const QHostAddress literal(url.host());
        // Without a chosen nameserver, or for an address literal or localhost, the system resolves
        // the host; otherwise the name is looked up first.
        if (m_nameserver.isNull() || !literal.isNull() || url.host() == QLatin1String("localhost")) {
            request(index, QHostAddress());
            continue;
        }
        DnsRecords::addresses(
            url.host(), m_nameserver, this, [this, index](const QList<QHostAddress>& found) {
                if (found.isEmpty()) {
                    m_attempts[index].done = true;
                    m_attempts[index].problem = tr("%1 has no address").arg(m_attempts[index].url.host());
                    settle();
                    return;
                }
                request(index, found.first());
            });
    }
    // Needed for the case where both attempts were refused and no reply or DNS answer will call
    // settle().
    settle();
}

void AutoconfigFile::request(int index, const QHostAddress& address)
{
    Attempt& attempt = m_attempts[index];
    QUrl target = attempt.url;
    QNetworkRequest request(target);
    if (!address.isNull()) {
        // Asked of the address the nameserver gave, but as the host it is,
        // and its certificate must name that host.
        target.setHost(address.toString());
        request.setUrl(target);
        request.setRawHeader("Host", attempt.url.host(QUrl::FullyEncoded).toLatin1());
        request.setPeerVerifyName(attempt.url.host());
    }
    // Extra CA certificates are added to the defaults rather than replacing them.
    if (!m_extraCas.isEmpty()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(m_extraCas);
        request.setSslConfiguration(tls);
    }
    // What has arrived stays in the reply until the end.
    QNetworkReply* reply = m_network.get(request, MaxBytes);
    attempt.reply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, index] { read(index); });
}

void AutoconfigFile::read(int index)
{
    Attempt& attempt = m_attempts[index];
    QNetworkReply* reply = attempt.reply;
    // A reply already handled, or never sent, leaves nothing to read.
    if (!reply)
        return;
    // deleteLater, not delete: this runs inside the reply's own finished signal.
    reply->deleteLater();
    attempt.reply = nullptr;
    attempt.done = true;
    // Without an HTTP status this is 0, which also counts as no file.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QString problem;
    // A reply cut at MaxBytes is called too large before its error or status is looked at.
    if (NetworkAccess::cutOf(reply) == NetworkAccess::Cut::TooLarge)
        //: Completes "the configuration file at %1 %2".
        problem = tr("is too large");
    else if (reply->error() != QNetworkReply::NoError || status != 200)
        //: A note in "No settings found for %1: %2", where the notes are joined by
        //: "; ": no capital, no full stop.
        attempt.problem = tr("no configuration file at %1").arg(attempt.url.host());
    else
        attempt.servers = parse(reply->read(MaxBytes + 1), m_domain, &problem);
    if (!problem.isEmpty()) {
        //: A note in "No settings found for %1: %2", where the notes are joined by
        //: "; ": no capital, no full stop.
        //: %2 says what is wrong with the file ("is too large", "is not XML").
        attempt.problem = tr("the configuration file at %1 %2").arg(attempt.url.host(), problem);
        // gotFile marks a file that arrived but could not be used, whose problem settle() prefers.
        attempt.gotFile = true;
    }
    for (FoundSettings& found : attempt.servers) {
        found.source = FoundSettings::Source::AutoconfigFile;
        found.sourceDetail = attempt.url.host();
    }
    settle();
}

void AutoconfigFile::settle()
{
    // finished is emitted only once, even when a late reply or DNS answer calls settle() again.
    if (m_finished)
        return;
    // The first address's answer is awaited before the second's counts.
    for (const Attempt& attempt : m_attempts) {
        if (!attempt.done)
            return;
        // Attempt 0's servers win as soon as it is done; attempt 1's count only once attempt 0 is
        // done and empty.
        if (!attempt.servers.isEmpty()) {
            m_finished = true;
            emit finished(attempt.servers, QString());
            return;
        }
    }
    // A file that came but could not be used says more than one that did not come.
    m_finished = true;
    // When attempt 0 got no file but attempt 1's file was unusable, attempt 1's problem is
    // reported; in every other case attempt 0's.
    emit finished({}, m_attempts[m_attempts[1].gotFile && !m_attempts[0].gotFile ? 1 : 0].problem);
}

QList<FoundSettings> AutoconfigFile::parse(const QByteArray& body, const QString& domain, QString* problem)
{
    QList<FoundSettings> servers;
    // An oversized body is refused before any XML is read.
    if (body.size() > MaxBytes) {
        *problem = tr("is too large");
        return servers;
    }
    QXmlStreamReader xml(body);
    int elements = 0;
    // A parse error is reported as not XML; a well-formed file with another root as not an
    // autoconfig file.
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("clientConfig")) {
        //: Completes "the configuration file at %1 %2".
        *problem = xml.hasError() ? tr("is not XML") : tr("is not an autoconfig file");
        return servers;
    }
    while (!xml.atEnd() && !xml.hasError()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        // Every start element in the file counts, those read inside readIncoming() included,
        // through the shared counter.
        if (++elements > MaxElements) {
            xml.raiseError(QStringLiteral("too many elements"));
            break;
        }
        if (xml.name() != QLatin1String("incomingServer"))
            continue;
        // readIncoming() consumes the server up to its end tag, so the loop resumes after it.
        const FoundSettings found = settingsOf(readIncoming(xml, &elements), domain);
        if (!found.isNull())
            servers.append(found);
    }
    // An error anywhere discards even servers already found.
    if (xml.hasError()) {
        *problem = tr("is not XML");
        return {};
    }
    // The problem is set only when nothing usable was found, so a file with one good server
    // reports none.
    if (servers.isEmpty())
        //: Completes "the configuration file at %1 %2".
        *problem = tr("names no server PostOwl can use");
    return servers;
}
