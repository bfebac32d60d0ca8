/*
 * Runs dnsmasq as a child process to answer DNS queries for .test on a loopback address. start
 * tries addresses in turn. Each attempt launches dnsmasq with its log file and pid file in a
 * temporary directory and waits until the log shows that it is up. The destructor stops the
 * process. Callers check unavailableReason first, because start needs both the program and root.
 */
#include "standindns.h"

#include <QStandardPaths>
#include <QThread>

#include <unistd.h>

namespace {

QString dnsmasqProgram()
{
    // Only these two directories are searched, not PATH.
    return QStandardPaths::findExecutable(QStringLiteral("dnsmasq"),
                                          {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
}

} // namespace

StandInDns::~StandInDns()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        m_process.waitForFinished(5000);
    }
}

QString StandInDns::unavailableReason()
{
    if (dnsmasqProgram().isEmpty())
        return QStringLiteral(
            "dnsmasq is not installed: apt-get install dnsmasq-base (scripts/test installs it)");
    // Port 53 is a privileged port, so a process whose effective user is not root cannot bind it.
    if (geteuid() != 0)
        return QStringLiteral("a DNS server needs root for port 53");
    return QString();
}

bool StandInDns::start(const QStringList& records)
{
    // Another run of the tests may hold the first address.
    for (quint32 last = 153; last < 161; ++last) {
        if (startAt(QHostAddress((127U << 24) | last), records))
            return true;
    }
    return false;
}

bool StandInDns::startAt(const QHostAddress& at, const QStringList& records)
{
    m_address = at;
    // --local=/test/ confines .test names to the records given, and --log-facility=- writes the
    // log to standard output, which goes to the log file.
    const QStringList arguments =
        QStringLiteral(
            "--keep-in-foreground --no-resolv --no-hosts --conf-file=/dev/null --bind-interfaces "
            "--port=53 --user=root --local=/test/ --log-queries --log-facility=- --listen-address=%1 "
            "--pid-file=%2")
            .arg(address().toString(), m_dir.filePath(QStringLiteral("pid")))
            .split(QLatin1Char(' '));
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.setStandardOutputFile(m_dir.filePath(QStringLiteral("log")));
    m_process.start(dnsmasqProgram(), arguments + records);
    if (!m_process.waitForStarted(5000))
        return false;
    // Up once it answers a question of its own.
    for (int attempt = 0; attempt < 50 && m_process.state() == QProcess::Running; ++attempt) {
        // The "cleared cache" line in the log is taken as the sign that dnsmasq is serving. Fifty
        // checks 100 ms apart allow about five seconds, and the wait ends early if the process
        // exits.
        if (log().contains(QLatin1String("cleared cache")))
            return true;
        QThread::msleep(100);
    }
    // A start that never comes up is killed, so that the next address can be tried with the same
    // QProcess.
    m_process.kill();
    m_process.waitForFinished(5000);
    return false;
}

QString StandInDns::log() const
{
    QFile file(m_dir.filePath(QStringLiteral("log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
