#pragma once

#include "foundsettings.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The common providers, kept as data (providers.json in the resource
// :/autoconfig): one row a provider, with the domains of its own addresses,
// the MX host patterns that give away a domain it hosts, its IMAP and POP3
// servers and how to sign in, and a hint with the provider's page where the
// user has something to do first.
class ProviderTable
{
public:
    struct Server
    {
        QString host;
        quint16 port = 0;
        int security = 2;
        bool isNull() const { return host.isEmpty(); }
    };
    struct Row
    {
        QString name;
        QStringList domains;
        // "*.example.net" matches any host below example.net; anything else one host.
        QStringList mxPatterns;
        Server imap;
        Server pop3;
        FoundSettings::SignIn signIn = FoundSettings::SignIn::Password;
        QString hint;
        QString page;
    };

    // The table PostOwl ships.
    static const ProviderTable& builtIn();
    // Reads a table; a row that is not well formed is left out and said in `problems`.
    static ProviderTable fromJson(const QByteArray& json, QStringList* problems = nullptr);

    const QList<Row>& rows() const { return m_rows; }
    const Row* forDomain(const QString& domain) const;
    const Row* forMxHost(const QString& host) const;
    // The row that names this host as one of its servers.
    const Row* forServer(const QString& host) const;
    // The row's best server as found settings (IMAP where it has one).
    static FoundSettings settingsOf(const Row& row, FoundSettings::Source source, const QString& detail);

private:
    QList<Row> m_rows;
};
