#pragma once

#include "testcertificate.h"

#include <QHash>
#include <QSslServer>

// An HTTPS server on 127.0.0.1 (any port) with a throw-away certificate for
// that address, serving autoconfig files by path: good ones, broken ones and
// an endless one. Only the tests trust its certificate.
class StandInAutoconfig : public QObject
{
public:
    explicit StandInAutoconfig(QObject* parent = nullptr);

    bool listen();
    // The address of `path` on this server.
    QString url(const QString& path) const;
    QSslCertificate certificate() const { return m_certificate.certificate; }

    // Bodies by path; a path in `endless` streams without end.
    QHash<QString, QByteArray> files;
    QStringList endless;

private:
    void answer(QSslSocket* socket);

    TestCertificate m_certificate;
    QSslServer m_server;
};
