#include "settingslookup.h"

#include "autoconfigfile.h"
#include "dnsrecords.h"
#include "networkaccess.h"
#include "providertable.h"
#include "serverprobe.h"

#include <array>
#include <memory>

namespace {

bool isWithin(const QString& host, const QString& domain)
{
    return host == domain || host.endsWith(QLatin1Char('.') + domain);
}

// The domain an MX host belongs to, without a list of public suffixes: the
// last two labels, or three where the second to last is a short one under a
// country's code (mx.example.co.uk).
QString ownDomainOf(const QString& host)
{
    const QStringList labels = host.split(QLatin1Char('.'));
    if (labels.size() < 2)
        return host;
    const bool countrySecondLevel =
        labels.size() >= 3 && labels.last().size() == 2 && labels.at(labels.size() - 2).size() <= 3;
    return labels.mid(labels.size() - (countrySecondLevel ? 3 : 2)).join(QLatin1Char('.'));
}

} // namespace

SettingsLookup::SettingsLookup(QObject* parent) : QObject(parent)
{
    m_stepDeadline.setSingleShot(true);
    m_wholeDeadline.setSingleShot(true);
    m_wholeDeadline.setInterval(WholeDeadlineMs);
    connect(&m_wholeDeadline, &QTimer::timeout, this, [this] {
        //: A note in "No settings found for %1: %2", where the notes are joined by
        //: "; ": no capital, no full stop.
        m_notes.append(tr("the look-up took too long"));
        nothingFound();
    });
}

SettingsLookup::~SettingsLookup()
{
    delete m_step;
}

NetworkAccess& SettingsLookup::network()
{
    if (!m_network) {
        m_ownNetwork = std::make_unique<NetworkAccess>();
        m_network = m_ownNetwork.get();
    }
    return *m_network;
}

QString SettingsLookup::domainOf(const QString& address)
{
    const QString trimmed = address.trimmed();
    const qsizetype at = trimmed.lastIndexOf(QLatin1Char('@'));
    if (at <= 0)
        return {};
    QString domain = trimmed.mid(at + 1).toLower();
    if (domain.endsWith(QLatin1Char('.')))
        domain.chop(1);
    if (!domain.contains(QLatin1Char('.')) || !DnsRecords::isHostName(domain))
        return {};
    return domain;
}

QString SettingsLookup::origin(const FoundSettings& found)
{
    switch (found.source) {
    case FoundSettings::Source::ProviderTable:
        //: Where the settings came from, at the end of the Account dialog's line
        //: "imap.example.com: IMAP, SSL/TLS, port 993, %1.". %1 names the provider.
        return tr("from PostOwl's list of providers (%1)").arg(found.sourceDetail);
    case FoundSettings::Source::HostedDomain:
        //: Where the settings came from; %1 names the provider and the mail exchanger.
        return tr("from the domain's mail exchanger (%1)").arg(found.sourceDetail);
    case FoundSettings::Source::AutoconfigFile:
        //: Where the settings came from; %1 is the file's address.
        return tr("from the domain's configuration file (%1)").arg(found.sourceDetail);
    case FoundSettings::Source::Srv:
        //: Where the settings came from; %1 names the SRV record.
        return tr("from the domain's DNS (%1)").arg(found.sourceDetail);
    case FoundSettings::Source::Guess:
        //: Where the settings came from: a server of that name answered.
        return tr("guessed: %1 answered").arg(found.sourceDetail);
    case FoundSettings::Source::None:
        break;
    }
    return {};
}

void SettingsLookup::start(const QString& address)
{
    cancel();
    m_address = address.trimmed();
    m_domain = domainOf(address);
    m_notes.clear();
    m_mxHosts.clear();
    m_mxDomain.clear();
    m_wholeDeadline.start();
    if (m_domain.isEmpty()) {
        m_notes.append(tr("“%1” is no e-mail address with a domain, like name@example.com").arg(m_address));
        nextStep(&SettingsLookup::nothingFound);
        return;
    }
    nextStep(&SettingsLookup::fromTable);
}

void SettingsLookup::cancel()
{
    m_stepDeadline.stop();
    m_stepDeadline.disconnect(this);
    m_wholeDeadline.stop();
    if (m_step)
        m_step->deleteLater();
    m_step = nullptr;
}

// Every step starts from the event loop with a fresh owner for what it makes;
// the previous step's questions go with their owner.
void SettingsLookup::nextStep(void (SettingsLookup::*step)())
{
    m_stepDeadline.stop();
    m_stepDeadline.disconnect(this);
    if (m_step)
        m_step->deleteLater();
    m_step = new QObject(this);
    QTimer::singleShot(0, m_step, [this, step] { (this->*step)(); });
}

