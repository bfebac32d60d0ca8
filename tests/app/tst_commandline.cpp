/*
 * Tests the command line and what the program does at start-up around it. It covers parsing
 * arguments into an action, a verbose flag and a profile name, and the profile chooser dialog. It
 * runs the real program for --help and --version with no display and in several locales. It checks
 * SingleInstance claims on a profile's lock and socket, both in-process and across started
 * programs. It also checks the verbose log's masking and escaping, and the trial overrides read
 * from environment variables. Every started program goes through startProgram, which removes the
 * display variables and, when given a folder, points the config and runtime folders into it.
 */
#include "commandline.h"
#include "fakedesktop.h"
#include "generalstuff.h"
#include "networkaccess.h"
#include "profilechooser.h"
#include "singleinstance.h"
#include "smsclient.h"
#include "smsgateway.h"
#include "trialoverrides.h"
#include "verboselog.h"

#include <QBuffer>
#include <QComboBox>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The real program: on the offscreen screen with throw-away folders, or with
// no display at all, where creating the application would abort it.
QProcess* startProgram(QObject* parent, const QStringList& arguments, const QTemporaryDir* dir = nullptr,
                       const QString& locale = "LC_ALL=C.UTF-8")
{
    auto* process = new QProcess(parent);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Each blank-separated "NAME=value" becomes one variable. "LC_ALL=" sets LC_ALL to empty, so a
    // later variable decides the language.
    for (const QString& setting : locale.split(' '))
        environment.insert(setting.section('=', 0, 0), setting.section('=', 1));
    // With both display variables gone, xcb has nothing to connect to, so a run without a folder
    // has no display at all. With a folder, offscreen provides a screen that needs none.
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("QT_QPA_PLATFORM", dir ? "offscreen" : "xcb");
    if (dir) {
        // The config and runtime folders are redirected so a run never touches the user's own.
        // secondStartRaisesTheRunningOne finds the lock and socket files under this runtime
        // folder.
        environment.insert("XDG_CONFIG_HOME", dir->filePath("config"));
        environment.insert("XDG_RUNTIME_DIR", dir->path());
    }
    process->setProcessEnvironment(environment);
    // Starting is asynchronous: callers wait with waitForFinished or waitForStarted.
    process->start(POSTOWL_BINARY, arguments);
    return process;
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void chooseProfile();
    void answersWithoutDisplay_data();
    void answersWithoutDisplay();
    void oneRunPerProfile_data();
    void oneRunPerProfile();
    void secondStartRaisesTheRunningOne();
    void verboseLogNeverShowsThePassword_data();
    void verboseLogNeverShowsThePassword();
    void trialOverrides_data();
    void trialOverrides();
};

void TestCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("verbose");
    QTest::addColumn<QString>("profile");

    // The profile column is compared only for Run rows, so the empty names of the other actions
    // are never checked.
    const int run = int(CommandLine::Action::Run);
    // No arguments, or only blanks, gives the DEFAULT profile.
    QTest::newRow("none") << QStringList() << run << false << "DEFAULT";
    QTest::newRow("blank only") << QStringList{"  "} << run << false << "DEFAULT";
    QTest::newRow("with blanks around") << QStringList{" Home "} << run << false << "Home";
    // The arguments are joined with one blank: "Home", "Office" gives "Home Office".
    QTest::newRow("two words are one profile")
        << QStringList{"Home", "Office"} << run << false << "Home Office";
    // Only blanks are trimmed: the leading tab stays part of the name.
    QTest::newRow("only blanks are trimmed") << QStringList{"\tHome "} << run << false << "\tHome";
    QTest::newRow("-h") << QStringList{"-h"} << int(CommandLine::Action::Help) << false << "";
    QTest::newRow("-v") << QStringList{"-v"} << int(CommandLine::Action::Version) << false << "";
    // Qt's own options are not taken out of the list; they arrive as a profile name.
    QTest::newRow("Qt's -reverse is a name") << QStringList{"-reverse"} << run << false << "-reverse";
    QTest::newRow("Qt's -style is a name")
        << QStringList{"-style", "fusion"} << run << false << "-style fusion";
    // An option counts only when it stands alone. "--help me" is a name, and so is " --help",
    // which becomes "--help" once trimmed.
    QTest::newRow("--help beside a name") << QStringList{"--help", "me"} << run << false << "--help me";
    QTest::newRow("--help with a blank") << QStringList{" --help"} << run << false << "--help";
    QTest::newRow("--verbose and a name")
        << QStringList{"--verbose", "Home", "Office"} << run << true << "Home Office";
    // --verbose is an option only in front of the name; after it, the word becomes part of the
    // name.
    QTest::newRow("--verbose after the name")
        << QStringList{"Home", "--verbose"} << run << false << "Home --verbose";
    QTest::newRow("--choose-profile")
        << QStringList{"--choose-profile"} << int(CommandLine::Action::ChooseProfile) << false << "";
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(bool, verbose);
    QFETCH(QString, profile);

    const CommandLine commandLine = CommandLine::parse(arguments);
    QCOMPARE(int(commandLine.action), action);
    QCOMPARE(commandLine.verbose, verbose);
    if (action == int(CommandLine::Action::Run))
        QCOMPARE(commandLine.profileName, profile);
}

