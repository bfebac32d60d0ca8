#pragma once

#include "foundsettings.h"

#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QStringList>
#include <QTimer>

#include <memory>

class NetworkAccess;

// Finds a mailbox's settings from its address, the way mail programs do:
// the table of common providers, then the domain's autoconfig file, then its
// DNS (SRV records, and an MX that gives away a hosted domain or whose own
// domain is looked up in turn), last a guess at imap., mail. and pop.<domain>.
// Each step has a deadline of its own, the whole look-up ends within 30 s, and
// the first step with a good answer wins; within a step IMAP comes before
// POP3, TLS from the first byte before STARTTLS, and plain only where nothing
// encrypted was found. Nothing is ever sent to a server but the questions of
// the look-up itself: never a user name or password.
class SettingsLookup : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultStepDeadlineMs = 5000;
    static constexpr int WholeDeadlineMs = 28000;

    explicit SettingsLookup(QObject* parent = nullptr);
    ~SettingsLookup() override;

    // The run's HTTP client; without one the look-up makes its own.
    void setNetwork(NetworkAccess& network) { m_network = &network; }
    // Every DNS question of the look-up goes there (port 53) when it is set.
    void setNameserver(const QHostAddress& nameserver) { m_nameserver = nameserver; }
    // Replaces https://autoconfig.<domain>/...; see AutoconfigFile::setFirstUrl.
    void setAutoconfigUrl(const QString& pattern) { m_autoconfigUrl = pattern; }
    // For tests: certificate authorities trusted besides the system's, where
    // the guess connects instead of the standard ports, and shorter deadlines.
    void addCaCertificates(const QList<QSslCertificate>& certificates) { m_extraCas += certificates; }
    void setProbePorts(const QHash<quint16, quint16>& ports) { m_probePorts = ports; }
    void setStepDeadline(int milliseconds) { m_stepDeadlineMs = milliseconds; }

    // Starts a look-up, abandoning one that runs; ends with finished(), once,
    // never before start() has returned.
    void start(const QString& address);
    // Abandons the running look-up without a signal.
    void cancel();

    // The domain of an address, lower case; empty when it has none.
    static QString domainOf(const QString& address);
    // Where the settings came from, for the user: "from PostOwl's list of providers (Gmail)".
    static QString origin(const FoundSettings& found);

signals:
    // `found` is null when nothing was found; `notFound` then says what was not.
    void finished(const FoundSettings& found, const QString& notFound);

private:
    void nextStep(void (SettingsLookup::*step)());
    void fromTable();
    void fromAutoconfig();
    void fromDns();
    void fromMxDomain();
    void fromGuess();
    void nothingFound();
    // Marks and ends the look-up with `found` from the current step.
    void conclude(FoundSettings found);
    // Whether a server lies outside the address's domain and outside the table.
    bool isStranger(const QString& host) const;
    NetworkAccess& network();
    // When the step has not ended in time: the note, then the next step.
    void startStepDeadline(const QString& note, void (SettingsLookup::*then)());

    NetworkAccess* m_network = nullptr;
    std::unique_ptr<NetworkAccess> m_ownNetwork;
    QHostAddress m_nameserver;
    QString m_autoconfigUrl;
    QList<QSslCertificate> m_extraCas;
    QHash<quint16, quint16> m_probePorts;
    int m_stepDeadlineMs = DefaultStepDeadlineMs;

    QString m_address;
    QString m_domain;
    QStringList m_mxHosts;
    QString m_mxDomain;
    QStringList m_notes;
    // What the current step made; deleted when the step ends, which abandons
    // its questions.
    QPointer<QObject> m_step;
    QTimer m_stepDeadline;
    QTimer m_wholeDeadline;
};
