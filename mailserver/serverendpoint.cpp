/*
 * Strips IPv6 brackets from a host, compares endpoints and compares logins.
 */
#include "serverendpoint.h"

QString ServerEndpoint::hostName() const
{
    // "[::1]" gives "::1"; "[]" is too short and comes back unchanged.
    const bool bracketed =
        host.size() > 2 && host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']'));
    return bracketed ? host.mid(1, host.size() - 2) : host;
}

bool ServerEndpoint::operator==(const ServerEndpoint& other) const
{
    return host == other.host && port == other.port && security == other.security &&
           trustedCertificate == other.trustedCertificate;
}

bool MailCredentials::sameLogin(const MailCredentials& other) const
{
    // The bearer token itself is not compared, only whether each side signs in with one.
    return userName == other.userName && password == other.password &&
           signsInWithToken() == other.signsInWithToken();
}
