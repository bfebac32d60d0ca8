#include "translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>

namespace {

const QString FilePrefix = QStringLiteral("postowl_");

// "de_DE.UTF-8", "de-Latn-DE" and "de" all name the language "de".
QString languageCode(const QString& name)
{
    return name.section(QLatin1Char('.'), 0, 0)
        .section(QLatin1Char('@'), 0, 0)
        .section(QLatin1Char('_'), 0, 0)
        .section(QLatin1Char('-'), 0, 0)
        .toLower();
}

bool isEnglish(const QString& code)
{
    return code.isEmpty() || code == QLatin1String("c") || code == QLatin1String("posix") ||
           code == QLatin1String("en");
}

// From the messages locale and the desktop's languages as
// QLocale::uiLanguages() gives them.
QStringList languagesFor(const QString& messagesLocale, const QStringList& uiLanguages)
{
    // An English or untranslated locale keeps the texts exactly as written,
    // whatever else the desktop lists (LANGUAGE is not read in a C locale).
    if (isEnglish(languageCode(messagesLocale)))
        return {};
    QStringList languages;
    for (const QString& name : uiLanguages) {
        const QString code = languageCode(name);
        // An English preference before any other means English.
        if (isEnglish(code))
            break;
        if (!languages.contains(code))
            languages.append(code);
    }
    return languages;
}

} // namespace

QStringList Translations::desktopLanguages()
{
#ifdef Q_OS_UNIX
    // As gettext reads it: the first of these that is set decides.
    QByteArray messages = qgetenv("LC_ALL");
    if (messages.isEmpty())
        messages = qgetenv("LC_MESSAGES");
    if (messages.isEmpty())
        messages = qgetenv("LANG");
    const QString messagesLocale = QString::fromLocal8Bit(messages);
#else
    const QString messagesLocale = QLocale::system().name();
#endif
    return languagesFor(messagesLocale, QLocale::system().uiLanguages());
}

bool Translations::install(const QStringList& languages)
{
    const QString ownFolder = folder();
    for (const QString& language : languages) {
        if (!m_own.load(FilePrefix + language, ownFolder))
            continue;
        QCoreApplication::installTranslator(&m_own);
        // Without Qt's own the standard buttons stay English; ours still count.
        if (m_qt.load(QStringLiteral("qtbase_") + language,
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(&m_qt);
        return true;
    }
    return false;
}

QString Translations::folder()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    const QString installed = programFolder + QStringLiteral("/" POSTOWL_TRANSLATIONS_FOLDER);
#ifdef POSTOWL_BUILD_DIR
    // Only a program of the build itself (the tests among them) falls back on
    // the build's files: an installed one must find its own.
    if (!QDir(installed).exists() &&
        QDir(programFolder)
            .canonicalPath()
            .startsWith(QDir(QStringLiteral(POSTOWL_BUILD_DIR)).canonicalPath() + QLatin1Char('/')))
        return QStringLiteral(POSTOWL_BUILD_TRANSLATIONS);
#endif
    return installed;
}
