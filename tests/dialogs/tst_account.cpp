/*
 * Qt Test suite for the account dialog, driven through an AccountRig that owns a throw-away
 * settings store, a recording host, a fake desktop and the run's ProfileSettings record. Each test
 * builds a fresh rig, seeds the record and any stored keys before open(), reaches the dialog's
 * controls by object name, and then checks four places: the record, the store or its file, the
 * host's recorded calls and the desktop's recorded messages. Questions the dialog asks must be
 * answered in advance with answerNext, before the click that raises them. Rows from each *_data
 * slot feed the matching slot through QFETCH.
 */
#include "account.h"
#include "accountrig.h"
#include "autostartentry.h"
#include "fakedesktop.h"
#include "generalstuff.h"
#include "recordinghost.h"
#include "scramblepassword.h"
#include "settingsstore.h"
#include "temporarystore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Warning shown when the server, user or interval rule fails; tests compare it word for word with
// what the desktop recorded, so any change to the dialog's wording has to be made here too.
const QString InvalidFields = QStringLiteral("The following field must have valid values: Servername, User "
                                             "Identification and Interval. Please correct the data entered.");
// Expected for a mobile number that is not blanks only and does not start with '+': the rows
// accept "+41 79 123" and "   " but refuse "0041…" and " +41…", so a leading blank is not trimmed
// away before the check.
const QString InvalidMobile = QStringLiteral("The GSM number must be in the international format including a "
                                             "valid country code (e.g  +419999999).");
// Expected when the push URL has text after trimming but lacks one of the two schemes; blanks only
// counts as no URL and is saved trimmed, as an empty value.
const QString InvalidPushUrl = QStringLiteral("The push URL must start with http:// or https://.");
// Shown with the Information icon and not as a refusal: the save still goes through with
// NotifyOnce at 0.
const QString NotifyOnceWarning = QStringLiteral("WARNING: It is strongly recommended to enable 'Notify only "
                                                 "once' if you want to receive messages on your GSM phone.");

// One run with its own throw-away store.
using Harness = AccountRig;

// Returns the text after the first "key=" line of a desktop file, or a marker string naming what
// was missing, so a failed QCOMPARE shows whether the file or the key was absent. Example: the
// line "Name=PostOwl (x)" with key "Name" gives mid(5), that is "PostOwl (x)". The offset counts
// the key's QChars against bytes, which agree for the ASCII keys used here.
QString desktopFileValue(const QString& fileName, const QString& key)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("(no file)");
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith(key.toUtf8() + '='))
            return QString::fromUtf8(line.mid(key.size() + 1));
    return QStringLiteral("(no key)");
}

} // namespace

// QTest runs the private slots in declaration order, and each foo_data slot supplies the rows for
// the slot foo.
class TestAccount : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every other slot, so QStandardPaths resolves to test locations; the autostart
    // test depends on this to stay out of the user's own autostart folder.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void opensWithStartUpDefaults();
    void showsTheRecord();
    void passwordShownOnlyWhenStored_data();
    void passwordShownOnlyWhenStored();
    void everyEditEnablesApply_data();
    void everyEditEnablesApply();
    void dependentRulesFollowEdits();
    void validation_data();
    void validation();
    void storeAfterApply_data();
    void storeAfterApply();
    void mobileWithoutNotifyOnceWarnsAndSaves();
    void enterPressesApplyOnlyWhileEnabled();
    void closingRestoresTimerAndTopMost_data();
    void closingRestoresTimerAndTopMost();
    void testButton_data();
    void testButton();
    void pushUrlAndPopup_data();
    void pushUrlAndPopup();
    void testButtonSendsTestPush();
    void failedStoreWriteIsReported();
    void fieldLengthLimits_data();
    void fieldLengthLimits();
    void autostartCheckCreatesAndRemovesTheFile();
    void securityAndPort_data();
    void securityAndPort();
    void serverOptionsForImapAndTheProvider();
    void changingTheServerForgetsTheTrustedCertificate_data();
    void changingTheServerForgetsTheTrustedCertificate();
};

