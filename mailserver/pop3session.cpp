#include "pop3session.h"

#include "leadingnumber.h"
#include "saslmessage.h"

#include <QCoreApplication>

#include <cmath>
#include <limits>

namespace {

// What the server wrote, for a reason shown to the user: one line of plain text.
QString serverText(const QByteArray& line)
{
    QString said = QString::fromLatin1(line.left(200));
    for (QChar& c : said) {
        if (!c.isPrint())
            c = QLatin1Char(' ');
    }
    return said.simplified();
}

QByteArray withoutLineEnd(QByteArray line)
{
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return line;
}

} // namespace

Pop3Session::Pop3Session(const ServerEndpoint& endpoint, const MailCredentials& credentials)
    : m_endpoint(endpoint), m_credentials(credentials), m_pop3State(State::AwaitingGreeting), m_over(false)
{
}

Pop3Session::Step Pop3Session::tlsStarted()
{
    Step step;
    if (m_over || m_pop3State != State::TlsHandshake)
        return step;
    logIn(step);
    return step;
}

Pop3Session::Step Pop3Session::received(const QByteArray& data)
{
    Step step;
    if (m_over)
        return step;
    m_received += data;
    while (!m_over) {
        const int lineEnd = m_received.indexOf('\n');
        if (lineEnd < 0)
            break;
        const QByteArray line = m_received.left(lineEnd + 1);
        m_received.remove(0, lineEnd + 1);
        if (line.size() > MaxReplyLength) {
            end(End::ProtocolError, tooLong(), step);
        } else {
            step.dialogue.append(withoutLineEnd(line));
            handleReply(line, step);
        }
        // Whatever came in the clear behind the answer to STLS is no reply of
        // the encrypted conversation: a man in the middle could have put it there.
        if (m_pop3State == State::TlsHandshake) {
            m_received.clear();
            break;
        }
    }
    // A line that never ends must not grow without bound either.
    if (!m_over && m_received.size() > MaxReplyLength)
        end(End::ProtocolError, tooLong(), step);
    return step;
}

QString Pop3Session::tooLong()
{
    return tr("The server sent a reply line longer than %1 octets.").arg(MaxReplyLength);
}

void Pop3Session::handleReply(const QByteArray& line, Step& step)
{
    // Each reply is judged by its first character alone.
    const bool positive = line.startsWith('+');
    switch (m_pop3State) {
    case State::AwaitingGreeting:
        m_greeted = true;
        m_greeting = QString::fromLatin1(line.mid(4));
        if (m_endpoint.startsTls()) {
            command("STLS", QString(), step);
            m_pop3State = State::StlsSent;
        } else {
            logIn(step);
        }
        break;
    case State::UserSent:
        if (!positive)
            refused(End::UserRefused, line, step);
        else if (command("PASS ", m_credentials.password, step))
            m_pop3State = State::PassSent;
        else
            end(End::LoginRefused, unsendable(), step);
        break;
    case State::PassSent:
        if (!positive) {
            refused(meansTryLater(line) ? End::TryLater : End::LoginRefused, line, step);
        } else {
            command("STAT", QString(), step);
            m_pop3State = State::StatSent;
        }
        break;
    case State::StatSent:
        step.counted = true;
        step.count = countFromStatReply(line);
        m_over = true;
        break;
    case State::StlsSent:
        // Refused: nothing more is said, least of all the login in the clear.
        if (positive) {
            step.startTls = true;
            m_pop3State = State::TlsHandshake;
        } else {
            end(End::StartTlsRefused, tr("The server refused STLS."), step);
        }
        break;
    case State::CapaSent:
        // A multi-line answer, read to its end; a refusal ends it at once.
        if (++m_capaLines == 1 && !positive) {
            authenticate(step);
        } else if (line.startsWith(".\r") || line.startsWith(".\n")) {
            authenticate(step);
        } else if (m_capaLines > MaxCapaLines) {
            end(End::ProtocolError,
                tr("The server sent more than %1 lines of capabilities.").arg(MaxCapaLines), step);
        } else if (line.toUpper().startsWith("SASL ")) {
            m_oauthBearer = line.toUpper().split(' ').contains("OAUTHBEARER");
        }
        break;
    case State::AuthSent:
        if (positive && (line.startsWith("+ ") || line.trimmed() == "+")) {
            // A failure that says why: answer it, then the server says no.
            const QByteArray answer = m_oauthBearer ? QByteArrayLiteral("AQ==") : QByteArray();
            step.send += answer + "\r\n";
            step.dialogue.append(answer);
            m_pop3State = State::AuthChallenged;
        } else if (positive) {
            command("STAT", QString(), step);
            m_pop3State = State::StatSent;
        } else {
            refused(End::TokenRefused, line, step);
        }
        break;
    case State::AuthChallenged:
        refused(End::TokenRefused, line, step);
        break;
    case State::NotConnected:
    case State::TlsHandshake:
        break;
    }
}

