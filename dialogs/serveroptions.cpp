#include "serveroptions.h"

#include "blanks.h"
#include "imapsession.h"
#include "mailports.h"
#include "oauthconfig.h"
#include "oauthproviders.h"
#include "profilesettings.h"
#include "ui_serveroptions.h"

#include <QHash>
#include <QHostAddress>
#include <QTreeWidgetItemIterator>

#include <algorithm>

ServerOptions::ServerOptions(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::ServerOptions>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    setModal(true);
    QPalette warning = ui->PlainWarning->palette();
    warning.setColor(QPalette::WindowText, QColor(255, 0, 0));
    ui->PlainWarning->setPalette(warning);

    // "Password" first, then the providers whose addresses are known.
    //: A choice of "Sign in with", 130 pixels wide with its arrow: the
    //: password login, beside Microsoft, Google and "Other provider".
    ui->SignInCombo->addItem(tr("Password"));
    for (const OAuthProvider& provider : OAuthProviders::presets())
        ui->SignInCombo->addItem(provider.name);
    connect(ui->SignInCombo, &QComboBox::activated, this, &ServerOptions::providerChosen);
    connect(ui->SignInButton, &QPushButton::clicked, this, &ServerOptions::signInRequested);

    for (QComboBox* combo : {ui->ProtocolCombo, ui->SecurityCombo, ui->SignInCombo})
        connect(combo, &QComboBox::currentIndexChanged, this, [this] {
            followRules();
            emit edited();
        });
    for (QLineEdit* field : {ui->PortField, ui->FolderField, ui->ClientSecretField, ui->AuthorizeUrlField,
                             ui->TokenUrlField, ui->ScopeField})
        connect(field, &QLineEdit::textChanged, this, &ServerOptions::edited);
    connect(ui->ClientIdField, &QLineEdit::textChanged, this, [this] {
        followRules();
        emit edited();
    });
    connect(ui->CloseButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->ListFoldersButton, &QPushButton::clicked, this, &ServerOptions::listFoldersRequested);
    connect(ui->FolderList, &QTreeWidget::itemChanged, this, &ServerOptions::edited);
    followRules();
}

ServerOptions::~ServerOptions() = default;

void ServerOptions::fill(const ProfileSettings& record, const QString& clientSecret)
{
    ui->ClientIdField->setText(record.OAuthClientId);
    ui->ClientSecretField->setText(clientSecret);
    ui->AuthorizeUrlField->setText(record.OAuthAuthorizeUrl);
    ui->TokenUrlField->setText(record.OAuthTokenUrl);
    ui->ScopeField->setText(record.OAuthScope);
    const OAuthProvider provider = OAuthProviders::matching(record.OAuthAuthorizeUrl, record.OAuthTokenUrl);
    ui->SignInCombo->setCurrentIndex(record.signsInWithProvider() ? ui->SignInCombo->findText(provider.name)
                                                                  : 0);
    ui->ProtocolCombo->setCurrentIndex(record.isImap() ? 1 : 0);
    ui->SecurityCombo->setCurrentIndex(record.Security <= 2 ? record.Security : 0);
    // Empty stands for the standard port of the chosen security.
    ui->PortField->setText(record.Port != 0 ? QString::number(record.Port) : QString());
    ui->FolderField->setText(record.Folder);
    // Until the server's list is asked for, the folders watched besides the one of Folder.
    m_watched = record.watchedFolders();
    QList<ListedFolder> shown;
    if (!record.Folders.isEmpty()) {
        for (const QString& name : m_watched)
            shown.append({name, QChar(), true, false, false});
    }
    ui->FolderList->clear();
    showFolders(shown);
    followRules();
}