// A record left at its defaults shows what the dialog offers a new profile.
void TestAccount::opensWithStartUpDefaults()
{
    Harness h;
    h.open();

    // Opening lowers the main window from top-most and stops the check timer, in that order;
    // closing reverses both.
    QCOMPARE(h.host.calls, QStringList({QStringLiteral("SetTopMost(0)"), QStringLiteral("timer off")}));
    QCOMPARE(h.dialog->windowTitle(), QStringLiteral("Define Mail Account Home"));
    // The interval field starts at 5, the record's default, and the save keeps that value when
    // validation fails.
    QCOMPARE(h.text("Text6")->text(), QStringLiteral("5"));
    QVERIFY(h.check("Check2")->isChecked());
    QVERIFY(h.check("Check4")->isChecked());
    QVERIFY(h.check("PopupCheck")->isChecked());
    for (const char* name : {"Check3", "Check5", "Check6", "Check7", "KeyringCheck"})
        QVERIFY2(!h.check(name)->isChecked(), name);
    for (const char* name : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text7", "Text8", "Text9"})
        QVERIFY2(h.text(name)->text().isEmpty(), name);
    // No reader path and no mobile number: everything that depends on them is off.
    for (const char* name : {"Check3", "Check6", "Text7", "Text8", "Label10", "Command4"})
        QVERIFY2(!h.control<QWidget>(name)->isEnabled(), name);
    // Apply starts disabled: filling the fields while opening is not counted as an edit.
    QVERIFY(!h.applyEnabled());
    // Tab runs through the controls the dialog always had first, the ones added to it last.
    QStringList order;
    // Walks the focus chain once round, from Text1 back to Text1, keeping only the widgets that
    // take Tab focus, so labels drop out of the order.
    QWidget* widget = h.text("Text1");
    do {
        if (widget->focusPolicy() & Qt::TabFocus)
            order.append(widget->objectName());
    } while ((widget = widget->nextInFocusChain()) != h.text("Text1"));
    QCOMPARE(
        order.join(' '),
        "Text1 Text2 Text3 Text4 Text5 Text9 Text7 Text8 Text6 Check2 Check3 Check6 Check4 "
        "Check5 Check7 Command1 Command2 Command3 Command4 ServerOptionsButton FindSettingsButton PopupCheck "
        "KeyringCheck AutostartCheck PushUrlField ShowSendersCheck PushSendersCheck");
    // Help opens the README that comes with the program.
    h.button("Command3")->click();
    // value(0) yields an empty QUrl when nothing was opened, so the check below fails with an
    // empty path instead of reading past the list.
    const QString opened = h.desktop.openedUrls.value(0).toLocalFile();
    QVERIFY2(opened.endsWith("/README.md") && QFileInfo(opened).isFile(), qPrintable(opened));
}

// Every field of the record is set to a distinct value, so any field wired to the wrong control
// shows up.
void TestAccount::showsTheRecord()
{
    Harness h;
    ProfileSettings& record = h.run.ProfileSettings;
    record.ServerName = QStringLiteral(" pop.example ");
    record.UserName = QStringLiteral("joe");
    record.Password = QStringLiteral("secret");
    record.NameInBar = QStringLiteral("Work");
    record.MailReader = QStringLiteral("mutt");
    record.SMSUserID = QStringLiteral("smsjoe");
    record.SMSPassword = QStringLiteral("smspw");
    record.SMSMobile = QStringLiteral("+41791234567");
    record.Interval = -3; // shown unchanged: nothing is validated on opening
    record.StartReader = 1;
    record.AskBefore = 1;
    record.NotifyOnce = 0;
    record.PlaySound = 0;
    record.AlwaysOnTop = 1;
    record.SysTray = 1;
    // The password field shows the stored text, not the record's: without this key Text3 would
    // stay empty, as passwordShownOnlyWhenStored checks.
    h.settings->setValue(QStringLiteral("Home/Password"), ScramblePassword(record.Password));
    h.open();

    const QList<QPair<const char*, QString>> shown{
        {"Text1", record.ServerName}, {"Text2", record.UserName},    {"Text3", record.Password},
        {"Text4", record.NameInBar},  {"Text5", record.MailReader},  {"Text6", QStringLiteral("-3")},
        {"Text7", record.SMSUserID},  {"Text8", record.SMSPassword}, {"Text9", record.SMSMobile}};
    for (const auto& [name, value] : shown)
        QCOMPARE(h.text(name)->text(), value);
    // Both password fields mask their text, with '#' set through the style hint and not left to
    // the platform's default character.
    for (const char* name : {"Text3", "Text8"}) {
        QCOMPARE(h.text(name)->echoMode(), QLineEdit::Password);
        QCOMPARE(h.text(name)->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter), int('#'));
    }
    // Ticks follow the record fields set above: Check2 NotifyOnce, Check3 StartReader, Check4
    // PlaySound, Check5 AlwaysOnTop, Check6 AskBefore, Check7 SysTray.
    const QList<QPair<const char*, bool>> ticks{{"Check2", false}, {"Check3", true}, {"Check4", false},
                                                {"Check5", true},  {"Check6", true}, {"Check7", true}};
    for (const auto& [name, ticked] : ticks)
        QVERIFY2(h.check(name)->isChecked() == ticked, name);
    // With a reader path, a ticked Check3 and a mobile number, every dependent control is enabled
    // on opening.
    for (const char* name : {"Check3", "Check6", "Text7", "Text8", "Label10", "Command4"})
        QVERIFY2(h.control<QWidget>(name)->isEnabled(), name);
    QVERIFY(!h.applyEnabled());

    QCOMPARE(h.control<QLabel>("Label10")->text(), QStringLiteral("SMS.EXAMPLE User & Password"));
    QVERIFY(h.control<QLabel>("Label12")->text().endsWith(
        QStringLiteral("Therefore, you need a free account at http://sms.example")));
    // Equal minimum and maximum sizes make the dialog's size fixed at 545 by 500.
    QCOMPARE(h.dialog->minimumSize(), QSize(545, 500));
    QCOMPARE(h.dialog->maximumSize(), QSize(545, 500));

    // A screenshot is written only when POSTOWL_ARTIFACTS names a folder; with the variable unset
    // the test has nothing more to do.
    const QString artifacts = qEnvironmentVariable("POSTOWL_ARTIFACTS");
    if (!artifacts.isEmpty()) {
        QVERIFY(QDir().mkpath(artifacts));
        QVERIFY(h.dialog->grab().save(artifacts + QStringLiteral("/account.png")));
    }
}

// The record always holds "secret"; the rows vary only what the store holds under Home/Password.
void TestAccount::passwordShownOnlyWhenStored_data()
{
    QTest::addColumn<bool>("keyPresent");
    QTest::addColumn<QString>("storedText");
    QTest::addColumn<QString>("shown");

    // Only a non-empty stored text brings a password into the field; an empty value or a missing
    // key leaves Text3 empty even though the run knows the password.
    QTest::newRow("saved password") << true << ScramblePassword(QStringLiteral("secret")) << "secret";
    QTest::newRow("typed at the prompt, stored empty") << true << QString() << QString();
    QTest::newRow("typed at the prompt, key absent") << false << QString() << QString();
}

void TestAccount::passwordShownOnlyWhenStored()
{
    QFETCH(bool, keyPresent);
    QFETCH(QString, storedText);
    QFETCH(QString, shown);

    Harness h;
    h.run.ProfileSettings.Password = QStringLiteral("secret");
    if (keyPresent)
        h.settings->setValue(QStringLiteral("Home/Password"), storedText);
    h.open();

    QCOMPARE(h.text("Text3")->text(), shown);
    QVERIFY(!h.applyEnabled());
}