void SettingsLookup::startStepDeadline(const QString& note, void (SettingsLookup::*then)())
{
    m_stepDeadline.setInterval(m_stepDeadlineMs);
    connect(&m_stepDeadline, &QTimer::timeout, this, [this, note, then] {
        m_notes.append(note);
        nextStep(then);
    });
    m_stepDeadline.start();
}

void SettingsLookup::fromTable()
{
    const ProviderTable& table = ProviderTable::builtIn();
    if (const ProviderTable::Row* row = table.forDomain(m_domain)) {
        conclude(ProviderTable::settingsOf(*row, FoundSettings::Source::ProviderTable, row->name));
        return;
    }
    nextStep(&SettingsLookup::fromAutoconfig);
}

void SettingsLookup::fromAutoconfig()
{
    auto* file = new AutoconfigFile(network(), m_step);
    file->setFirstUrl(m_autoconfigUrl);
    file->setNameserver(m_nameserver);
    file->addCaCertificates(m_extraCas);
    connect(file, &AutoconfigFile::finished, this,
            [this](const QList<FoundSettings>& servers, const QString& problem) {
                if (servers.isEmpty()) {
                    m_notes.append(problem);
                    nextStep(&SettingsLookup::fromDns);
                    return;
                }
                conclude(FoundSettings::best(servers));
            });
    startStepDeadline(tr("the domain's configuration file did not come in time"), &SettingsLookup::fromDns);
    file->fetch(m_domain, m_address);
}

void SettingsLookup::fromDns()
{
    auto* records = new DnsRecords(m_nameserver, m_step);
    connect(records, &DnsRecords::finished, this,
            [this](const QList<FoundSettings>& servers, const QStringList& mxHosts, bool noSuchDomain) {
                if (!servers.isEmpty()) {
                    conclude(FoundSettings::best(servers));
                    return;
                }
                // Nothing to guess at in a domain that is not there.
                if (noSuchDomain) {
                    const QString domain = m_domain;
                    cancel();
                    emit finished({},
                                  tr("The domain %1 does not exist: please check the address.").arg(domain));
                    return;
                }
                const ProviderTable& table = ProviderTable::builtIn();
                for (const QString& host : mxHosts) {
                    if (const ProviderTable::Row* row = table.forMxHost(host)) {
                        conclude(ProviderTable::settingsOf(*row, FoundSettings::Source::HostedDomain,
                                                           row->name + QStringLiteral(", ") + host));
                        return;
                    }
                }
                m_mxHosts = mxHosts;
                const QString mxDomain = mxHosts.isEmpty() ? QString() : ownDomainOf(mxHosts.first());
                if (mxHosts.isEmpty()) {
                    //: A note in "No settings found for %1: %2", where the notes are joined by
                    //: "; ": no capital, no full stop.
                    m_notes.append(tr("no SRV or MX records for %1").arg(m_domain));
                } else if (isWithin(mxDomain, m_domain) || isWithin(m_domain, mxDomain)) {
                    // Pointing back at the address's own domain: nothing more to learn there.
                    m_notes.append(tr("no SRV records, and the MX points back at %1").arg(m_domain));
                } else {
                    m_mxDomain = mxDomain;
                    nextStep(&SettingsLookup::fromMxDomain);
                    return;
                }
                nextStep(&SettingsLookup::fromGuess);
            });
    startStepDeadline(tr("the domain's DNS did not answer in time"), &SettingsLookup::fromGuess);
    records->start(m_domain);
}

// The MX names another domain, a hoster's: its table row, its configuration
// file or its SRV records say how its customers read their mail.
void SettingsLookup::fromMxDomain()
{
    const ProviderTable& table = ProviderTable::builtIn();
    if (const ProviderTable::Row* row = table.forDomain(m_mxDomain)) {
        conclude(ProviderTable::settingsOf(*row, FoundSettings::Source::HostedDomain,
                                           row->name + QStringLiteral(", ") + m_mxHosts.first()));
        return;
    }
    auto pending = std::make_shared<int>(2);
    // The file's servers before the SRV records', whichever comes first.
    auto candidates = std::make_shared<std::array<QList<FoundSettings>, 2>>();
    auto settle = [this, pending, candidates] {
        if (--*pending > 0)
            return;
        const FoundSettings best = FoundSettings::best((*candidates)[0] + (*candidates)[1]);
        if (best.isNull()) {
            //: A note in "No settings found for %1: %2", where the notes are joined by
            //: "; ": no capital, no full stop.
            m_notes.append(tr("nothing found for %1, the domain of its MX").arg(m_mxDomain));
            nextStep(&SettingsLookup::fromGuess);
            return;
        }
        FoundSettings found = best;
        found.source = FoundSettings::Source::HostedDomain;
        found.sourceDetail = m_mxHosts.first();
        conclude(found);
    };
    auto* file = new AutoconfigFile(network(), m_step);
    file->setNameserver(m_nameserver);
    file->addCaCertificates(m_extraCas);
    connect(file, &AutoconfigFile::finished, this, [candidates, settle](const QList<FoundSettings>& servers) {
        (*candidates)[0] = servers;
        settle();
    });
    auto* records = new DnsRecords(m_nameserver, m_step);
    connect(records, &DnsRecords::finished, this, [candidates, settle](const QList<FoundSettings>& servers) {
        (*candidates)[1] = servers;
        settle();
    });
    startStepDeadline(tr("nothing came in time for %1, the domain of its MX").arg(m_mxDomain),
                      &SettingsLookup::fromGuess);
    file->fetch(m_mxDomain, m_address);
    records->start(m_mxDomain);
}

