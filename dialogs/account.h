#pragma once

#include "profilepasswords.h"

#include <QDialog>
#include <QString>
#include <QTimer>

#include <memory>

namespace Ui {
class Account;
}
class AccountHost;
class ImapConversation;
class ServerOptions;
class Desktop;
class SettingsLookup;
class SettingsStore;
struct FoundSettings;
struct GeneralStuff;
struct ProfileSettings;

// "Define Mail Account": shows and edits every setting of the running profile.
// The controls are the edit buffer; the record and the store change only on a
// successful Apply or Test. Whether there are unsaved edits is nothing but the
// enabled state of Apply.
//
// The dialog fills itself when it is constructed, so the caller makes a fresh
// one for each opening and shows it modally.
class Account : public QDialog
{
    Q_OBJECT

public:
    // smsGatewayHost names the SMS gateway in the SMS fields' label and note.
    Account(GeneralStuff& run, SettingsStore& store, Desktop& desktop, AccountHost& host,
            const QString& smsGatewayHost, QWidget* parent = nullptr);
    ~Account() override;

    void Form_Load();

    // Validates the fields, then copies them into the record and the store and
    // updates the main window. False when a validation message was shown (and
    // nothing changed) or when the store could not be written.
    bool SaveAccountSettings();

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

    void Check3_Click();
    void Text5_Change();
    void Text9_Change();
    void KeyringCheck_Click();

    // Escape and the close box end the dialog exactly like Close.
    void reject() override;

    // Finds the settings from the address typed as the user name; whoever
    // opens the dialog says where it asks (the trial overrides, tests' servers).
    SettingsLookup& settingsLookup() { return *m_lookup; }

signals:
    // The line under the dialog as a look-up starts ("Looking up the settings
    // for example.com…"), and after it: what was chosen and where it came
    // from, or what was not found.
    void lookupStarted(const QString& line);
    void lookupEnded(const QString& line);

private:
    void enableApply();
    // "List the server's folders": a login with the fields as they are, LIST, LOGOUT.
    void listFolders();
    // The protocol in the server's label, and the options' summary line.
    void showServerOptions();
    // "Sign in…" in the server options: the host runs the provider's sign-in.
    void signIn();
    // "Show sender and subject" for IMAP only, "also in the push" with it.
    void updateSenderBoxes();
    void updateTestButton();
    // The port field: 0 when empty; false when it holds no port.
    bool readPort(int* port) const;
    void centreOnScreen();
    // The three steps of a save: the fields judged (a message for the first
    // that fails), then taken into a new record, then saved.
    bool fieldsAreValid();
    ProfileSettings recordFromFields() const;
    bool save(const ProfileSettings& record);
    double intervalField() const;
    // `asked`: by the Find settings button; otherwise by itself, only for a
    // new address while no server is typed.
    void findSettings(bool asked);
    void useFoundSettings(const FoundSettings& found, const QString& notFound);
    void showLookupLine(const QString& line);

    std::unique_ptr<Ui::Account> ui;
    GeneralStuff& m_run;
    SettingsStore& m_store;
    Desktop& m_desktop;
    AccountHost& m_host;
    ProfilePasswords m_passwords;
    ServerOptions* m_options; // a child window of this dialog
    std::unique_ptr<ImapConversation> m_folderListing;
    bool m_waiting = false;   // for the keyring, in the middle of a save
    SettingsLookup* m_lookup; // a child of the dialog: it ends when the dialog does
    QTimer m_typingPause;
    QString m_lookedUp;     // the address last looked up by itself
    QString m_filledServer; // the server a look-up put in, which the next may replace
};