// One row per editable control, named by object name; each row must name a line edit, a combo box
// or a check box, as the slot below handles no other kind.
void TestAccount::everyEditEnablesApply_data()
{
    QTest::addColumn<QString>("name");
    for (const char* name : {"Text1",           "Text2",         "Text3",        "Text4",
                             "Text5",           "Text6",         "Text7",        "Text8",
                             "Text9",           "Check2",        "Check3",       "Check4",
                             "Check5",          "Check6",        "Check7",       "SecurityCombo",
                             "PortField",       "PopupCheck",    "PushUrlField", "AutostartCheck",
                             "KeyringCheck",    "ProtocolCombo", "FolderField",  "ShowSendersCheck",
                             "PushSendersCheck"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Protocol 1 is IMAP, which enables FolderField and ShowSendersCheck, and ShowSenders 1 enables
// PushSendersCheck; without these some rows would find their control disabled.
void TestAccount::everyEditEnablesApply()
{
    QFETCH(QString, name);

    Harness h;
    // Reader path, ticked "Start default E-Mail client" and a mobile number:
    // every control can be edited.
    h.run.ProfileSettings.MailReader = QStringLiteral("mutt");
    h.run.ProfileSettings.StartReader = 1;
    h.run.ProfileSettings.SMSMobile = QStringLiteral("+41");
    h.run.ProfileSettings.Protocol = 1;
    h.run.ProfileSettings.ShowSenders = 1;
    h.open();
    QVERIFY(!h.applyEnabled());

    // An edit undone again still counts: the dialog never compares values.
    QWidget* widget = h.control<QWidget>(qPrintable(name));
    QVERIFY(widget->isEnabled());
    // Typing a character and erasing it returns the text to where it began, yet Apply must still
    // be enabled.
    if (auto* field = qobject_cast<QLineEdit*>(widget)) {
        QTest::keyClick(field, Qt::Key_X);
        QTest::keyClick(field, Qt::Key_Backspace);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // Going to index 1 and then to 0 changes the index at least once whatever it started on:
        // SecurityCombo moves away from 0, while ProtocolCombo, opened at 1, moves only on the
        // second call.
        combo->setCurrentIndex(1);
        combo->setCurrentIndex(0);
    } else {
        auto* box = qobject_cast<QCheckBox*>(widget);
        // Two clicks leave the box as it was, after two toggles.
        box->click();
        box->click();
    }
    QVERIFY(h.applyEnabled());
}

// Steps run in order on one dialog, and each builds on the state the one before left behind.
void TestAccount::dependentRulesFollowEdits()
{
    Harness h;
    h.open();
    QLineEdit* reader = h.text("Text5");
    QLineEdit* mobile = h.text("Text9");
    QCheckBox* start = h.check("Check3");
    QCheckBox* ask = h.check("Check6");
    // Returns 1 or 0 for the shared state, or -1 when the four controls disagree, so a split state
    // fails QCOMPARE visibly.
    auto smsEnabled = [&] {
        const bool state = h.text("Text7")->isEnabled();
        // The user, password, label and Test always share one state.
        for (const char* name : {"Text8", "Label10", "Command4"})
            if (h.control<QWidget>(name)->isEnabled() != state)
                return -1;
        return state ? 1 : 0;
    };

    // Blanks are an edit and enable Apply, but after trimming they are no reader path.
    QTest::keyClicks(reader, QStringLiteral("   "));
    QVERIFY(h.applyEnabled());
    QVERIFY2(!start->isEnabled(), "a path of blanks only is no path");
    QVERIFY(!ask->isEnabled());

    // setText updates the dependent rules just as typed keys do.
    reader->setText(QStringLiteral("mutt"));
    QVERIFY(start->isEnabled());
    QVERIFY2(!ask->isEnabled(), "(ask) needs the box before it ticked");

    start->click();
    QVERIFY(ask->isEnabled());
    ask->click();
    QVERIFY(ask->isChecked());

    // Unticking Check3 disables Check6 but keeps its tick, so the AskBefore value it holds is
    // still saved.
    start->click();
    QVERIFY(!ask->isEnabled());
    QVERIFY2(ask->isChecked(), "disabling keeps the tick");

    // Check3 is ticked again, then the reader path cleared: both boxes go disabled and keep their
    // ticks.
    start->click();
    reader->clear();
    QVERIFY(!start->isEnabled());
    QVERIFY(!ask->isEnabled());
    QVERIFY(start->isChecked());

    QCOMPARE(smsEnabled(), 0);
    // The four SMS controls follow whether the mobile field has text after trimming; the mobile
    // field and its two labels stay enabled throughout.
    QTest::keyClicks(mobile, QStringLiteral("+41"));
    QCOMPARE(smsEnabled(), 1);
    QTest::keyClicks(h.text("Text7"), QStringLiteral("smsjoe"));
    // Blanks turn the SMS controls off but keep the user ID typed into them.
    mobile->setText(QStringLiteral("  "));
    QCOMPARE(smsEnabled(), 0);
    QCOMPARE(h.text("Text7")->text(), QStringLiteral("smsjoe"));
    QVERIFY(mobile->isEnabled());
    QVERIFY(h.control<QLabel>("Label11")->isEnabled());
    QVERIFY(h.control<QLabel>("Label12")->isEnabled());

    // Senders for IMAP only, and in the push only with them.
    QCheckBox* senders = h.check("ShowSendersCheck");
    QCheckBox* pushSenders = h.check("PushSendersCheck");
    QVERIFY(!senders->isEnabled() && !pushSenders->isEnabled());
    // Index 1 is IMAP; back at index 0 both boxes are disabled again while ShowSendersCheck keeps
    // its tick.
    h.control<QComboBox>("ProtocolCombo")->setCurrentIndex(1);
    senders->click();
    QVERIFY(pushSenders->isEnabled());
    h.control<QComboBox>("ProtocolCombo")->setCurrentIndex(0);
    QVERIFY(!senders->isEnabled() && !pushSenders->isEnabled());

    // Disabled controls still hand their values to the save.
    mobile->clear();
    h.fillValid();
    h.button("Command1")->click();
    QVERIFY(!h.applyEnabled());
    QCOMPARE(h.run.ProfileSettings.StartReader, quint8(1));
    QCOMPARE(h.run.ProfileSettings.AskBefore, quint8(1));
    QCOMPARE(h.run.ProfileSettings.SMSUserID, QStringLiteral("smsjoe"));
    QCOMPARE(h.run.ProfileSettings.ShowSenders, quint8(1));
}

// savedInterval is read only in rows that save; rows with a message carry 0 there.
void TestAccount::validation_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QString>("message"); // empty: saved
    QTest::addColumn<int>("savedInterval");

    const QString server = QStringLiteral("pop.example");
    const QString user = QStringLiteral("joe");
    QTest::newRow("server blanks only") << "   " << user << "5"
                                        << "" << InvalidFields << 0;
    QTest::newRow("user empty") << server << ""
                                << "5"
                                << "" << InvalidFields << 0;
    QTest::newRow("user blanks only") << server << "  "
                                      << "5"
                                      << "" << InvalidFields << 0;
    QTest::newRow("interval 0") << server << user << "0"
                                << "" << InvalidFields << 0;
    QTest::newRow("interval -1") << server << user << "-1"
                                 << "" << InvalidFields << 0;
    QTest::newRow("interval abc") << server << user << "abc"
                                  << "" << InvalidFields << 0;
    QTest::newRow("interval empty") << server << user << ""
                                    << "" << InvalidFields << 0;
    QTest::newRow("interval 40000") << server << user << "40000"
                                    << "" << InvalidFields << 0;
    // 32767.5 rounds to 32768, past the 16-bit interval, and is refused, while 32767.3 rounds down
    // to 32767 and is saved.
    QTest::newRow("interval rounding past 16 bits") << server << user << "32767.5"
                                                    << "" << InvalidFields << 0;
    // Trailing text after the number is accepted, and the blank inside "1 0" is dropped, giving
    // 10.
    QTest::newRow("interval 7 minutes") << server << user << "7 minutes"
                                        << "" << QString() << 7;
    QTest::newRow("interval with inner blank") << server << user << "1 0"
                                               << "" << QString() << 10;
    // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    QTest::newRow("interval 2.5 to even") << server << user << "2.5"
                                          << "" << QString() << 2;
    QTest::newRow("interval 3.5 to even") << server << user << "3.5"
                                          << "" << QString() << 4;
    // 0.4 passes and is saved as 0 even though a typed "0" is refused: the zero check applies to
    // the text before rounding, not to the rounded value.
    QTest::newRow("interval 0.4") << server << user << "0.4"
                                  << "" << QString() << 0;
    QTest::newRow("interval 32767") << server << user << "32767"
                                    << "" << QString() << 32767;
    QTest::newRow("interval rounding down to 32767") << server << user << "32767.3"
                                                     << "" << QString() << 32767;
    QTest::newRow("server with blanks around") << " pop.example " << user << "5"
                                               << "" << QString() << 5;
    QTest::newRow("mobile 0041") << server << user << "5"
                                 << "0041791234567" << InvalidMobile << 0;
    QTest::newRow("mobile leading blank") << server << user << "5"
                                          << " +41791234567" << InvalidMobile << 0;
    QTest::newRow("mobile with blanks") << server << user << "5"
                                        << "+41 79 123" << QString() << 5;
    QTest::newRow("mobile blanks only") << server << user << "5"
                                        << "   " << QString() << 5;
    // With the server and the mobile both wrong, only the field warning appears, so the field rule
    // runs first and stops the save.
    QTest::newRow("both rules fail") << "" << user << "5"
                                     << "0041" << InvalidFields << 0;
}

// Each row changes only the four fields under test on a freshly opened dialog; the rest stay at
// the defaults.
void TestAccount::validation()
{
    QFETCH(QString, server);
    QFETCH(QString, user);
    QFETCH(QString, interval);
    QFETCH(QString, mobile);
    QFETCH(QString, message);
    QFETCH(int, savedInterval);

    Harness h;
    h.open();
    h.text("Text1")->setText(server);
    h.text("Text2")->setText(user);
    h.text("Text6")->setText(interval);
    h.text("Text9")->setText(mobile);
    h.button("Command1")->click();
    const ProfileSettings& record = h.run.ProfileSettings;

    // A refused Apply leaves everything as it was: the record at its defaults, the store without
    // keys, the host title unset, and Apply still enabled for another try.
    if (!message.isEmpty()) {
        QCOMPARE(h.desktop.messageTexts(), QStringList{message});
        QCOMPARE(h.desktop.messages.first().icon, QMessageBox::Warning);
        QCOMPARE(h.desktop.messages.first().title, QStringLiteral("PostOwl 1.5"));
        QCOMPARE(h.desktop.messages.first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(record.ServerName.isEmpty());
        QCOMPARE(record.Interval, qint16(5));
        QVERIFY(record.SMSMobile.isEmpty());
        QVERIFY(h.settings->allKeys().isEmpty());
        QVERIFY(h.host.title.isEmpty());
        QVERIFY(h.applyEnabled());
        return;
    }

    QVERIFY(h.desktop.messages.isEmpty());
    // Texts go into the record and the store exactly as typed.
    QCOMPARE(record.ServerName, server);
    QCOMPARE(record.SMSMobile, mobile);
    QCOMPARE(record.Interval, qint16(savedInterval));
    // sync writes pending values out before they are read back from the store.
    h.settings->sync();
    QCOMPARE(h.settings->value(QStringLiteral("Home/ServerName")).toString(), server);
    QCOMPARE(h.settings->value(QStringLiteral("Home/SMSMobile")).toString(), mobile);
    QCOMPARE(h.settings->value(QStringLiteral("Home/Interval")).toString(), QString::number(savedInterval));
    // The title gets the NameInBar text after the separator, empty here; readerMenu is 0 because
    // no reader path was given.
    QCOMPARE(h.host.title, QStringLiteral("PostOwl 1.5 - "));
    QCOMPARE(h.host.readerMenu, 0);
    QVERIFY(!h.applyEnabled());
}

// Passwords are checked on the round trip through the store, from the dialog's fields to a fresh
// load.
void TestAccount::storeAfterApply_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("smsPassword");

    QTest::newRow("empty passwords") << QString() << QString();
    // "q" and "2" equal the key's characters at their places: stored with markers.
    QTest::newRow("passwords hitting the key") << "q-secret"
                                               << "a2cd";
    // 25 characters is the most the password fields take without the keyring, as fieldLengthLimits
    // shows.
    QTest::newRow("25 characters") << "abcdefghijklmnopqrstuvwxy"
                                   << "ABCDEFGHIJKLMNOPQRSTUVWXY";
}

// Every control is set away from its default where it can be, so each key's saved value can be
// told apart.
void TestAccount::storeAfterApply()
{
    QFETCH(QString, password);
    QFETCH(QString, smsPassword);

    Harness h;
    h.open();
    h.text("Text1")->setText(QStringLiteral("pop.example"));
    h.text("Text2")->setText(QStringLiteral("joe"));
    h.text("Text3")->setText(password);
    h.text("Text4")->setText(QStringLiteral("Work mail"));
    h.text("Text5")->setText(QStringLiteral("  "));
    h.text("Text6")->setText(QStringLiteral("12"));
    h.text("Text9")->setText(QStringLiteral("+41791234567"));
    h.text("Text7")->setText(QStringLiteral("smsjoe"));
    h.text("Text8")->setText(smsPassword);
    h.check("Check4")->setChecked(false);
    h.check("Check5")->setChecked(true);
    h.check("Check7")->setChecked(true);
    h.button("Command1")->click();
    QVERIFY(h.desktop.messages.isEmpty());
    QVERIFY(!h.applyEnabled());
    QCOMPARE(h.host.title, QStringLiteral("PostOwl 1.5 - Work mail"));
    // Only this menu counts blanks as a path; the dependent rules in dependentRulesFollowEdits do
    // not.
    QCOMPARE(h.host.readerMenu, 1); // blanks count as a reader path here

    // What another run will find: a fresh reader over the same file.
    QSettings file(h.fileName, QSettings::IniFormat);
    // The profile's keys all go into one group named after the profile, and there is no other
    // group.
    QCOMPARE(file.childGroups(), QStringList{QStringLiteral("Home")});
    file.beginGroup(QStringLiteral("Home"));
    QStringList keys = file.childKeys();
    keys.sort();
    // clang-format off
    QCOMPARE(keys, QStringList({"AlwaysOnTop",
                                "AskBefore",
                                "Auth",
                                "Folder",
                                "Folders",
                                "Interval",
                                "MailReader",
                                "NameInBar",
                                "NotifyOnce",
                                "OAuthAuthorizeUrl",
                                "OAuthClientId",
                                "OAuthScope",
                                "OAuthTokenUrl",
                                "Password",
                                "PasswordStore",
                                "PlaySound",
                                "Popup",
                                "Port",
                                "Protocol",
                                "PushSenders",
                                "PushURL",
                                "SMSMobile",
                                "SMSPassword",
                                "SMSUserID",
                                "Security",
                                "ServerName",
                                "ShowSenders",
                                "StartReader",
                                "SysTray",
                                "TrustedCertificate",
                                "UserName"}));
    // clang-format on
    const QHash<QString, QString> expected{{"ServerName", "pop.example"},
                                           {"UserName", "joe"},
                                           {"NameInBar", "Work mail"},
                                           {"MailReader", "  "},
                                           {"AskBefore", "0"},
                                           {"SMSUserID", "smsjoe"},
                                           {"SMSMobile", "+41791234567"},
                                           {"Interval", "12"},
                                           {"NotifyOnce", "1"},
                                           {"StartReader", "0"},
                                           {"PlaySound", "0"},
                                           {"AlwaysOnTop", "1"},
                                           {"SysTray", "1"},
                                           {"Security", "0"},
                                           {"Port", "0"},
                                           {"TrustedCertificate", ""},
                                           {"Popup", "1"},
                                           {"PushURL", ""},
                                           {"PasswordStore", "0"},
                                           {"Protocol", "0"},
                                           {"Folder", ""},
                                           {"Auth", "0"},
                                           {"ShowSenders", "0"},
                                           {"PushSenders", "0"},
                                           {"Password", ScramblePassword(password)},
                                           {"SMSPassword", ScramblePassword(smsPassword)}};
    // Compared as strings, so booleans are stored as "0" and "1" and the port as "0" for the
    // standard one.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(file.value(it.key()).toString(), it.value());
    file.endGroup();
    // Non-empty passwords are never stored as typed; empty ones scramble to whatever
    // ScramblePassword gives, checked above.
    if (!password.isEmpty())
        QVERIFY(ScramblePassword(password) != password);

    // Loading needs ProfileName set first, as it names the group the profile is read from.
    SettingsStore fresh(file);
    ProfileSettings loaded;
    loaded.ProfileName = QStringLiteral("Home");
    fresh.loadProfile(loaded);
    QCOMPARE(loaded.Password, password);
    QCOMPARE(loaded.SMSPassword, smsPassword);
    QCOMPARE(loaded.ServerName, h.run.ProfileSettings.ServerName);
    QCOMPARE(loaded.Interval, qint16(12));
    QCOMPARE(loaded.AlwaysOnTop, quint8(1));
    QCOMPARE(loaded.PlaySound, quint8(0));
}

// NotifyOnce is unticked while a mobile number is set, which raises the warning but does not stop
// the save.
void TestAccount::mobileWithoutNotifyOnceWarnsAndSaves()
{
    Harness h;
    h.open();
    h.fillValid();
    h.text("Text9")->setText(QStringLiteral("+41791234567"));
    h.check("Check2")->setChecked(false);
    h.button("Command1")->click();

    QCOMPARE(h.desktop.messageTexts(), QStringList{NotifyOnceWarning});
    QCOMPARE(h.desktop.messages.first().icon, QMessageBox::Information);
    QCOMPARE(h.run.ProfileSettings.NotifyOnce, quint8(0));
    QCOMPARE(h.store->get(QStringLiteral("Home"), QStringLiteral("SMSMobile")),
             QStringLiteral("+41791234567"));
    QCOMPARE(h.store->get(QStringLiteral("Home"), QStringLiteral("NotifyOnce")), QStringLiteral("0"));
    QVERIFY(!h.applyEnabled());
}

// The dialog has to be shown and exposed so that key events reach its default button.
void TestAccount::enterPressesApplyOnlyWhileEnabled()
{
    Harness h;
    h.open();
    h.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.dialog.get()));

    // Return with Apply disabled does nothing: no validation message, and the dialog stays open.
    QTest::keyClick(h.text("Text1"), Qt::Key_Return);
    QVERIFY(h.dialog->isVisible());
    QVERIFY(h.desktop.messages.isEmpty());

    h.fillValid();
    // Return in another line edit runs the same Apply as a click, including validation and the
    // save.
    QTest::keyClick(h.text("Text2"), Qt::Key_Return);
    QCOMPARE(h.store->get(QStringLiteral("Home"), QStringLiteral("ServerName")),
             QStringLiteral("pop.example"));
    QVERIFY(!h.applyEnabled());
    QVERIFY2(h.dialog->isVisible(), "Apply leaves the dialog open");
}

