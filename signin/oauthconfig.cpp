/*
 * Checks whether a sign-in configuration can be used and fills in a preset's built-in client where
 * the profile has none. problem() looks at the client ID first, through withBuiltInClient(), and
 * then at each address through carriesSecretsSafely(). It returns the first problem found, or an
 * empty text when there is none.
 */
#include "oauthconfig.h"

#include "oauthproviders.h"

#include <QCoreApplication>
#include <QHostAddress>

namespace {

bool carriesSecretsSafely(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    const QHostAddress host(url.host());
    return url.scheme() == QLatin1String("http") && !host.isNull() && host.isLoopback();
}

} // namespace

OAuthConfig OAuthConfig::withBuiltInClient() const
{
    // A profile's own client ID, if not blank after trimming, is kept together with its own
    // secret, unchanged.
    if (!clientId.trimmed().isEmpty())
        return *this;
    const OAuthProvider provider = OAuthProviders::matching(authorizeUrl.toString(), tokenUrl.toString());
    OAuthConfig builtIn = *this;
    // Both ID and secret come from the preset, replacing any secret the profile held. "Other
    // provider" has neither, so for unknown addresses the ID stays empty.
    builtIn.clientId = provider.builtInClientId;
    builtIn.clientSecret = provider.builtInClientSecret;
    return builtIn;
}

QString OAuthConfig::problem() const
{
    if (withBuiltInClient().clientId.trimmed().isEmpty()) {
        const OAuthProvider provider = OAuthProviders::matching(authorizeUrl.toString(), tokenUrl.toString());
        return provider.withoutClientId.isEmpty()
                   ? QCoreApplication::translate("OAuthConfig", "The client ID for signing in is missing.")
                   : provider.withoutClientId;
    }
    if (!carriesSecretsSafely(authorizeUrl))
        return QCoreApplication::translate("OAuthConfig", "The sign-in page must be an https:// address.");
    if (!carriesSecretsSafely(tokenUrl))
        return QCoreApplication::translate("OAuthConfig", "The token address must be an https:// address.");
    return {};
}
