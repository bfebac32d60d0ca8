/*
 * Frames IMAP responses out of arbitrary byte chunks and splits finished responses into tokens.
 * feed() queues bytes; next() consumes them as line pieces and literal octets, checking every
 * limit before anything is kept, and hands out one ImapResponse at a time. A search line longer
 * than MaxLineLength is handed out in pieces by splitNumbers(), with m_splitting set until that
 * line ends. Once fail() records an error, every later next() returns Failed. tokenize() runs a
 * Cursor over a finished response, recursing into parenthesized and bracketed lists.
 */
#include "imapparser.h"

#include <QCoreApplication>

#include <limits>

namespace {

// Each said whole, so that every language can put it its own way.
const char* const LineTooLong =
    QT_TRANSLATE_NOOP("ImapParser", "The server sent a line longer than %1 octets.");
const char* const ResponseTooLong =
    QT_TRANSLATE_NOOP("ImapParser", "The server sent a response longer than %1 octets.");
const char* const LiteralTooLong =
    QT_TRANSLATE_NOOP("ImapParser", "The server sent a literal longer than %1 octets.");

// Translates the whole sentence first and only then puts the limit into its %1, so each
// translation keeps its own word order.
QString tooLong(const char* text, int limit)
{
    return QCoreApplication::translate("ImapParser", text).arg(limit);
}

// "{123}" at the end of a line piece: the size of the literal that follows.
// 1 found, 0 none, -1 a size that does not fit.
int literalSize(const QByteArray& line, quint32& size)
{
    // Returns 1 for "a1 LOGIN {5}", with size 5; 0 for "{}", for "{5+}" or when no brace ends the
    // piece; and -1 for "{4294967296}", whose digits overflow 32 bits.
    if (!line.endsWith('}'))
        return 0;
    const int open = line.lastIndexOf('{');
    if (open < 0)
        return 0;
    // The text strictly between the last '{' and the closing '}'.
    const QByteArray digits = line.mid(open + 1, line.size() - open - 2);
    if (digits.isEmpty())
        return 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return 0;
    }
    return ImapParser::number(digits, size) ? 1 : -1;
}

// Where the numbers of a search answer begin in `line`, and what separates
// them: "* SEARCH 3 4 5" or "* ESEARCH (TAG "a4") UID ALL 3:5,9". -1 for any
// other line, or when anything but numbers follows.
int numbersFrom(const QByteArray& line, char& separator)
{
    // Only the first 128 bytes are upper-cased and searched for keywords, so " ALL " has to appear
    // within them. In the ESEARCH example, " ALL " starts at byte 24, so the numbers start at byte
    // 29 with the '3'.
    const QByteArray head = line.left(128).toUpper();
    int from = -1;
    if (head.startsWith("* SEARCH ")) {
        from = 9;
        separator = ' ';
    } else if (head.startsWith("* ESEARCH ") && head.indexOf(" ALL ") > 0) {
        from = head.indexOf(" ALL ") + 5;
        separator = ',';
    }
    if (from < 0)
        return -1;
    // The CR of the line end may be the last byte kept.
    const int end = line.endsWith('\r') ? line.size() - 1 : line.size();
    for (int i = from; i < end; ++i) {
        const char c = line.at(i);
        // Digits and the separator are allowed; ':' is allowed only in ESEARCH sets, where it
        // joins the two ends of a range such as 3:5.
        if ((c < '0' || c > '9') && c != separator && (separator != ',' || c != ':'))
            return -1;
    }
    return from;
}

// Walks the line pieces and literals of one response.
struct Cursor
{
    // Positions are the index of the current line piece and the byte offset within it; a literal
    // moves the cursor to the start of the next piece.
    const ImapResponse& response;
    int line = 0;
    int pos = 0;
    QString error;

    const QByteArray& text() const { return response.lines.at(line); }
    bool atEnd() const { return pos >= text().size(); }
    char peek() const { return text().at(pos); }

    bool fail(const char* why)
    {
        error = QCoreApplication::translate("ImapParser", why);
        return false;
    }

