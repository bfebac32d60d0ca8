// The passwords in the desktop keyring: against a real gnome-keyring on a
// private bus, and against a bus where no keyring answers. with-keyring.sh
// starts either and says which in POSTOWL_TEST_KEYRING.
#include "fakeclock.h"
#include "fakedesktop.h"
#include "form1.h"
#include "generalstuff.h"
#include "mailcheckrig.h"
#include "passwordkeyring.h"
#include "programrun.h"
#include "scriptedlineserver.h"
#include "settingsstore.h"

#include <QCheckBox>
#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Longer than twenty-five characters. The tests check that the keyring returns it whole and that
// the file never holds it.
const QString LongPassword = QStringLiteral("a pass phrase longer than twenty-five");

// What the keyring holds, asked from outside: the password comes through
// the pipe, never on a command line. Null when there is no such entry.
QString lookUp(const QString& entry)
{
    QProcess tool;
    // Looks up the entry by its server and user attributes. A non-zero exit means there is no such
    // entry, which gives a null string.
    tool.start("secret-tool", {"lookup", "server", "PostOwl", "user", entry});
    tool.waitForFinished();
    return tool.exitCode() == 0 ? QString::fromUtf8(tool.readAllStandardOutput()) : QString();
}

QByteArray fileText(const QString& fileName)
{
    QFile file(fileName);
    // Empty when the file cannot be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The Account dialog from the menu: work in it, Apply, Close. True when the
// save went through (Apply disabled again).
bool applyInDialog(ProgramRun& program, const std::function<void(QDialog&)>& work)
{
    bool saved = false;
    program.desktop.handleNextDialog([&](QDialog& dialog) {
        work(dialog);
        auto* apply = dialog.findChild<QPushButton*>("Command1");
        apply->click();
        // Apply disables itself after a successful save, so an Apply that stays enabled means the
        // save failed.
        saved = !apply->isEnabled();
        dialog.findChild<QPushButton*>("Command2")->click();
        return dialog.result();
    });
    // The handler runs inside mnuAccount_Click, so saved is set by the time the call returns.
    program.form().mnuAccount_Click();
    return saved;
}

// With `silent`, a Secret Service on the bus that takes every call and never
// answers one; gone again, it leaves the calls to fail late.
struct SilentKeyring : QDBusVirtualObject
{
    explicit SilentKeyring(bool silent)
    {
        // Opens a separately named connection so that the destructor can drop it along with the
        // claimed name.
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "silent keyring");
        // Without silent, nothing is registered and the object counts as ready. With silent, it
        // takes every path below the root and claims the Secret Service name.
        registered = !silent || (bus.registerVirtualObject("/", this, QDBusConnection::SubPath) &&
                                 bus.registerService("org.freedesktop.secrets"));
    }
    ~SilentKeyring() override { QDBusConnection::disconnectFromBus("silent keyring"); }
    // Returns true, which claims each message without sending a reply, so callers wait until their
    // deadline.
    bool handleMessage(const QDBusMessage&, const QDBusConnection&) override { return true; }
    QString introspect(const QString&) const override { return {}; }

    bool registered = false;
};

void shortenDeadline(QObject& owner)
{
    // The owner must have a PasswordKeyring among its children. Its deadline drops to 300 so that
    // the unreachable cases finish quickly.
    owner.findChild<PasswordKeyring*>()->setDeadline(300);
}

// With passwordStore 1 the file still holds its scrambled copies, as after a
// hand edit: they must never stand in for the keyring's.
void writePlainProfile(const QString& fileName, quint8 passwordStore)
{
    QSettings settings(fileName, QSettings::IniFormat);
    ProfileSettings record;
    record.ProfileName = "Home";
    record.ServerName = "127.0.0.1";
    record.UserName = "alice";
    record.Password = "s3cret";
    record.SMSPassword = "smspw";
    SettingsStore store(settings);
    store.saveProfile(record);
    // Written after saveProfile, so this value is what the file ends up with.
    store.save("Home", "PasswordStore", QString::number(passwordStore));
}

} // namespace