void TestCommandLine::chooseProfile()
{
    FakeDesktop desktop;
    // The fake desktop runs this handler instead of showing the dialog. The text typed is the
    // second name plus a blank, and ask returns "Work", so the choice is trimmed.
    desktop.handleNextDialog([](QDialog& dialog) {
        auto* names = dialog.findChild<QComboBox*>();
        names->setEditText(names->itemText(1) + " ");
        return int(QDialog::Accepted);
    });
    QCOMPARE(ProfileChooser::ask(desktop, {"Home", "Work"}), QString("Work"));
    // A rejected dialog gives a null string, which is more than just an empty one.
    desktop.handleNextDialog([](QDialog&) { return int(QDialog::Rejected); });
    QVERIFY(ProfileChooser::ask(desktop, {"Home"}).isNull());
}

void TestCommandLine::answersWithoutDisplay_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("expected");

    // Usage rows are checked piece by piece: the usage line, the config file path and the override
    // variables must all appear.
    const QStringList usage{"Usage: postowl [--verbose] [profile name]\n",
                            "$XDG_CONFIG_HOME/POSTOWL/POSTOWL.conf", "POSTOWL_POP3_PORT", "POSTOWL_IMAP_PORT",
                            "POSTOWL_SMS_GATEWAY"};
    // The only row that expects one string, so the whole output must equal this line.
    const QString version = QStringLiteral("postowl %1.%2.%3.%4\n")
                                .arg(POSTOWL_VERSION_MAJOR)
                                .arg(POSTOWL_VERSION_MINOR)
                                .arg(POSTOWL_VERSION_PATCH)
                                .arg(POSTOWL_VERSION_REVISION);
    // The desktop's language: the first of LC_ALL, LC_MESSAGES and LANG, then
    // LANGUAGE's order up to English; the translation found in the build.
    const QStringList german{"Aufruf: postowl [--verbose] [Profilname]\n", "POSTOWL_POP3_PORT"};
    // clang-format off
    QTest::newRow("--help") << "--help" << "LC_ALL=C.UTF-8" << usage;
    // The empty LC_ALL passes over to LC_MESSAGES, which wins over LANG=en_GB.
    QTest::newRow("--help, German") << "--help" << "LC_ALL= LC_MESSAGES=de_DE.UTF-8 LANG=en_GB" << german;
    QTest::newRow("--help, C ignores LANGUAGE") << "--help" << "LC_ALL=C LANGUAGE=de" << usage;
    // An English locale stays English even though LANGUAGE asks for German.
    QTest::newRow("--help, English locale") << "--help" << "LC_ALL=en_GB.UTF-8 LANGUAGE=de" << usage;
    // LANGUAGE is walked in order and ends at German here.
    QTest::newRow("--help, LANGUAGE's order") << "--help" << "LC_ALL=pt_BR.UTF-8 LANGUAGE=it:de" << german;
    // English first in LANGUAGE ends the walk before German.
    QTest::newRow("--help, English preferred") << "--help" << "LC_ALL=de_DE.UTF-8 LANGUAGE=en:de" << usage;
    // The version line does not depend on the locale.
    QTest::newRow("--version") << "--version" << "LC_ALL=de_DE.UTF-8" << QStringList{version};
    // clang-format on
}

void TestCommandLine::answersWithoutDisplay()
{
    QFETCH(QString, option);
    QFETCH(QString, locale);
    QFETCH(QStringList, expected);

    // No folder means no display, so both options must be answered before the program would create
    // its application.
    QProcess* process = startProgram(this, {option}, nullptr, locale);
    QVERIFY(process->waitForFinished(10000));
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(process->exitCode(), 0);
    // The output is read in the encoding the chosen locale gives.
    const QString output = QString::fromLocal8Bit(process->readAllStandardOutput());
    // A single expected string must match the output exactly; the containment check below then
    // holds trivially.
    if (expected.size() == 1)
        QCOMPARE(output, expected.first());
    for (const QString& text : expected)
        QVERIFY2(output.contains(text), qPrintable(text));
}

