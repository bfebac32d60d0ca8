/*
 * Runs the DNS step. start() sends four SRV questions and one MX question through ask(), and each
 * answer's callback writes into m_servers, m_mxHosts or m_noSuchDomain. ask() counts the open
 * lookups in m_open, and answered() emits finished() once the count drops to zero, so the signal
 * carries every answer together. Each SRV name adds at most one server, the best by priority and
 * then by weight, and the MX hosts are kept in order of preference. addresses() is a separate
 * static path: it asks for A and AAAA at once and hands back the IPv4 addresses before the IPv6
 * ones.
 */
#include "dnsrecords.h"

#include <QRegularExpression>

#include <algorithm>
#include <memory>

namespace {

// Lower-cases a name taken from an answer and drops the trailing dot of a fully qualified name, so
// "IMAP.Example.com." becomes "imap.example.com". The root target "." becomes empty and then fails
// isHostName.
QString hostOf(const QString& name)
{
    QString host = name.toLower();
    if (host.endsWith(QLatin1Char('.')))
        host.chop(1);
    return host;
}

// The lookup is a child of `owner`, so deleting the owner drops the question. A null nameserver
// leaves the lookup with the system's resolver.
QDnsLookup* newLookup(QDnsLookup::Type type, const QString& name, const QHostAddress& nameserver,
                      QObject* owner)
{
    auto* lookup = new QDnsLookup(type, name, owner);
    if (!nameserver.isNull())
        lookup->setNameserver(nameserver);
    return lookup;
}

} // namespace

DnsRecords::DnsRecords(const QHostAddress& nameserver, QObject* parent)
    : QObject(parent), m_nameserver(nameserver)
{
}

bool DnsRecords::isHostName(const QString& name)
{
    // The pattern needs a letter or digit at both ends. The separate ".." test rejects empty
    // labels such as "a..b", which the pattern alone lets through.
    static const QRegularExpression hostName(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?$"));
    return name.size() <= 253 && hostName.match(name).hasMatch() && !name.contains(QLatin1String(".."));
}

void DnsRecords::start(const QString& domain)
{
    struct Service
    {
        const char* prefix;
        int protocol;
        int security;
    };
    // _imap and _pop3 stand for STARTTLS: a login in the clear is never chosen from DNS.
    static const Service services[] = {
        {"_imaps._tcp.", 1, 2}, {"_imap._tcp.", 1, 1}, {"_pop3s._tcp.", 0, 2}, {"_pop3._tcp.", 0, 1}};
    for (const Service& service : services) {
        const QString name = QLatin1String(service.prefix) + domain;
        ask(QDnsLookup::SRV, name, [this, service, name](QDnsLookup& lookup) {
            // The answer is cut to MaxRecords before sorting. The sort puts the lowest priority
            // first and, within one priority, the heaviest weight first: priority 5 comes before
            // priority 10, and among records of priority 10, weight 60 comes before weight 5. The
            // first usable record wins and the loop breaks.
            QList<QDnsServiceRecord> records = lookup.serviceRecords().mid(0, MaxRecords);
            std::stable_sort(records.begin(), records.end(),
                             [](const QDnsServiceRecord& a, const QDnsServiceRecord& b) {
                                 return a.priority() != b.priority() ? a.priority() < b.priority()
                                                                     : a.weight() > b.weight();
                             });
            for (const QDnsServiceRecord& record : records) {
                const QString target = hostOf(record.target());
                if (record.port() == 0 || !isHostName(target))
                    continue;
                FoundSettings found;
                found.host = target;
                found.port = record.port();
                found.protocol = service.protocol;
                found.security = service.security;
                found.source = FoundSettings::Source::Srv;
                found.sourceDetail = name;
                m_servers.append(found);
                break;
            }
        });
    }
    ask(QDnsLookup::MX, domain, [this](QDnsLookup& lookup) {
        // NXDOMAIN; a domain without MX records comes back otherwise.
        m_noSuchDomain = lookup.error() == QDnsLookup::NotFoundError;
        // A null MX whose exchange is "." becomes an empty name after hostOf and is dropped, which
        // leaves the list empty.
        QList<QDnsMailExchangeRecord> records = lookup.mailExchangeRecords().mid(0, MaxRecords);
        std::stable_sort(records.begin(), records.end(),
                         [](const QDnsMailExchangeRecord& a, const QDnsMailExchangeRecord& b) {
                             return a.preference() < b.preference();
                         });
        for (const QDnsMailExchangeRecord& record : records) {
            const QString exchange = hostOf(record.exchange());
            if (isHostName(exchange))
                m_mxHosts.append(exchange);
        }
    });
}

void DnsRecords::ask(QDnsLookup::Type type, const QString& name, std::function<void(QDnsLookup&)> read)
{
    // m_open counts the questions still out. answered() lowers it after each callback has read its
    // answer.
    ++m_open;
    QDnsLookup* lookup = newLookup(type, name, m_nameserver, this);
    connect(lookup, &QDnsLookup::finished, this, [this, lookup, read = std::move(read)] {
        read(*lookup);
        // deleteLater is used because the lookup is still emitting finished while this runs.
        lookup->deleteLater();
        answered();
    });
    lookup->lookup();
}

void DnsRecords::answered()
{
    if (--m_open == 0)
        emit finished(m_servers, m_mxHosts, m_noSuchDomain);
}

void DnsRecords::addresses(const QString& host, const QHostAddress& nameserver, QObject* owner,
                           std::function<void(const QList<QHostAddress>&)> done)
{
    // IPv4 first, then IPv6: both asked at once, answered together.
    struct Pending
    {
        QList<QHostAddress> v4;
        QList<QHostAddress> v6;
        int open = 2;
        std::function<void(const QList<QHostAddress>&)> done;
    };
    auto pending = std::make_shared<Pending>();
    pending->done = std::move(done);
    for (const QDnsLookup::Type type : {QDnsLookup::A, QDnsLookup::AAAA}) {
        QDnsLookup* lookup = newLookup(type, host, nameserver, owner);
        QObject::connect(lookup, &QDnsLookup::finished, owner, [lookup, pending, type] {
            // Each lookup fills its own list, so the combined result starts with IPv4 whichever
            // answer arrives first. Each connection holds the shared Pending alive.
            QList<QHostAddress>& into = type == QDnsLookup::A ? pending->v4 : pending->v6;
            const QList<QDnsHostAddressRecord> records = lookup->hostAddressRecords().mid(0, MaxRecords);
            for (const QDnsHostAddressRecord& record : records)
                into.append(record.value());
            lookup->deleteLater();
            // `done` runs when the second answer is in; when neither answer has records, it gets
            // an empty list.
            if (--pending->open == 0)
                pending->done(pending->v4 + pending->v6);
        });
        lookup->lookup();
    }
}