void ServerOptions::showFolders(QList<ListedFolder> folders)
{
    // INBOX first, then by name, so that a folder comes before those under it.
    std::stable_sort(folders.begin(), folders.end(), [](const ListedFolder& a, const ListedFolder& b) {
        const bool aInbox = a.name.compare(QLatin1String("INBOX"), Qt::CaseInsensitive) == 0;
        const bool bInbox = b.name.compare(QLatin1String("INBOX"), Qt::CaseInsensitive) == 0;
        return aInbox != bInbox ? aInbox : a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    // Ticked as they are now; before any tick, what the profile watches.
    QStringList ticked = tickedFolders();
    if (ticked.isEmpty())
        ticked = m_watched;
    const QSignalBlocker quiet(ui->FolderList);
    ui->FolderList->clear();
    // "Lists/qt" goes under "Lists": the hierarchy as the server's separator says.
    QHash<QString, QTreeWidgetItem*> items;
    for (const ListedFolder& folder : folders) {
        const int last = folder.separator.isNull() ? -1 : int(folder.name.lastIndexOf(folder.separator));
        QTreeWidgetItem* parent = last > 0 ? items.value(folder.name.left(last)) : nullptr;
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(ui->FolderList);
        QString shown = parent ? folder.name.mid(last + 1) : folder.name;
        if (folder.junk)
            //: After the name of a folder the server keeps junk mail in; keep the leading blank.
            shown += tr(" (junk)");
        else if (folder.trash)
            //: After the name of a folder the server keeps deleted mail in; keep the leading blank.
            shown += tr(" (trash)");
        item->setText(0, shown);
        item->setData(0, Qt::UserRole, folder.name);
        item->setToolTip(0, folder.name);
        if (folder.selectable)
            item->setCheckState(0, ticked.contains(folder.name) ? Qt::Checked : Qt::Unchecked);
        else
            item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable));
        items.insert(folder.name, item);
    }
    ui->FolderList->expandAll();
}

QStringList ServerOptions::tickedFolders() const
{
    QStringList ticked;
    for (QTreeWidgetItemIterator it(ui->FolderList, QTreeWidgetItemIterator::Checked); *it; ++it)
        ticked.append((*it)->data(0, Qt::UserRole).toString());
    return ticked;
}

void ServerOptions::setFolderListStatus(const QString& text)
{
    ui->FolderListStatus->setText(text);
}

void ServerOptions::readInto(ProfileSettings& record, quint16 port) const
{
    record.Protocol = quint8(ui->ProtocolCombo->currentIndex());
    record.Security = quint8(ui->SecurityCombo->currentIndex());
    record.Port = port;
    record.Folder = trimBlanks(ui->FolderField->text());
    // Several folders are watched only where more than the one of Folder is ticked.
    const QStringList ticked = tickedFolders();
    const QString single = record.Folder.isEmpty() ? QStringLiteral("INBOX") : record.Folder;
    record.Folders = ticked.isEmpty() || ticked == QStringList{single}
                         ? QString()
                         : ticked.join(QLatin1Char(ProfileSettings::FolderSeparator));
    record.Auth = quint8(auth());
    record.OAuthClientId = ui->ClientIdField->text().trimmed();
    record.OAuthAuthorizeUrl = ui->AuthorizeUrlField->text().trimmed();
    record.OAuthTokenUrl = ui->TokenUrlField->text().trimmed();
    record.OAuthScope = ui->ScopeField->text().trimmed();
}

QString ServerOptions::clientSecret() const
{
    return ui->ClientSecretField->text();
}

int ServerOptions::auth() const
{
    return ui->SignInCombo->currentIndex() > 0 ? 1 : 0;
}

int ServerOptions::security() const
{
    return ui->SecurityCombo->currentIndex();
}

OAuthConfig ServerOptions::oauthConfig() const
{
    OAuthConfig config;
    config.clientId = ui->ClientIdField->text().trimmed();
    config.clientSecret = clientSecret();
    config.authorizeUrl = QUrl(ui->AuthorizeUrlField->text().trimmed());
    config.tokenUrl = QUrl(ui->TokenUrlField->text().trimmed());
    config.scope = ui->ScopeField->text().trimmed();
    return config;
}

void ServerOptions::setSignInStatus(const QString& text)
{
    m_note.clear();
    ui->SignInStatus->setText(text);
}

QString ServerOptions::missingClientId() const
{
    if (auth() != 1)
        return {};
    const OAuthProvider provider = OAuthProviders::presets().value(ui->SignInCombo->currentIndex() - 1);
    if (provider.editable || !ui->ClientIdField->text().trimmed().isEmpty() ||
        !provider.builtInClientId.isEmpty())
        return {};
    return provider.withoutClientId;
}

void ServerOptions::useFound(int protocol, int security, quint16 port, const QString& provider)
{
    ui->ProtocolCombo->setCurrentIndex(protocol == 1 ? 1 : 0);
    ui->SecurityCombo->setCurrentIndex(security >= 0 && security <= 2 ? security : 2);
    ui->PortField->setText(port != 0 && port != standardPort(protocol, security) ? QString::number(port)
                                                                                 : QString());
    const int index = provider.isEmpty() ? 0 : ui->SignInCombo->findText(provider);
    ui->SignInCombo->setCurrentIndex(index > 0 ? index : 0);
    providerChosen(ui->SignInCombo->currentIndex());
}