// Three ways of closing share one path; the last row applies the untick first, to see which
// AlwaysOnTop value is restored.
void TestAccount::closingRestoresTimerAndTopMost_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("applyFirst");
    QTest::addColumn<QString>("restoredTopMost");

    QTest::newRow("Close, untick not applied") << "Close" << false << "SetTopMost(1)";
    QTest::newRow("Escape, untick not applied") << "Escape" << false << "SetTopMost(1)";
    QTest::newRow("close box, untick not applied") << "close box" << false << "SetTopMost(1)";
    QTest::newRow("Close, untick applied") << "Close" << true << "SetTopMost(0)";
}

// AlwaysOnTop is 1 in the record, yet opening still sends SetTopMost(0), so the dialog's window is
// not held under the main one.
void TestAccount::closingRestoresTimerAndTopMost()
{
    QFETCH(QString, how);
    QFETCH(bool, applyFirst);
    QFETCH(QString, restoredTopMost);

    Harness h;
    h.run.ProfileSettings.ServerName = QStringLiteral("pop.example");
    h.run.ProfileSettings.UserName = QStringLiteral("joe");
    h.run.ProfileSettings.AlwaysOnTop = 1;
    h.open();
    h.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.dialog.get()));
    QCOMPARE(h.host.calls, QStringList({QStringLiteral("SetTopMost(0)"), QStringLiteral("timer off")}));

    // Unticks AlwaysOnTop in the dialog only; the record changes only if Apply follows.
    h.check("Check5")->click();
    if (applyFirst)
        h.button("Command1")->click();
    // Cleared so only the calls made by closing are compared.
    h.host.calls.clear();

    if (how == QLatin1String("Close"))
        h.button("Command2")->click();
    else if (how == QLatin1String("Escape"))
        QTest::keyClick(h.dialog.get(), Qt::Key_Escape);
    else
        QVERIFY(h.dialog->close());

    // Closing restores top-most from the record's AlwaysOnTop as it stands now, so an untick only
    // restores 0 once it has been applied.
    QCOMPARE(h.host.calls, QStringList({restoredTopMost, QStringLiteral("timer on")}));
    QVERIFY(!h.dialog->isVisible());
    QCOMPARE(h.dialog->result(), int(QDialog::Rejected));
    QVERIFY(h.desktop.messages.isEmpty()); // no question about unsaved edits
    QCOMPARE(h.run.ProfileSettings.AlwaysOnTop, quint8(applyFirst ? 0 : 1));
    // The store stays empty unless Apply ran, as closing never saves.
    QCOMPARE(h.settings->allKeys().isEmpty(), !applyFirst);
}

