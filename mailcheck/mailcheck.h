#pragma once

#include "checkoutcome.h"
#include "clock.h"
#include "imapwatcher.h"
#include "newmailnotification.h"
#include "nextcheckdue.h"
#include "pop3conversation.h"

#include <QObject>
#include <QTimer>

class Clock;
class ProfileSignIn;
struct OAuthConfig;
class Desktop;
class MailCheckView;
class SettingsStore;
struct GeneralStuff;
struct ProfileSettings;

// Paces the checks and runs one at a time: Timer1 ticks every five seconds,
// and once Interval minutes have passed since the last completed check (or
// none has completed yet) a tick starts the next POP3 conversation.
class MailCheck : public QObject
{
    Q_OBJECT

public:
    // A certificate the user chooses to trust during a check is kept in the store at once.
    // A profile that signs in with the provider gets its tokens from signIn.
    MailCheck(GeneralStuff& run, SettingsStore& store, ProfileSignIn& signIn, Clock& clock, Desktop& desktop,
              MailCheckView& view, QObject* parent = nullptr);
    ~MailCheck() override;

    // First tick 100 ms from now, then every five seconds.
    void start();
    // Ends the run's checking for good: no tick, no resume.
    void stop();
    // No new check starts until resume(); one already under way still ends
    // and then ticks again by itself.
    void pause();
    // Ticks again once checking has begun (start(), or a check run now);
    // before that it does nothing, so closing a dialog can never start checks
    // the run did not ask for.
    void resume();
    // Refresh: forgets the last check and ticks at once.
    void checkNow();
    // One tick of Timer1: starts a check when one is due.
    void Timer1_Timer();

    bool isChecking() const { return m_checking; }
    Pop3Session::State Pop3State() const { return m_conversation.Pop3State(); }
    bool isTicking() const { return Timer1.isActive(); }
    int tickInterval() const { return Timer1.interval(); }
    // Replace the profile's port, for trials; 0 goes back to the profile's.
    void setPort(quint16 port) { m_portOverride = port; }
    void setImapPort(quint16 port) { m_imapPortOverride = port; }
    // The watcher of an IMAP profile's folder.
    ImapWatcher& imapWatcher() { return m_imap; }
    void setStallTimeout(int milliseconds) { m_conversation.connection().setStallTimeout(milliseconds); }
    void setDeadline(int milliseconds) { m_conversation.connection().setDeadline(milliseconds); }
    // Certificate authorities trusted besides the system's, for tests.
    void addCaCertificates(const QList<QSslCertificate>& certificates);
    // Where a watched folder's arrival marks are kept between runs; the user's state folder unless set.
    void setStateFolder(const QString& folder) { m_stateFolder = folder; }

    // Whole minute boundaries crossed from one moment to the other, on the wall clock.
    static qint64 minutesBetween(const QDateTime& from, const QDateTime& to);
    // "aa:bb:…" in lines of 16 pairs, as the trust question shows it.
    static QString fingerprintLines(const QString& fingerprint);
    static constexpr int FingerprintPairsPerLine = 16;

signals:
    // A check has ended, counted or failed, and its result is shown.
    void checkEnded();
    // Each command sent (the password masked), each reply line received, and
    // the TLS protocol and certificate errors once known.
    void dialogue(const QString& line);

private:
    void startCheck();
    void connectToServer();
    OAuthConfig oauthConfig() const;
    // Who waits for the token asked of the profile's sign-in.
    enum class TokenFor { Nobody, Check, Reconnect };
    void requestToken(TokenFor wanted);
    void tokenReady(const QString& token);
    void signInFailed(const QString& message);
    bool checkIsDue();
    void conversationEnded(const CheckOutcome& outcome);
    void keepGreeting(const CheckOutcome& outcome);
    bool isImap() const;
    // Where and how the profile's server is reached, who logs in, and what is watched.
    ServerEndpoint endpoint() const;
    MailCredentials credentials() const;
    ImapSession::Options imapOptions() const;
    // The watched folder is the one the profile names, reached as it says.
    bool watchesAsApplied() const;
    // Before the watcher starts: the mark a former run kept for this folder, if any.
    void recallMark();
    void keepMark(quint32 uidValidity, quint32 mark);
    // Ticks only while a check can fall due: not while a folder is watched.
    void tickUnlessWatching();
    void watchNetwork();
    void imapCounted(const CheckOutcome& outcome);
    // The desktop notification's lines naming what arrived; empty when the
    // profile does not show them.
    QString sendersOf(const CheckOutcome& outcome) const;
    void imapFailed(const CheckOutcome& outcome, bool willRetry);
    // Asks whether to trust the certificate the conversation refused; true on Yes.
    bool askToTrustCertificate(const CheckOutcome& outcome);
    void endConversation();
    // The status line for a check that failed, and why, for the tooltip and the About box.
    void showFailure(const QString& status, const QString& reason);
    // The server asked to be left alone: the next check waits an interval.
    void waitAnInterval();
    // A login that cannot work as the profile is set up: said in a box, once.
    void tellOnce(const QString& reason);

    QTimer Timer1;
    Pop3Conversation m_conversation;
    GeneralStuff& m_run;
    SettingsStore& m_store;
    ProfileSignIn& m_signIn;
    Clock& m_clock;
    Desktop& m_desktop;
    MailCheckView& m_view;
    NewMailNotification m_notification;
    NextCheckDue m_nextCheck;
    UtcClock m_utcClock; // the watcher only measures time between ticks
    ImapWatcher m_imap;
    quint16 m_portOverride = 0;
    quint16 m_imapPortOverride = 0;
    bool m_networkWatched = false;
    QString m_accessToken; // in memory only
    TokenFor m_tokenFor = TokenFor::Nobody;
    // No check starts before this moment (ms since 1970): the server asked us to wait.
    qint64 m_retryNotBefore = 0;
    QString m_toldImpossible; // what tellOnce() said last, and for which server
    QString m_stateFolder;
    QString m_markKey; // server, user and folder the watcher's mark belongs to
    // The certificate the user last refused to trust, and when.
    QString m_declinedFingerprint;
    QDateTime m_declinedAt;
    bool m_checking = false;
    bool m_started = false;
};
