/*
 * Runs the IMAP protocol as a state machine that never touches the network: each call takes server
 * bytes or a request from the caller and returns a Step saying what to send, what to show and what
 * happened. The path runs from the greeting through STARTTLS where asked for, CAPABILITY, the
 * login, and CAPABILITY again, to LIST or EXAMINE with NOTIFY set at most once. A count then runs
 * the unseen search, the search for new mail, the header fetch and a STATUS for each other folder,
 * and ends in Counted. From Counted the caller may idle, count again or log out. Only one command
 * is outstanding at a time, and m_tag holds its tag.
 */
#include "imapsession.h"

#include "saslmessage.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>

namespace {

// What the server wrote, for a reason shown to the user: never more than a line's worth.
QString serverText(const QByteArray& text)
{
    // At most the first 200 bytes, with whitespace runs collapsed, so a long or multi-line server
    // reply stays one short line in a message.
    return QString::fromUtf8(text.left(200)).simplified();
}

bool holdsLineBreak(const QString& text)
{
    // A CR, LF or NUL inside a credential would end or break the command line it is sent on, so
    // such credentials are refused before anything goes out.
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')) ||
           text.contains(QLatin1Char('\0'));
}

bool isStatusWord(const QByteArray& word)
{
    // These words make an untagged line a status response instead of mailbox data.
    return word == "OK" || word == "NO" || word == "BAD" || word == "BYE" || word == "PREAUTH";
}

bool eightBit(const QByteArray& text)
{
    // Any byte of 0x80 or above sends a LOGIN argument as a literal instead of a quoted string.
    return std::any_of(text.begin(), text.end(), [](char c) { return uchar(c) >= 0x80; });
}

QByteArray quoted(const QByteArray& text)
{
    // Escapes only '"' and '\\': a"b becomes "a\"b".
    QByteArray out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + '"';
}

} // namespace

ImapSession::ImapSession(const ServerEndpoint& endpoint, const MailCredentials& credentials,
                         const Options& options)
    : m_endpoint(endpoint), m_credentials(credentials), m_options(options), m_mark(options.uidMark)
{
}

bool ImapSession::hasCapability(const QByteArray& name) const
{
    // Capabilities are stored upper-cased, so the lookup ignores letter case.
    return m_capabilities.contains(name.toUpper());
}

ImapSession::Step ImapSession::received(const QByteArray& data)
{
    Step step;
    if (m_state == State::Over || data.isEmpty())
        return step;
    // During the handshake the TLS layer should carry every byte; plain data arriving now ends the
    // session.
    if (m_state == State::Handshake) {
        end(End::ProtocolError, tr("The server sent data in the clear during the TLS handshake."), step);
        return step;
    }
    m_parser.feed(data);
    // Handles every complete response buffered, stopping when more is needed, when the parser
    // fails, when the session is Over, or just after STARTTLS is agreed.
    while (m_state != State::Over) {
        ImapResponse response;
        const ImapParser::Status status = m_parser.next(response);
        if (status == ImapParser::Status::Failed)
            end(End::ProtocolError, m_parser.error(), step);
        if (status != ImapParser::Status::Ready)
            break;
        handle(response, step);
        if (m_state == State::Handshake) {
            // Whatever came in the clear behind the answer to STARTTLS is no
            // reply of the encrypted conversation: a man in the middle could have put it there.
            if (m_parser.hasBuffered()) {
                // The step leaves without asking for TLS, so the caller never starts a handshake
                // over a stream with injected data.
                step.startTls = false;
                end(End::ProtocolError,
                    tr("The server sent more after agreeing to STARTTLS, before the TLS handshake."), step);
            }
            break;
        }
    }
    return step;
}

ImapSession::Step ImapSession::tlsStarted()
{
    Step step;
    if (m_state != State::Handshake)
        return step;
    m_tlsActive = true;
    // Capabilities were cleared when STARTTLS was agreed, so they are asked for again, now under
    // TLS.
    m_state = State::Capability;
    command("CAPABILITY", step);
    return step;
}

ImapSession::Step ImapSession::startIdle()
{
    Step step;
    if (m_state != State::Counted)
        return step;
    // Without the IDLE capability the refusal is reported at once, and nothing is sent.
    if (!idleOffered()) {
        step.idleRefused = true;
        return step;
    }
    // Clears any stop or count request left from an earlier IDLE.
    m_stopWanted = m_countWanted = false;
    m_state = State::IdleRequested;
    command("IDLE", step);
    return step;
}

ImapSession::Step ImapSession::stopIdle()
{
    Step step;
    // While idling, DONE ends IDLE. Before the server's '+', the request is only recorded, and
    // DONE goes out when the continuation arrives. In any other state nothing happens.
    if (m_state == State::Idling) {
        m_state = State::IdleStopping;
        sendLine("DONE", "DONE", step);
    } else if (m_state == State::IdleRequested) {
        m_stopWanted = true;
    }
    return step;
}

