#pragma once

#include <QString>

struct OAuthConfig;

// Answers of the provider that mean an organisation's administrator has to
// approve PostOwl before its people can sign in with it: Microsoft's
// AADSTS65001 and AADSTS90094, consent_required, admin_consent_required,
// Google's admin_policy_enforced, and access_denied whose description says
// so. Nobody can mend that by signing in again, so the user is told in words
// what to ask for, with the address the administrator needs.
class AdminConsent
{
public:
    // The explanation, or empty when the answer means something else. The
    // token endpoint's answers come as one text: give it as `description`.
    static QString explain(const QString& error, const QString& description, const OAuthConfig& config);
};
