/*
 * Hands out access tokens, from memory while one is fresh or else through a refresh-grant post to
 * the token endpoint. Both requestAccessToken and tokenRefused lead into refresh, and m_refreshing
 * keeps that to one post at a time. take records a granted token with the clock's time and passes
 * any new refresh token to the store callback. Every answer is a signal that comes after the
 * caller returns, either through a zero timer or through the endpoint's callback.
 */
#include "tokenrefresher.h"

#include "clock.h"
#include "tokenendpoint.h"

#include <QCoreApplication>
#include <QTimer>

TokenRefresher::TokenRefresher(NetworkAccess& network, const Clock& clock, QObject* parent)
    : QObject(parent), m_network(network), m_clock(clock)
{
}

void TokenRefresher::setRefreshToken(const QString& refreshToken)
{
    m_refreshToken = refreshToken;
    // The held access token is dropped, so the next request refreshes with the refresh token just
    // set.
    m_access = {};
}

void TokenRefresher::takeTokens(const OAuthTokens& tokens)
{
    // A token from an interactive sign-in that the server refuses is refreshed once; only a
    // refused token that came from a refresh leads to signing in again.
    m_fromRefresh = false;
    take(tokens);
}

void TokenRefresher::take(const OAuthTokens& tokens)
{
    m_access = AccessToken(tokens.accessToken, m_clock.now(), tokens.expiresInSeconds);
    if (!tokens.refreshToken.isEmpty()) {
        m_refreshToken = tokens.refreshToken;
        if (m_store)
            m_store(m_refreshToken);
    }
}

void TokenRefresher::requestAccessToken()
{
    if (m_access.isFresh(m_clock.now())) {
        // Emitting from the event loop keeps the answer after return. If tokenRefused or
        // setRefreshToken cleared the token in the meantime, the request starts over.
        QTimer::singleShot(0, this, [this] {
            if (!m_access.isNull())
                emit accessTokenReady(m_access.value());
            else
                requestAccessToken();
        });
        return;
    }
    refresh();
}

void TokenRefresher::tokenRefused()
{
    // The post under way already answers this refusal.
    if (m_refreshing)
        return;
    m_access = {};
    if (m_fromRefresh) {
        // Nothing is gained by refreshing again: only the user can sign in anew.
        m_refreshToken.clear();
        QTimer::singleShot(0, this, [this] {
            emit signInRequired(QCoreApplication::translate(
                "TokenRefresher", "The mail server no longer accepts this sign-in. Sign in again."));
        });
        return;
    }
    refresh();
}

void TokenRefresher::refresh()
{
    if (m_refreshing)
        return; // its answer serves this request too
    m_access = {};
    if (m_refreshToken.isEmpty()) {
        QTimer::singleShot(0, this, [this] {
            emit signInRequired(QCoreApplication::translate(
                "TokenRefresher", "Sign in with the provider to check this mailbox."));
        });
        return;
    }
    if (const QString problem = m_config.problem(); !problem.isEmpty()) {
        QTimer::singleShot(0, this, [this, problem] { emit failed(problem); });
        return;
    }
    m_refreshing = true;
    const FormFields grant = {{QStringLiteral("grant_type"), QStringLiteral("refresh_token")},
                              {QStringLiteral("refresh_token"), m_refreshToken}};
    TokenEndpoint::post(m_network, m_config, grant, this, [this](const TokenEndpoint::Answer& answer) {
        m_refreshing = false;
        switch (answer.outcome) {
        case TokenEndpoint::Outcome::Granted:
            m_fromRefresh = true;
            take(answer.tokens);
            emit accessTokenReady(m_access.value());
            break;
        case TokenEndpoint::Outcome::SignInAgain:
            m_refreshToken.clear();
            emit signInRequired(answer.message);
            break;
        case TokenEndpoint::Outcome::Failed:
            emit failed(answer.message);
            break;
        }
    });
}
