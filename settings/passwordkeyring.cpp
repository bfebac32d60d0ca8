/*
 * Stores a profile's passwords and tokens in the desktop keyring through a KeyringBackend, loaded
 * as a plugin the first time one is needed. read, write and remove all go through run, which
 * answers its callback at most once: with the backend's result, with a timeout error after
 * m_deadlineMs, or, when there is no module, with an error sent through the event loop. waitFor
 * and the Now methods wrap that callback in a local event loop for callers that must block.
 * readPasswords fills the shared GeneralStuff from two reads that run side by side.
 */
#include "passwordkeyring.h"

#include "generalstuff.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPluginLoader>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <utility>

namespace {

using KeyringEntry = GeneralStuff::KeyringEntry;

} // namespace

QString PasswordKeyring::service()
{
    return QStringLiteral("PostOwl");
}

// Each kind of entry gets a fixed suffix after the profile name: profile "Home" with Entry::Sms is
// "Home/SMS".
QString PasswordKeyring::entryName(const QString& profile, Entry entry)
{
    switch (entry) {
    case Entry::Pop3:
        return profile + QStringLiteral("/POP3");
    case Entry::Sms:
        return profile + QStringLiteral("/SMS");
    case Entry::OAuth:
        return profile + QStringLiteral("/OAuth");
    case Entry::OAuthSecret:
        return profile + QStringLiteral("/OAuthSecret");
    }
    Q_UNREACHABLE();
}

PasswordKeyring::PasswordKeyring(QObject* parent) : QObject(parent) {}

PasswordKeyring::~PasswordKeyring() = default;

KeyringBackend* PasswordKeyring::backend()
{
    // A set m_module with a null m_backend means loading has already failed, so returning here
    // keeps a failed load from being retried on every call.
    if (m_backend || m_module)
        return m_backend;
    // Beside the program (a build, Windows), then where an installation puts
    // its private libraries, relative to the program's own folder.
    const QString folder = QCoreApplication::applicationDirPath();
    // Each pass replaces m_module, so after two failures the warning reports the error from the
    // second place.
    for (const QString& place : {folder, folder + QStringLiteral("/" POSTOWL_KEYRING_MODULE_FOLDER)}) {
        m_module = std::make_unique<QPluginLoader>(place + QStringLiteral("/" POSTOWL_KEYRING_MODULE));
        m_backend = qobject_cast<KeyringBackend*>(m_module->instance());
        if (m_backend)
            break;
    }
    if (!m_backend)
        qWarning("PostOwl: the keyring module could not be loaded: %s", qPrintable(m_module->errorString()));
    return m_backend;
}

void PasswordKeyring::run(KeyringBackend::Job job, const QString& profile, Entry entry,
                          const QString& password, Done done)
{
    // Whichever comes first, the answer or the deadline, is the one; the job
    // may well outlive it.
    auto pending = std::make_shared<Done>(std::move(done));
    KeyringBackend* keyring = backend();
    // Every call fails this way once loading has failed, because backend() does not retry.
    if (!keyring) {
        // Answered from the event loop, as the keyring would.
        QTimer::singleShot(0, this, [pending] {
            Result result;
            //: Completes "The desktop keyring could not be reached: %1" and the like.
            result.error = tr("its module is missing");
            (*pending)(result);
        });
        return;
    }
    // The deadline timer and the backend's callback share the pending slot.
    QTimer::singleShot(m_deadlineMs, this, [pending] {
        // std::exchange empties the slot, so whichever of the two runs second finds nothing to
        // call.
        if (const Done done = std::exchange(*pending, nullptr)) {
            Result result;
            //: Completes "The desktop keyring could not be reached: %1" and the like.
            result.error = tr("it did not answer in time");
            done(result);
        }
    });
    // A result that arrives after the deadline finds the slot empty and is dropped.
    keyring->start(job, service(), entryName(profile, entry), password, this,
                   [pending](const Result& result) {
                       if (const Done done = std::exchange(*pending, nullptr))
                           done(result);
                   });
}