    // A closer of 0 is the top level, which ends quietly at the end of the last piece; a nested
    // list must meet its own closer first. depth is at most MaxDepth, which bounds the recursion.
    bool list(QList<ImapToken>& out, char closer, int depth)
    {
        for (;;) {
            while (!atEnd() && peek() == ' ')
                ++pos;
            if (atEnd()) {
                if (closer)
                    return fail(
                        QT_TRANSLATE_NOOP("ImapParser", "The server sent a list that is never closed."));
                return true;
            }
            const char c = peek();
            // A ')' that closes a '[' fails the same way as a stray one, because the closer has to
            // match exactly.
            if (c == ')' || c == ']') {
                if (c != closer)
                    return fail(QT_TRANSLATE_NOOP("ImapParser", "The server closed a list it never opened."));
                ++pos;
                return true;
            }
            ImapToken token;
            if (c == '(' || c == '[') {
                if (depth >= ImapParser::MaxDepth) {
                    error = QCoreApplication::translate("ImapParser",
                                                        "The server sent lists nested deeper than %1.")
                                .arg(ImapParser::MaxDepth);
                    return false;
                }
                ++pos;
                token.kind = c == '(' ? ImapToken::Kind::List : ImapToken::Kind::Bracket;
                if (!list(token.items, c == '(' ? ')' : ']', depth + 1))
                    return false;
            } else if (c == '"') {
                if (!quoted(token.text))
                    return false;
                token.kind = ImapToken::Kind::String;
            } else if (c == '{') {
                // The reader only ends a piece at a literal's size.
                if (line + 1 >= response.lines.size() || pos != text().lastIndexOf('{'))
                    return fail(QT_TRANSLATE_NOOP("ImapParser", "The server sent a malformed literal."));
                // Whatever the literal holds becomes one String token; literal i belongs to the
                // piece i that announced it.
                token.kind = ImapToken::Kind::String;
                token.text = response.literals.at(line);
                ++line;
                pos = 0;
            } else {
                // An atom runs up to the next blank or delimiter, so "BODY[HEADER" gives the atom
                // BODY and then a Bracket token; its kind stays Atom.
                const int start = pos;
                while (!atEnd() && !QByteArray(" ()[]\"{").contains(peek()))
                    ++pos;
                token.text = text().mid(start, pos - start);
                quint32 value = 0;
                bool digitsOnly = true;
                for (char d : token.text)
                    digitsOnly = digitsOnly && d >= '0' && d <= '9';
                // A digits-only atom that does not fit 32 bits fails the whole response, for
                // example "4294967296".
                if (digitsOnly && !ImapParser::number(token.text, value))
                    return fail(
                        QT_TRANSLATE_NOOP("ImapParser", "The server sent a number above 4294967295."));
                // NIL is recognized in any letter case; its text is kept as it was written.
                if (token.text.compare("NIL", Qt::CaseInsensitive) == 0)
                    token.kind = ImapToken::Kind::Nil;
            }
            out.append(token);
        }
    }

    // A backslash takes the next byte as it is. A quoted string cannot continue into the next
    // piece, so an escape or an opening quote at the end of a piece fails.
    bool quoted(QByteArray& out)
    {
        ++pos;
        while (!atEnd()) {
            char c = peek();
            ++pos;
            if (c == '"')
                return true;
            if (c == '\\') {
                if (atEnd())
                    break;
                c = peek();
                ++pos;
            }
            out.append(c);
        }
        return fail(QT_TRANSLATE_NOOP("ImapParser", "The server sent a quoted string that never ends."));
    }
};

} // namespace

void ImapParser::feed(const QByteArray& data)
{
    // When everything queued has been read, the new chunk replaces the buffer instead of being
    // appended, so consumed bytes do not pile up.
    if (m_inputPos >= m_input.size()) {
        m_input = data;
        m_inputPos = 0;
    } else {
        m_input += data;
    }
}

bool ImapParser::hasBuffered() const
{
    // The parser holds something when there is unread input, a partial line, a response waiting
    // for its next piece, or a literal still under way; a literal of size 0 never leaves it
    // waiting.
    return m_inputPos < m_input.size() || !m_line.isEmpty() || !m_current.lines.isEmpty() ||
           m_literalLeft >= 0;
}

int ImapParser::bufferedSize() const
{
    // m_size includes each literal's announced size from the moment its marker is read, even
    // before its octets arrive.
    return int(m_input.size() - m_inputPos + m_size + m_line.size());
}

// Drops everything buffered, so a failed stream keeps no memory, and the error that stays set
// keeps next() returning Failed.
ImapParser::Status ImapParser::fail(const QString& why)
{
    m_error = why;
    m_input.clear();
    m_inputPos = 0;
    m_line.clear();
    m_current = ImapResponse();
    m_literalLeft = -1;
    m_size = 0;
    m_splitting = false;
    return Status::Failed;
}

