#pragma once

#include "foundsettings.h"

#include <QDnsLookup>
#include <QHostAddress>
#include <QObject>

#include <functional>

// The DNS step of the look-up: the SRV records of RFC 6186 (_imaps._tcp,
// _imap._tcp, _pop3s._tcp, _pop3._tcp) and the domain's MX, asked all at
// once. Every question goes to the nameserver when one is set (port 53),
// else to the system's resolver. Answers are read as hostile: a target of
// "." (no such service), a port 0 or a name that is no host name is left out,
// and only the first few records of each answer count.
class DnsRecords : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxRecords = 8;

    explicit DnsRecords(const QHostAddress& nameserver, QObject* parent = nullptr);

    // Ends with finished(), once, when every answer is in. Deleting the
    // object abandons the questions.
    void start(const QString& domain);

    // The A and AAAA addresses of `host`, asked of `nameserver` (or of the
    // system's resolver when it is null); `done` runs once unless `owner` is gone.
    static void addresses(const QString& host, const QHostAddress& nameserver, QObject* owner,
                          std::function<void(const QList<QHostAddress>&)> done);
    // Letters, digits, hyphens and dots, at most 253 characters.
    static bool isHostName(const QString& name);

signals:
    // The servers the SRV records name, the MX hosts by preference, and
    // whether the nameserver said the domain does not exist at all.
    void finished(const QList<FoundSettings>& servers, const QStringList& mxHosts, bool noSuchDomain);

private:
    void ask(QDnsLookup::Type type, const QString& name, std::function<void(QDnsLookup&)> read);
    void answered();

    QHostAddress m_nameserver;
    QList<FoundSettings> m_servers;
    QStringList m_mxHosts;
    bool m_noSuchDomain = false;
    int m_open = 0;
};
