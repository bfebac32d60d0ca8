#pragma once

#include "imapparser.h"
#include "serverendpoint.h"
#include "sessionend.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

// What STATUS said of a watched folder besides the idled one.
struct FolderStatus
{
    QString name;
    bool answered = false; // the server gave its numbers
    quint32 unseen = 0;
    quint32 uidNext = 0;
    quint32 uidValidity = 0;
    QString problem; // why not, in the server's words, when it refused
};

// One folder of the server's list.
struct ListedFolder
{
    QString name;
    QChar separator;        // of the hierarchy; null for a flat one
    bool selectable = true; // \Noselect and \NonExistent are not
    bool junk = false;      // special use (RFC 6154)
    bool trash = false;
};

// What one count of the folder found.
struct ImapCount
{
    quint32 exists = 0;
    quint32 unseen = 0;
    quint32 highestUnseenUid = 0; // 0: nothing unseen
    quint32 uidValidity = 0;
    quint32 uidNext = 0;               // 0: the server did not say
    quint32 newCount = 0;              // unseen UIDs above the caller's mark
    QList<quint32> newestUids;         // the newest (at most 3) of them, ascending
    QMap<quint32, QByteArray> headers; // the newest (at most 3) new UIDs -> raw From/Subject header lines
    QList<FolderStatus> others;        // the other watched folders, in the order asked
};

// The IMAP side of a mail check, without the socket: it takes the bytes the
// server sent and says what to send back. It only ever reads: the folder is
// opened with EXAMINE, messages are never fetched but for their headers with
// BODY.PEEK, and no flag is changed.
//
// Conversation: greeting, [STARTTLS, handshake], CAPABILITY when the server
// did not volunteer it, login, capabilities again, EXAMINE, [NOTIFY for the
// other folders], the unseen searches, [header fetch], [STATUS of each other
// folder]; then the caller closes (polling) or calls startIdle() and, on each
// change it is told of, countAgain(). With listFolders the login is followed
// by LIST instead, for the caller to show the server's folders.
class ImapSession
{
    Q_DECLARE_TR_FUNCTIONS(ImapSession)

    Q_GADGET

public:
    static constexpr int MaxHeaderFetch = 3;
    // A search may name a few more messages than the folder was last said to
    // hold (mail arriving meanwhile), never many more.
    static constexpr quint32 MaxSearchSurplus = 10000;
    // Searches in a row for mail that came while the last one ran.
    static constexpr int MaxFollowUps = 3;

    // What is watched, beyond where and who.
    struct Options
    {
        QString folder = QStringLiteral("INBOX");
        bool fetchHeaders = false;
        quint32 uidMark = 0; // the highest UID the caller has seen; new mail is unseen above it
        // Watched besides `folder`, asked with STATUS at every count (and
        // pushed with NOTIFY where the server offers it).
        QStringList otherFolders;
        bool listFolders = false;
    };

    using End = MailSession::End;

    // What the received bytes (or the caller's request) lead to.
    struct Step
    {
        QByteArray send;
        // Every line received and sent, in order, without line ends; secrets
        // are shown as "****".
        QList<QByteArray> dialogue;
        bool startTls = false; // STARTTLS accepted: start the handshake, then call tlsStarted()
        bool counted = false;  // `count` holds a fresh result
        ImapCount count;
        bool idling = false;         // the server accepted IDLE
        bool idleRefused = false;    // ...or refused it: poll instead
        bool idleEnded = false;      // IDLE is over (after stopIdle(), or the server ended it): idle again
        bool mailboxChanged = false; // while idling: countAgain() now
        bool listed = false;         // `folders` holds the server's folders (listFolders)
        QList<ListedFolder> folders;
        End end = End::None;
        QString reason; // readable, for every End but None
    };

    // The connection is up: the greeting comes next. Where the endpoint starts
    // TLS, STARTTLS comes before anything else is said.
    ImapSession(const ServerEndpoint& endpoint, const MailCredentials& credentials, const Options& options);

    Step received(const QByteArray& data);
    // The handshake that STARTTLS asked for has completed.
    Step tlsStarted();

    // Once counted: IDLE (see Step::idling / idleRefused).
    Step startIdle();
    // DONE, for renewing IDLE or probing the connection (see Step::idleEnded).
    Step stopIdle();
    // Count again with a new mark: ends IDLE first if it is on. With reopen
    // the folder is opened anew (EXAMINE) before the search.
    Step countAgain(quint32 uidMark, bool reopen = false);
    // Once counted and not idling: LOGOUT, after which the caller closes.
    Step logOut();