ImapSession::Step ImapSession::countAgain(quint32 uidMark, bool reopen)
{
    Step step;
    // A count under way keeps the mark it started with.
    const bool idle =
        m_state == State::Idling || m_state == State::IdleRequested || m_state == State::IdleStopping;
    // Outside IDLE and Counted, during login or a count already running, the request is ignored
    // entirely.
    if (!idle && m_state != State::Counted)
        return step;
    m_mark = uidMark;
    // OR-ed in, so that a pending request to reopen survives a later plain count request.
    m_reopenWanted = m_reopenWanted || reopen;
    if (m_state == State::Counted) {
        beginCount(step);
    } else if (m_state == State::Idling) {
        // The count starts when the server's tagged answer to DONE arrives.
        m_countWanted = true;
        m_state = State::IdleStopping;
        sendLine("DONE", "DONE", step);
    } else {
        m_countWanted = true;
    }
    return step;
}

void ImapSession::beginCount(Step& step)
{
    // Opening the folder anew shows what another client changed meanwhile,
    // where a server's view of an open folder stays as it was.
    if (std::exchange(m_reopenWanted, false))
        examine(step);
    else
        startCount(step);
}

ImapSession::Step ImapSession::logOut()
{
    Step step;
    if (m_state != State::Counted)
        return step;
    command("LOGOUT", step);
    m_state = State::Over;
    return step;
}

void ImapSession::handle(const ImapResponse& response, Step& step)
{
    // Every piece of every response goes into the dialogue, whatever is made of it.
    step.dialogue += response.lines;
    const QByteArray& first = response.lines.first();
    if (first.isEmpty())
        return;
    if (first.startsWith('+')) {
        // Both "+ text" and "+text" are accepted.
        handleContinuation(first.mid(first.startsWith("+ ") ? 2 : 1), step);
        return;
    }
    if (first.startsWith("* ")) {
        handleUntagged(response, step);
        return;
    }
    const int blank = first.indexOf(' ');
    // An empty m_tag means no command is outstanding. The tag is the text before the first blank:
    // "a3 OK done" gives "a3".
    if (m_tag.isEmpty() || first.left(blank) != m_tag) {
        end(End::ProtocolError, tr("The server answered a command that was never sent."), step);
        return;
    }
    // Cleared before the answer is handled, so a command sent while handling it can set its own
    // tag.
    m_tag.clear();
    handleTagged(parseStatus(blank < 0 ? QByteArray() : first.mid(blank + 1)), step);
}

ImapSession::Status ImapSession::parseStatus(const QByteArray& text)
{
    Status status;
    const int blank = text.indexOf(' ');
    // "OK [UIDNEXT 42] Ready" gives the word OK, the code UIDNEXT with arguments "42", and the
    // text "Ready"; rest keeps everything after the word. Without a ']', the bracket stays in the
    // text.
    status.word = (blank < 0 ? text : text.left(blank)).toUpper();
    status.rest = blank < 0 ? QByteArray() : text.mid(blank + 1);
    QByteArray rest = status.rest;
    if (rest.startsWith('[')) {
        const int close = rest.indexOf(']');
        if (close > 0) {
            const QByteArray inner = rest.mid(1, close - 1);
            const int space = inner.indexOf(' ');
            status.code = (space < 0 ? inner : inner.left(space)).toUpper();
            status.codeArguments = space < 0 ? QByteArray() : inner.mid(space + 1);
            rest = rest.mid(close + 1);
            if (rest.startsWith(' '))
                rest.remove(0, 1);
        }
    }
    status.text = rest;
    return status;
}

void ImapSession::handleUntagged(const ImapResponse& response, Step& step)
{
    // mid(2) skips "* ", and tokenize starts at the same byte.
    const Status status = parseStatus(response.lines.first().mid(2));
    if (isStatusWord(status.word)) {
        handleStatus(status, step);
        return;
    }
    QList<ImapToken> tokens;
    QString error;
    if (!ImapParser::tokenize(response, 2, tokens, error))
        end(End::ProtocolError, error, step);
    else
        handleData(tokens, step);
}

