#pragma once

#include <QHostAddress>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// A real DNS server for the tests: Debian's dnsmasq on the first free address
// from 127.0.0.153 on, port 53 (a resolver takes no other port), answering only from the records it is
// started with (--srv-host, --mx-host, --address ...) and NXDOMAIN for the
// rest of .test. Needs root for the port; stopped by its PID.
class StandInDns
{
public:
    ~StandInDns();

    // Empty when it can run here; otherwise why not, for QSKIP.
    static QString unavailableReason();
    bool start(const QStringList& records);
    QHostAddress address() const { return m_address; }
    QString log() const;

private:
    bool startAt(const QHostAddress& at, const QStringList& records);

    QTemporaryDir m_dir;
    QProcess m_process;
    QHostAddress m_address;
};