class TestKeyring : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void keyringLeftForTheUserToTick();
    void keyringTakesPasswordsAndGivesThemBack();
    // Both unreachable-keyring tests share these rows.
    void noKeyringAsksAndStoresNothing_data() { unreachableKeyrings(); }
    void noKeyringAsksAndStoresNothing();
    void noKeyringWriteChangesNothing_data() { unreachableKeyrings(); }
    void noKeyringWriteChangesNothing();

private:
    static void unreachableKeyrings()
    {
        QTest::addColumn<bool>("silent");
        QTest::newRow("no keyring") << false;
        QTest::newRow("keyring that never answers") << true;
    }

    // Lives as long as the test object. Each test uses its own file name inside it, so files do
    // not collide.
    QTemporaryDir m_dir;
};

void TestKeyring::init()
{
    QStandardPaths::setTestModeEnabled(true);
    // Tests named "keyring…" need a running keyring and the rest need it absent. A test on the
    // other kind of bus is skipped.
    const bool wantsKeyring = QByteArray(QTest::currentTestFunction()).startsWith("keyring");
    if (qEnvironmentVariable("POSTOWL_TEST_KEYRING") != QLatin1String(wantsKeyring ? "running" : "absent"))
        QSKIP("with-keyring.sh runs this with the other kind of bus");
}

void TestKeyring::keyringLeftForTheUserToTick()
{
    const QString fileName = m_dir.filePath("new.conf");
    ProgramRun program(fileName);
    bool tickedByItself = true;
    program.desktop.handleNextDialog([&](QDialog& dialog) {
        // Opening the dialog never wakes the keyring: a new profile starts in the file.
        auto* keyring = dialog.findChild<QCheckBox*>("KeyringCheck");
        // Gives the box 300 ms to tick by itself, which it must not do.
        tickedByItself = QTest::qWaitFor([&] { return keyring->isChecked(); }, 300);
        keyring->click();
        dialog.findChild<QLineEdit*>("Text1")->setText("127.0.0.1");
        dialog.findChild<QLineEdit*>("Text2")->setText("alice");
        dialog.findChild<QLineEdit*>("Text3")->setText(LongPassword);
        dialog.findChild<QPushButton*>("Command1")->click();
        return dialog.result();
    });
    QVERIFY(program.form().Form_Load("New"));
    QVERIFY(!tickedByItself);
    // The long password reaches the server in full, and the keyring returns it unchanged.
    QTRY_VERIFY(program.sent(LongPassword));
    QCOMPARE(lookUp("New/POP3"), LongPassword);
    QVERIFY(!fileText(fileName).contains("pass phrase"));
}

void TestKeyring::keyringTakesPasswordsAndGivesThemBack()
{
    const QString fileName = m_dir.filePath("moving.conf");
    writePlainProfile(fileName, 0);
    auto flip = [](QDialog& dialog) { dialog.findChild<QCheckBox*>("KeyringCheck")->click(); };
    {
        ProgramRun first(fileName);
        QVERIFY(first.form().Form_Load("Home"));
        QVERIFY(applyInDialog(first, flip));
    }
    QCOMPARE(lookUp("Home/POP3"), QStringLiteral("s3cret"));
    QCOMPARE(lookUp("Home/SMS"), QStringLiteral("smspw"));
    const QByteArray text = fileText(fileName);
    // The file keeps empty password keys and records that the keyring holds the passwords.
    QVERIFY(text.contains("\nPassword=\n") && text.contains("\nSMSPassword=\n") &&
            text.contains("PasswordStore=1"));

    // Start again: the check sends the keyring's password without asking.
    ProgramRun second(fileName);
    QVERIFY(second.form().Form_Load("Home"));
    QTRY_VERIFY(second.sent("s3cret"));
    // No dialog opened, so the password came from the keyring.
    QVERIFY(second.desktop.shownDialogs.isEmpty());

    // Back to the file while the file cannot be written (a hand edit hides a
    // profile, so PostOwl leaves the file alone): the keyring keeps its copy.
    const QByteArray intact = fileText(fileName);
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::Append));
    // An unterminated quote and an extra section make PostOwl refuse to rewrite the file, so Apply
    // must fail.
    file.write("[Damaged]\nNote=\"a lone quote\n[Hidden]\nServerName=x\n");
    file.close();
    QVERIFY(!applyInDialog(second, flip));
    QCOMPARE(lookUp("Home/POP3"), QStringLiteral("s3cret"));
    // Restores the exact earlier bytes so that the next Apply can succeed.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(intact);
    file.close();
    second.desktop.messages.clear();
    // Sets the run back to the keyring, matching the restored file, before the next Apply.
    second.run.ProfileSettings.PasswordStore = 1;

    QString shown;
    QVERIFY(applyInDialog(second, [&](QDialog& dialog) {
        shown = dialog.findChild<QLineEdit*>("Text3")->text();
        flip(dialog);
    }));
    // The dialog shows the password read from the keyring.
    QCOMPARE(shown, QStringLiteral("s3cret"));
    QVERIFY(second.desktop.messages.isEmpty());
    // Moving back to the file deletes both keyring entries.
    QVERIFY(lookUp("Home/POP3").isNull() && lookUp("Home/SMS").isNull());
    ProfileSettings back;
    back.ProfileName = "Home";
    second.files->store.loadProfile(back);
    QCOMPARE(back.PasswordStore, quint8(0));
    QCOMPARE(back.Password, QStringLiteral("s3cret"));
    QCOMPARE(back.SMSPassword, QStringLiteral("smspw"));
}

