/*
 * Builds the Account dialog for tests over a throw-away store, a fake desktop and a recording
 * host. open() must come before any control lookup, since dialog stays null until then; calling it
 * again replaces the dialog. Controls are found by object name, and a missing one ends the test
 * through qFatal.
 */
#pragma once

#include "account.h"
#include "fakedesktop.h"
#include "generalstuff.h"
#include "recordinghost.h"
#include "temporarystore.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

// The Account dialog of one run, with its own throw-away store and a
// recording main window behind it.
struct AccountRig
{
    AccountRig() { run.ProfileSettings.ProfileName = QStringLiteral("Home"); }

    Account& open()
    {
        dialog = std::make_unique<Account>(run, *store, desktop, host, QStringLiteral("sms.example"));
        return *dialog;
    }

    template <typename T> T* control(const char* name) const
    {
        T* widget = dialog->findChild<T*>(QLatin1String(name));
        if (!widget)
            qFatal("the Account dialog has no control %s", name);
        return widget;
    }
    QLineEdit* text(const char* name) const { return control<QLineEdit>(name); }
    QCheckBox* check(const char* name) const { return control<QCheckBox>(name); }
    QPushButton* button(const char* name) const { return control<QPushButton>(name); }
    bool applyEnabled() const { return button("Command1")->isEnabled(); }

    void fillValid()
    {
        text("Text1")->setText(QStringLiteral("pop.example"));
        text("Text2")->setText(QStringLiteral("joe"));
        text("Text6")->setText(QStringLiteral("5"));
    }

    // Declared before fileName, settings and store, which are initialized from it; dialog is
    // declared last, so it is destroyed before the objects it was given.
    TemporaryStore files;
    const QString fileName = files.fileName();
    QSettings* const settings = &files.settings;
    SettingsStore* const store = &files.store;
    GeneralStuff run;
    FakeDesktop desktop;
    RecordingHost host;
    std::unique_ptr<Account> dialog;
};