ImapParser::Status ImapParser::next(ImapResponse& response)
{
    if (!m_error.isEmpty())
        return Status::Failed;
    while (m_inputPos < m_input.size()) {
        const int available = m_input.size() - m_inputPos;
        // Literal octets are copied verbatim, newlines included, and are not held to the line
        // limit, because their total was bounded when the size was announced.
        if (m_literalLeft >= 0) {
            const int take = int(qMin<qint64>(m_literalLeft, available));
            m_current.literals.last().append(m_input.constData() + m_inputPos, take);
            m_inputPos += take;
            m_literalLeft -= take;
            if (m_literalLeft == 0)
                m_literalLeft = -1;
            continue;
        }
        const int lineEnd = m_input.indexOf('\n', m_inputPos);
        // Takes the bytes up to and including the next '\n', or all that is left when no line end
        // has arrived yet.
        const int take = lineEnd < 0 ? available : lineEnd + 1 - m_inputPos;
        // Judged before anything is kept: a line that never ends must not grow.
        if (m_line.size() + take > MaxLineLength) {
            // A line that comes after a literal is never split: only a first piece can be a search
            // answer.
            if (!m_current.lines.isEmpty())
                return fail(tooLong(LineTooLong, MaxLineLength));
            // Fills m_line exactly up to the limit: with 65000 bytes kept and 1000 offered, room
            // is 536, and the other 464 stay unread for the next call.
            const int room = MaxLineLength - m_line.size();
            m_line.append(m_input.constData() + m_inputPos, room);
            m_inputPos += room;
            return splitNumbers(response);
        }
        // Lines and announced literals together may not pass MaxResponseLength.
        if (m_size + m_line.size() + take > MaxResponseLength)
            return fail(tooLong(ResponseTooLong, MaxResponseLength));
        m_line.append(m_input.constData() + m_inputPos, take);
        m_inputPos += take;
        // Without a line end the partial line is kept, and the next feed() continues it.
        if (lineEnd < 0)
            break;
        m_line.chop(1);
        if (m_line.endsWith('\r'))
            m_line.chop(1);
        char separator = 0;
        // The rest of a line that was split must still be nothing but numbers; if anything else
        // turns up, the line was simply too long.
        if (m_splitting && numbersFrom(m_line, separator) < 0)
            return fail(tooLong(LineTooLong, MaxLineLength));
        m_splitting = false;
        m_size += m_line.size();
        quint32 size = 0;
        const int literal = literalSize(m_line, size);
        m_current.lines.append(m_line);
        m_line.clear();
        if (literal < 0)
            return fail(
                QCoreApplication::translate("ImapParser", "The server sent a number above 4294967295."));
        if (literal > 0) {
            if (size > quint32(MaxLiteralLength))
                return fail(tooLong(LiteralTooLong, MaxLiteralLength));
            if (m_size + size > MaxResponseLength)
                return fail(tooLong(ResponseTooLong, MaxResponseLength));
            m_size += size;
            // Not reserved up front: the size is the server's claim, the octets are not here yet.
            m_current.literals.append(QByteArray());
            // A "{0}" literal adds an empty entry and stays in line mode, so the following line
            // continues the same response.
            m_literalLeft = size > 0 ? qint64(size) : -1;
            // A response with a literal is complete only once a line arrives that announces no
            // further literal.
            continue;
        }
        // Any bytes after this response stay in m_input for the next call.
        response = m_current;
        m_current = ImapResponse();
        m_size = 0;
        return Status::Ready;
    }
    if (m_inputPos >= m_input.size()) {
        m_input.clear();
        m_inputPos = 0;
    }
    return Status::NeedMore;
}

ImapParser::Status ImapParser::splitNumbers(ImapResponse& response)
{
    // A search answer lists every match on one line, past any limit in a big
    // folder. Nothing but numbers in it, it is given out in pieces that each
    // repeat its head, cut between two numbers: the reader adds them up as
    // answers of their own, and never more than a line is kept.
    char separator = 0;
    const int from = numbersFrom(m_line, separator);
    // The cut is at the last separator, so only whole numbers, and in ESEARCH whole ranges, are
    // handed out. "* SEARCH 1 2 3 4" is handed out as "* SEARCH 1 2 3", and m_line keeps "* SEARCH
    // 4". A run of digits with no separator after the head fails.
    const int cut = from < 0 ? -1 : m_line.lastIndexOf(separator);
    if (from < 0 || cut < from)
        return fail(tooLong(LineTooLong, MaxLineLength));
    response = ImapResponse();
    // The piece handed out has no literals, and no CR, since the cut falls before it.
    response.lines.append(m_line.left(cut));
    m_line = m_line.left(from) + m_line.mid(cut + 1);
    m_splitting = true;
    return Status::Ready;
}

bool ImapParser::tokenize(const ImapResponse& response, int from, QList<ImapToken>& tokens, QString& error)
{
    // An empty response returns true and leaves tokens as they were.
    if (response.lines.isEmpty())
        return true;
    // from skips a prefix of the first piece; the session passes 2 to skip "* ".
    Cursor cursor{response, 0, from, QString()};
    tokens.clear();
    if (!cursor.list(tokens, 0, 0)) {
        error = cursor.error;
        return false;
    }
    return true;
}

bool ImapParser::number(const QByteArray& text, quint32& value)
{
    if (text.isEmpty())
        return false;
    quint64 result = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        // The running value is held in 64 bits and checked after every digit, so "4294967296"
        // fails on its last digit. Leading zeros are accepted ("007" gives 7), and value is left
        // untouched on failure.
        result = result * 10 + quint64(c - '0');
        if (result > std::numeric_limits<quint32>::max())
            return false;
    }
    value = quint32(result);
    return true;
}
