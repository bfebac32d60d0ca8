#pragma once

#include <QStringList>
#include <QTranslator>

// PostOwl's texts and Qt's own (the standard buttons, the file chooser) in the
// desktop's language. The texts in the code are the English ones, so English
// needs nothing: a C, POSIX or English locale loads no translation at all.
// Destroying the object takes its translations out of the application again.
class Translations
{
public:
    // The languages the desktop asks for ("de"), in its order of preference
    // (LANGUAGE) up to the first English one; empty where the messages locale
    // (LC_ALL, else LC_MESSAGES, else LANG) is English, C, POSIX or unset.
    // Reads the environment and the system locale only: no application
    // object needed.
    static QStringList desktopLanguages();

    // Installs PostOwl's and Qt's translation of the first of `languages`
    // that PostOwl ships; false, with nothing installed, where it ships none.
    bool install(const QStringList& languages);

    // Where PostOwl's .qm files are: share/postowl/translations beside the program's bin/,
    // or for a program run from its build the build's own.
    static QString folder();

private:
    QTranslator m_own;
    QTranslator m_qt;
};
