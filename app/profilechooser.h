#pragma once

#include <QString>
#include <QStringList>

class Desktop;

// The menu entry's "Watch another mailbox…": asks which profile to watch,
// typed or picked from the profiles there are. A new name is set up in the
// Account dialog, as on the command line.
class ProfileChooser
{
public:
    // The name as the command line would settle it (blank: DEFAULT); a null
    // text when the user cancelled.
    static QString ask(Desktop& desktop, const QStringList& profiles);
};