    bool isOver() const { return m_state == State::Over; }
    bool isIdling() const { return m_state == State::Idling; }
    bool idleOffered() const { return hasCapability("IDLE"); }
    bool hasCapability(const QByteArray& name) const;
    // The greeting after "* OK " or "* PREAUTH ".
    QByteArray greeting() const { return m_greeting; }
    int bufferedSize() const { return m_parser.bufferedSize(); }

    // A folder name as IMAP4rev1 writes it: modified UTF-7 (RFC 3501 5.1.3).
    static QByteArray mailboxName(const QString& folder);
    // ...and back; a name that is not well formed is taken as it stands.
    static QString folderName(const QByteArray& mailbox);
    // The most folders a list may have.
    static constexpr int MaxListedFolders = 5000;

private:
    enum class State {
        Greeting,
        StartTls,
        Handshake,
        Capability, // before login
        Login,
        CapabilityAfterLogin,
        Examine,
        NotifySet,
        List,
        SearchUnseen,
        SearchNew,
        Fetch,
        StatusOthers,
        Counted,
        IdleRequested,
        Idling,
        IdleStopping,
        Over,
    };

    struct Status
    {
        QByteArray word; // OK, NO, BAD, BYE, PREAUTH (upper case)
        QByteArray rest; // everything after the word
        QByteArray code; // the first word inside [...], upper case
        QByteArray codeArguments;
        QByteArray text;
    };

    void handle(const ImapResponse& response, Step& step);
    void handleUntagged(const ImapResponse& response, Step& step);
    void handleStatus(const Status& status, Step& step);
    void handleData(const QList<ImapToken>& tokens, Step& step);
    void handleTagged(const Status& status, Step& step);
    void handleFetch(const QList<ImapToken>& items);
    void handleSearchSet(const QByteArray& set, Step& step);
    void noteNew(quint32 low, quint32 high);
    // False, ending the session, once a search has named more messages than can be.
    bool countSearchItem(Step& step);
    void handleContinuation(const QByteArray& text, Step& step);
    void afterGreeting(Step& step);
    void login(Step& step);
    void loginWithLiterals(Step& step);
    void authenticate(const QByteArray& mechanism, const QByteArray& response, Step& step);
    void afterLogin(const Status& status, Step& step);
    void examine(Step& step);
    void loggedIn(Step& step);
    void handleList(const QList<ImapToken>& tokens);
    void handleFolderStatus(const QList<ImapToken>& tokens, Step& step);
    // The count of the idled folder is in: the other folders are asked next.
    void countDone(Step& step);
    void askNextStatus(Step& step);
    bool takeNumber(const QByteArray& text, quint32& value, Step& step);
    void beginCount(Step& step);
    void startCount(Step& step);
    void searchNew(Step& step);
    void fetchHeaders(Step& step);
    void finishCount(Step& step);
    void command(const QByteArray& text, Step& step, const QByteArray& shown = QByteArray());
    void sendLine(const QByteArray& line, const QByteArray& shown, Step& step);
    void end(End how, const QString& reason, Step& step);
    void takeCapabilities(const QByteArray& list);
    static Status parseStatus(const QByteArray& text);

    ServerEndpoint m_endpoint;
    MailCredentials m_credentials;
    Options m_options;
    ImapParser m_parser;
    State m_state = State::Greeting;
    bool m_tlsActive = false;
    bool m_stopWanted = false;   // DONE as soon as IDLE is accepted
    bool m_countWanted = false;  // count once IDLE has ended
    bool m_reopenWanted = false; // EXAMINE before that count
    bool m_followUp = false;     // the folder changed while a count ran
    bool m_notifying = false;    // NOTIFY SET was sent for this connection
    int m_statusIndex = 0;       // of the other folder being asked
    QList<ListedFolder> m_listed;
    int m_followUps = 0;
    int m_tagNumber = 0;
    QByteArray m_tag; // of the command awaiting its tagged reply
    QList<QByteArray> m_capabilities;
    QByteArray m_greeting;
    // The rest of a command sent in pieces: synchronizing literals of LOGIN.
    QList<QByteArray> m_pieces;
    QList<QByteArray> m_shownPieces;
    // The SASL response (null without one waiting) and whether it has gone out.
    QByteArray m_mechanism;
    QByteArray m_saslResponse;
    bool m_saslSent = false;
    quint32 m_mark = 0;
    ImapCount m_count;
    quint64 m_searchItems = 0; // numbers and ranges in the answers to the search under way
    QList<quint32> m_fetching;
};
