#include "accountrig.h"
#include "dovecotserver.h"
#include "providertable.h"
#include "settingslookup.h"
#include "standinautoconfig.h"
#include "standindns.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTest>

namespace {

// Lists POP3 before IMAP, with the POP3 host written through the %EMAILDOMAIN% placeholder; the
// "IMAP before POP3" row still expects imap.cfg.test on 993.
const QByteArray GoodFile = R"(<?xml version="1.0"?>
<clientConfig version="1.1"><emailProvider id="cfg.test"><domain>cfg.test</domain>
<incomingServer type="pop3"><hostname>pop.%EMAILDOMAIN%</hostname><port>995</port><socketType>SSL</socketType>
<authentication>password-cleartext</authentication></incomingServer>
<incomingServer type="imap"><hostname>imap.cfg.test</hostname><port>993</port><socketType>SSL</socketType>
<authentication>password-cleartext</authentication></incomingServer></emailProvider></clientConfig>)";
// Offers only an exchange server, an IMAP host name with trailing text that is no host name, and
// an outgoing SMTP server, so the "no usable server" row expects nothing taken.
const QByteArray UselessFile = R"(<clientConfig version="1.1"><emailProvider id="nouse.test">
<incomingServer type="exchange"><hostname>ews.nouse.test</hostname><port>443</port><socketType>SSL</socketType></incomingServer>
<incomingServer type="imap"><hostname>imap.nouse.test;rm -rf</hostname><port>993</port><socketType>SSL</socketType></incomingServer>
<outgoingServer type="smtp"><hostname>smtp.nouse.test</hostname><port>465</port></outgoingServer></emailProvider></clientConfig>)";

} // namespace

class TestAutoconfig : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void providerTableRowsAreWellFormed();
    void lookup_data();
    void lookup();
    void accountDialogFillsTheFields();

private:
    void configure(SettingsLookup& lookup, bool silentProbes = false);
    // Looks `address` up; the settings found and the line for what was not.
    std::pair<FoundSettings, QString> lookUp(const QString& address, bool silentProbes = false);

    StandInDns m_dns;
    // Empty while dnsmasq runs; otherwise the reason every DNS-dependent row is skipped with.
    QString m_noDns;
    StandInAutoconfig m_files;
    DovecotServer m_dovecot;
    // Empty while Dovecot runs; otherwise the reason the guess row is skipped with.
    QString m_noDovecot;
    // With silentProbes every probe port is sent here, so a probe can only end by its step
    // deadline.
    QTcpServer m_silent; // takes connections and never says a word
};

void TestAutoconfig::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_files.listen());
    // Paths follow the "/{domain}.xml" template set in configure; big.test's file holds 200 KiB of
    // padding between its tags.
    m_files.files = {{"/cfg.test.xml", GoodFile},
                     {"/notxml.test.xml", "<<< this is no XML &&&"},
                     {"/big.test.xml", "<clientConfig>" + QByteArray(200 * 1024, ' ') + "</clientConfig>"},
                     {"/nouse.test.xml", UselessFile}};
    // Served without end; its data row expects the same "too large" line as big.test.
    m_files.endless = {QStringLiteral("/endless.test.xml")};
    QVERIFY(m_silent.listen(QHostAddress::LocalHost));

    // dnsmasq is started only where it can run, and a failed start becomes the skip reason with
    // its log.
    m_noDns = StandInDns::unavailableReason();
    if (m_noDns.isEmpty() &&
        !m_dns.start({"--mx-host=hosted.test,aspmx.l.google.com,10",
                      "--srv-host=_imaps._tcp.srv.test,imap.srv.test,993,0,0",
                      "--srv-host=_imap._tcp.srv.test,imap.srv.test,143,0,0",
                      "--srv-host=_pop3s._tcp.srv.test,pop.srv.test,995,0,0",
                      "--srv-host=_imaps._tcp.far.test,mail.hoster.example,993",
                      "--mx-host=mxturn.test,mx1.hoster.test,10",
                      "--srv-host=_imaps._tcp.hoster.test,imap.hoster.test,993",
                      "--address=/guess.test/127.0.0.1", "--address=/quiet.test/127.0.0.1",
                      "--mx-host=self.test,mail.self.test,10", "--srv-host=_imaps._tcp.self.test",
                      // Domains that exist, with nothing for mail but what their rows serve.
                      "--txt-record=empty.test,here", "--txt-record=guess.test,here",
                      "--txt-record=quiet.test,here", "--txt-record=notxml.test,here",
                      "--txt-record=big.test,here", "--txt-record=endless.test,here",
                      "--txt-record=nouse.test,here"}))
        m_noDns = QStringLiteral("dnsmasq did not start: ") + m_dns.log();
    // TLS and IMAP are switched on below before start, so all four ports configure maps are
    // served.
    m_noDovecot = DovecotServer::unavailableReason(true);
    m_dovecot.setTls(true);
    m_dovecot.setImap(true);
    if (m_noDovecot.isEmpty() && !m_dovecot.start())
        m_noDovecot = m_dovecot.errorString();
}

