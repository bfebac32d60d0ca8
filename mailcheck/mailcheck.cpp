#include "mailcheck.h"

#include "arrivalmarks.h"
#include "arrivedmail.h"
#include "blanks.h"
#include "clock.h"
#include "desktop.h"
#include "generalstuff.h"
#include "mailcheckview.h"
#include "mailports.h"
#include "passwordentry.h"
#include "profilesignin.h"
#include "programinfo.h"
#include "settingsstore.h"
#include "statuscolors.h"

#include <utility>

#include <QNetworkInformation>

namespace {

// The status line's words for a check that failed. The line has room for
// about twenty letters of a large bold font; the reason goes to the tooltip.
QString cannotLogon()
{
    //: Status line of the main window, on red, after the server refused the
    //: login or the sign-in. At most about 20 letters: the line is 233 pixels
    //: wide in a large bold font.
    return MailCheck::tr("Cannot logon");
}

QString invalidUser()
{
    //: Status line of the main window, on red, after the server refused the
    //: user name. At most about 20 letters.
    return MailCheck::tr("Invalid UserID");
}

QString problem()
{
    //: Status line of the main window, on red, after a check failed for any
    //: other reason (network, server, certificate). At most about 20 letters.
    return MailCheck::tr("Problem.");
}

} // namespace

MailCheck::MailCheck(GeneralStuff& run, SettingsStore& store, ProfileSignIn& signIn, Clock& clock,
                     Desktop& desktop, MailCheckView& view, QObject* parent)
    : QObject(parent), m_run(run), m_store(store), m_signIn(signIn), m_clock(clock), m_desktop(desktop),
      m_view(view), m_notification(run, clock, desktop, view), m_utcClock(clock), m_imap(m_utcClock)
{
    connect(&m_signIn, &ProfileSignIn::tokenReady, this, &MailCheck::tokenReady);
    connect(&m_signIn, &ProfileSignIn::failed, this, &MailCheck::signInFailed);
    // A kept connection made anew takes a token that has not run out meanwhile.
    connect(&m_imap, &ImapWatcher::tokenWanted, this, [this] { requestToken(TokenFor::Reconnect); });
    connect(&m_imap, &ImapWatcher::markChanged, this, &MailCheck::keepMark);
    Timer1.setInterval(5000);
    connect(&Timer1, &QTimer::timeout, this, &MailCheck::Timer1_Timer);
    // Queued: the end of a check can open modal windows (the reader question,
    // the error box), and a socket does not deliver its data again while one of
    // its own signals is still being handled. From inside readyRead, a check
    // started while the question is open would never hear its server.
    connect(&m_conversation, &Pop3Conversation::ended, this, &MailCheck::conversationEnded,
            Qt::QueuedConnection);
    connect(&m_conversation, &Pop3Conversation::dialogue, this, &MailCheck::dialogue);
    // Queued for the same reason: the watcher tells from inside readyRead.
    connect(&m_imap, &ImapWatcher::counted, this, &MailCheck::imapCounted, Qt::QueuedConnection);
    connect(&m_imap, &ImapWatcher::failed, this, &MailCheck::imapFailed, Qt::QueuedConnection);
    connect(&m_imap, &ImapWatcher::idlingChanged, this,
            [this](bool idling) { m_run.AwaitingNotice = idling; });
    connect(&m_imap, &ImapWatcher::dialogue, this, &MailCheck::dialogue);
}

MailCheck::~MailCheck()
{
    // Whatever the conversations still say as their sockets go is for nobody.
    m_conversation.disconnect(this);
    m_imap.disconnect(this);
    m_signIn.disconnect(this);
}

void MailCheck::start()
{
    m_started = true;
    Timer1.setInterval(100);
    Timer1.start();
}

void MailCheck::stop()
{
    m_started = false;
    m_tokenFor = TokenFor::Nobody;
    m_signIn.cancel();
    Timer1.stop();
    m_imap.stop();
}

void MailCheck::pause()
{
    Timer1.stop();
    // What the watched folder counts meanwhile waits until the dialog is closed.
    m_imap.hold(true);
}

