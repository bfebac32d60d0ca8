/*
 * Turns a sign-in error into a message asking for an administrator's approval, or returns empty
 * for any other error. asksForAdministrator recognises the cases from the error code and
 * description; explain names the provider matched by the configured URLs and, when that provider
 * has a consent address, fills in the client id.
 */
#include "adminconsent.h"

#include "oauthconfig.h"
#include "oauthproviders.h"

#include <QCoreApplication>
#include <QUrl>

namespace {

bool asksForAdministrator(const QString& error, const QString& description)
{
    static const QStringList errors = {QStringLiteral("consent_required"),
                                       QStringLiteral("admin_consent_required"),
                                       QStringLiteral("admin_policy_enforced")};
    if (errors.contains(error) || description.contains(QLatin1String("AADSTS65001")) ||
        description.contains(QLatin1String("AADSTS90094")))
        return true;
    // Some errors carry these codes only inside the description text.
    for (const QString& code : errors) {
        if (description.contains(code))
            return true;
    }
    // E.g. access_denied with a description mentioning "Admin" matches, since case is ignored.
    return error == QLatin1String("access_denied") &&
           (description.contains(QLatin1String("admin"), Qt::CaseInsensitive) ||
            description.contains(QLatin1String("consent"), Qt::CaseInsensitive));
}

} // namespace

QString AdminConsent::explain(const QString& error, const QString& description, const OAuthConfig& config)
{
    if (!asksForAdministrator(error, description))
        return {};
    const OAuthProvider provider =
        OAuthProviders::matching(config.authorizeUrl.toString(), config.tokenUrl.toString());
    const QString first =
        QCoreApplication::translate("AdminConsent", "Your organisation has to approve PostOwl for reading "
                                                    "mail before you can sign in with %1.")
            .arg(provider.editable ? config.authorizeUrl.host() : provider.name);
    if (provider.adminConsentUrl.isEmpty())
        return first + QLatin1Char(' ') +
               QCoreApplication::translate("AdminConsent", "Ask an administrator to approve it.");
    QString link = provider.adminConsentUrl;
    // Percent-encoding keeps characters such as "&" in the client id from breaking the link's
    // query.
    link.replace(QLatin1String("{client_id}"),
                 QString::fromLatin1(QUrl::toPercentEncoding(config.withBuiltInClient().clientId)));
    return first + QLatin1Char(' ') +
           QCoreApplication::translate("AdminConsent", "Ask an administrator to approve it here: %1")
               .arg(link);
}
