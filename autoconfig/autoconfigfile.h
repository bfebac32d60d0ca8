#pragma once

#include "foundsettings.h"

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QUrl>

class NetworkAccess;
class QNetworkReply;

// The domain's own configuration file in the widespread autoconfig format
// (clientConfig version 1.1): first https://autoconfig.<domain>/mail/
// config-v1.1.xml?emailaddress=<address>, then https://<domain>/.well-known/
// autoconfig/mail/config-v1.1.xml, both asked at once, the first one's good
// answer preferred. HTTPS only (the one exception is a trial's replacement
// for the first address, on this machine); the body is bounded and read as
// hostile input.
class AutoconfigFile : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 MaxBytes = 64 * 1024;
    static constexpr int MaxElements = 2000;

    AutoconfigFile(NetworkAccess& network, QObject* parent = nullptr);
    // Aborts what is still on its way.
    ~AutoconfigFile() override;

    // Replaces the first address; "{domain}" and "{address}" in it are filled in.
    void setFirstUrl(const QString& pattern) { m_firstUrl = pattern; }
    // Where set, host names are resolved there and the request goes to the
    // address, its certificate checked against the host name.
    void setNameserver(const QHostAddress& nameserver) { m_nameserver = nameserver; }
    void addCaCertificates(const QList<QSslCertificate>& certificates) { m_extraCas += certificates; }

    // Ends with finished(), once.
    void fetch(const QString& domain, const QString& address);

    // The usable incoming servers a file names; `problem` says why there are none.
    static QList<FoundSettings> parse(const QByteArray& body, const QString& domain, QString* problem);
    // A replacement first address is taken when it is https://, or http://
    // to a loopback address.
    static bool isAcceptedFirstUrl(const QUrl& url);

signals:
    // The servers of the first good file, and where it was; else why not.
    void finished(const QList<FoundSettings>& servers, const QString& problem);

private:
    struct Attempt
    {
        QUrl url;
        QPointer<QNetworkReply> reply;
        bool done = false;
        bool gotFile = false;
        QList<FoundSettings> servers;
        QString problem;
    };
    void request(int index, const QHostAddress& address);
    void read(int index);
    void settle();

    NetworkAccess& m_network;
    QString m_firstUrl;
    QHostAddress m_nameserver;
    QList<QSslCertificate> m_extraCas;
    QString m_domain;
    Attempt m_attempts[2];
    bool m_finished = false;
};