void MailCheck::resume()
{
    // What was applied is tried at once, not after a wait the server asked for.
    m_retryNotBefore = 0;
    // A watched folder's count does not wait for its next change to show
    // again: Apply put the profile's name in the title.
    if (isImap() && m_imap.isWatching() && !m_run.LastCheckTime.isNull()) {
        m_notification.showCount(m_run.LastMessageCount);
        m_view.UpdateTrayIcon();
    }
    m_imap.hold(false);
    // Watching another server, folder or account than the profile now names:
    // connect anew. Anything else that was applied is read at the next count.
    if (m_imap.isWatching() && (!isImap() || !watchesAsApplied())) {
        m_imap.stop();
        m_run.AwaitingNotice = false;
        if (m_started && !m_checking && isImap()) {
            startCheck();
            return;
        }
    }
    // A check under way resumes the timer itself when it ends.
    if (m_started && !m_checking)
        tickUnlessWatching();
}

void MailCheck::tickUnlessWatching()
{
    // A watched folder tells of its mail and retries by itself: the tick
    // only serves a check that can fall due, and an idle profile stays idle.
    if (isImap() && m_imap.isWatching())
        Timer1.stop();
    else
        Timer1.start();
}

bool MailCheck::watchesAsApplied() const
{
    // A refreshed token is no reason to reconnect; signing in another way is.
    const ImapSession::Options wanted = imapOptions();
    return m_imap.endpoint() == endpoint() && m_imap.credentials().sameLogin(credentials()) &&
           m_imap.options().folder == wanted.folder && m_imap.watchedOthers() == wanted.otherFolders &&
           m_imap.options().fetchHeaders == wanted.fetchHeaders;
}

bool MailCheck::isImap() const
{
    return m_run.ProfileSettings.isImap();
}

qint64 MailCheck::minutesBetween(const QDateTime& from, const QDateTime& to)
{
    auto wallMinutes = [](const QDateTime& moment) {
        return moment.date().toJulianDay() * 24 * 60 + moment.time().hour() * 60 + moment.time().minute();
    };
    return wallMinutes(to) - wallMinutes(from);
}

void MailCheck::Timer1_Timer()
{
    if (isImap())
        m_imap.checkClock();
    if (!m_run.LastCheckTime.isNull() && !checkIsDue())
        return;
    if (m_checking || m_clock.msecsSinceEpoch() < m_retryNotBefore)
        return;
    // The passwords are still on their way from the desktop keyring; a later
    // tick starts the check once they are here (or the keyring has failed).
    if (m_run.PasswordsPending)
        return;
    // A watched folder tells of its mail itself; a lost connection is retried
    // by the watcher.
    if (isImap() && m_imap.isWatching())
        return;
    startCheck();
}

bool MailCheck::checkIsDue()
{
    // Most ticks end here, without allocating or reading anything.
    const int interval = m_run.ProfileSettings.Interval;
    if (!m_nextCheck.mayHaveCome(m_run.LastCheckTime, interval, m_clock.msecsSinceEpoch()))
        return false;
    const QDateTime now = m_clock.now();
    if (minutesBetween(m_run.LastCheckTime, now) >= interval)
        return true;
    m_nextCheck.workOut(m_run.LastCheckTime, interval, now);
    return false;
}

void MailCheck::startCheck()
{
    m_checking = true;
    // A check run by hand starts the pacing too.
    m_started = true;
    Timer1.stop();
    Timer1.setInterval(5000);
    m_view.setStatusColor(StatusColors::checking());
    //: Status line of the main window, on yellow, as a check begins. At most
    //: about 20 letters: the line is 233 pixels wide in a large bold font.
    m_view.setStatusText(tr("Starting"));

    if (m_run.ProfileSettings.signsInWithProvider()) {
        // The check goes on once the token is here (connectToServer).
        requestToken(TokenFor::Check);
        return;
    }
    if (trimBlanks(m_run.ProfileSettings.Password).isEmpty()) {
        // Typed passwords live for this run only; the prompt never stores them.
        PasswordEntry prompt(m_run.ProfileSettings);
        m_desktop.execDialog(prompt);
    }
    connectToServer();
}