void TestCommandLine::oneRunPerProfile_data()
{
    QTest::addColumn<int>("folderLength"); // 0: the throw-away folder itself
    QTest::addColumn<QString>("situation");

    QTest::newRow("runtime folder") << 0 << "";
    // A 150-byte folder is longer than a Unix domain socket address can hold, yet the claim must
    // still work and the lock must stay inside the folder.
    QTest::newRow("runtime folder of 150 bytes") << 150 << "";
    QTest::newRow("a client that stays silent is hung up on") << 0 << "silent client";
    QTest::newRow("crashed run's lock, its PID now another process's") << 0 << "reused pid";
}

void TestCommandLine::oneRunPerProfile()
{
    QFETCH(int, folderLength);
    QFETCH(QString, situation);
    QTemporaryDir dir;
    QString folder = dir.path();
    // Pads the path to exactly folderLength characters: the temp path, a '/', and enough 'f's for
    // the rest. For example, a 20-character temp path gets 129 'f's to reach 150.
    if (folderLength > 0)
        folder += '/' + QString(folderLength - folder.size() - 1, 'f');
    if (situation == "reused pid") {
        // The crashed run's PID names a living process of the same program
        // now (this one), which started at another time than the record says.
        QVERIFY(QDir().mkpath(folder));
        // Used only for its file names; this object never claims anything.
        const SingleInstance crashed("../Home/Office", folder);
        QFile lock(crashed.lockFileName()), record(crashed.ownerFileName());
        QByteArray contents;
        {
            // QLockFile writes its holder's details into the lock. The contents are saved, and the
            // lock file goes away when `held` leaves the scope.
            QLockFile held(lock.fileName());
            QVERIFY(held.tryLock(0) && lock.open(QIODevice::ReadOnly));
            contents = lock.readAll();
            lock.close();
        }
        // Writing the saved contents back leaves a lock with no living owner behind it, as a crash
        // would.
        QVERIFY(lock.open(QIODevice::WriteOnly) && lock.write(contents) && record.open(QIODevice::WriteOnly));
        // The record names this very process's PID with another start than it had, so the claim
        // must treat the lock as a crashed run's and not as this process's.
        record.write(QByteArray::number(QCoreApplication::applicationPid()) + "\n1\n../Home/Office\n");
    }
    // Hashed names: a profile that looks like a path stays in the folder.
    auto first = std::make_unique<SingleInstance>("../Home/Office", folder);
    QSignalSpy raised(first.get(), &SingleInstance::raiseRequested);
    // Two hyphens, a slash and dots in the name must not lead outside the folder, as the check
    // below confirms.
    QCOMPARE(first->claim(1000), SingleInstance::Claim::First);
    if (situation == "silent client") {
        // A client that connects and sends nothing must be disconnected by the first instance
        // within five seconds.
        QLocalSocket silent;
        silent.connectToServer(first->serverName());
        QVERIFY(silent.waitForConnected(1000));
        QTRY_COMPARE_WITH_TIMEOUT(silent.state(), QLocalSocket::UnconnectedState, 5000);
    }
    QCOMPARE(QFileInfo(first->lockFileName()).absolutePath(), folder);

    // The same profile cannot be claimed twice: the second claim asks the first to raise, which
    // emits raiseRequested once.
    QCOMPARE(SingleInstance("../Home/Office", folder).claim(2000), SingleInstance::Claim::OtherRaised);
    QCOMPARE(raised.count(), 1);
    // A different name, even one that reads the same to a person, has its own lock.
    QCOMPARE(SingleInstance("Home Office", folder).claim(), SingleInstance::Claim::First);

    // Destroying the holder releases its claim, so the next claim comes first again.
    first.reset();
    QCOMPARE(SingleInstance("../Home/Office", folder).claim(), SingleInstance::Claim::First);
}

