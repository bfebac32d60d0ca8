/*
 * Keeps a profile's passwords between the settings store and the desktop keyring, and keeps the
 * run state in GeneralStuff in step: the active record, OAuth secret, refresh token and per-entry
 * keyring knowledge. load reads the keyring asynchronously, chaining two further reads for
 * provider sign-in. save writes the keyring first when the new record uses it, then applies the
 * record and writes the store, and clears the keyring only after leaving it and only once the
 * store write succeeded. Targets pairs each keyring entry with its record field and known-state
 * member so writing and clearing loop alike. Returned texts are user messages; empty means no
 * problem.
 */
#include "profilepasswords.h"

#include "generalstuff.h"
#include "settingsstore.h"

#include <QCoreApplication>

namespace {

using KeyringEntry = GeneralStuff::KeyringEntry;

// Shown only when the store failed without giving a refusal of its own.
QString storeFailedMessage()
{
    return QCoreApplication::translate(
        "ProfilePasswords", "The settings could not be written to the settings store. PostOwl uses "
                            "them until it ends, but they will be lost then unless they can be "
                            "applied again.");
}

// save returns before the record is applied when the keyring write fails, which is what the second
// sentence reports.
QString keyringWriteFailedMessage(const QString& error)
{
    //: %1 is the keyring's own reason.
    return QCoreApplication::translate("ProfilePasswords",
                                       "The desktop keyring could not save the passwords: %1")
               .arg(error) +
           QStringLiteral("\r\n") + QCoreApplication::translate("ProfilePasswords", "Nothing was changed.");
}

QString keyringClearFailedMessage(const QString& error)
{
    //: %1 is the keyring's own reason.
    return QCoreApplication::translate("ProfilePasswords",
                                       "The passwords are kept in the settings file again, "
                                       "but the desktop keyring could not delete its copy: %1")
        .arg(error);
}

// Each target links a keyring entry to the record's password field and to the run's knowledge of
// that entry.
struct Target
{
    PasswordKeyring::Entry entry;
    QString ProfileSettings::*password;
    KeyringEntry GeneralStuff::*known;
};
// POP3 first: a failure there stops the loops before the SMS entry is touched.
const Target Targets[] = {
    {PasswordKeyring::Entry::Pop3, &ProfileSettings::Password, &GeneralStuff::Pop3Entry},
    {PasswordKeyring::Entry::Sms, &ProfileSettings::SMSPassword, &GeneralStuff::SmsEntry},
};

// Runs one keyring job with the caller told that it waits.
PasswordKeyring::Result waiting(const std::function<void(bool)>& busy,
                                const std::function<PasswordKeyring::Result()>& job)
{
    // busy may be empty; when given it is told true before the blocking job and false after it.
    if (busy)
        busy(true);
    const PasswordKeyring::Result result = job();
    if (busy)
        busy(false);
    return result;
}

} // namespace

// m_run and m_store are held by reference, so both must outlive this object.
ProfilePasswords::ProfilePasswords(GeneralStuff& run, SettingsStore& store, QObject& owner)
    : m_run(run), m_store(store), m_keyring(new PasswordKeyring(&owner))
{
}

void ProfilePasswords::load(std::function<void(const QString& error)> done)
{
    // Stays true until the last read of whichever path is taken has finished.
    m_run.PasswordsPending = true;
    m_keyring->readPasswords(m_run, [this, done = std::move(done)](const QString& error) {
        // An error, or a profile that signs in by password, ends loading after the first read.
        if (!error.isEmpty() || !m_run.ProfileSettings.signsInWithProvider()) {
            m_run.PasswordsPending = false;
            done(error);
            return;
        }
        // Copied so both chained reads use the name current when loading began.
        const QString profile = m_run.ProfileSettings.ProfileName;
        m_keyring->read(profile, PasswordKeyring::Entry::OAuthSecret,
                        [this, profile, done](const PasswordKeyring::Result& secret) {
                            // The secret read's outcome is taken as it comes; done reports only
                            // the token read.
                            m_run.OAuthSecret = secret.password;
                            m_keyring->read(profile, PasswordKeyring::Entry::OAuth,
                                            [this, done](const PasswordKeyring::Result& token) {
                                                m_run.OAuthRefreshToken = token.password;
                                                m_run.PasswordsPending = false;
                                                done(token.ok ? QString() : token.error);
                                            });
                        });
    });
}

