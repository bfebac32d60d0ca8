#include "profilechooser.h"

#include "commandline.h"
#include "desktop.h"

#include <QInputDialog>

QString ProfileChooser::ask(Desktop& desktop, const QStringList& profiles)
{
    QInputDialog dialog;
    dialog.setObjectName(QStringLiteral("ProfileChooser"));
    dialog.setWindowTitle(QStringLiteral("Watch another mailbox"));
    dialog.setLabelText(QStringLiteral("Profile to watch (a new name sets up another mailbox):"));
    dialog.setComboBoxItems(profiles);
    dialog.setComboBoxEditable(true);
    dialog.setTextValue(QString());
    if (desktop.execDialog(dialog) != QDialog::Accepted)
        return QString();
    return CommandLine::profileNameFromArguments({dialog.textValue()});
}
