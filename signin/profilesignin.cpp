/*
 * Serves one profile's sign-in with the provider. The TokenRefresher and the OAuthFlow are made
 * lazily by tokens() and flow(). requestToken() and tokenRefused() set m_awaiting, and answer()
 * turns the refresher's result into exactly one tokenReady or failed while that flag is set. When
 * the refresher says only a new sign-in helps, askToSignIn() asks the user, runs signIn() and then
 * requests a token again. signIn() creates the refresher before the flow, which the flow's
 * signedIn handler relies on.
 */
#include "profilesignin.h"

#include "desktop.h"
#include "oauthflow.h"
#include "programinfo.h"
#include "tokenrefresher.h"

#include <utility>

ProfileSignIn::ProfileSignIn(NetworkAccess& network, Desktop& desktop, const Clock& clock, QObject* parent)
    : QObject(parent), m_network(network), m_desktop(desktop), m_clock(clock)
{
}

ProfileSignIn::~ProfileSignIn() = default;

TokenRefresher& ProfileSignIn::tokens(const QString& storedRefreshToken)
{
    // Only the first call uses storedRefreshToken. Later calls return the same refresher and
    // ignore the argument.
    if (m_tokens)
        return *m_tokens;
    m_tokens = std::make_unique<TokenRefresher>(m_network, m_clock);
    m_tokens->setRefreshToken(storedRefreshToken);
    // Every new refresh token replaces the stored one.
    m_tokens->setStoreRefreshToken(
        [this](const QString& refreshToken) { emit refreshTokenChanged(refreshToken); });
    connect(m_tokens.get(), &TokenRefresher::accessTokenReady, this,
            [this](const QString& token) { answer(token, QString()); });
    connect(m_tokens.get(), &TokenRefresher::signInRequired, this, [this] {
        // Without a waiting request, nobody is asked to sign in. A background refresh that needs
        // the user stays silent.
        if (m_awaiting)
            askToSignIn();
    });
    connect(m_tokens.get(), &TokenRefresher::failed, this,
            [this](const QString& message) { answer(QString(), message); });
    return *m_tokens;
}

OAuthFlow& ProfileSignIn::flow()
{
    if (m_flow)
        return *m_flow;
    m_flow = std::make_unique<OAuthFlow>(m_network, m_desktop);
    connect(m_flow.get(), &OAuthFlow::signedIn, this, [this](const OAuthTokens& signedIn) {
        // m_tokens is never null here, because signIn() calls tokens() before flow().
        m_tokens->takeTokens(signedIn);
        // The callback is taken out before it runs. A callback that starts another sign-in
        // therefore sets a new one instead of having it cleared, and each callback runs at most
        // once.
        if (auto done = std::exchange(m_signedInThen, {}))
            done(QString());
    });
    connect(m_flow.get(), &OAuthFlow::failed, this, [this](const QString& message) {
        if (auto done = std::exchange(m_signedInThen, {}))
            done(message);
    });
    return *m_flow;
}

void ProfileSignIn::requestToken(const OAuthConfig& config, const QString& storedRefreshToken,
                                 const QString& server, QWidget* dialogParent)
{
    // The flag is set before the refresher is asked, so answer() accepts whatever it reports.
    m_awaiting = true;
    m_server = server;
    m_dialogParent = dialogParent;
    TokenRefresher& refresher = tokens(storedRefreshToken);
    refresher.setConfig(config);
    refresher.requestAccessToken();
}

void ProfileSignIn::tokenRefused()
{
    // Without a refresher no token was handed out, so there is nothing to refresh and no signal
    // follows.
    if (!m_tokens)
        return;
    m_awaiting = true;
    m_tokens->tokenRefused();
}

void ProfileSignIn::cancel()
{
    // The refresher and any running flow carry on. Their results reach answer() and are dropped
    // there.
    m_awaiting = false;
}

void ProfileSignIn::signIn(const OAuthConfig& config, std::function<void(const QString& error)> done)
{
    m_signedInThen = std::move(done);
    // The refresher takes the same config, so the tokens the flow brings are later refreshed
    // against the same client and addresses.
    tokens(QString()).setConfig(config);
    flow().start(config);
}

void ProfileSignIn::askToSignIn()
{
    const auto choice = m_desktop.message(m_dialogParent, QMessageBox::Question, ProgramInfo::title(),
                                          //: %1 is the mail server's name.
                                          tr("Sign in to %1 in your web browser?").arg(m_server),
                                          QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (choice != QMessageBox::Yes) {
        // An empty failure text is how failed tells the caller that the user declined.
        answer(QString(), QString());
        return;
    }
    // The request goes on with the token the sign-in brings.
    signIn(m_tokens->config(), [this](const QString& error) {
        if (!error.isEmpty())
            answer(QString(), error);
        else if (m_awaiting)
            m_tokens->requestAccessToken();
    });
}

void ProfileSignIn::answer(const QString& token, const QString& failure)
{
    // Only a request that waits is answered: a refresh for nobody stays quiet.
    if (!std::exchange(m_awaiting, false))
        return;
    // An empty token always means failure, whether the failure text is empty or not.
    if (token.isEmpty())
        emit failed(failure);
    else
        emit tokenReady(token);
}
