#pragma once

#include "foundsettings.h"

#include <QHostAddress>
#include <QObject>
#include <QSslCertificate>
#include <QSslSocket>
#include <QTimer>

// Asks one guessed server who it is: connects, reads the greeting and the
// capabilities (IMAP CAPABILITY, POP3 CAPA), says goodbye and leaves. It
// never sends a user name or a password, and whatever the server sends is
// bounded in bytes and in time. TLS from the first byte is checked against the
// host name; a certificate that does not verify is noted, not trusted, and
// the greeting is still read: nothing secret crosses the connection.
class ServerProbe : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxBytes = 8 * 1024;
    static constexpr int DefaultDeadlineMs = 5000;

    // `protocol` 1 IMAP or 0 POP3; `implicitTls` for 993 and 995. `port` is
    // where to connect, `shownPort` the port the settings name.
    ServerProbe(const QString& host, quint16 port, quint16 shownPort, int protocol, bool implicitTls,
                QObject* parent = nullptr);
    ~ServerProbe() override;

    void setNameserver(const QHostAddress& nameserver) { m_nameserver = nameserver; }
    void setCaCertificates(const QList<QSslCertificate>& certificates) { m_extraCas = certificates; }
    void setDeadline(int milliseconds) { m_deadline.setInterval(milliseconds); }

    // Ends with finished(), once.
    void start();

signals:
    // Null settings when no such mail server answered here.
    void finished(const FoundSettings& found);

private:
    void connectTo(const QString& address);
    void readLines();
    bool take(const QByteArray& line);
    void finish(bool answered);

    QSslSocket m_socket;
    QTimer m_deadline;
    QString m_host;
    quint16 m_port;
    quint16 m_shownPort;
    int m_protocol;
    bool m_implicitTls;
    QHostAddress m_nameserver;
    QList<QSslCertificate> m_extraCas;
    QByteArray m_buffer;
    qint64 m_received = 0;
    bool m_greeted = false;
    bool m_startTls = false;
    bool m_done = false;
};
