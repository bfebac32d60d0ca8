/*
 * Runs one browser sign-in. start() resolves the client, makes a fresh PKCE verifier and state,
 * opens the redirect listener and sends the browser to authorizeUrl(). The listener's code goes to
 * exchange(), which posts it to the token endpoint. Its refusal, the timeout or a failed start go
 * through fail(). m_attempt counts starts and cancels, so a token answer that arrives after the
 * flow was abandoned or restarted is dropped.
 */
#include "oauthflow.h"

#include "adminconsent.h"
#include "desktop.h"
#include "formbody.h"
#include "oauthproviders.h"
#include "pkce.h"
#include "tokenendpoint.h"

#include <QCoreApplication>

OAuthFlow::OAuthFlow(NetworkAccess& network, Desktop& desktop, QObject* parent)
    : QObject(parent), m_network(network), m_desktop(desktop)
{
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(DefaultTimeoutMs);
    // The timer is single-shot. It runs from the moment the browser page opens until a code
    // arrives, and a lapse ends the sign-in through fail().
    connect(&m_timeout, &QTimer::timeout, this, [this] {
        fail(QCoreApplication::translate("OAuthFlow", "The sign-in page did not come back in time."));
    });
    connect(&m_listener, &RedirectListener::codeReceived, this, &OAuthFlow::exchange);
    connect(&m_listener, &RedirectListener::errorReceived, this,
            [this](const QString& error, const QString& description) { fail(refusal(error, description)); });
}

OAuthFlow::~OAuthFlow()
{
    delete m_addressWindow;
}

QString OAuthFlow::refusal(const QString& error, const QString& description) const
{
    // An error that needs an administrator is explained with what to ask for. Any other error is
    // shown in the provider's own words, cleaned by describeError().
    const QString consent = AdminConsent::explain(error, description, m_config);
    if (!consent.isEmpty())
        return consent;
    return QCoreApplication::translate("OAuthFlow", "The provider did not sign PostOwl in (%1).")
        .arg(TokenEndpoint::describeError(error, description));
}

void OAuthFlow::start(const OAuthConfig& config)
{
    // Cancelling first bumps m_attempt and closes the old listener, so nothing from a previous
    // sign-in can reach this one.
    cancel();
    m_running = true;
    // m_config holds the built-in client, so that authorizeUrl(), the token post and AdminConsent
    // all use the same client ID. problem() applies the same filling itself.
    m_config = config.withBuiltInClient();
    if (const QString problem = config.problem(); !problem.isEmpty()) {
        fail(problem);
        return;
    }
    m_verifier = Pkce::newVerifier();
    m_state = Pkce::newState();
    // The redirect each provider accepts from a desktop app: Microsoft's is
    // http://localhost, the others' http://127.0.0.1.
    const QString host =
        OAuthProviders::matching(config.authorizeUrl.toString(), config.tokenUrl.toString()).redirectHost;
    if (!m_listener.listen(m_state, host)) {
        fail(QCoreApplication::translate("OAuthFlow", "PostOwl cannot wait for the sign-in page: %1")
                 .arg(QCoreApplication::translate("OAuthFlow", "no free port on 127.0.0.1.")));
        return;
    }
    // Kept because the token request must repeat exactly the redirect_uri the authorization
    // request carried.
    m_redirectUri = m_listener.redirectUri();
    m_timeout.start();
    m_addressWindow = m_desktop.openSignInPage(authorizeUrl());
}

void OAuthFlow::cancel()
{
    m_running = false;
    ++m_attempt;
    m_timeout.stop();
    m_listener.close();
    delete m_addressWindow;
}

QUrl OAuthFlow::authorizeUrl() const
{
    QByteArray address = m_config.authorizeUrl.adjusted(QUrl::RemoveFragment).toEncoded();
    address += m_config.authorizeUrl.hasQuery() ? '&' : '?';
    address += formBody({{QStringLiteral("response_type"), QStringLiteral("code")},
                         {QStringLiteral("client_id"), m_config.clientId},
                         {QStringLiteral("redirect_uri"), m_redirectUri.toString()},
                         {QStringLiteral("scope"), m_config.scope},
                         {QStringLiteral("state"), m_state},
                         {QStringLiteral("code_challenge"), Pkce::challenge(m_verifier)},
                         {QStringLiteral("code_challenge_method"), QStringLiteral("S256")}});
    return QUrl::fromEncoded(address, QUrl::StrictMode);
}

void OAuthFlow::exchange(const QString& code)
{
    m_timeout.stop();
    delete m_addressWindow;
    // Captured so the answer can tell whether cancel() or another start() happened while the post
    // was on its way.
    const quint64 attempt = m_attempt;
    const FormFields grant = {{QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
                              {QStringLiteral("code"), code},
                              {QStringLiteral("redirect_uri"), m_redirectUri.toString()},
                              {QStringLiteral("code_verifier"), m_verifier}};
    TokenEndpoint::post(
        m_network, m_config, grant, this, [this, attempt](const TokenEndpoint::Answer& answer) {
            if (attempt != m_attempt)
                return;
            if (answer.outcome != TokenEndpoint::Outcome::Granted) {
                // The token endpoint gives its error as one text, so it goes in as the description
                // with no separate error code.
                const QString consent = AdminConsent::explain(QString(), answer.message, m_config);
                fail(consent.isEmpty() ? answer.message : consent);
                return;
            }
            m_running = false;
            delete m_addressWindow;
            m_verifier.clear();
            emit signedIn(answer.tokens);
        });
}

void OAuthFlow::fail(const QString& message)
{
    // cancel() emits nothing, so the failed signal here is the only one this attempt sends.
    cancel();
    m_verifier.clear();
    emit failed(message);
}