void PasswordKeyring::read(const QString& profile, Entry entry, Done done)
{
    run(KeyringBackend::Job::Read, profile, entry, QString(), std::move(done));
}

void PasswordKeyring::write(const QString& profile, Entry entry, const QString& password, Done done)
{
    // An empty password is not stored as an empty entry: the entry is removed instead, and done
    // gets the result of the removal.
    if (password.isEmpty()) {
        remove(profile, entry, std::move(done));
        return;
    }
    run(KeyringBackend::Job::Write, profile, entry, password, std::move(done));
}

void PasswordKeyring::remove(const QString& profile, Entry entry, Done done)
{
    run(KeyringBackend::Job::Remove, profile, entry, QString(), std::move(done));
}

PasswordKeyring::Result PasswordKeyring::waitFor(const std::function<void(Done)>& start)
{
    // Shared with the callback: should the loop be ended from outside (the
    // application quitting), a late answer must not write into this frame.
    struct Wait
    {
        bool finished = false;
        Result result;
    };
    auto wait = std::make_shared<Wait>();
    // This error is what the caller gets if the loop is ended from outside before any result
    // arrives.
    wait->result.error = tr("The desktop keyring did not answer.");
    QEventLoop loop;
    // QPointer becomes null once loop is destroyed, so an answer that comes after return quits
    // nothing.
    QPointer<QEventLoop> guard(&loop);
    start([wait, guard](const Result& result) {
        wait->finished = true;
        wait->result = result;
        if (guard)
            guard->quit();
    });
    // A callback that ran inside start has already called quit, and exec would then wait for a
    // quit that has already been spent.
    if (!wait->finished)
        loop.exec();
    return wait->result;
}

PasswordKeyring::Result PasswordKeyring::writeNow(const QString& profile, Entry entry,
                                                  const QString& password)
{
    // The captured references are used only while waitFor calls start, which happens inside this
    // call.
    return waitFor([&](Done done) { write(profile, entry, password, std::move(done)); });
}

PasswordKeyring::Result PasswordKeyring::removeNow(const QString& profile, Entry entry)
{
    return waitFor([&](Done done) { remove(profile, entry, std::move(done)); });
}

void PasswordKeyring::readPasswords(GeneralStuff& run, std::function<void(const QString& error)> done)
{
    ProfileSettings& record = run.ProfileSettings;
    // Nothing the file may still hold stands in for a keyring password.
    record.Password.clear();
    record.SMSPassword.clear();
    // The flags are reset so that a failed read leaves its entry Unknown rather than keeping a
    // value from an earlier read.
    run.Pop3Entry = KeyringEntry::Unknown;
    run.SmsEntry = KeyringEntry::Unknown;

    struct Reading
    {
        // The two reads answer in either order; the last one to answer calls done, once, passing
        // the first error if there was one.
        int remaining = 2;
        QString error;
    };
    auto reading = std::make_shared<Reading>();
    // take builds one callback per read and writes through pointers to members, so the same code
    // fills Password with Pop3Entry and SMSPassword with SmsEntry. run is captured by reference
    // and must outlive both answers.
    auto take = [&run, reading, done](QString ProfileSettings::*field, KeyringEntry GeneralStuff::*state) {
        return [&run, reading, done, field, state](const Result& result) {
            if (result.ok) {
                run.ProfileSettings.*field = result.password;
                // A found entry that holds an empty password counts as Empty, the same as a
                // missing one.
                run.*state =
                    result.found && !result.password.isEmpty() ? KeyringEntry::Held : KeyringEntry::Empty;
            } else if (reading->error.isEmpty()) {
                reading->error = result.error;
            }
            if (--reading->remaining == 0)
                done(reading->error);
        };
    };
    const QString profile = record.ProfileName;
    read(profile, Entry::Pop3, take(&ProfileSettings::Password, &GeneralStuff::Pop3Entry));
    read(profile, Entry::Sms, take(&ProfileSettings::SMSPassword, &GeneralStuff::SmsEntry));
}
