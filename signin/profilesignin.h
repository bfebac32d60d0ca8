#pragma once

#include "oauthconfig.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class Clock;
class Desktop;
class NetworkAccess;
class OAuthFlow;
class QWidget;
class TokenRefresher;

// The provider's sign-in of one profile over a run: the access token, kept
// fresh and refreshed before it is sent once it is due; a refused token
// refreshed once; the question to sign in again where only the user can mend
// it; and "Sign in…" from the Account dialog. A check asks for a token and
// says when the server refused it; nothing of the tokens leaves this class
// but the refresh token, which goes to the keyring.
class ProfileSignIn : public QObject
{
    Q_OBJECT

public:
    ProfileSignIn(NetworkAccess& network, Desktop& desktop, const Clock& clock, QObject* parent = nullptr);
    ~ProfileSignIn() override;

    // A check wants a token: tokenReady or failed follows, always after
    // return, once the user was asked to sign in where that is the only way.
    // storedRefreshToken: what the keyring held, until the provider hands out
    // another; server and dialogParent: for the question.
    void requestToken(const OAuthConfig& config, const QString& storedRefreshToken, const QString& server,
                      QWidget* dialogParent);
    // The mail server refused the token last handed out; the answer follows as for requestToken().
    void tokenRefused();
    // Nobody waits for a token any more.
    void cancel();
    // "Sign in…": done gets the empty text on success, else why not, for the user.
    void signIn(const OAuthConfig& config, std::function<void(const QString& error)> done);

signals:
    void tokenReady(const QString& accessToken);
    // No token for the request: the provider's words for the user, or empty
    // when the user chose not to sign in.
    void failed(const QString& message);
    // The provider handed out a new refresh token: the keyring keeps it.
    void refreshTokenChanged(const QString& refreshToken);

private:
    TokenRefresher& tokens(const QString& storedRefreshToken);
    OAuthFlow& flow();
    void askToSignIn();
    void answer(const QString& token, const QString& failure);

    NetworkAccess& m_network;
    Desktop& m_desktop;
    const Clock& m_clock;
    // Made for a profile that signs in with the provider only.
    std::unique_ptr<TokenRefresher> m_tokens;
    std::unique_ptr<OAuthFlow> m_flow;
    std::function<void(const QString&)> m_signedInThen;
    QString m_server;
    QPointer<QWidget> m_dialogParent;
    bool m_awaiting = false; // a request waits for its answer
};