void ServerOptions::providerChosen(int index)
{
    // Microsoft and Google fill in their addresses and scope; "Other
    // provider" leaves whatever stands there for the user to edit.
    if (index <= 0)
        return;
    const OAuthProvider provider = OAuthProviders::presets().value(index - 1);
    if (provider.editable)
        return;
    ui->AuthorizeUrlField->setText(provider.authorizeUrl);
    ui->TokenUrlField->setText(provider.tokenUrl);
    ui->ScopeField->setText(provider.scope);
}

QLineEdit* ServerOptions::portField() const
{
    return ui->PortField;
}

int ServerOptions::protocol() const
{
    return ui->ProtocolCombo->currentIndex();
}

void ServerOptions::setServerName(const QString& host)
{
    m_serverName = host;
    followRules();
}

bool ServerOptions::isOnThisMachine(const QString& host)
{
    QString name = trimBlanks(host);
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
        name = name.mid(1, name.size() - 2);
    if (name.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
        name.endsWith(QLatin1String(".localhost"), Qt::CaseInsensitive))
        return true;
    const QHostAddress address(name);
    return !address.isNull() && address.isLoopback();
}

void ServerOptions::followRules()
{
    const bool imap = isImap();
    for (QWidget* widget : {static_cast<QWidget*>(ui->FolderField), static_cast<QWidget*>(ui->FolderLabel),
                            static_cast<QWidget*>(ui->FoldersLabel), static_cast<QWidget*>(ui->FolderList),
                            static_cast<QWidget*>(ui->ListFoldersButton)})
        widget->setEnabled(imap);
    const bool oauth = signsInWithProvider();
    const bool other = oauth && OAuthProviders::presets().value(ui->SignInCombo->currentIndex() - 1).editable;
    for (QWidget* widget :
         {static_cast<QWidget*>(ui->ClientIdField), static_cast<QWidget*>(ui->ClientSecretField),
          static_cast<QWidget*>(ui->SignInButton), static_cast<QWidget*>(ui->ClientIdLabel),
          static_cast<QWidget*>(ui->ClientSecretLabel)})
        widget->setEnabled(oauth);
    // A preset's addresses and scope are its own: shown only for "Other provider".
    for (QWidget* widget :
         {static_cast<QWidget*>(ui->AuthorizeUrlField), static_cast<QWidget*>(ui->TokenUrlField),
          static_cast<QWidget*>(ui->ScopeField), static_cast<QWidget*>(ui->AuthorizeUrlLabel),
          static_cast<QWidget*>(ui->TokenUrlLabel), static_cast<QWidget*>(ui->ScopeLabel)})
        widget->setVisible(other);
    const OAuthProvider provider = OAuthProviders::presets().value(ui->SignInCombo->currentIndex() - 1);
    ui->ClientIdField->setPlaceholderText(oauth && !provider.builtInClientId.isEmpty() ? tr("built in")
                                                                                       : QString());
    // Without a client ID the status line says what is missing and what works instead.
    const QString note = missingClientId();
    if (ui->SignInStatus->text() == m_note) {
        ui->SignInStatus->setText(note);
        m_note = note;
    }
    // A line of warning, no more: a server in one's own network may be fine.
    ui->PlainWarning->setVisible(ui->SecurityCombo->currentIndex() == 0 &&
                                 !trimBlanks(m_serverName).isEmpty() && !isOnThisMachine(m_serverName));
}

QString ServerOptions::summary() const
{
    const int security = ui->SecurityCombo->currentIndex();
    const QString port = trimBlanks(ui->PortField->text());
    const quint16 shown = port.isEmpty() ? standardPort(protocol(), security) : quint16(port.toUInt());
    //: The Account dialog's one-line summary of the server options, e.g.
    //: "IMAP, SSL/TLS, port 993": %1 the protocol, %2 the security, %3 the port.
    QString line = tr("%1, %2, port %3")
                       .arg(ui->ProtocolCombo->currentText(), ui->SecurityCombo->currentText())
                       .arg(shown);
    if (auth() == 1) {
        const OAuthProvider provider = OAuthProviders::presets().value(ui->SignInCombo->currentIndex() - 1);
        if (provider.editable) {
            //: Added to the summary "IMAP, SSL/TLS, port 993"; keep the leading comma.
            line += tr(", signs in with the provider");
        } else {
            //: Added to the summary "IMAP, SSL/TLS, port 993"; keep the leading comma. %1 is
            //: Microsoft or Google.
            line += tr(", signs in with %1").arg(provider.name);
        }
    }
    return line;
}
