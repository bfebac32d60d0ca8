#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>

// A provider whose sign-in addresses are known, so the user fills in at most
// the client ID of an app registration: none when the build has one built in.
struct OAuthProvider
{
    QString name;
    QString authorizeUrl;
    QString tokenUrl;
    QString scope;
    // "Other provider": the addresses and the scope are the user's to fill in.
    bool editable = false;
    // Set once by whoever builds PostOwl (the CMake cache variables
    // POSTOWL_MICROSOFT_CLIENT_ID, POSTOWL_GOOGLE_CLIENT_ID and
    // POSTOWL_GOOGLE_CLIENT_SECRET); empty when the build has none.
    QString builtInClientId;
    QString builtInClientSecret;
    // The loopback name that the provider accepts in a desktop app's
    // redirect: Microsoft takes http://localhost on any port, Google and the
    // rest http://127.0.0.1.
    QString redirectHost = QStringLiteral("127.0.0.1");
    // Where an administrator approves the app for the whole organisation;
    // "{client_id}" stands for the client ID.
    QString adminConsentUrl;
    // What works instead when there is no client ID, for the user.
    QString withoutClientId;
};

class OAuthProviders
{
    Q_DECLARE_TR_FUNCTIONS(OAuthProviders)

public:
    // Microsoft, Google and, last, "Other provider".
    static QList<OAuthProvider> presets();
    // The preset whose addresses these are, or "Other provider".
    static OAuthProvider matching(const QString& authorizeUrl, const QString& tokenUrl);
    // The preset of that name, or "Other provider".
    static OAuthProvider named(const QString& name);
};