void ProfilePasswords::storeRefreshToken(const QString& refreshToken)
{
    // Fire and forget: a failure is only logged.
    m_keyring->write(m_run.ProfileSettings.ProfileName, PasswordKeyring::Entry::OAuth, refreshToken,
                     [](const PasswordKeyring::Result& result) {
                         if (!result.ok)
                             qWarning("PostOwl: the desktop keyring could not keep the sign-in: %s",
                                      qPrintable(result.error));
                     });
}

bool ProfilePasswords::pop3PasswordSaved() const
{
    const ProfileSettings& record = m_run.ProfileSettings;
    // In keyring mode the answer comes from what this run knows of the POP3 entry, not from the
    // file.
    return record.keepsPasswordsInKeyring() ? m_run.Pop3Entry == KeyringEntry::Held
                                            : m_store.holdsPassword(record.ProfileName);
}

ProfilePasswords::Saved ProfilePasswords::save(const ProfileSettings& record, const QString& oauthSecret,
                                               const std::function<void(bool busy)>& busy)
{
    Saved saved;
    // Compares the old run record, so it must be computed before the record is replaced below.
    const bool leavingKeyring =
        m_run.ProfileSettings.keepsPasswordsInKeyring() && !record.keepsPasswordsInKeyring();
    if (record.keepsPasswordsInKeyring()) {
        // Keyring first: on failure neither the run record nor the store has changed.
        saved.problem = writeKeyring(record, oauthSecret, busy);
        if (!saved.problem.isEmpty())
            return saved;
    }
    m_run.ProfileSettings = record;
    saved.applied = true;

    // The run goes on with the new record either way, but a save that did not
    // reach the store is never passed off as done.
    saved.stored = m_store.saveProfile(record);
    if (!saved.stored) {
        // A refusal is the store's own deliberate message; no refusal means the write itself
        // failed.
        saved.critical = m_store.lastRefusal().isEmpty();
        saved.problem = saved.critical ? storeFailedMessage() : m_store.lastRefusal();
    } else if (leavingKeyring)
        saved.problem = clearKeyring(busy);
    return saved;
}

QString ProfilePasswords::writeKeyring(const ProfileSettings& record, const QString& oauthSecret,
                                       const std::function<void(bool)>& busy)
{
    // The secret is written only when it differs from the one the run holds, which is updated only
    // after success.
    if (record.signsInWithProvider() && oauthSecret != m_run.OAuthSecret) {
        const PasswordKeyring::Result result = waiting(busy, [&] {
            return m_keyring->writeNow(record.ProfileName, PasswordKeyring::Entry::OAuthSecret, oauthSecret);
        });
        if (!result.ok)
            return keyringWriteFailedMessage(result.error);
        m_run.OAuthSecret = oauthSecret;
    }
    // Coming from the settings file, the fields are the whole truth. A profile
    // already in the keyring keeps an entry this run could never read, rather
    // than losing it to a field that was empty only for that reason.
    const bool fromFile = !m_run.ProfileSettings.keepsPasswordsInKeyring();
    for (const Target& target : Targets) {
        const QString password = record.*target.password;
        // Example: a profile already in the keyring whose SMS entry is Unknown and whose SMS field
        // is empty skips that entry.
        if (password.isEmpty() && !fromFile && m_run.*target.known == KeyringEntry::Unknown)
            continue;
        const PasswordKeyring::Result result =
            waiting(busy, [&] { return m_keyring->writeNow(record.ProfileName, target.entry, password); });
        if (!result.ok)
            return keyringWriteFailedMessage(result.error);
        // Updated after each successful write, so a later failure leaves earlier entries recorded
        // correctly.
        m_run.*target.known = password.isEmpty() ? KeyringEntry::Empty : KeyringEntry::Held;
    }
    return QString();
}

QString ProfilePasswords::clearKeyring(const std::function<void(bool)>& busy)
{
    // save has already applied the new record, but the profile name is the same one the entries
    // were written under.
    const QString profile = m_run.ProfileSettings.ProfileName;
    for (const Target& target : Targets) {
        // An entry this run could never read may hold a password the fields
        // did not show: it stays.
        if (m_run.*target.known == KeyringEntry::Unknown)
            continue;
        const PasswordKeyring::Result result =
            waiting(busy, [&] { return m_keyring->removeNow(profile, target.entry); });
        if (!result.ok)
            return keyringClearFailedMessage(result.error);
        m_run.*target.known = KeyringEntry::Empty;
    }
    return QString();
}
