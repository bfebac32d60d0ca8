/*
 * Builds the raw SASL initial responses from UTF-8 text; the caller base64-encodes them.
 */
#include "saslmessage.h"

QByteArray SaslMessage::plain(const QString& userName, const QString& password)
{
    return '\0' + userName.toUtf8() + '\0' + password.toUtf8();
}

QByteArray SaslMessage::xoauth2(const QString& userName, const QString& token)
{
    // For user "a" and token "t" this gives "user=a", ^A, "auth=Bearer t", ^A, ^A.
    return "user=" + userName.toUtf8() + "\x01" + "auth=Bearer " + token.toUtf8() + "\x01\x01";
}

QByteArray SaslMessage::oauthBearer(const QString& userName, const QString& host, quint16 port,
                                    const QString& token)
{
    // "=" first, so the "=" of "=2C" is not escaped again.
    QByteArray name = userName.toUtf8();
    // For example, "a,b=c" becomes "a=2Cb=3Dc".
    name.replace("=", "=3D").replace(",", "=2C");
    return "n,a=" + name + ",\x01" + "host=" + host.toUtf8() + "\x01" + "port=" + QByteArray::number(port) +
           "\x01" + "auth=Bearer " + token.toUtf8() + "\x01\x01";
}