void MailCheck::connectToServer()
{
    //: Status line of the main window, on yellow, while the server is asked.
    //: At most about 20 letters.
    m_view.setStatusText(tr("Checking Mail"));
    // The record is read as it is now: the prompt may just have filled it.
    if (!isImap()) {
        m_conversation.open(endpoint(), credentials());
        return;
    }
    m_imap.setRecheckInterval(int(qMax<qint64>(1, m_run.ProfileSettings.Interval) * 60 * 1000));
    recallMarks();
    m_imap.start(endpoint(), credentials(), imapOptions());
}

ArrivalMarks MailCheck::marks() const
{
    return ArrivalMarks(m_run.ProfileSettings.ProfileName,
                        m_stateFolder.isEmpty() ? ArrivalMarks::defaultFolder() : m_stateFolder);
}

void MailCheck::recallMarks()
{
    // The watcher's own marks stand for as long as it watches the same mailbox.
    const ProfileSettings& settings = m_run.ProfileSettings;
    const QString mailbox = settings.UserName + QLatin1Char('@') + settings.ServerName + QLatin1Char('/');
    if (std::exchange(m_markKey, mailbox) == mailbox)
        return;
    m_imap.forgetMarks();
    const ArrivalMarks kept = marks();
    for (const QString& folder : settings.watchedFolders()) {
        if (const std::optional<ArrivalMarks::Mark> mark = kept.read(mailbox + folder))
            m_imap.setMark(folder, mark->uidValidity, mark->uid);
    }
}

void MailCheck::keepMark(const QString& folder, quint32 uidValidity, quint32 mark)
{
    const ArrivalMarks kept = marks();
    if (!kept.write(m_markKey + folder, {uidValidity, mark}))
        qWarning("PostOwl: the arrival mark could not be kept in %s", qPrintable(kept.fileName()));
}

ServerEndpoint MailCheck::endpoint() const
{
    const ProfileSettings& settings = m_run.ProfileSettings;
    const quint16 overridePort = isImap() ? m_imapPortOverride : m_portOverride;
    return {settings.ServerName, overridePort ? overridePort : profilePort(settings), settings.Security,
            settings.TrustedCertificate};
}

MailCredentials MailCheck::credentials() const
{
    const ProfileSettings& settings = m_run.ProfileSettings;
    // A profile switched back to its password logs in with it: a token left
    // over from before is not sent.
    return {settings.UserName, settings.Password, settings.signsInWithProvider() ? m_accessToken : QString()};
}

ImapSession::Options MailCheck::imapOptions() const
{
    const ProfileSettings& settings = m_run.ProfileSettings;
    ImapSession::Options options;
    // INBOX is idled on where it is watched, the others are asked with STATUS.
    options.otherFolders = settings.watchedFolders();
    const auto isInbox = [](const QString& name) {
        return name.compare(QLatin1String("INBOX"), Qt::CaseInsensitive) == 0;
    };
    const auto inbox = std::find_if(options.otherFolders.cbegin(), options.otherFolders.cend(), isInbox);
    options.folder = options.otherFolders.takeAt(
        inbox == options.otherFolders.cend() ? 0 : qsizetype(inbox - options.otherFolders.cbegin()));
    options.fetchHeaders = settings.ShowSenders == 1;
    return options;
}

void MailCheck::addCaCertificates(const QList<QSslCertificate>& certificates)
{
    m_conversation.connection().addCaCertificates(certificates);
    m_imap.conversation().connection().addCaCertificates(certificates);
}

void MailCheck::requestToken(TokenFor wanted)
{
    m_tokenFor = wanted;
    m_signIn.requestToken(oauthConfig(), m_run.OAuthRefreshToken, m_run.ProfileSettings.ServerName,
                          m_view.dialogParent());
}

OAuthConfig MailCheck::oauthConfig() const
{
    const ProfileSettings& settings = m_run.ProfileSettings;
    OAuthConfig config;
    config.clientId = settings.OAuthClientId;
    config.clientSecret = m_run.OAuthSecret;
    config.authorizeUrl = QUrl(settings.OAuthAuthorizeUrl);
    config.tokenUrl = QUrl(settings.OAuthTokenUrl);
    config.scope = settings.OAuthScope;
    return config;
}