void SettingsLookup::fromGuess()
{
    struct Guess
    {
        const char* prefix;
        quint16 port;
        int protocol;
        bool implicitTls;
    };
    static const Guess guesses[] = {
        {"imap.", 993, 1, true}, {"imap.", 143, 1, false}, {"mail.", 993, 1, true}, {"mail.", 143, 1, false},
        {"mail.", 995, 0, true}, {"mail.", 110, 0, false}, {"pop.", 995, 0, true},  {"pop.", 110, 0, false}};
    auto pending = std::make_shared<int>(int(std::size(guesses)));
    // In the order of the guesses, whatever order they answer in: on a tie
    // imap. wins over mail., and mail. over pop.
    auto answers = std::make_shared<QList<FoundSettings>>(qsizetype(std::size(guesses)));
    for (qsizetype index = 0; index < qsizetype(std::size(guesses)); ++index) {
        const Guess& guess = guesses[index];
        const QString host = QLatin1String(guess.prefix) + m_domain;
        auto* probe = new ServerProbe(host, m_probePorts.value(guess.port, guess.port), guess.port,
                                      guess.protocol, guess.implicitTls, m_step);
        probe->setNameserver(m_nameserver);
        probe->setCaCertificates(m_extraCas);
        probe->setDeadline(m_stepDeadlineMs);
        connect(probe, &ServerProbe::finished, this,
                [this, pending, answers, index](const FoundSettings& found) {
                    (*answers)[index] = found;
                    if (--*pending > 0)
                        return;
                    const FoundSettings best = FoundSettings::best(*answers);
                    if (best.isNull()) {
                        //: A note in "No settings found for %1: %2", where the notes are joined by
                        //: "; ": no capital, no full stop.
                        //: "imap.", "mail." and "pop." stay as they are.
                        m_notes.append(tr("no server answered at imap., mail. or pop.%1").arg(m_domain));
                        nextStep(&SettingsLookup::nothingFound);
                        return;
                    }
                    conclude(best);
                });
        probe->start();
    }
    // The probes keep their own deadlines; this one only guards them.
    m_stepDeadline.setInterval(m_stepDeadlineMs + 1000);
    connect(&m_stepDeadline, &QTimer::timeout, this, [this] {
        m_notes.append(tr("no server answered at imap., mail. or pop.%1").arg(m_domain));
        nothingFound();
    });
    m_stepDeadline.start();
}

void SettingsLookup::conclude(FoundSettings found)
{
    // A server the table names signs in as its row says.
    if (const ProviderTable::Row* row = ProviderTable::builtIn().forServer(found.host)) {
        if (found.signIn == FoundSettings::SignIn::Password)
            found.signIn = row->signIn;
        if (found.hint.isEmpty()) {
            found.hint = row->hint;
            found.page = QUrl(row->page);
        }
    }
    if (found.source != FoundSettings::Source::ProviderTable && isStranger(found.host))
        found.needsConfirmation = true;
    cancel();
    emit finished(found, QString());
}

void SettingsLookup::nothingFound()
{
    const QString domain = m_domain;
    const QStringList notes = m_notes;
    cancel();
    const QString line =
        domain.isEmpty() ? notes.value(0)
                         //: %1 is the domain, %2 the notes why, joined by "; ".
                         : tr("No settings found for %1: %2").arg(domain, notes.join(QStringLiteral("; ")));
    emit finished({}, line + QLatin1Char('.'));
}

bool SettingsLookup::isStranger(const QString& host) const
{
    const ProviderTable& table = ProviderTable::builtIn();
    return !isWithin(host, m_domain) && !table.forServer(host) && !table.forMxHost(host);
}