void TestKeyring::noKeyringAsksAndStoresNothing()
{
    QFETCH(bool, silent);
    SilentKeyring keyring(silent);
    QVERIFY(keyring.registered);
    const QString fileName = m_dir.filePath("unreachable.conf");
    writePlainProfile(fileName, 1);
    ProgramRun program(fileName);
    shortenDeadline(program.form());
    // -1 means the prompt never opened.
    qsizetype messagesBeforePrompt = -1;
    program.desktop.handleNextDialog([&](QDialog& dialog) {
        messagesBeforePrompt = program.desktop.messages.size();
        return typePassword("typed")(dialog);
    });
    QVERIFY(program.form().Form_Load("Home"));
    QTRY_VERIFY(program.sent("typed"));
    // The information message is shown before the password prompt, and nothing else follows it.
    QCOMPARE(messagesBeforePrompt, 1);
    QCOMPARE(program.desktop.messages.size(), 1);
    const FakeDesktop::Message& message = program.desktop.messages.first();
    QCOMPARE(message.icon, QMessageBox::Information);
    QVERIFY(message.text.startsWith("The desktop keyring could not be reached: ") &&
            message.text.endsWith("\r\nPostOwl will ask for the password."));
    QVERIFY2(program.run.ProfileSettings.SMSPassword.isEmpty(), "no fall-back on the file's copy");
    // A typed password is not written to the file.
    QVERIFY(!fileText(fileName).contains("typed"));
}

void TestKeyring::noKeyringWriteChangesNothing()
{
    QFETCH(bool, silent);
    SilentKeyring keyring(silent);
    QVERIFY(keyring.registered);
    const QString fileName = m_dir.filePath("failing.conf");
    writePlainProfile(fileName, 0);
    ProgramRun program(fileName);
    QVERIFY(program.form().Form_Load("Home"));
    const QByteArray before = fileText(fileName);
    QElapsedTimer applying;
    applying.start();
    QVERIFY(!applyInDialog(program, [](QDialog& dialog) {
        // Shortens the dialog's own keyring deadline, since the dialog holds its own
        // PasswordKeyring child.
        shortenDeadline(dialog);
        dialog.findChild<QLineEdit*>("Text2")->setText("bob");
        dialog.findChild<QCheckBox*>("KeyringCheck")->click();
    }));
    QVERIFY2(applying.elapsed() < 5000, "Apply waited beyond the keyring's deadline");
    QCOMPARE(program.desktop.messages.size(), 1);
    QCOMPARE(program.desktop.messages.first().icon, QMessageBox::Warning);
    QVERIFY(program.desktop.messages.first().text.startsWith(
        "The desktop keyring could not save the passwords: "));
    // The file stays identical byte for byte, and the run keeps its old user name and password.
    QCOMPARE(fileText(fileName), before);
    QCOMPARE(program.run.ProfileSettings.UserName, QStringLiteral("alice"));
    QCOMPARE(program.run.ProfileSettings.Password, QStringLiteral("s3cret"));
}

QTEST_MAIN(TestKeyring)
#include "tst_keyring.moc"