void MailCheck::tokenReady(const QString& token)
{
    const TokenFor wanted = std::exchange(m_tokenFor, TokenFor::Nobody);
    m_accessToken = token;
    if (wanted == TokenFor::Check)
        connectToServer();
    else if (wanted == TokenFor::Reconnect)
        m_imap.tokenArrived(token);
}

void MailCheck::signInFailed(const QString& message)
{
    if (std::exchange(m_tokenFor, TokenFor::Nobody) == TokenFor::Reconnect) {
        m_imap.stop();
        m_run.AwaitingNotice = false;
        m_checking = true;
    }
    if (!m_checking)
        return;
    // Not signing in now is an answer for a while, as a certificate refused is.
    if (message.isEmpty())
        waitAnInterval();
    // The provider's own words are for the user, never only for a log.
    if (!message.isEmpty())
        m_desktop.message(m_view.dialogParent(), QMessageBox::Warning, ProgramInfo::title(), message);
    showFailure(cannotLogon(), message.isEmpty() ? tr("Not signed in with the provider.") : message);
    endConversation();
    emit checkEnded();
}

void MailCheck::watchNetwork()
{
    // Loaded only once a kept connection has been lost: the watcher then waits
    // to retry, and the network coming back cuts the wait short. Loading it
    // costs a bus connection, a thread and some megabytes, for nothing while
    // the connection holds. A backend that cannot tell, or none at all, never
    // stops the checks: the watcher's own retries go on regardless.
    if (m_networkWatched)
        return;
    m_networkWatched = true;
    // GLib's network monitor first: it reads the kernel's routes itself, where
    // NetworkManager's backend asks over the system bus.
    if (!QNetworkInformation::loadBackendByName(QStringLiteral("glib")) &&
        !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return;
    connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, this,
            [this](QNetworkInformation::Reachability reachability) {
                if (reachability == QNetworkInformation::Reachability::Online)
                    m_imap.networkBack();
            });
}

void MailCheck::checkNow()
{
    m_run.LastCheckTime = QDateTime();
    // Refresh is the user asking again: a certificate refused earlier is asked
    // about anew, and a server that asked us to wait is asked now.
    m_declinedFingerprint.clear();
    m_retryNotBefore = 0;
    m_toldImpossible.clear();
    if (isImap() && m_imap.isWatching()) {
        m_imap.countNow();
        return;
    }
    Timer1_Timer();
}

void MailCheck::keepGreeting(const CheckOutcome& outcome)
{
    // What the About box shows: the latest greeting, also of a check that failed after it.
    if (outcome.greeted) {
        m_run.ServerGreeting = outcome.greeting;
        m_run.ServerTransport = outcome.transport;
    }
}

void MailCheck::imapCounted(const CheckOutcome& outcome)
{
    keepGreeting(outcome);
    m_run.ConnectionNote.clear();
    m_run.FolderNote = folderNote(outcome);
    endConversation();
    m_notification.handleCount(outcome.count, outcome.arrived, sendersOf(outcome));
    emit checkEnded();
}

QString MailCheck::folderNote(const CheckOutcome& outcome)
{
    // "INBOX 3, Lists/qt 2": the folders with unseen mail; then the ones not watched, and why.
    QStringList counts;
    QStringList problems;
    for (const CheckOutcome::FolderCount& folder : outcome.folders) {
        if (!folder.problem.isEmpty())
            problems.append(folder.name + QStringLiteral(": ") + folder.problem);
        else if (folder.unseen > 0)
            counts.append(folder.name + QLatin1Char(' ') + QString::number(folder.unseen));
    }
    return (counts + problems).join(QStringLiteral(", "));
}

QString MailCheck::sendersOf(const CheckOutcome& outcome) const
{
    QStringList lines;
    // Headers fetched before the box was cleared are not shown any more.
    if (m_run.ProfileSettings.ShowSenders == 1 && !outcome.arrivedHeaders.isEmpty()) {
        QList<ArrivedMail> mails;
        for (const QByteArray& header : outcome.arrivedHeaders)
            mails.append(ArrivedMail::fromHeader(header));
        const int arrivals = outcome.folders.isEmpty() ? outcome.arrivals : outcome.folders.first().arrivals;
        lines.append(ArrivedMail::notificationBody(mails, qMax(arrivals, int(mails.size()))));
    }
    // Mail that did not come into the idled folder says where it came.
    for (qsizetype i = 1; i < outcome.folders.size(); ++i) {
        if (outcome.folders.at(i).arrivals > 0)
            lines.append(
                tr("%1: %n new", nullptr, outcome.folders.at(i).arrivals).arg(outcome.folders.at(i).name));
    }
    return lines.join(QLatin1Char('\n'));
}

