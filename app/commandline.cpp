/*
 * Turns the program's arguments into one CommandLine. parse first looks for a lone help, version
 * or choose-profile option. Failing that, it strips a leading --verbose and joins what is left
 * into the profile's name. rawArguments gathers argv for parse. answer and usage give the text
 * that help and version print.
 */
#include "commandline.h"

#include "blanks.h"
#include "programinfo.h"

#include <QCoreApplication>

namespace {

// True only when the list holds exactly one argument equal to either form, so "-h Home" is not
// help: it falls through and becomes the profile name "-h Home".
bool isOnly(const QStringList& arguments, const char* longForm, const char* shortForm)
{
    return arguments.size() == 1 &&
           (arguments.first() == QLatin1String(longForm) || arguments.first() == QLatin1String(shortForm));
}

} // namespace

CommandLine CommandLine::parse(const QStringList& arguments)
{
    CommandLine commandLine;
    if (isOnly(arguments, "--help", "-h")) {
        commandLine.action = Action::Help;
        return commandLine;
    }
    if (isOnly(arguments, "--version", "-v")) {
        commandLine.action = Action::Version;
        return commandLine;
    }
    // Only the long form exists, and again only alone: "--choose-profile Home" is watched as a
    // profile named "--choose-profile Home".
    if (arguments == QStringList{QStringLiteral("--choose-profile")}) {
        commandLine.action = Action::ChooseProfile;
        return commandLine;
    }
    QStringList rest = arguments;
    // Only the first argument is looked at: "Home --verbose" keeps "--verbose" as part of the
    // name, and "--verbose -h" watches a profile named "-h".
    if (!rest.isEmpty() && rest.first() == QLatin1String("--verbose")) {
        commandLine.verbose = true;
        rest.removeFirst();
    }
    // With the list empty after the strip, a lone "--verbose" runs the DEFAULT profile with the
    // log on.
    commandLine.profileName = profileNameFromArguments(rest);
    return commandLine;
}

QString CommandLine::profileNameFromArguments(const QStringList& arguments)
{
    // Arguments are joined with single blanks, so ["Home", "Office"] gives "Home Office". When the
    // joined and trimmed text is empty, as with no arguments at all, the name is DEFAULT.
    const QString name = trimBlanks(arguments.join(QLatin1Char(' ')));
    return name.isEmpty() ? QStringLiteral("DEFAULT") : name;
}

QStringList CommandLine::rawArguments(int argc, char* argv[])
{
    QStringList arguments;
    // Starts at 1 to skip argv[0], the program's name. Each argument is decoded with the locale's
    // 8-bit encoding.
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

QString CommandLine::answer() const
{
    // Run and ChooseProfile leave the switch and return an empty string, which tells the caller
    // there is nothing to print. Version ends with a newline, like the usage text.
    switch (action) {
    case Action::Help:
        return usage();
    case Action::Version:
        return QStringLiteral("postowl ") + ProgramInfo::version() + QLatin1Char('\n');
    case Action::Run:
    case Action::ChooseProfile:
        break;
    }
    return QString();
}

// Looked up under the context "CommandLine", so a translation replaces the whole text at once.
// Without one, the English shows.
QString CommandLine::usage()
{
    //: The whole of "postowl --help". Lines of at most 80 characters. Option
    //: names, "postowl", "DEFAULT", file names and the POSTOWL_ variables stay
    //: as they are; "Watch another mailbox" is the menu entry's action.
    return QCoreApplication::translate(
        "CommandLine", "Usage: postowl [--verbose] [profile name]\n"
                       "       postowl --help | -h\n"
                       "       postowl --version | -v\n"
                       "       postowl --choose-profile\n"
                       "\n"
                       "Watches one POP3 mailbox and tells when mail is waiting: every few minutes it\n"
                       "logs in, asks how many messages wait and shows the count in its window and\n"
                       "tray icon. It never reads or deletes mail.\n"
                       "\n"
                       "The rest of the command line is the profile's name: \"postowl Home Office\"\n"
                       "watches the profile \"Home Office\"; without a name the profile DEFAULT is used.\n"
                       "Run the program once per mailbox. Starting a profile that already runs brings\n"
                       "its window up instead.\n"
                       "\n"
                       "  --verbose      write each check's dialogue with the server to standard error\n"
                       "                 (the password shows as ****)\n"
                       "  -h, --help     print this text and exit\n"
                       "  -v, --version  print the version and exit\n"
                       "  --choose-profile\n"
                       "                 ask in a window which profile to watch, then watch it; the\n"
                       "                 menu entry's action \"Watch another mailbox\" runs this\n"
                       "\n"
                       "Settings: $XDG_CONFIG_HOME/POSTOWL/POSTOWL.conf (usually\n"
                       "~/.config/POSTOWL/POSTOWL.conf), one section per profile, edited in the\n"
                       "Account dialog.\n"
                       "\n"
                       "For trials against servers of your own:\n"
                       "  POSTOWL_POP3_PORT=<port>             connect to this port instead of the\n"
                       "                                       profile's (110, or 995 for SSL/TLS)\n"
                       "  POSTOWL_IMAP_PORT=<port>             the same for an IMAP profile (143,\n"
                       "                                       or 993 for SSL/TLS)\n"
                       "  POSTOWL_SMS_GATEWAY=<host>[:<port>]  send SMS through this host instead of\n"
                       "                                       the gateway\n");
}