void Pop3Session::logIn(Step& step)
{
    if (!m_credentials.signsInWithToken()) {
        if (command("USER ", m_credentials.userName, step))
            m_pop3State = State::UserSent;
        else
            end(End::UserRefused, unsendable(), step);
        return;
    }
    m_capaLines = 0;
    m_oauthBearer = false;
    command("CAPA", QString(), step);
    m_pop3State = State::CapaSent;
}

void Pop3Session::authenticate(Step& step)
{
    const QByteArray message = m_oauthBearer
                                   ? SaslMessage::oauthBearer(m_credentials.userName, m_endpoint.hostName(),
                                                              m_endpoint.port, m_credentials.bearerToken)
                                   : SaslMessage::xoauth2(m_credentials.userName, m_credentials.bearerToken);
    // The token must not smuggle in a line break either.
    if (message.contains('\r') || message.contains('\n')) {
        end(End::LoginImpossible, unsendable(), step);
        return;
    }
    const QByteArray auth = m_oauthBearer ? "AUTH OAUTHBEARER" : "AUTH XOAUTH2";
    step.send += auth + ' ' + message.toBase64() + "\r\n";
    step.dialogue.append(auth + " ****");
    m_pop3State = State::AuthSent;
}

bool Pop3Session::command(const QByteArray& word, const QString& argument, Step& step) const
{
    const QByteArray bytes = argument.toLatin1();
    // A line break inside an argument would let it smuggle in a command of its
    // own (a password ending in CR LF "DELE 1" deletes mail): refuse, don't strip.
    if (bytes.contains('\r') || bytes.contains('\n') || bytes.contains('\0'))
        return false;
    step.send += word + bytes + "\r\n";
    // Whoever reads the dialogue never sees the password.
    step.dialogue.append(word.startsWith("PASS") ? QByteArrayLiteral("PASS ****") : word + bytes);
    return true;
}

QString Pop3Session::unsendable()
{
    return tr("The user name or password holds a line break or NUL; it was not sent.");
}

void Pop3Session::refused(End how, const QByteArray& line, Step& step)
{
    end(how, tr("The server said: %1").arg(serverText(line)), step);
}

bool Pop3Session::meansTryLater(const QByteArray& reply)
{
    // "-ERR [SYS/TEMP] ...": the code is the first word, in brackets, after the status.
    const int open = reply.indexOf(' ');
    if (open < 0 || reply.mid(open + 1, 1) != "[")
        return false;
    const int close = reply.indexOf(']', open);
    if (close < 0)
        return false;
    const QByteArray code = reply.mid(open + 2, close - open - 2).toUpper();
    return code == "IN-USE" || code == "LOGIN-DELAY" || code == "SYS/TEMP";
}

void Pop3Session::end(End how, const QString& reason, Step& step)
{
    m_over = true;
    step.end = how;
    step.reason = reason;
}

int Pop3Session::countFromStatReply(const QByteArray& reply)
{
    const int firstBlank = reply.indexOf(' ');
    if (firstBlank < 0)
        return 0;
    const int secondBlank = reply.indexOf(' ', firstBlank + 1);
    if (secondBlank < 0)
        return 0;
    const QString field = QString::fromLatin1(reply.mid(firstBlank + 1, secondBlank - firstBlank - 1));
    // Half goes to the even neighbour; a count that is negative or does not
    // fit reads as no mail rather than as a wrapped number.
    const double count = std::nearbyint(leadingNumber(field));
    if (!(count >= 0) || count > std::numeric_limits<int>::max())
        return 0;
    return int(count);
}
