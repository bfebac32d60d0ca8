/*
 * Lists the providers whose sign-in addresses are known, and finds the one a profile's addresses
 * or name belong to. Each call to presets() builds the list anew, so the tr() texts follow the
 * current language. Both lookups fall back to the last entry, "Other provider".
 */
#include "oauthproviders.h"

#ifndef POSTOWL_MICROSOFT_CLIENT_ID
// Each macro defaults to empty. A build that sets none of them has no built-in client, so
// withBuiltInClient() leaves the ID empty and problem() shows the preset's withoutClientId text.
#define POSTOWL_MICROSOFT_CLIENT_ID ""
#endif
#ifndef POSTOWL_GOOGLE_CLIENT_ID
#define POSTOWL_GOOGLE_CLIENT_ID ""
#endif
#ifndef POSTOWL_GOOGLE_CLIENT_SECRET
#define POSTOWL_GOOGLE_CLIENT_SECRET ""
#endif

QList<OAuthProvider> OAuthProviders::presets()
{
    OAuthProvider microsoft;
    microsoft.name = QStringLiteral("Microsoft");
    microsoft.authorizeUrl = QStringLiteral("https://login.microsoftonline.com/common/oauth2/v2.0/authorize");
    microsoft.tokenUrl = QStringLiteral("https://login.microsoftonline.com/common/oauth2/v2.0/token");
    microsoft.scope = QStringLiteral("https://outlook.office.com/IMAP.AccessAsUser.All "
                                     "https://outlook.office.com/POP.AccessAsUser.All offline_access");
    microsoft.builtInClientId = QStringLiteral(POSTOWL_MICROSOFT_CLIENT_ID);
    microsoft.redirectHost = QStringLiteral("localhost");
    microsoft.adminConsentUrl = QStringLiteral(
        "https://login.microsoftonline.com/organizations/v2.0/adminconsent?client_id={client_id}"
        "&scope=https://outlook.office.com/IMAP.AccessAsUser.All%20https://outlook.office.com/"
        "POP.AccessAsUser.All&redirect_uri=http://localhost");
    microsoft.withoutClientId =
        tr("This build of PostOwl has no client ID for Microsoft: register one as the README says under "
           "\"Signing in with the provider\" and enter it in the Server options.");

    OAuthProvider google;
    google.name = QStringLiteral("Google");
    google.authorizeUrl = QStringLiteral("https://accounts.google.com/o/oauth2/v2/auth");
    google.tokenUrl = QStringLiteral("https://oauth2.googleapis.com/token");
    google.scope = QStringLiteral("https://mail.google.com/");
    google.builtInClientId = QStringLiteral(POSTOWL_GOOGLE_CLIENT_ID);
    google.builtInClientSecret = QStringLiteral(POSTOWL_GOOGLE_CLIENT_SECRET);
    google.adminConsentUrl = QStringLiteral("https://admin.google.com/ac/owl/list?tab=configuredApps");
    google.withoutClientId = tr("This build of PostOwl has no client ID for Google: choose Password and "
                                "type an app password instead (https://myaccount.google.com/apppasswords), "
                                "or enter a client ID of your own in the Server options.");

    // Its addresses stay empty and it is marked editable, so matching() never returns it through a
    // comparison, only as the fallback.
    OAuthProvider other;
    other.name = tr("Other provider");
    other.editable = true;
    return {microsoft, google, other};
}

OAuthProvider OAuthProviders::matching(const QString& authorizeUrl, const QString& tokenUrl)
{
    const QList<OAuthProvider> all = presets();
    for (const OAuthProvider& provider : all) {
        // Comparison is exact after trimming the given addresses. A trailing blank still matches a
        // preset, but any other difference in the address, such as another tenant path in place of
        // "common", gives "Other provider".
        if (!provider.editable && provider.authorizeUrl == authorizeUrl.trimmed() &&
            provider.tokenUrl == tokenUrl.trimmed())
            return provider;
    }
    return all.last();
}

OAuthProvider OAuthProviders::named(const QString& name)
{
    const QList<OAuthProvider> all = presets();
    for (const OAuthProvider& provider : all) {
        // The name compared includes the translated name of "Other provider", which is built in
        // the current language.
        if (provider.name == name)
            return provider;
    }
    return all.last();
}
