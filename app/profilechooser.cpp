/*
 * Shows an editable combo box of the existing profile names through the desktop and returns the
 * chosen name, or a null string when the dialog is not accepted.
 */
#include "profilechooser.h"

#include "commandline.h"
#include "desktop.h"

#include <QCoreApplication>
#include <QInputDialog>

QString ProfileChooser::ask(Desktop& desktop, const QStringList& profiles)
{
    QInputDialog dialog;
    dialog.setObjectName(QStringLiteral("ProfileChooser"));
    //: The same words as the menu entry's action "Watch another mailbox…".
    dialog.setWindowTitle(QCoreApplication::translate("ProfileChooser", "Watch another mailbox"));
    dialog.setLabelText(QCoreApplication::translate(
        "ProfileChooser", "Profile to watch (a new name sets up another mailbox):"));
    dialog.setComboBoxItems(profiles);
    dialog.setComboBoxEditable(true);
    dialog.setTextValue(QString());
    if (desktop.execDialog(dialog) != QDialog::Accepted)
        return QString();
    // The text goes through the command line's own rule, so both ways of naming a profile settle
    // on the same name.
    return CommandLine::profileNameFromArguments({dialog.textValue()});
}