void TestAutoconfig::configure(SettingsLookup& lookup, bool silentProbes)
{
    lookup.setNameserver(m_dns.address());
    lookup.setAutoconfigUrl(m_files.url(QStringLiteral("/{domain}.xml?emailaddress={address}")));
    lookup.addCaCertificates({m_files.certificate()});
    lookup.addCaCertificates(QSslCertificate::fromPath(m_dovecot.caCertificatePath()));
    // Each step gets 3 s, which keeps a whole look-up under the 15 s that lookup checks.
    lookup.setStepDeadline(3000);
    const auto to = [&](quint16 port) { return silentProbes ? m_silent.serverPort() : port; };
    lookup.setProbePorts({{993, to(m_dovecot.imapsPort())},
                          {143, to(m_dovecot.imapPort())},
                          {995, to(m_dovecot.tlsPort())},
                          {110, to(m_dovecot.port())}});
}

std::pair<FoundSettings, QString> TestAutoconfig::lookUp(const QString& address, bool silentProbes)
{
    SettingsLookup lookup;
    configure(lookup, silentProbes);
    // The spy exists before start, so a finished signal sent at once is not missed.
    QSignalSpy finished(&lookup, &SettingsLookup::finished);
    lookup.start(address);
    // After 30 s, a null result and a marker line that no expected result matches.
    if (!finished.wait(30000))
        return {{}, QStringLiteral("(the look-up never ended)")};
    // The signal's first argument carries the FoundSettings, its last the line about what was not
    // found.
    return {finished.first().first().value<FoundSettings>(), finished.first().last().toString()};
}

void TestAutoconfig::providerTableRowsAreWellFormed()
{
    QFile file(QStringLiteral(":/autoconfig/providers.json"));
    ProviderTable::builtIn(); // loads the resource
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray json = file.readAll();
    QStringList problems;
    const ProviderTable table = ProviderTable::fromJson(json, &problems);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    // Each row is expected to hold exactly one "name" key, so the two counts agree only if no row
    // was dropped.
    QCOMPARE(table.rows().size(), json.count("\"name\""));
    // A row the reader cannot use is said, not taken.
    QByteArray broken = json;
    // A malformed port and an unknown sign-in kind must both be reported, four problems in all.
    broken.replace("\"imap.gmail.com:993:tls\"", "\"imap.gmail.com:99x:tls\"");
    broken.replace("\"signin\": \"microsoft\"", "\"signin\": \"carrier pigeon\"");
    ProviderTable::fromJson(broken, &problems);
    QCOMPARE(problems.size(), 4);
}

void TestAutoconfig::lookup_data()
{
    QTest::addColumn<QString>("address");
    // What was found: host, protocol, security, port, source and whether the user is asked first; or a text
    // of the line that says what was not.
    QTest::addColumn<QString>("result");

    // clang-format off
    QTest::newRow("table row") << "ann@gmail.com" << "imap.gmail.com 1 2 993 table";
    QTest::newRow("table row, a bridge on this machine") << "Bob@Proton.ME" << "127.0.0.1 1 1 1143 table";
    QTest::newRow("hosted domain by MX") << "carl@hosted.test" << "imap.gmail.com 1 2 993 MX";
    QTest::newRow("autoconfig file, IMAP before POP3") << "dora@cfg.test" << "imap.cfg.test 1 2 993 file";
    QTest::newRow("SRV, TLS before STARTTLS") << "eve@srv.test" << "imap.srv.test 1 2 993 SRV";
    QTest::newRow("SRV outside the domain: asked first") << "finn@far.test" << "mail.hoster.example 1 2 993 SRV asked";
    QTest::newRow("MX's own domain looked up in turn") << "gail@mxturn.test" << "imap.hoster.test 1 2 993 MX asked";
    QTest::newRow("guess, greeting only") << "hal@guess.test" << "imap.guess.test 1 2 993 guess";
    // The only expected text checked as a prefix; the notes after it are free.
    QTest::newRow("nothing found") << "ida@empty.test" << "No settings found for empty.test: ";
    QTest::newRow("not XML") << "a@notxml.test" << "the configuration file at 127.0.0.1 is not XML";
    QTest::newRow("too large") << "b@big.test" << "the configuration file at 127.0.0.1 is too large";
    QTest::newRow("endless") << "c@endless.test" << "the configuration file at 127.0.0.1 is too large";
    QTest::newRow("no usable server") << "d@nouse.test" << "names no server PostOwl can use";
    QTest::newRow("DNS answer pointing at itself") << "e@self.test" << "the MX points back at self.test";
    QTest::newRow("server accepts and says nothing") << "f@quiet.test" << "no server answered at imap., mail. or pop.quiet.test";
    // No ".test" in it, so this row runs without DNS.
    QTest::newRow("address without a domain") << "alice" << "“alice” is no e-mail address with a domain";
    QTest::newRow("domain that does not exist") << "g@nx.test" << "nx.test does not exist";
    // clang-format on
}