void TestAccount::testButton_data()
{
    QTest::addColumn<QString>("server");
    // The answer is scripted before the click; NoButton marks the row where validation stops
    // before any question.
    QTest::addColumn<int>("answer"); // NoButton: no question expected
    QTest::addColumn<bool>("smsSent");

    QTest::newRow("field invalid") << "" << int(QMessageBox::NoButton) << false;
    QTest::newRow("answered No") << "pop.example" << int(QMessageBox::No) << false;
    QTest::newRow("answered Yes") << "pop.example" << int(QMessageBox::Yes) << true;
}

// Test validates and saves like Apply, then asks before sending, so a bad field stops it before
// the host hears anything.
void TestAccount::testButton()
{
    QFETCH(QString, server);
    QFETCH(int, answer);
    QFETCH(bool, smsSent);

    Harness h;
    h.open();
    h.fillValid();
    h.text("Text1")->setText(server);
    h.text("Text9")->setText(QStringLiteral("+41791234567"));
    // Must come before the click, as the fake desktop answers only questions scripted in advance.
    if (answer != QMessageBox::NoButton)
        h.desktop.answerNext(QMessageBox::StandardButton(answer));
    // Cleared so only the calls made by Test are compared.
    h.host.calls.clear();
    h.button("Command4")->click();

    if (answer == QMessageBox::NoButton) {
        QCOMPARE(h.desktop.messageTexts(), QStringList{InvalidFields});
        QVERIFY(h.host.calls.isEmpty());
        QVERIFY(h.settings->allKeys().isEmpty());
        QVERIFY(h.applyEnabled());
        return;
    }

    QCOMPARE(h.desktop.messageTexts(),
             QStringList{QStringLiteral("This sends a test message to your GSM mobile phone +41791234567.")});
    const FakeDesktop::Message& question = h.desktop.messages.first();
    QCOMPARE(question.icon, QMessageBox::Information);
    QCOMPARE(question.title, QStringLiteral("PostOwl 1.5"));
    QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
    QVERIFY(!h.applyEnabled());
    QCOMPARE(h.store->get(QStringLiteral("Home"), QStringLiteral("SMSMobile")),
             QStringLiteral("+41791234567"));
    // The SMS goes out with the saved record, so the save comes first.
    QStringList expected{QStringLiteral("title")};
    // "title" alone shows the save happened even when the answer is No; the SMS follows only a
    // Yes.
    if (smsSent)
        expected.append(QStringLiteral("SendSMSNotify"));
    QCOMPARE(h.host.calls, expected);
}

