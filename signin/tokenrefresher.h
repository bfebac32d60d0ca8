#pragma once

#include "accesstoken.h"
#include "oauthconfig.h"
#include "oauthtokens.h"

#include <QObject>

#include <functional>

class Clock;
class NetworkAccess;

// Keeps the access token of one profile fresh with the refresh grant. The
// access token lives here, in memory only; the refresh token comes from the
// caller's store and goes back there through a callback each time the
// provider hands out a new one. A token the server refused is refreshed once;
// a refused token that came from a refresh means the sign-in itself is no
// longer good: it is forgotten for the run and the user is asked to sign in
// again, as a refused password is asked for again. However the server
// behaves, refreshing never becomes a loop.
class TokenRefresher : public QObject
{
    Q_OBJECT

public:
    using StoreRefreshToken = std::function<void(const QString& refreshToken)>;

    // The clock says when a token is due for its refresh.
    TokenRefresher(NetworkAccess& network, const Clock& clock, QObject* parent = nullptr);

    // A preset's built-in client ID serves where the profile gives none.
    void setConfig(const OAuthConfig& config) { m_config = config.withBuiltInClient(); }
    const OAuthConfig& config() const { return m_config; }
    // The refresh token as the caller's store holds it; not stored back.
    void setRefreshToken(const QString& refreshToken);
    // Called with every refresh token the provider hands out.
    void setStoreRefreshToken(StoreRefreshToken store) { m_store = std::move(store); }

    // The tokens of an interactive sign-in (OAuthFlow::signedIn): the access
    // token is kept, the refresh token stored.
    void takeTokens(const OAuthTokens& tokens);

    // Asks for an access token. The answer always comes after return: the
    // token held when it is fresh, else one from the refresh grant.
    void requestAccessToken();
    // The mail server refused the token last handed out: accessTokenReady
    // follows with a refreshed one, or signInRequired.
    void tokenRefused();

signals:
    void accessTokenReady(const QString& accessToken);
    // The refresh token is gone or no longer accepted: only signing in again helps.
    void signInRequired(const QString& message);
    void failed(const QString& message);

private:
    void refresh();
    void take(const OAuthTokens& tokens);

    NetworkAccess& m_network;
    OAuthConfig m_config;
    QString m_refreshToken;
    StoreRefreshToken m_store;
    const Clock& m_clock;
    AccessToken m_access;
    bool m_refreshing = false;
    // The token held came from a refresh, not from signing in.
    bool m_fromRefresh = false;
};
