/*
 * Gives each run its own settings file, writes profiles aimed at the scripted server, makes the
 * main window on first use pointed at that server's port, and checks which passwords reached it.
 */
#include "programrun.h"

#include "scramblepassword.h"

ProgramRun::ProgramRun(const QString& fileName)
    : files(fileName.isEmpty() ? std::make_unique<TemporaryStore>()
                               : std::make_unique<TemporaryStore>(TemporaryStore::AtFile{fileName}))
{
}

void ProgramRun::writeProfile(const QString& profile, const QString& extra)
{
    SettingsStore& store = files->store;
    store.save(profile, "ServerName", "127.0.0.1");
    store.save(profile, "UserName", "alice");
    // Stored scrambled, in the form the program reads back.
    store.save(profile, "Password", ScramblePassword("s3cret"));
    store.save(profile, "Interval", "5");
    store.save(profile, "StartReader", "0");
    store.save(profile, "PlaySound", "1");
    store.save(profile, "NotifyOnce", "1");
    store.save(profile, "NameInBar", "Home");
    // Each pair splits at its first '=': "A=b=c" saves key A with value "b=c". A pair can
    // overwrite a default written above.
    for (const QString& pair : extra.split(';', Qt::SkipEmptyParts))
        store.save(profile, pair.section('=', 0, 0), pair.section('=', 1));
}

Form1& ProgramRun::form()
{
    if (!window) {
        window = std::make_unique<Form1>(run, files->store, desktop, clock);
        TrialOverrides overrides;
        // Sends the window's POP3 checks to the scripted server; the check's state lands in the
        // settings directory.
        overrides.pop3Port = server.port();
        window->setTrialOverrides(overrides);
        window->mailCheck().setStateFolder(files->dir.path());
    }
    return *window;
}

bool ProgramRun::sent(const QString& password) const
{
    // Matches a whole received line, CRLF included, so a password that only starts with the given
    // one does not count.
    return server.receivedLines.contains("PASS " + password.toUtf8() + "\r\n");
}