void MailCheck::imapFailed(const CheckOutcome& outcome, bool willRetry)
{
    if (!willRetry) {
        m_run.ConnectionNote.clear();
        conversationEnded(outcome);
        return;
    }
    watchNetwork();
    keepGreeting(outcome);
    // No box: the watcher reconnects by itself. A count already shown stays
    // while it does; the tooltip and the About box say why.
    //: The tray icon's tooltip and the About box, while a watched folder's
    //: lost connection is made anew; %1 says why it was lost.
    m_run.ConnectionNote = tr("Reconnecting: %1").arg(outcome.description);
    emit dialogue(QStringLiteral("Reconnecting: ") + outcome.description);
    if (m_run.LastCheckTime.isNull() || m_checking) {
        m_view.setStatusColor(StatusColors::failure());
        m_view.setStatusText(problem());
    }
    m_view.UpdateTrayIcon();
    endConversation();
    emit checkEnded();
}

void MailCheck::conversationEnded(const CheckOutcome& outcome)
{
    keepGreeting(outcome);
    if (outcome.end == CheckOutcome::End::TokenRefused && m_run.ProfileSettings.signsInWithProvider()) {
        // The check goes on with a refreshed token, or asks to sign in again.
        m_tokenFor = TokenFor::Check;
        m_signIn.tokenRefused();
        return;
    }
    switch (outcome.end) {
    case CheckOutcome::End::Counted:
        m_run.ConnectionNote.clear();
        endConversation();
        m_notification.handleCount(outcome.count);
        // When the next check falls due is worked out now, with the check's
        // own work, rather than at the first tick of the idle time after it.
        checkIsDue();
        emit checkEnded();
        return;
    case CheckOutcome::End::InvalidUser:
        showFailure(invalidUser(), outcome.description);
        break;
    case CheckOutcome::End::CannotLogon:
        showFailure(cannotLogon(), outcome.description);
        // In memory only: the next check asks for the password again.
        m_run.ProfileSettings.Password.clear();
        break;
    case CheckOutcome::End::TryLater:
        // The password is right, the moment is not: it is kept, and the server
        // is left alone for an interval rather than asked again in five seconds.
        showFailure(problem(), outcome.description);
        waitAnInterval();
        break;
    case CheckOutcome::End::LoginImpossible:
        showFailure(cannotLogon(), outcome.description);
        tellOnce(outcome.description);
        waitAnInterval();
        break;
    case CheckOutcome::End::UntrustedCertificate:
        // Nothing has been sent over this connection; it goes before the question.
        m_conversation.close();
        if (askToTrustCertificate(outcome)) {
            // Straight into the next check, which now accepts the certificate.
            m_checking = false;
            m_imap.stop();
            startCheck();
            return;
        }
        showFailure(problem(), outcome.certificateErrors.join(QLatin1Char(' ')));
        break;
    case CheckOutcome::End::TokenRefused:
        showFailure(cannotLogon(), outcome.description);
        break;
    case CheckOutcome::End::ServerClosed:
    case CheckOutcome::End::SocketError:
        // The conversation has already let go of the server while the user reads this.
        if (!isImap())
            m_desktop.message(m_view.dialogParent(), QMessageBox::Warning, ProgramInfo::title(),
                              tr("The following TCP/IP communications error was reported:") +
                                  QStringLiteral(" \r\n\r\n") + outcome.description);
        showFailure(problem(), outcome.description);
        break;
    }
    endConversation();
    emit checkEnded();
}

