/*
 * Probes one server. start() arms the deadline and, when a nameserver is set and the host is no
 * literal address, resolves the host through DnsRecords::addresses before connectTo() opens a
 * plain or TLS socket. readLines() hands each complete line to take() and counts bytes and line
 * length against the limits. take() checks the greeting and reads the capabilities for STARTTLS.
 * finish() is the one exit, guarded by m_done: the deadline, a socket error or disconnect, a
 * failed resolution, an oversized reply and the protocol's last line all lead there.
 */
#include "serverprobe.h"

#include "dnsrecords.h"

#include <QSslConfiguration>

namespace {

constexpr qsizetype MaxLine = 1024;

bool capabilityNamesStartTls(const QByteArray& line)
{
    // Turning ']' into a space lets "[CAPABILITY IMAP4rev1 STARTTLS]" yield the word STARTTLS.
    // STLS is POP3's word for the same thing.
    const QList<QByteArray> words = line.toUpper().replace(']', ' ').split(' ');
    return words.contains("STARTTLS") || words.contains("STLS");
}

} // namespace

ServerProbe::ServerProbe(const QString& host, quint16 port, quint16 shownPort, int protocol, bool implicitTls,
                         QObject* parent)
    : QObject(parent), m_host(host), m_port(port), m_shownPort(shownPort), m_protocol(protocol),
      m_implicitTls(implicitTls)
{
    m_deadline.setSingleShot(true);
    m_deadline.setInterval(DefaultDeadlineMs);
    connect(&m_deadline, &QTimer::timeout, this, [this] { finish(false); });
    connect(&m_socket, &QSslSocket::readyRead, this, &ServerProbe::readLines);
    connect(&m_socket, &QSslSocket::errorOccurred, this, [this] { finish(false); });
    connect(&m_socket, &QSslSocket::disconnected, this, [this] { finish(false); });
    // Nothing secret is sent, so an unverified certificate does not stop the
    // greeting from being read; the mail check asks about it before any login.
    connect(&m_socket, &QSslSocket::sslErrors, this, [this] { m_socket.ignoreSslErrors(); });
}

ServerProbe::~ServerProbe()
{
    // The socket's last signals must not reach a probe that is going.
    m_socket.disconnect(this);
    // abort() drops the connection at once, without waiting for unsent data.
    m_socket.abort();
}

void ServerProbe::start()
{
    m_deadline.start();
    const QHostAddress literal(m_host);
    // Without a nameserver, or for a literal address, the socket is given m_host directly.
    // Otherwise only the first address found is tried, IPv4 before IPv6.
    if (m_nameserver.isNull() || !literal.isNull()) {
        connectTo(m_host);
        return;
    }
    DnsRecords::addresses(m_host, m_nameserver, this, [this](const QList<QHostAddress>& found) {
        if (found.isEmpty())
            finish(false);
        else
            connectTo(found.first().toString());
    });
}

void ServerProbe::connectTo(const QString& address)
{
    // Resolution may answer after the deadline has already finished the probe.
    if (m_done)
        return;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificates(m_extraCas);
    m_socket.setSslConfiguration(tls);
    m_socket.setReadBufferSize(MaxBytes);
    if (m_implicitTls)
        m_socket.connectToHostEncrypted(address, m_port, m_host);
    else
        m_socket.connectToHost(address, m_port);
}

void ServerProbe::readLines()
{
    while (!m_done) {
        const QByteArray chunk = m_socket.read(MaxBytes);
        if (chunk.isEmpty())
            return;
        // m_received counts every byte read, so 8 KiB spread over many short lines still ends the
        // probe. A partial line longer than MaxLine ends it too.
        m_received += chunk.size();
        m_buffer += chunk;
        if (m_received > MaxBytes) {
            finish(false);
            return;
        }
        qsizetype end;
        while (!m_done && (end = m_buffer.indexOf('\n')) >= 0) {
            // trimmed() removes the "\r" of each CRLF line before take() compares it.
            const QByteArray line = m_buffer.left(end).trimmed();
            m_buffer.remove(0, end + 1);
            if (!take(line))
                return;
        }
        if (m_buffer.size() > MaxLine)
            finish(false);
    }
}

// One line of the server's; false once the probe has its answer.
bool ServerProbe::take(const QByteArray& line)
{
    if (m_protocol == 1) {
        if (!m_greeted) {
            // A greeting that already carries [CAPABILITY ...] settles the question without a
            // command. Otherwise CAPABILITY is sent, the untagged replies are read, and the tagged
            // "P1 " reply ends the probe as answered, whether it says OK or not.
            if (!line.startsWith("* OK") && !line.startsWith("* PREAUTH")) {
                finish(false);
                return false;
            }
            m_greeted = true;
            if (line.toUpper().contains("[CAPABILITY ")) {
                m_startTls = capabilityNamesStartTls(line);
                finish(true);
                return false;
            }
            m_socket.write("P1 CAPABILITY\r\n");
            return true;
        }
        if (line.toUpper().startsWith("* CAPABILITY "))
            m_startTls = capabilityNamesStartTls(line);
        if (line.startsWith("P1 ")) {
            finish(true);
            return false;
        }
        return true;
    }
    if (!m_greeted) {
        // After +OK, CAPA is sent. A -ERR (the server lacks CAPA) or the closing "." ends the
        // probe as answered, and an STLS line seen on the way means STARTTLS.
        if (!line.startsWith("+OK")) {
            finish(false);
            return false;
        }
        m_greeted = true;
        m_socket.write("CAPA\r\n");
        return true;
    }
    if (line.startsWith("-ERR") || line == ".") {
        finish(true);
        return false;
    }
    if (line.toUpper() == "STLS")
        m_startTls = true;
    return true;
}

void ServerProbe::finish(bool answered)
{
    if (m_done)
        return;
    m_done = true;
    m_deadline.stop();
    FoundSettings found;
    if (answered) {
        found.host = m_host;
        // The settings name shownPort, which can differ from the port actually connected to.
        found.port = m_shownPort;
        found.protocol = m_protocol;
        // Implicit TLS gives 2 and an advertised STARTTLS gives 1. Otherwise the result is 0,
        // which FoundSettings::rank puts behind any encrypted choice.
        found.security = m_implicitTls ? 2 : m_startTls ? 1 : 0;
        found.source = FoundSettings::Source::Guess;
        found.sourceDetail = m_host;
        // A polite goodbye; whatever comes back is not read.
        m_socket.write(m_protocol == 1 ? "P2 LOGOUT\r\n" : "QUIT\r\n");
        m_socket.disconnectFromHost();
    } else {
        m_socket.abort();
    }
    emit finished(found);
}