bool ImapSession::takeNumber(const QByteArray& text, quint32& value, Step& step)
{
    // Text that is not a number is skipped quietly; digits that overflow 32 bits, such as "
    // 4294967296", end the session.
    const QByteArray digits = text.trimmed();
    if (ImapParser::number(digits, value))
        return true;
    if (!digits.isEmpty() &&
        std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        end(End::ProtocolError, tr("The server sent a number above 4294967295."), step);
    return false;
}

void ImapSession::handleStatus(const Status& status, Step& step)
{
    // BYE ends the session in every state.
    if (status.word == "BYE") {
        end(End::ServerClosed, tr("The server closed the connection: %1").arg(serverText(status.text)), step);
        return;
    }
    if (m_state == State::Greeting) {
        m_greeting = status.rest;
        // A CAPABILITY code in the greeting saves afterGreeting() a separate CAPABILITY command.
        if (status.code == "CAPABILITY")
            takeCapabilities(status.codeArguments);
        // OK starts the login path; PREAUTH means already logged in; NO, BAD or anything else ends
        // the session.
        if (status.word == "OK") {
            afterGreeting(step);
        } else if (status.word != "PREAUTH") {
            end(End::ProtocolError, tr("The server's greeting was not understood."), step);
        } else if (!m_tlsActive && m_endpoint.startsTls()) {
            // Logged in before TLS could begin: the conversation would stay in the clear.
            end(End::TlsRequired, tr("The server logged us in before TLS could be started (PREAUTH)."), step);
        } else {
            afterLogin(status, step);
        }
        return;
    }
    // Capabilities told while the STARTTLS answer is pending are not taken, because they arrived
    // in the clear.
    if (status.code == "CAPABILITY" && m_state != State::StartTls)
        takeCapabilities(status.codeArguments);
    // UIDVALIDITY and UIDNEXT come in untagged OK codes during EXAMINE and stay in m_count through
    // later counts.
    if (m_state == State::Examine && status.word == "OK") {
        quint32 value = 0;
        if (status.code == "UIDVALIDITY" && takeNumber(status.codeArguments, value, step))
            m_count.uidValidity = value;
        else if (status.code == "UIDNEXT" && takeNumber(status.codeArguments, value, step))
            m_count.uidNext = value;
    }
}

void ImapSession::handleData(const QList<ImapToken>& tokens, Step& step)
{
    if (tokens.isEmpty() || tokens.first().kind != ImapToken::Kind::Atom)
        return;
    quint32 number = 0;
    // A numeric first atom is message data, as in "* 5 EXISTS".
    if (ImapParser::number(tokens.first().text, number)) {
        if (tokens.size() < 2)
            return;
        const QByteArray what = tokens.at(1).text.toUpper();
        if (what == "EXISTS")
            m_count.exists = number;
        else if (what == "EXPUNGE" && m_count.exists > 0)
            --m_count.exists;
        else if (what == "FETCH" && m_state == State::Fetch && tokens.size() > 2)
            handleFetch(tokens.at(2).items);
        // A FETCH that arrives outside our own fetch, such as a flag change, counts as a change.
        const bool change = what == "EXISTS" || what == "EXPUNGE" || what == "RECENT" ||
                            (what == "FETCH" && m_state != State::Fetch);
        if (!change)
            return;
        // In Counted or Examine a change only updates exists; the next count the caller asks for
        // picks it up.
        if (m_state == State::IdleRequested || m_state == State::Idling)
            step.mailboxChanged = true; // the caller counts at once
        else if (m_state == State::IdleStopping)
            m_countWanted = true; // the end of IDLE leads straight into a count
        else if (m_state == State::SearchUnseen || m_state == State::SearchNew || m_state == State::Fetch ||
                 m_state == State::StatusOthers)
            m_followUp = true; // one more search once this one is done, before anything is told
        return;
    }
    const QByteArray name = tokens.first().text.toUpper();
    if (name == "LIST" && m_state == State::List) {
        handleList(tokens);
    } else if (name == "STATUS") {
        handleFolderStatus(tokens, step);
    } else if (name == "CAPABILITY" && m_state != State::StartTls) {
        // An untagged CAPABILITY replaces the whole list, except while STARTTLS is pending.
        m_capabilities.clear();
        for (int i = 1; i < tokens.size(); ++i)
            m_capabilities.append(tokens.at(i).text.toUpper());
    } else if (name == "SEARCH" && (m_state == State::SearchUnseen || m_state == State::SearchNew)) {
        // Every UID counts against the folder's size; the plain search lists every unseen UID, so
        // each one also feeds noteNew(). The loop stops once that limit ends the session.
        for (int i = 1; i < tokens.size() && m_state != State::Over; ++i) {
            quint32 uid = 0;
            if (!ImapParser::number(tokens.at(i).text, uid) || !countSearchItem(step))
                continue;
            if (m_state == State::SearchUnseen) {
                ++m_count.unseen;
                m_count.highestUnseenUid = qMax(m_count.highestUnseenUid, uid);
            }
            noteNew(uid, uid);
        }
    } else if (name == "ESEARCH" && (m_state == State::SearchUnseen || m_state == State::SearchNew)) {
        // "* ESEARCH (TAG "a5") UID COUNT 3 MAX 120" gives 3 unseen messages with the highest UID
        // 120. An answer without a correlator is accepted.
        int i = 1;
        // The correlator names the command this answers; another's is not ours.
        if (i < tokens.size() && tokens.at(i).kind == ImapToken::Kind::List) {
            const QList<ImapToken>& tag = tokens.at(i).items;
            // m_tag still holds the search's tag here, because untagged data comes before the
            // tagged answer that clears it.
            if (tag.size() != 2 || tag.at(1).text != m_tag)
                return;
            ++i;
        }
        if (i < tokens.size() && tokens.at(i).text.toUpper() == "UID")
            ++i;
        // What remains is read as name and value pairs.
        for (; i + 1 < tokens.size() && m_state != State::Over; i += 2) {
            const QByteArray item = tokens.at(i).text.toUpper();
            quint32 value = 0;
            if (item == "ALL" && m_state == State::SearchNew)
                handleSearchSet(tokens.at(i + 1).text, step);
            // COUNT and MAX are used only from the unseen search; ALL only from the search for new
            // mail.
            if (m_state != State::SearchUnseen || !ImapParser::number(tokens.at(i + 1).text, value))
                continue;
            if (item == "COUNT")
                m_count.unseen = value;
            else if (item == "MAX")
                m_count.highestUnseenUid = value;
        }
    }
}

void ImapSession::handleSearchSet(const QByteArray& set, Step& step)
{
    // "5:9000,9002": read range by range, never spelt out.
    for (const QByteArray& range : set.split(',')) {
        // Each range counts once against the limit, whatever its size.
        if (!countSearchItem(step))
            return;
        const int colon = range.indexOf(':');
        quint32 low = 0;
        quint32 high = 0;
        if (!ImapParser::number(colon < 0 ? range : range.left(colon), low) ||
            !ImapParser::number(colon < 0 ? range : range.mid(colon + 1), high)) {
            end(End::ProtocolError, tr("The server sent a malformed search result."), step);
            return;
        }
        // "5:9000" becomes noteNew(5, 9000); a reversed "9:5" is put in order; "5:" ends the
        // session.
        noteNew(qMin(low, high), qMax(low, high));
    }
}

bool ImapSession::countSearchItem(Step& step)
{
    // A server that answers with an endless line of numbers is stopped as soon
    // as it names more messages than the folder can hold, not at the deadline.
    if (++m_searchItems <= quint64(m_count.exists) + MaxSearchSurplus)
        return true;
    // m_searchItems starts from zero at every search, and the 64-bit sum cannot overflow.
    end(End::ProtocolError, tr("The server listed more messages than the folder holds."), step);
    return false;
}

void ImapSession::noteNew(quint32 low, quint32 high)
{
    // Only the number of arrivals and the newest few are wanted, however many there are.
    if (high <= m_mark)
        return;
    // With mark 100, the range 90:110 becomes 101:110, and newCount grows by 10; the total stops
    // at 2^32-1 instead of wrapping.
    low = qMax(low, m_mark + 1);
    m_count.newCount = quint32(
        qMin<quint64>(quint64(m_count.newCount) + (high - low) + 1, std::numeric_limits<quint32>::max()));
    QList<quint32>& newest = m_count.newestUids;
    // Walks down from the highest UID, looking at no more than MaxHeaderFetch UIDs of this range.
    // It stops early once the list is full and the UID is no newer than its oldest entry.
    for (quint32 uid = high; uid >= low && high - uid < quint32(MaxHeaderFetch); --uid) {
        if (newest.size() == MaxHeaderFetch && uid <= newest.first())
            break;
        // newestUids stays ascending and free of duplicates; when it grows past MaxHeaderFetch,
        // the oldest entry is dropped.
        const auto at = std::lower_bound(newest.begin(), newest.end(), uid);
        if (at == newest.end() || *at != uid)
            newest.insert(at, uid);
        if (newest.size() > MaxHeaderFetch)
            newest.removeFirst();
    }
}

void ImapSession::handleFetch(const QList<ImapToken>& items)
{
    quint32 uid = 0;
    QByteArray header;
    bool haveHeader = false;
    // The items come as name and value pairs, as in "UID 7 BODY[HEADER.FIELDS (FROM SUBJECT)] {n}"
    // followed by the literal.
    for (int i = 0; i < items.size();) {
        const QByteArray name = items.at(i++).text.toUpper();
        // BODY's section, and any "<origin>" atom after it, are skipped to reach the value.
        if (name == "BODY" && i < items.size() && items.at(i).kind == ImapToken::Kind::Bracket)
            ++i;
        if (i < items.size() && items.at(i).kind == ImapToken::Kind::Atom &&
            items.at(i).text.startsWith('<') && name == "BODY")
            ++i;
        if (i >= items.size())
            break;
        const ImapToken& value = items.at(i++);
        if (name == "UID") {
            ImapParser::number(value.text, uid);
        } else if (name == "BODY" && value.kind == ImapToken::Kind::String) {
            header = value.text;
            haveHeader = true;
        }
    }
    // Headers are kept only for UIDs this fetch asked for; a FETCH of any other message is
    // ignored.
    if (haveHeader && m_fetching.contains(uid))
        m_count.headers.insert(uid, header);
}

void ImapSession::handleTagged(const Status& status, Step& step)
{
    const bool ok = status.word == "OK";
    const QString text = serverText(status.text);
    switch (m_state) {
    case State::StartTls:
        if (ok) {
            // Nothing learnt in the clear survives the handshake.
            m_capabilities.clear();
            step.startTls = true;
            m_state = State::Handshake;
        } else {
            end(End::StartTlsRefused, tr("The server refused STARTTLS: %1").arg(text), step);
        }
        break;
    case State::Capability:
        if (status.code == "CAPABILITY")
            takeCapabilities(status.codeArguments);
        if (ok)
            login(step);
        else
            end(End::ProtocolError, tr("The server refused CAPABILITY: %1").arg(text), step);
        break;
    case State::Login:
        // Literal pieces or a SASL response still pending are dropped, so nothing more of the
        // login is sent once it is answered.
        m_pieces.clear();
        m_shownPieces.clear();
        m_saslResponse.clear();
        // A NO is blamed on the token or the password; UNAVAILABLE and answers other than NO count
        // as protocol errors.
        if (ok)
            afterLogin(status, step);
        else if (status.code == "UNAVAILABLE")
            end(End::ProtocolError, tr("The server cannot log in at the moment: %1").arg(text), step);
        else if (status.word != "NO")
            end(End::ProtocolError, tr("The server rejected the login command: %1").arg(text), step);
        else if (m_credentials.signsInWithToken())
            end(End::TokenRefused, tr("The server refused the sign-in token: %1").arg(text), step);
        else
            end(End::LoginRefused, tr("The server refused the login: %1").arg(text), step);
        break;
    case State::CapabilityAfterLogin:
        if (ok)
            loggedIn(step);
        else
            end(End::ProtocolError, tr("The server refused CAPABILITY: %1").arg(text), step);
        break;
    case State::Examine:
        if (!ok) {
            // EXAMINE opens the folder read-only; a refusal ends the session with FolderRefused.
            end(End::FolderRefused,
                tr("The server cannot open the folder %1: %2").arg(m_options.folder, text), step);
        } else if (!m_notifying && !m_options.otherFolders.isEmpty() && hasCapability("NOTIFY")) {
            // The other folders tell of their changes while we idle (RFC 5465).
            m_notifying = true;
            m_state = State::NotifySet;
            QByteArray mailboxes;
            // The other folders are quoted in their IMAP encoding and separated by blanks.
            for (const QString& folder : m_options.otherFolders)
                mailboxes += (mailboxes.isEmpty() ? "" : " ") + quoted(mailboxName(folder));
            command("NOTIFY SET STATUS (selected (MessageNew MessageExpunge FlagChange)) (mailboxes (" +
                        mailboxes + ") (MessageNew MessageExpunge FlagChange))",
                    step);
        } else {
            startCount(step);
        }
        break;
    case State::NotifySet:
        // Refused, the other folders are still asked at every count.
        startCount(step);
        break;
    case State::List:
        if (!ok) {
            end(End::ProtocolError, tr("The server refused to list its folders: %1").arg(text), step);
            break;
        }
        // Counted, so that the logOut() that follows a listing goes through.
        m_state = State::Counted;
        step.listed = true;
        // The folders are handed over, and m_listed is left empty.
        step.folders = std::exchange(m_listed, {});
        break;
    case State::StatusOthers:
        // A folder gone or refused is not asked again on this connection.
        if (!ok && m_statusIndex < m_count.others.size()) {
            // The refusal is kept with that folder, and removing it from the options leaves it out
            // of the next countDone().
            m_count.others[m_statusIndex].problem = text;
            m_options.otherFolders.removeAll(m_count.others.at(m_statusIndex).name);
        }
        ++m_statusIndex;
        askNextStatus(step);
        break;
    case State::SearchUnseen:
    case State::SearchNew:
        // The search for new mail runs only with ESEARCH, and only when some unseen UID lies above
        // the mark. The plain SEARCH has already passed every UID to noteNew(), so it goes
        // straight to the headers.
        if (!ok)
            end(End::ProtocolError, tr("The server refused the search: %1").arg(text), step);
        else if (m_state == State::SearchUnseen && hasCapability("ESEARCH") &&
                 m_count.highestUnseenUid > m_mark)
            searchNew(step);
        else
            fetchHeaders(step);
        break;
    case State::Fetch:
        // The headers are a courtesy: without them the count still stands.
        countDone(step);
        break;
    case State::IdleRequested:
    case State::Idling:
    case State::IdleStopping:
        // Any tagged answer ends IDLE: a NO to IDLE itself is a refusal, and otherwise idleEnded
        // is reported unless a count follows straight on.
        if (m_state == State::IdleRequested && !ok)
            step.idleRefused = true;
        else if (!m_countWanted)
            step.idleEnded = true;
        m_state = State::Counted;
        if (m_countWanted) {
            m_countWanted = false;
            beginCount(step);
        }
        break;
    default:
        end(End::ProtocolError, tr("The server answered a command that was never sent."), step);
        break;
    }
}

void ImapSession::handleContinuation(const QByteArray& text, Step& step)
{
    Q_UNUSED(text);
    // Each '+' releases the next piece of a LOGIN with synchronizing literals.
    if (m_state == State::Login && !m_pieces.isEmpty()) {
        sendLine(m_pieces.takeFirst(), m_shownPieces.takeFirst(), step);
    } else if (m_state == State::Login && !m_saslResponse.isEmpty()) {
        if (!m_saslSent) {
            // Without SASL-IR the response waits for the first '+'; the dialogue shows it as ****.
            sendLine(m_saslResponse, "****", step);
            m_saslSent = true;
        } else {
            // A challenge after our response is the server's reason for
            // failing; answering it lets the server send the tagged NO.
            const QByteArray answer = m_mechanism == "OAUTHBEARER"
                                          ? SaslMessage::oauthBearerErrorAnswer().toBase64()
                                      : m_mechanism == "XOAUTH2" ? QByteArray("")
                                                                 : QByteArray("*");
            sendLine(answer, answer, step);
            m_saslResponse.clear();
        }
    } else if (m_state == State::IdleRequested) {
        // The server's '+' confirms IDLE. A stop or count asked for meanwhile sends DONE straight
        // away, in the same step.
        m_state = State::Idling;
        step.idling = true;
        if (m_stopWanted || m_countWanted) {
            m_stopWanted = false;
            m_state = State::IdleStopping;
            sendLine("DONE", "DONE", step);
        }
    } else if (m_state != State::Idling) {
        // Further continuations while idling are ignored; one anywhere else is an error.
        end(End::ProtocolError, tr("The server asked for more where there was nothing to send."), step);
    }
}

void ImapSession::afterGreeting(Step& step)
{
    const bool token = m_credentials.signsInWithToken();
    // The credentials that will actually be sent are checked first, so nothing at all is sent when
    // they cannot be.
    if (holdsLineBreak(m_credentials.userName) ||
        holdsLineBreak(token ? m_credentials.bearerToken : m_credentials.password)) {
        end(End::LoginImpossible, tr("The user name or password holds a line break or NUL; it was not sent."),
            step);
    } else if (m_endpoint.startsTls() && !m_tlsActive) {
        // With no capabilities known yet, STARTTLS is tried anyway, and the server's answer
        // decides.
        if (!m_capabilities.isEmpty() && !hasCapability("STARTTLS")) {
            end(End::StartTlsRefused, tr("The server does not offer STARTTLS."), step);
        } else {
            m_state = State::StartTls;
            command("STARTTLS", step);
        }
    } else if (m_capabilities.isEmpty()) {
        m_state = State::Capability;
        command("CAPABILITY", step);
    } else {
        login(step);
    }
}

void ImapSession::login(Step& step)
{
    m_state = State::Login;
    const bool token = m_credentials.signsInWithToken();
    // A token tries OAUTHBEARER, then XOAUTH2. A password is refused under LOGINDISABLED, and
    // otherwise tries AUTH=PLAIN, then LOGIN.
    if (token && hasCapability("AUTH=OAUTHBEARER"))
        authenticate("OAUTHBEARER",
                     SaslMessage::oauthBearer(m_credentials.userName, m_endpoint.hostName(), m_endpoint.port,
                                              m_credentials.bearerToken),
                     step);
    else if (token && hasCapability("AUTH=XOAUTH2"))
        authenticate("XOAUTH2", SaslMessage::xoauth2(m_credentials.userName, m_credentials.bearerToken),
                     step);
    else if (token)
        end(End::LoginImpossible, tr("The server offers no way to sign in with a token."), step);
    else if (hasCapability("LOGINDISABLED"))
        end(End::LoginImpossible,
            tr("The server does not take a password on this connection (LOGINDISABLED)."), step);
    else if (hasCapability("AUTH=PLAIN"))
        authenticate("PLAIN", SaslMessage::plain(m_credentials.userName, m_credentials.password), step);
    else
        loginWithLiterals(step);
}

void ImapSession::authenticate(const QByteArray& mechanism, const QByteArray& response, Step& step)
{
    m_mechanism = mechanism;
    // The SASL message goes base64-encoded. With SASL-IR it rides on the command line itself,
    // shown as ****, and m_saslSent is set; otherwise it waits for the server's '+'.
    m_saslResponse = response.toBase64();
    m_saslSent = hasCapability("SASL-IR");
    if (m_saslSent)
        command("AUTHENTICATE " + mechanism + ' ' + m_saslResponse, step,
                "AUTHENTICATE " + mechanism + " ****");
    else
        command("AUTHENTICATE " + mechanism, step);
}

void ImapSession::loginWithLiterals(Step& step)
{
    // 8-bit text goes as a literal; with LITERAL+ it need not wait for "+".
    const bool nonSynchronizing = hasCapability("LITERAL+");
    // Trace for an 8-bit user name of 5 bytes and an ASCII password "pw": the first line is "LOGIN
    // {5}", and the only piece left is the user name followed by " \"pw\"". A password literal
    // shows its marker as **** as well.
    QList<QByteArray> lines = {"LOGIN "};
    QList<QByteArray> shown = {"LOGIN "};
    const QByteArray arguments[] = {m_credentials.userName.toUtf8(), m_credentials.password.toUtf8()};
    for (int i = 0; i < 2; ++i) {
        const bool secret = i == 1;
        if (secret) {
            lines.last() += ' ';
            shown.last() += ' ';
        }
        if (eightBit(arguments[i])) {
            // With LITERAL+ the marker reads "{5+}", so the server expects the octets without
            // sending '+'.
            const QByteArray marker =
                '{' + QByteArray::number(arguments[i].size()) + (nonSynchronizing ? "+}" : "}");
            lines.last() += marker;
            shown.last() += secret ? QByteArray("****") : marker;
            lines.append(arguments[i]);
            shown.append(secret ? QByteArray("****") : arguments[i]);
        } else {
            lines.last() += quoted(arguments[i]);
            shown.last() += secret ? QByteArray("****") : quoted(arguments[i]);
        }
    }
    command(lines.takeFirst(), step, shown.takeFirst());
    // With LITERAL+ every piece goes out in this one step; otherwise each piece waits for its own
    // '+'.
    if (nonSynchronizing) {
        for (int i = 0; i < lines.size(); ++i)
            sendLine(lines.at(i), shown.at(i), step);
    } else {
        m_pieces = lines;
        m_shownPieces = shown;
    }
}

void ImapSession::afterLogin(const Status& status, Step& step)
{
    if (status.code == "CAPABILITY") {
        takeCapabilities(status.codeArguments);
        loggedIn(step);
    } else {
        // What the server offered before the login need not hold after it.
        m_capabilities.clear();
        m_state = State::CapabilityAfterLogin;
        command("CAPABILITY", step);
    }
}

void ImapSession::examine(Step& step)
{
    // EXAMINE, unlike SELECT, opens the folder read-only.
    m_state = State::Examine;
    command("EXAMINE " + quoted(mailboxName(m_options.folder)), step);
}

void ImapSession::startCount(Step& step)
{
    // Only the per-count results are reset; exists, uidValidity and uidNext carry over from
    // EXAMINE and untagged data.
    m_count.unseen = 0;
    m_count.highestUnseenUid = 0;
    m_count.newCount = 0;
    m_count.newestUids.clear();
    m_count.headers.clear();
    m_searchItems = 0;
    m_state = State::SearchUnseen;
    // With ESEARCH the server returns just COUNT and MAX; the plain search lists every unseen UID.
    if (hasCapability("ESEARCH"))
        command("UID SEARCH RETURN (COUNT MAX) UNSEEN", step);
    else
        command("UID SEARCH UNSEEN", step);
}

void ImapSession::searchNew(Step& step)
{
    // "n:*" always takes in the highest UID, even below n: the answer is filtered.
    // RETURN (ALL) answers in ranges, short however many have arrived.
    m_state = State::SearchNew;
    m_searchItems = 0;
    // With mark 100 this sends "UID SEARCH RETURN (ALL) UNSEEN UID 101:*".
    command("UID SEARCH RETURN (ALL) UNSEEN UID " + QByteArray::number(m_mark + 1) + ":*", step);
}

void ImapSession::fetchHeaders(Step& step)
{
    // Skipped when headers are not wanted or nothing new was found; the count goes on with the
    // other folders.
    if (!m_options.fetchHeaders || m_count.newestUids.isEmpty()) {
        countDone(step);
        return;
    }
    // Remembered so that handleFetch() keeps only the answers asked for; the set is comma-joined,
    // such as "101,105,110".
    m_fetching = m_count.newestUids;
    QByteArray set;
    for (quint32 uid : m_fetching)
        set += (set.isEmpty() ? "" : ",") + QByteArray::number(uid);
    m_state = State::Fetch;
    command("UID FETCH " + set + " (BODY.PEEK[HEADER.FIELDS (FROM SUBJECT)])", step);
}

void ImapSession::countDone(Step& step)
{
    // The list of other folders is built fresh at every count, each entry unanswered until its
    // STATUS comes.
    m_count.others.clear();
    for (const QString& folder : m_options.otherFolders)
        m_count.others.append({folder, false, 0, 0, 0, QString()});
    m_statusIndex = 0;
    askNextStatus(step);
}

void ImapSession::askNextStatus(Step& step)
{
    // The folders are asked one STATUS at a time; after the last one the count finishes.
    if (m_statusIndex >= m_count.others.size()) {
        finishCount(step);
        return;
    }
    m_state = State::StatusOthers;
    command("STATUS " + quoted(mailboxName(m_count.others.at(m_statusIndex).name)) +
                " (UNSEEN UIDNEXT UIDVALIDITY)",
            step);
}

void ImapSession::loggedIn(Step& step)
{
    if (!m_options.listFolders) {
        examine(step);
        return;
    }
    m_state = State::List;
    // With SPECIAL-USE the flags include \Junk and \Trash, which handleList() reads.
    command(hasCapability("SPECIAL-USE") ? "LIST \"\" \"*\" RETURN (SPECIAL-USE)" : "LIST \"\" \"*\"", step);
}

void ImapSession::handleList(const QList<ImapToken>& tokens)
{
    // LIST (flags) separator name
    if (tokens.size() < 4 || tokens.at(1).kind != ImapToken::Kind::List ||
        m_listed.size() >= MaxListedFolders)
        return;
    // The number of folders kept stops at MaxListedFolders.
    ListedFolder folder;
    for (const ImapToken& flag : tokens.at(1).items) {
        const QByteArray name = flag.text.toUpper();
        if (name == "\\NOSELECT" || name == "\\NONEXISTENT")
            folder.selectable = false;
        folder.junk = folder.junk || name == "\\JUNK";
        folder.trash = folder.trash || name == "\\TRASH";
    }
    const QByteArray separator = tokens.at(2).kind == ImapToken::Kind::Nil ? QByteArray() : tokens.at(2).text;
    // A separator is kept only when it is exactly one character; NIL gives a null QChar.
    folder.separator = separator.size() == 1 ? QChar::fromLatin1(separator.at(0)) : QChar();
    folder.name = folderName(tokens.at(3).text);
    m_listed.append(folder);
}

void ImapSession::handleFolderStatus(const QList<ImapToken>& tokens, Step& step)
{
    // STATUS name (item value ...)
    if (tokens.size() < 3 || tokens.at(2).kind != ImapToken::Kind::List)
        return;
    // The folder is matched by its decoded name, and a folder not in the list is ignored.
    const QString name = folderName(tokens.at(1).text);
    const auto folder = std::find_if(m_count.others.begin(), m_count.others.end(),
                                     [&name](const FolderStatus& status) { return status.name == name; });
    if (folder == m_count.others.end())
        return;
    FolderStatus told = *folder;
    const QList<ImapToken>& items = tokens.at(2).items;
    for (int i = 0; i + 1 < items.size(); i += 2) {
        quint32 value = 0;
        if (!ImapParser::number(items.at(i + 1).text, value))
            continue;
        const QByteArray item = items.at(i).text.toUpper();
        told.unseen = item == "UNSEEN" ? value : told.unseen;
        told.uidNext = item == "UIDNEXT" ? value : told.uidNext;
        told.uidValidity = item == "UIDVALIDITY" ? value : told.uidValidity;
    }
    if (m_state == State::StatusOthers) {
        // During the STATUS round, the answer is stored and marked as answered.
        told.answered = true;
        *folder = told;
        return;
    }
    // NOTIFY: another folder changed. What the server says again unchanged is no change.
    if (told.unseen == folder->unseen && told.uidNext == folder->uidNext &&
        told.uidValidity == folder->uidValidity)
        return;
    // A NOTIFY change is compared with what the last STATUS round stored, and it is reported the
    // same way as a change in the open folder.
    if (m_state == State::Idling || m_state == State::IdleRequested)
        step.mailboxChanged = true;
    else if (m_state == State::IdleStopping)
        m_countWanted = true;
    else if (m_state == State::SearchUnseen || m_state == State::SearchNew || m_state == State::Fetch)
        m_followUp = true;
}

void ImapSession::finishCount(Step& step)
{
    m_fetching.clear();
    // Mail that came while the search ran is counted with it: a burst of
    // deliveries is told once. A server that never stops changing the folder
    // is told of after a few rounds all the same.
    if (std::exchange(m_followUp, false) && ++m_followUps <= MaxFollowUps) {
        // For example, mail that arrives during the search leads to one more full count before
        // anything is told. After MaxFollowUps rounds in a row the count is told all the same, and
        // the counter starts again from zero.
        startCount(step);
        return;
    }
    m_followUps = 0;
    m_state = State::Counted;
    step.counted = true;
    step.count = m_count;
}

void ImapSession::command(const QByteArray& text, Step& step, const QByteArray& shown)
{
    // Tags run a1, a2 and on; m_tag keeps the last one for handle() to match.
    m_tag = 'a' + QByteArray::number(++m_tagNumber);
    // A null shown puts the command itself into the dialogue; a non-null one stands in for it, so
    // secrets are not shown.
    sendLine(m_tag + ' ' + text, m_tag + ' ' + (shown.isNull() ? text : shown), step);
}

void ImapSession::sendLine(const QByteArray& line, const QByteArray& shown, Step& step)
{
    // One step can gather several lines, each ending in CRLF.
    step.send += line + "\r\n";
    step.dialogue.append(shown);
}

void ImapSession::end(End how, const QString& reason, Step& step)
{
    // Over makes received() ignore anything that arrives later; step.end tells the caller to end.
    m_state = State::Over;
    step.end = how;
    step.reason = reason;
}

void ImapSession::takeCapabilities(const QByteArray& list)
{
    m_capabilities.clear();
    // The list is replaced, not merged; the empty pieces left by double blanks are skipped.
    for (const QByteArray& name : list.split(' ')) {
        if (!name.isEmpty())
            m_capabilities.append(name.toUpper());
    }
}

QString ImapSession::folderName(const QByteArray& mailbox)
{
    QString out;
    // Decodes IMAP's modified UTF-7: bytes outside '&' are taken one by one as Latin-1, and "&-"
    // is '&'.
    for (int i = 0; i < mailbox.size(); ++i) {
        const char c = mailbox.at(i);
        if (c != '&') {
            out += QLatin1Char(c);
            continue;
        }
        const int end = mailbox.indexOf('-', i + 1);
        // An unterminated shift, or an odd number of bytes below, gives up and reads the whole
        // name as UTF-8.
        if (end < 0)
            return QString::fromUtf8(mailbox);
        if (end == i + 1) {
            out += QLatin1Char('&');
        } else {
            // Inside a shift, ',' stands for base64's '/', and the decoded bytes are big-endian
            // UTF-16 units.
            QByteArray encoded = mailbox.mid(i + 1, end - i - 1).replace(',', '/');
            const QByteArray wide = QByteArray::fromBase64(encoded);
            if (wide.size() % 2 != 0)
                return QString::fromUtf8(mailbox);
            for (int unit = 0; unit + 1 < wide.size(); unit += 2)
                out += QChar(ushort(uchar(wide.at(unit)) << 8 | uchar(wide.at(unit + 1))));
        }
        i = end;
    }
    return out;
}

QByteArray ImapSession::mailboxName(const QString& folder)
{
    QByteArray out;
    QByteArray wide; // UTF-16 of a run of characters that are not printable ASCII
    auto flush = [&] {
        if (wide.isEmpty())
            return;
        // Each run of other characters becomes '&', then base64 of its UTF-16 units without
        // padding and with '/' written as ',', then '-'.
        out += '&' + wide.toBase64(QByteArray::OmitTrailingEquals).replace('/', ',') + '-';
        wide.clear();
    };
    for (QChar c : folder) {
        const ushort unit = c.unicode();
        if (unit >= 0x20 && unit <= 0x7e) {
            flush();
            // Printable ASCII stays as it is, and '&' becomes "&-": "A&B" gives "A&-B".
            out += unit == '&' ? QByteArray("&-") : QByteArray(1, char(unit));
        } else {
            wide += char(unit >> 8);
            wide += char(unit & 0xff);
        }
    }
    flush();
    return out;
}