void TestCommandLine::secondStartRaisesTheRunningOne()
{
    QTemporaryDir dir;
    // Counts the socket files in the runtime folder. QDir::System is needed because sockets are
    // neither files nor directories.
    const auto listening = [&] { return QDir(dir.path()).entryList({"*.socket"}, QDir::System).size(); };

    // The profile has no server yet: the first run waits in the Account dialog.
    QProcess* first = startProgram(this, {"Home", "Office"}, &dir);
    // Waits until the first run listens for others.
    QTRY_COMPARE_WITH_TIMEOUT(listening(), 1, 10000);
    // Where the raise failed, a message box would wait for ever on this screen.
    QProcess* second = startProgram(this, {" Home Office "}, &dir);
    QVERIFY(second->waitForFinished(10000));
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(first->state(), QProcess::Running);

    // A run that crashed leaves its lock behind; the next run takes it over.
    first->kill();
    QVERIFY(first->waitForFinished(5000));
    QProcess* restarted = startProgram(this, {"Home Office"}, &dir);
    QVERIFY(restarted->waitForStarted(5000));
    // The lock names its holder: wait until the restarted run holds it.
    const auto holder = [&] {
        // The first line of the lock is its holder's PID. The value is 0 until a lock file exists
        // and can be read.
        QFile lock(QDir(dir.path()).entryInfoList({"*.lock"}, QDir::Files).value(0).filePath());
        return lock.open(QIODevice::ReadOnly) ? lock.readLine().trimmed().toLongLong() : 0;
    };
    QTRY_COMPARE_WITH_TIMEOUT(holder(), restarted->processId(), 10000);
    // The taken-over lock must work like a fresh one: a third start raises the restarted run.
    QProcess* third = startProgram(this, {"Home Office"}, &dir);
    QVERIFY(third->waitForFinished(10000));
    QCOMPARE(third->exitCode(), 0);
    QCOMPARE(restarted->state(), QProcess::Running);
    restarted->kill();
    restarted->waitForFinished(5000);
}

void TestCommandLine::verboseLogNeverShowsThePassword_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("written");

    // The password argument is masked.
    QTest::newRow("command") << "PASS s3cret"
                             << "PASS ****";
    // A lower-case command is still recognised and written in capitals, and everything after it is
    // hidden, extra words included.
    QTest::newRow("with a direction") << "> pass s3cret word"
                                      << "> PASS ****";
    // A line that is already masked stays as it is.
    QTest::newRow("already masked") << "C: PASS ****"
                                    << "C: PASS ****";
    QTest::newRow("reply") << "+OK 3 4200"
                           << "+OK 3 4200";
    // The line end is dropped, and the log adds its own newline, as checked below.
    QTest::newRow("line end dropped") << "USER alice\r\n"
                                      << "USER alice";
    // Control characters are written as escapes, so a terminal showing the log never acts on them.
    QTest::newRow("terminal escape") << "-ERR \x1b[2Jgone"
                                     << "-ERR \\x1b[2Jgone";
    QTest::newRow("C1 control sequence introducer")
        << QStringLiteral("-ERR \u009b2Jgone") << "-ERR \\x9b2Jgone";
    QTest::newRow("C1 operating system command")
        << QStringLiteral("+OK \u009d0;owned\u0007 ready") << "+OK \\x9d0;owned\\x07 ready";
    // Letters with accents and emoji pass through unchanged; only the direction override is
    // escaped.
    QTest::newRow("bidi override, accents and emoji kept")
        << QStringLiteral("+OK B\u00fcro \U0001f989 \u202egnp") << "+OK Büro 🦉 \\u{202e}gnp";
}

void TestCommandLine::verboseLogNeverShowsThePassword()
{
    QFETCH(QString, line);
    QFETCH(QString, written);

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // A temporary log writes one line into the buffer.
    VerboseLog(buffer).write(line);
    QCOMPARE(QString::fromUtf8(buffer.data()), written + '\n');
}