void TestAccount::pushUrlAndPopup_data()
{
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("message"); // empty: saved

    QTest::newRow("https") << ""
                           << "https://ntfy.example/postowl" << QString();
    QTest::newRow("blanks only") << ""
                                 << "   " << QString();
    QTest::newRow("no scheme") << ""
                               << "ntfy.example/postowl" << InvalidPushUrl;
    QTest::newRow("ftp") << ""
                         << "ftp://ntfy.example/postowl" << InvalidPushUrl;
    // The mobile rule is judged before the push URL: with both wrong, only the mobile warning
    // appears.
    QTest::newRow("mobile judged first") << "0041"
                                         << "ftp://x/y" << InvalidMobile;
}

// Popup starts at 1 in the record and the box is unticked, so a record Popup of 0 proves the save
// ran.
void TestAccount::pushUrlAndPopup()
{
    QFETCH(QString, mobile);
    QFETCH(QString, url);
    QFETCH(QString, message);

    Harness h;
    h.run.ProfileSettings.Popup = 1;
    h.open();
    h.fillValid();
    h.text("Text9")->setText(mobile);
    h.text("PushUrlField")->setText(url);
    h.check("PopupCheck")->setChecked(false);
    h.button("Command1")->click();

    QCOMPARE(h.desktop.messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(h.applyEnabled(), !message.isEmpty());
    // The "none" default tells a missing key apart from a saved empty URL.
    QCOMPARE(h.store->get(QStringLiteral("Home"), QStringLiteral("PushURL"), QStringLiteral("none")),
             message.isEmpty() ? url.trimmed() : QStringLiteral("none"));
    QCOMPARE(h.run.ProfileSettings.Popup, quint8(message.isEmpty() ? 0 : 1));
}

// The test push does not depend on the SMS answer or the mobile number: two clicks give two
// pushes.
void TestAccount::testButtonSendsTestPush()
{
    Harness h;
    h.open();
    h.fillValid();
    h.text("PushUrlField")->setText(QStringLiteral("https://ntfy.example/t"));
    QVERIFY(h.button("Command4")->isEnabled());
    // Without a mobile number Test asks no SMS question, so no answer is scripted for this click.
    h.button("Command4")->click(); // no mobile number: no SMS question
    h.text("Text9")->setText(QStringLiteral("+41791234567"));
    h.desktop.answerNext(QMessageBox::No);
    h.button("Command4")->click();
    // Only the SMS question of the second click was recorded; pushes raise no message.
    QCOMPARE(h.desktop.messages.size(), 1);
    const QString push = QStringLiteral("push: This is a test message from PostOwl.");
    QCOMPARE(h.host.calls.filter(QStringLiteral("push")), QStringList({push, push}));
}

// The rig's settings file name is taken by a directory, so writing the store fails.
void TestAccount::failedStoreWriteIsReported()
{
    Harness h;
    // A directory where the settings file should be: no user, root included,
    // can write it (a read-only mode would not stop root).
    QVERIFY(QDir().mkpath(h.fileName));
    h.open();
    h.fillValid();
    h.text("Text4")->setText(QStringLiteral("Work"));
    h.button("Command1")->click();

    QCOMPARE(h.desktop.messages.size(), 1);
    QCOMPARE(h.desktop.messages.first().icon, QMessageBox::Critical);
    QVERIFY(h.desktop.messages.first().text.contains(QLatin1String("could not be written")));
    // The record and the title are updated before the write is tried, so they change even when the
    // write fails.
    QVERIFY2(h.applyEnabled(), "a failed write is not passed off as saved");
    // The run goes on with what the user applied.
    QCOMPARE(h.run.ProfileSettings.ServerName, QStringLiteral("pop.example"));
    QCOMPARE(h.host.title, QStringLiteral("PostOwl 1.5 - Work"));

    // Test reports the same and asks nothing: no unscripted question is allowed.
    h.text("Text9")->setText(QStringLiteral("+41791234567"));
    // Test tries the same save first; the failure stops it before the SMS question, so no answer
    // is scripted.
    h.button("Command4")->click();
    QCOMPARE(h.desktop.messages.size(), 2);
    QCOMPARE(h.desktop.messages.last().icon, QMessageBox::Critical);
    QVERIFY(!h.host.calls.contains(QStringLiteral("SendSMSNotify")));
}

// typed keys are entered and the first kept remain; the keyring rows tick KeyringCheck first,
// which raises the limit.
void TestAccount::fieldLengthLimits_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("kept");
    QTest::addColumn<bool>("keyring");

    QTest::newRow("POP3 password, 26th refused") << "Text3" << 26 << 25 << false;
    QTest::newRow("SMS password, 26th refused") << "Text8" << 26 << 25 << false;
    QTest::newRow("mobile number, 16th refused") << "Text9" << 16 << 15 << false;
    QTest::newRow("server name, no limit") << "Text1" << 300 << 300 << false;
    QTest::newRow("keyring: POP3 password, 257th refused") << "Text3" << 257 << 256 << true;
    QTest::newRow("keyring: SMS password, 257th refused") << "Text8" << 257 << 256 << true;
}

