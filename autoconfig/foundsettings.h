#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QUrl>

// One way to reach a mailbox, as a step of the look-up found it: the values
// the Account dialog fills in, and where they came from, for the line that
// tells the user.
struct FoundSettings
{
    enum class Source { None, ProviderTable, HostedDomain, AutoconfigFile, Srv, Guess };
    enum class SignIn { Password, Microsoft, Google };

    QString host;
    // As the profile keeps them: protocol 0 POP3, 1 IMAP; security 0 none,
    // 1 STARTTLS, 2 TLS from the first byte; the port as found (the standard
    // one included).
    int protocol = 1;
    int security = 2;
    quint16 port = 0;
    SignIn signIn = SignIn::Password;

    Source source = Source::None;
    // The provider's name, the MX host, the file's address or the SRV name.
    QString sourceDetail;
    // What the user still has to do, and the provider's page for it.
    QString hint;
    QUrl page;
    // A server outside the address's domain that no row of the table names:
    // the user confirms it before anything is sent there.
    bool needsConfirmation = false;

    bool isNull() const { return host.isEmpty(); }
    // Lower is better: IMAP before POP3, TLS from the first byte before
    // STARTTLS, anything encrypted before plain.
    int rank() const
    {
        const int secured = security == 2 ? 0 : security == 1 ? 1 : 4;
        return secured + (protocol == 1 ? 0 : 2);
    }
    // The best of several, the earlier on a tie; a null one when the list is empty.
    static FoundSettings best(const QList<FoundSettings>& candidates)
    {
        FoundSettings chosen;
        for (const FoundSettings& candidate : candidates) {
            if (!candidate.isNull() && (chosen.isNull() || candidate.rank() < chosen.rank()))
                chosen = candidate;
        }
        return chosen;
    }
};

Q_DECLARE_METATYPE(FoundSettings)