void TestCommandLine::trialOverrides_data()
{
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QByteArray>("value");
    // The POP3 port as a number, or the SMS gateway's page and shown host.
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("expectedName");
    QTest::addColumn<bool>("warned");

    const QByteArray pop3 = "POSTOWL_POP3_PORT";
    // An unset port gives 0 and no warning.
    QTest::newRow("port unset") << pop3 << QByteArray() << "0"
                                << "" << false;
    // Blanks around the number are trimmed.
    QTest::newRow("a port") << pop3 << QByteArray(" 2110 ") << "2110"
                            << "" << false;
    // Anything that is not a decimal port from 0 to 65535 gives 0 and a warning.
    QTest::newRow("no number") << pop3 << QByteArray("abc") << "0"
                               << "" << true;
    QTest::newRow("hexadecimal") << pop3 << QByteArray("0x10") << "0"
                                 << "" << true;
    QTest::newRow("beyond 65535") << pop3 << QByteArray("70000") << "0"
                                  << "" << true;

    const QByteArray sms = "POSTOWL_SMS_GATEWAY";
    const QString own = QStringLiteral("http://sms.postowl.example/sms/xsms.asp");
    const QString ownName = QStringLiteral("sms.postowl.example");
    // With no override, the program's own gateway is used.
    QTest::newRow("gateway not set") << sms << QByteArray() << own << ownName << false;
    QTest::newRow("host and port") << sms << QByteArray("127.0.0.1:8080")
                                   << "http://127.0.0.1:8080/sms/xsms.asp"
                                   << "127.0.0.1" << false;
    QTest::newRow("host alone") << sms << QByteArray(" gw.test ") << "http://gw.test/sms/xsms.asp"
                                << "gw.test" << false;
    // The URL keeps the IPv6 brackets; the host shown to the user drops them.
    QTest::newRow("IPv6 with port") << sms << QByteArray("[::1]:8081") << "http://[::1]:8081/sms/xsms.asp"
                                    << "::1" << false;
    // A malformed value falls back to the program's own gateway with a warning.
    QTest::newRow("port not a number") << sms << QByteArray("gw.test:http") << own << ownName << true;
    QTest::newRow("port zero") << sms << QByteArray("gw.test:0") << own << ownName << true;
    QTest::newRow("with a path") << sms << QByteArray("gw.test/x") << own << ownName << true;

    // The look-up of settings: the DNS server and the first autoconfig address.
    const QByteArray dns = "POSTOWL_DNS_SERVER";
    const QByteArray file = "POSTOWL_AUTOCONFIG_URL";
    // clang-format off
    QTest::newRow("DNS server") << dns << QByteArray(" 127.0.0.53 ") << "127.0.0.53" << "" << false;
    // The DNS server must be an address; a name is refused and gives an empty address.
    QTest::newRow("DNS server by name") << dns << QByteArray("ns.example") << "" << "" << true;
    QTest::newRow("autoconfig over https") << file << QByteArray("https://files.example/{domain}.xml")
                                           << "https://files.example/{domain}.xml" << "" << false;
    // Plain http is accepted only for this machine; elsewhere it is refused.
    QTest::newRow("autoconfig over http to this machine") << file << QByteArray("http://127.0.0.1:8080/mail?a={address}")
                                                          << "http://127.0.0.1:8080/mail?a={address}" << "" << false;
    QTest::newRow("autoconfig over http elsewhere") << file << QByteArray("http://files.example/x.xml") << "" << "" << true;
    // clang-format on
}

void TestCommandLine::trialOverrides()
{
    QFETCH(QByteArray, variable);
    QFETCH(QByteArray, value);
    QFETCH(QString, expected);
    QFETCH(QString, expectedName);
    QFETCH(bool, warned);

    // All five variables are cleared so neither the shell nor an earlier row affects this row.
    for (const char* name : {"POSTOWL_POP3_PORT", "POSTOWL_IMAP_PORT", "POSTOWL_SMS_GATEWAY",
                             "POSTOWL_DNS_SERVER", "POSTOWL_AUTOCONFIG_URL"})
        qunsetenv(name);
    // A null value means the variable stays unset; an empty one would still be set.
    if (!value.isNull())
        qputenv(variable.constData(), value);
    // A malformed override is said once on standard error, a sound one never.
    if (warned)
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^PostOwl: " + QString::fromLatin1(variable) + "="));
    // Any other warning fails the row. The expected warning was registered before this, so it is
    // consumed and does not trip the check.
    QTest::failOnWarning(QRegularExpression("."));
    const TrialOverrides overrides = TrialOverrides::fromEnvironment();
    // Unset right after reading, so later rows and tests start clean.
    qunsetenv(variable.constData());

    if (const bool dns = variable == "POSTOWL_DNS_SERVER"; dns || variable == "POSTOWL_AUTOCONFIG_URL") {
        QCOMPARE(dns ? overrides.dnsServer.toString() : overrides.autoconfigUrl, expected);
        return;
    }
    // An empty expectedName marks the port rows.
    if (expectedName.isEmpty()) {
        QCOMPARE(QString::number(variable.contains("IMAP") ? overrides.imapPort : overrides.pop3Port),
                 expected);
        return;
    }
    // SMS rows go through setGateway, which replaces an empty host with the program's own host and
    // port.
    GeneralStuff run;
    NetworkAccess network;
    SmsClient client(run, network);
    client.setGateway(overrides.smsHost, overrides.smsPort);
    QCOMPARE(client.gatewayHost(), expectedName);
    // The same fallback as setGateway, so the expected URL uses the port actually applied.
    const quint16 port = overrides.smsHost.isEmpty() ? SmsGatewayPort : overrides.smsPort;
    QCOMPARE(smsGatewayUrl(client.gatewayHost(), port, QStringLiteral("/sms/xsms.asp")).toString(), expected);
}

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