// A mobile number enables Text8, since keys sent to a disabled field would be ignored.
void TestAccount::fieldLengthLimits()
{
    QFETCH(QString, name);
    QFETCH(int, typed);
    QFETCH(int, kept);
    QFETCH(bool, keyring);

    Harness h;
    h.run.ProfileSettings.SMSMobile = QStringLiteral("+41");
    h.open();
    if (keyring)
        h.check("KeyringCheck")->click();
    QLineEdit* field = h.text(qPrintable(name));
    field->clear();
    QString keys;
    // Letters repeat a to z, so typed 27 gives "a…z" and then "a".
    for (int i = 0; i < typed; ++i)
        keys.append(QChar(u'a' + i % 26));
    QTest::keyClicks(field, keys);
    QCOMPARE(field->text(), keys.left(kept));
    // Only the keyring rows that kept more than 25 characters go on to test unticking the keyring.
    if (!keyring || kept <= 25)
        return;

    // Back to the settings file would cut the password: refused, nothing cut.
    h.check("KeyringCheck")->click();
    QCOMPARE(h.desktop.messageTexts(),
             QStringList{"Passwords longer than 25 characters can only be kept in the desktop keyring."});
    QCOMPARE(h.desktop.messages.first().icon, QMessageBox::Warning);
    QVERIFY(h.check("KeyringCheck")->isChecked());
    QCOMPARE(field->text(), keys.left(kept));
    // At 25 characters the untick goes through, with no second message.
    field->setText(keys.left(25));
    h.check("KeyringCheck")->click();
    QVERIFY(!h.check("KeyringCheck")->isChecked());
    QCOMPARE(h.desktop.messages.size(), 1);
}

void TestAccount::autostartCheckCreatesAndRemovesTheFile()
{
    // The profile name carries a quote, a percent sign, a backslash and a dollar sign, so the
    // entry's Exec and Name values must escape them.
    const QString profile = QStringLiteral(R"(Autostart it's "50%" C:\ $HOME)");
    const QString folder = AutostartEntry::defaultFolder();
    QVERIFY(folder.contains(QStringLiteral(".qttest"))); // never the user's own autostart folder
    const QString entry = folder + u'/' + AutostartEntry::fileName(profile);
    // A file for a name differing only by a trailing blank must survive the later removal, proving
    // only this profile's own file is deleted.
    const QString neighbour = folder + u'/' + AutostartEntry::fileName(profile + u' ');
    QFile::remove(entry);
    QVERIFY(QDir().mkpath(folder) && QFile(neighbour).open(QIODevice::WriteOnly));

    Harness h;
    h.run.ProfileSettings.ProfileName = profile;
    h.open();
    QVERIFY(!h.check("AutostartCheck")->isChecked());
    h.fillValid();
    h.check("AutostartCheck")->click();
    h.button("Command1")->click();
    QVERIFY(h.desktop.messages.isEmpty());
    // Exec is compared with what AutostartEntry itself builds for this program and profile, not
    // with a fixed string.
    QCOMPARE(desktopFileValue(entry, QStringLiteral("Exec")),
             AutostartEntry::execValue(AutostartEntry::program(), profile));
    // In the Name value the backslash is doubled, while quotes, percent and dollar stay as typed.
    QCOMPARE(desktopFileValue(entry, QStringLiteral("Name")),
             QStringLiteral(R"(PostOwl (Autostart it's "50%" C:\\ $HOME))"));

    // Opened again, the box shows the file; unticked and applied, that file goes.
    h.open();
    QVERIFY(h.check("AutostartCheck")->isChecked());
    QVERIFY(!h.applyEnabled());
    h.check("AutostartCheck")->click();
    h.button("Command1")->click();
    QVERIFY(!QFileInfo::exists(entry));
    // The neighbour is removed here, and this also checks it still existed.
    QVERIFY(QFile::remove(neighbour));
}

// Security indexes: 0 None, 1 STARTTLS, 2 SSL/TLS. A saved port of 0 means the standard port,
// shown as an empty field.
void TestAccount::securityAndPort_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<int>("security");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("message"); // empty: saved
    QTest::addColumn<int>("savedPort");

    const QString server = QStringLiteral("pop.example");
    const QString invalidPort =
        QStringLiteral("The port must be a number from 1 to 65535, or empty for the standard port.");
    QTest::newRow("SSL/TLS, standard port") << server << 2 << "" << QString() << 0;
    QTest::newRow("STARTTLS, port 1") << server << 1 << "1" << QString() << 1;
    QTest::newRow("port 65535") << server << 0 << "65535" << QString() << 65535;
    QTest::newRow("none on this machine") << "127.0.0.1" << 0 << "" << QString() << 0;
    QTest::newRow("port with blanks") << server << 2 << " 995 " << QString() << 995;
    QTest::newRow("port 0") << server << 2 << "0" << invalidPort << 0;
    QTest::newRow("port 65536") << server << 2 << "65536" << invalidPort << 0;
    QTest::newRow("port -1") << server << 2 << "-1" << invalidPort << 0;
    // Only plain digits pass, with the outer blanks trimmed: a sign, a decimal point, 0 or
    // anything above 65535 is refused.
    QTest::newRow("port +995") << server << 2 << "+995" << invalidPort << 0;
    QTest::newRow("port 9.5") << server << 2 << "9.5" << invalidPort << 0;
    // Field rules are judged before the port, so "abc" yields the field warning.
    QTest::newRow("port after the other fields") << "" << 2 << "abc" << InvalidFields << 0;
}