void TestAutoconfig::lookup()
{
    QFETCH(QString, address);
    QFETCH(QString, result);
    // Only an address in the table, or none at all, is found without asking DNS.
    if (address.contains(QLatin1String(".test")) && !m_noDns.isEmpty())
        QSKIP(qPrintable(m_noDns));
    if (address.endsWith(QLatin1String("guess.test")) && !m_noDovecot.isEmpty())
        QSKIP(qPrintable(m_noDovecot));
    QElapsedTimer clock;
    clock.start();
    // Silent probes only for quiet.test, whose expected line names the three hosts probed.
    const auto [found, notFound] = lookUp(address, address.endsWith(QLatin1String("quiet.test")));
    // Each step within its deadline: the whole look-up well under 30 s.
    QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
    if (found.isNull()) {
        // The line begins with "No settings found"; the other texts are notes in it, or the line itself.
        const bool begins = result.startsWith(QLatin1String("No settings found"));
        // E.g. "No settings found for empty.test: " must open the line, while "is not XML" may
        // stand anywhere in it.
        QVERIFY2(begins ? notFound.startsWith(result) : notFound.contains(result), qPrintable(notFound));
        return;
    }
    // Picked by the integer value of found.source, these names spell the source as the data rows
    // do.
    const char* const sources[] = {"none", "table", "MX", "file", "SRV", "guess"};
    QCOMPARE(QString::asprintf("%s %d %d %d %s%s", qPrintable(found.host), found.protocol, found.security,
                               found.port, sources[int(found.source)],
                               found.needsConfirmation ? " asked" : ""),
             result);
    QVERIFY(!SettingsLookup::origin(found).isEmpty());
    // A guess rests on probing the local Dovecot, so its log shows whether anyone was logged in.
    if (found.source == FoundSettings::Source::Guess) {
        // The probe read greetings and capabilities and logged nobody in.
        QTRY_VERIFY(m_dovecot.log().contains(QLatin1String("no auth attempts")));
        QVERIFY2(!m_dovecot.log().contains(QLatin1String("Login:")), qPrintable(m_dovecot.log()));
        QVERIFY(!m_dovecot.log().contains(QLatin1String("auth failed")));
    }
}

void TestAutoconfig::accountDialogFillsTheFields()
{
    AccountRig rig;
    Account& dialog = rig.open();
    configure(dialog.settingsLookup());
    QLineEdit* server = rig.text("Text1");
    QLineEdit* user = rig.text("Text2");
    auto* line = rig.control<QLabel>("LookupLine");
    auto* summary = rig.control<QLabel>("ServerSummary");
    QSignalSpy started(&dialog, &Account::lookupStarted);
    QSignalSpy ended(&dialog, &Account::lookupEnded);

    // Typed, and looked up by itself once the typing pauses.
    const bool dns = m_noDns.isEmpty();
    // Without DNS an outlook.com address is used, which the table answers alone.
    QTest::keyClicks(user, dns ? QStringLiteral("eve@srv.test") : QStringLiteral("eve@outlook.com"));
    QTRY_COMPARE(started.size(), 1);
    QVERIFY(started.first().first().toString().startsWith(QStringLiteral("Looking up the settings for ")));
    // An answer from the stand-in DNS may come while the line above still waits.
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 30000);
    QCOMPARE(server->text(), dns ? QStringLiteral("imap.srv.test") : QStringLiteral("outlook.office365.com"));
    // The look-up leaves the port field empty.
    QCOMPARE(rig.text("PortField")->text(), QString());
    QVERIFY(rig.applyEnabled());
    if (dns)
        QCOMPARE(line->text(), QStringLiteral("imap.srv.test: IMAP, SSL/TLS, port 993, from the domain's DNS "
                                              "(_imaps._tcp.srv.test)."));

    // Outlook.com signs in with Microsoft only: without a client ID the line says what is missing.
    server->clear();
    user->setText(QStringLiteral("eve@outlook.com"));
    rig.button("FindSettingsButton")->click();
    QVERIFY(ended.wait(30000));
    QCOMPARE(summary->text(), QStringLiteral("IMAP, SSL/TLS, port 993, signs in with Microsoft"));
    QVERIFY2(line->text().contains(QStringLiteral("no client ID for Microsoft")), qPrintable(line->text()));
    // The authorize URL field stays hidden for a Microsoft sign-in without a client ID.
    QVERIFY(!rig.text("AuthorizeUrlField")->isVisibleTo(&dialog));

    // A server the user typed is never overwritten; bad input changes nothing.
    server->setText(QStringLiteral("mail.mine.example"));
    rig.button("FindSettingsButton")->click();
    QVERIFY(ended.wait(30000));
    QCOMPARE(server->text(), QStringLiteral("mail.mine.example"));
    QVERIFY(line->text().endsWith(QStringLiteral("the server you typed is kept.")));
    // An address without a domain: server and summary must still show the earlier Outlook result.
    user->setText(QStringLiteral("eve"));
    rig.button("FindSettingsButton")->click();
    QVERIFY(ended.wait(30000));
    QCOMPARE(server->text(), QStringLiteral("mail.mine.example"));
    QCOMPARE(summary->text(), QStringLiteral("IMAP, SSL/TLS, port 993, signs in with Microsoft"));
}

QTEST_MAIN(TestAutoconfig)
#include "tst_autoconfig.moc"