void MailCheck::showFailure(const QString& status, const QString& reason)
{
    m_view.setStatusColor(StatusColors::failure());
    m_view.setStatusText(status);
    // Why, in one line, for the tooltip and the About box; the title and the
    // icon keep what the last count showed.
    QString why = reason.simplified();
    if (why.isEmpty())
        why = status;
    m_run.ConnectionNote = why;
    m_view.UpdateTrayIcon();
}

void MailCheck::waitAnInterval()
{
    const qint64 minutes = qMax<qint64>(1, m_run.ProfileSettings.Interval);
    m_retryNotBefore = m_clock.msecsSinceEpoch() + minutes * 60 * 1000;
}

void MailCheck::tellOnce(const QString& reason)
{
    // Said once for the server and the way it is set up; the status line and
    // the tooltip keep saying it.
    const ProfileSettings& settings = m_run.ProfileSettings;
    const QString key = settings.ServerName + QLatin1Char('\n') + QString::number(settings.Security) +
                        QLatin1Char('\n') + reason;
    if (std::exchange(m_toldImpossible, key) == key)
        return;
    QString text = reason;
    if (settings.Security == ServerEndpoint::Plain)
        text += QStringLiteral("\r\n\r\n") +
                tr("Choose STARTTLS or SSL/TLS as the security in the server options (the … button beside "
                   "the server's name).");
    m_desktop.message(m_view.dialogParent(), QMessageBox::Warning, ProgramInfo::title(), text);
}

QString MailCheck::fingerprintLines(const QString& fingerprint)
{
    // A SHA-256 fingerprint is 32 pairs: two lines of 16, never broken inside a pair.
    const QStringList pairs = fingerprint.split(QLatin1Char(':'));
    QStringList lines;
    for (qsizetype first = 0; first < pairs.size(); first += FingerprintPairsPerLine)
        lines.append(pairs.mid(first, FingerprintPairsPerLine).join(QLatin1Char(':')));
    return lines.join(QStringLiteral("\r\n"));
}

bool MailCheck::askToTrustCertificate(const CheckOutcome& outcome)
{
    ProfileSettings& settings = m_run.ProfileSettings;
    // No holds for a while: the same certificate is not asked about again until
    // Interval minutes have passed or the user chooses Refresh.
    if (!m_declinedFingerprint.isEmpty() && m_declinedFingerprint == outcome.certificateFingerprint &&
        minutesBetween(m_declinedAt, m_clock.now()) < settings.Interval)
        return false;
    const QString crlf = QStringLiteral("\r\n");
    const QString protocol = isImap() ? QStringLiteral("IMAP") : QStringLiteral("POP3");
    QString text;
    if (!settings.TrustedCertificate.isEmpty())
        //: %1 is POP3 or IMAP, %2 the server's name.
        text +=
            tr("The certificate of the %1 server %2 has changed.").arg(protocol, settings.ServerName) + crlf;
    //: %1 is POP3 or IMAP, %2 the server's name; the reasons follow on lines of their own.
    text += tr("The %1 server %2 presented a certificate that cannot be trusted:")
                .arg(protocol, settings.ServerName) +
            crlf + crlf;
    for (const QString& error : outcome.certificateErrors)
        text += error + crlf;
    text += crlf + tr("SHA-256 fingerprint:") + crlf + fingerprintLines(outcome.certificateFingerprint) +
            crlf + crlf +
            //: The blank before the question mark is PostOwl's own.
            tr("Trust this certificate for profile %1 ?").arg(settings.ProfileName);
    // The check stays under way while the question is open, so no other check
    // can start and ask the same question on top of it.
    const auto answer = m_desktop.message(m_view.dialogParent(), QMessageBox::Question, ProgramInfo::title(),
                                          text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes || outcome.certificateFingerprint.isEmpty()) {
        m_declinedFingerprint = outcome.certificateFingerprint;
        m_declinedAt = m_clock.now();
        return false;
    }
    m_declinedFingerprint.clear();
    settings.TrustedCertificate = outcome.certificateFingerprint;
    if (!m_store.saveKey(settings, &ProfileSettings::TrustedCertificate))
        qWarning("PostOwl: the trusted certificate could not be saved");
    return true;
}

void MailCheck::endConversation()
{
    m_conversation.close();
    m_checking = false;
    if (m_started)
        tickUnlessWatching();
}