// The seeded STARTTLS and port 2110 let refused rows prove the record was left unchanged.
void TestAccount::securityAndPort()
{
    QFETCH(QString, server);
    QFETCH(int, security);
    QFETCH(QString, port);
    QFETCH(QString, message);
    QFETCH(int, savedPort);

    Harness h;
    h.run.ProfileSettings.Security = 1;
    h.run.ProfileSettings.Port = 2110;
    h.open();
    QCOMPARE(h.control<QComboBox>("SecurityCombo")->currentText(), QStringLiteral("STARTTLS"));
    QCOMPARE(h.text("PortField")->text(), QStringLiteral("2110"));
    h.dialog->show();
    h.fillValid();
    h.text("Text1")->setText(server);
    h.control<QComboBox>("SecurityCombo")->setCurrentIndex(security);
    h.text("PortField")->setText(port);
    // Without security, a line says that the password crosses the network unencrypted.
    const bool warned = security == 0 && !server.isEmpty() && server != QStringLiteral("127.0.0.1");
    QCOMPARE(h.control<QLabel>("PlainWarning")->isVisibleTo(h.control<QDialog>("ServerOptions")), warned);
    h.button("Command1")->click();

    const ProfileSettings& record = h.run.ProfileSettings;
    if (!message.isEmpty()) {
        QCOMPARE(h.desktop.messageTexts(), QStringList{message});
        QCOMPARE(h.desktop.messages.first().icon, QMessageBox::Warning);
        QCOMPARE(h.desktop.messages.first().title, QStringLiteral("PostOwl 1.5"));
        // A refused port moves focus to the button that opens the server options, where the port
        // is edited.
        if (message != InvalidFields)
            QCOMPARE(h.dialog->focusWidget(), h.button("ServerOptionsButton"));
        QCOMPARE(record.Security, quint8(1));
        QCOMPARE(record.Port, quint16(2110));
        QVERIFY(h.settings->allKeys().isEmpty());
        QVERIFY(h.applyEnabled());
        return;
    }
    QVERIFY(h.desktop.messages.isEmpty());
    QCOMPARE(record.Security, quint8(security));
    QCOMPARE(record.Port, quint16(savedPort));
    QCOMPARE(h.store->get("Home", "Security"), QString::number(security));
    QCOMPARE(h.store->get("Home", "Port"), QString::number(savedPort));
    // The next opening shows the standard port as an empty field.
    h.open();
    // 0 comes back as an empty field, any other port as its number.
    QCOMPARE(h.text("PortField")->text(), savedPort ? QString::number(savedPort) : QString());
}

// The protocol switch changes labels and defaults; sign-in with a provider is then tried against
// the security and keyring rules.
void TestAccount::serverOptionsForImapAndTheProvider()
{
    Harness h;
    h.open();
    h.fillValid();
    auto* protocol = h.control<QComboBox>("ProtocolCombo");
    protocol->setCurrentIndex(1);
    // Without a port typed, the summary shows IMAP's standard port for the chosen security.
    QCOMPARE(h.control<QLabel>("Label1")->text(), QStringLiteral("Servername IMAP"));
    QVERIFY(h.text("FolderField")->isEnabled());
    QCOMPARE(h.control<QLabel>("ServerSummary")->text(), QStringLiteral("IMAP, None, port 143"));

    // Microsoft fills in its addresses; the password gives way to the sign-in.
    auto* signIn = h.control<QComboBox>("SignInCombo");
    signIn->setCurrentIndex(signIn->findText(QStringLiteral("Microsoft")));
    // Setting the index from code does not emit activated, which Qt sends only for user choices;
    // the provider's addresses are filled in only on activated.
    emit signIn->activated(signIn->currentIndex());
    QCOMPARE(h.text("AuthorizeUrlField")->text(),
             QStringLiteral("https://login.microsoftonline.com/common/oauth2/v2.0/authorize"));
    QVERIFY(h.text("ScopeField")->text().endsWith(QStringLiteral(" offline_access")));
    QVERIFY(!h.text("Text3")->isEnabled());
    // Without a client ID, sign-in stops with a status naming what is missing; once one is
    // entered, the host is asked to sign in.
    h.button("SignInButton")->click();
    QVERIFY(h.control<QLabel>("SignInStatus")->text().contains(QStringLiteral("client ID")));
    h.text("ClientIdField")->setText(QStringLiteral("my-app"));
    h.button("SignInButton")->click();
    QCOMPARE(h.control<QLabel>("SignInStatus")->text(), QStringLiteral("Signed in"));
    QVERIFY(h.host.calls.contains(QStringLiteral("signIn")));

    // Only inside TLS, and the tokens need the keyring, which this test has not.
    h.button("Command1")->click();
    // Provider sign-in is refused over a plain connection before anything is saved.
    QCOMPARE(h.desktop.messageTexts(),
             QStringList{QStringLiteral("Signing in with the provider needs a secure "
                                        "connection (STARTTLS or SSL/TLS).")});
    h.control<QComboBox>("SecurityCombo")->setCurrentIndex(2);
    h.button("Command1")->click();
    // With SSL/TLS the refusal moves on to the keyring, which the rig cannot write, and Auth stays
    // 0.
    QVERIFY(h.desktop.messages.last().text.startsWith(QStringLiteral("The desktop keyring could not save")));
    QCOMPARE(h.run.ProfileSettings.Auth, quint8(0));
}

// The trusted certificate belongs to a server name: kept when the name stays, cleared to empty
// when it changes.
void TestAccount::changingTheServerForgetsTheTrustedCertificate_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("trusted");
    QTest::newRow("same server") << "pop.example"
                                 << "ab:cd";
    QTest::newRow("another server") << "mail.example"
                                    << "";
}

void TestAccount::changingTheServerForgetsTheTrustedCertificate()
{
    QFETCH(QString, server);
    QFETCH(QString, trusted);

    Harness h;
    h.run.ProfileSettings.ServerName = QStringLiteral("pop.example");
    h.run.ProfileSettings.TrustedCertificate = QStringLiteral("ab:cd");
    h.open();
    h.fillValid();
    h.text("Text1")->setText(server);
    h.button("Command1")->click();
    QCOMPARE(h.run.ProfileSettings.TrustedCertificate, trusted);
    QCOMPARE(h.store->get("Home", "TrustedCertificate"), trusted);
}

// QTEST_MAIN creates the application the widgets need; the .moc include is required because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestAccount)
#include "tst_account.moc"
