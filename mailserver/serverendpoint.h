#pragma once

#include <QString>

// Where and how a mail server is reached, built once from the profile and
// compared as a whole. It is the one place that says whether a connection
// begins in the clear and turns to TLS (IMAP's STARTTLS, POP3's STLS).
struct ServerEndpoint
{
    enum Security { Plain = 0, StartTls = 1, ImplicitTls = 2 };

    // As the profile names it: an IPv6 literal may stand in brackets.
    QString host;
    quint16 port = 0;
    int security = Plain;
    // SHA-256 fingerprint of the certificate the user chose to trust; empty for none.
    QString trustedCertificate;

    bool startsTls() const { return security == StartTls; }
    // The host without the brackets of an IPv6 literal ("[::1]" is ::1).
    QString hostName() const;

    bool operator==(const ServerEndpoint& other) const;
    bool operator!=(const ServerEndpoint& other) const { return !(*this == other); }
};

// Who logs in: with the password, or with the provider's access token where there is one.
struct MailCredentials
{
    QString userName;
    QString password;
    QString bearerToken;

    bool signsInWithToken() const { return !bearerToken.isEmpty(); }
    // A refreshed token is the same sign-in; a token instead of a password is not.
    bool sameLogin(const MailCredentials& other) const;
};
