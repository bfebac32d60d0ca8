<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>About</name>
    <message>
        <source>About PostOwl</source>
        <translation>À propos de PostOwl</translation>
    </message>
    <message>
        <source>Visit us at</source>
        <extracomment>Label Label4, before the web address, which starts 64 pixels to its right and covers the rest: the text must fit in 64 pixels.</extracomment>
        <translation>Site web :</translation>
    </message>
    <message>
        <source>Send mail to</source>
        <extracomment>Label Label5, before the mail address, which starts 80 pixels to its right: the text must fit in 80 pixels.</extracomment>
        <translation>Écrire à</translation>
    </message>
    <message>
        <source>No mail check performed</source>
        <extracomment>The About box&apos;s line on the last check, 273 pixels wide, one line.</extracomment>
        <translation>Aucune relève effectuée</translation>
    </message>
    <message>
        <source>Last mail check at %1</source>
        <extracomment>The About box&apos;s line on the last check, 273 pixels wide, one line; %1 is a date and time such as 2026-12-08 09:05:33.</extracomment>
        <translation>Dernière relève : %1</translation>
    </message>
    <message>
        <source>Next mail check at %1</source>
        <extracomment>The About box&apos;s line on the next check, 273 pixels wide, one line; %1 is a date and time such as 2026-12-08 09:10:33.</extracomment>
        <translation>Prochaine relève : %1</translation>
    </message>
    <message>
        <source>Next mail check when the server tells of new mail</source>
        <extracomment>The About box&apos;s line on the next check of a watched IMAP folder, 273 pixels wide; what does not fit shows in its tooltip.</extracomment>
        <translation>Prochaine relève dès l&apos;arrivée de courrier</translation>
    </message>
    <message>
        <source>Rev %1.%2.%3</source>
        <extracomment>The About box&apos;s version line, 161 pixels wide: major, minor and revision number.</extracomment>
        <translation>Version %1.%2.%3</translation>
    </message>
</context>
<context>
    <name>Account</name>
    <message>
        <source>Servername POP3</source>
        <extracomment>Label Label1, 137 x 17 pixels, bold (one line).</extracomment>
        <translation>Serveur POP3</translation>
    </message>
    <message>
        <source>User Identification</source>
        <extracomment>Label Label2, 145 x 17 pixels, bold (one line).</extracomment>
        <translation>Identifiant</translation>
    </message>
    <message>
        <source>Password</source>
        <extracomment>Label Label3, 81 x 17 pixels, bold (one line).</extracomment>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>or leave blank</source>
        <extracomment>Label Label4, 81 x 17 pixels (one line).</extracomment>
        <translation>ou laisser vide</translation>
    </message>
    <message>
        <source>Account Description</source>
        <extracomment>Label Label7, 137 x 25 pixels, bold (one line).</extracomment>
        <translation>Nom du compte</translation>
    </message>
    <message>
        <source>Path to Mail Reader Software</source>
        <extracomment>Label Label9, 241 x 25 pixels, bold (one line).</extracomment>
        <translation>Chemin du logiciel de messagerie</translation>
    </message>
    <message>
        <source>GSM Mobile Number</source>
        <extracomment>Label Label11, 145 x 17 pixels, bold (one line).</extracomment>
        <translation>Numéro de portable</translation>
    </message>
    <message>
        <source>&amp;Test</source>
        <extracomment>Button Command4, 41 x 17 pixels. The letter after &amp; is the access key.</extracomment>
        <translation>&amp;Test</translation>
    </message>
    <message>
        <source>Mail Check Interval</source>
        <extracomment>Label Label5, 145 x 17 pixels, bold (one line).</extracomment>
        <translation>Intervalle de relève</translation>
    </message>
    <message>
        <source>minutes</source>
        <extracomment>Label Label6, 49 x 19 pixels (one line).</extracomment>
        <translation>minutes</translation>
    </message>
    <message>
        <source>Options</source>
        <extracomment>Label Label8, 129 x 17 pixels, bold (one line).</extracomment>
        <translation>Options</translation>
    </message>
    <message>
        <source>Notify only once</source>
        <extracomment>Check box Check2: 169 pixels for the box and its text, one line.</extracomment>
        <translation>Signaler une seule fois</translation>
    </message>
    <message>
        <source>Start default E-Mail client</source>
        <extracomment>Check box Check3: 177 pixels for the box and its text, one line.</extracomment>
        <translation>Lancer la messagerie</translation>
    </message>
    <message>
        <source>(ask)</source>
        <extracomment>Check box Check6: 57 pixels for the box and its text, one line.</extracomment>
        <translation>(dem.)</translation>
    </message>
    <message>
        <source>Play sound</source>
        <extracomment>Check box Check4: 177 pixels for the box and its text, one line.</extracomment>
        <translation>Émettre un son</translation>
    </message>
    <message>
        <source>Window always on top</source>
        <extracomment>Check box Check5: 177 pixels for the box and its text, one line.</extracomment>
        <translation>Toujours au premier plan</translation>
    </message>
    <message>
        <source>Minimized at startup (system tray)</source>
        <extracomment>Check box Check7: 225 pixels for the box and its text, one line.</extracomment>
        <translation>Lancer dans la zone de notification</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <extracomment>Button Command1, 81 x 25 pixels, bold. The letter after &amp; is the access key.</extracomment>
        <translation>&amp;Appliquer</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <extracomment>Button Command2, 81 x 25 pixels, bold. The letter after &amp; is the access key.</extracomment>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <extracomment>Button Command3, 81 x 25 pixels, bold. The letter after &amp; is the access key.</extracomment>
        <translation>A&amp;ide</translation>
    </message>
    <message>
        <source>Protocol, security, port and folder</source>
        <extracomment>Tooltip of ServerOptionsButton.</extracomment>
        <translation>Protocole, sécurité, port et dossier</translation>
    </message>
    <message>
        <source>Show a desktop notification</source>
        <extracomment>Check box PopupCheck: 249 pixels for the box and its text, one line.</extracomment>
        <translation>Afficher une notification sur le bureau</translation>
    </message>
    <message>
        <source>Keep passwords in the desktop keyring</source>
        <extracomment>Check box KeyringCheck: 249 pixels for the box and its text, one line.</extracomment>
        <translation>Mots de passe dans le trousseau</translation>
    </message>
    <message>
        <source>Start with the desktop</source>
        <extracomment>Check box AutostartCheck: 160 pixels for the box and its text, one line.</extracomment>
        <translation>Lancer avec la session</translation>
    </message>
    <message>
        <source>Push URL</source>
        <extracomment>Label PushUrlLabel, 65 x 17 pixels (one line).</extracomment>
        <translation>URL push</translation>
    </message>
    <message>
        <source>IMAP only: the desktop notification names who wrote and what about</source>
        <extracomment>Tooltip of ShowSendersCheck.</extracomment>
        <translation>IMAP uniquement : la notification du bureau indique l&apos;expéditeur et l&apos;objet</translation>
    </message>
    <message>
        <source>Show sender and subject</source>
        <extracomment>Check box ShowSendersCheck: 185 pixels for the box and its text, one line.</extracomment>
        <translation>Afficher expéditeur et objet</translation>
    </message>
    <message>
        <source>Sends the senders and subjects to the push URL&apos;s server too</source>
        <extracomment>Tooltip of PushSendersCheck.</extracomment>
        <translation>Envoie aussi les expéditeurs et les objets au serveur de l&apos;URL push</translation>
    </message>
    <message>
        <source>also in the push</source>
        <extracomment>Check box PushSendersCheck: 153 pixels for the box and its text, one line.</extracomment>
        <translation>aussi dans le push</translation>
    </message>
    <message>
        <source>Looks up the server and how to sign in from the e-mail address</source>
        <extracomment>Tooltip of FindSettingsButton.</extracomment>
        <translation>Trouve le serveur et le mode de connexion à partir de l&apos;adresse e-mail</translation>
    </message>
    <message>
        <source>&amp;Find settings</source>
        <extracomment>Button FindSettingsButton, 89 x 23 pixels. The letter after &amp; is the access key.</extracomment>
        <translation>&amp;Rechercher</translation>
    </message>
    <message>
        <source>The following field must have valid values: Servername, User Identification and Interval. Please correct the data entered.</source>
        <extracomment>&quot;Servername&quot;, &quot;User Identification&quot; and &quot;Interval&quot; name the fields labelled &quot;Servername POP3&quot;, &quot;User Identification&quot; and &quot;Mail Check Interval&quot;.</extracomment>
        <translation>Les champs suivants doivent avoir des valeurs valides : Serveur, Identifiant et Intervalle de relève. Veuillez corriger les données saisies.</translation>
    </message>
    <message>
        <source>The GSM number must be in the international format including a valid country code (e.g  +419999999).</source>
        <extracomment>The example number stays as it is.</extracomment>
        <translation>Le numéro de portable doit être au format international avec un indicatif de pays valide (p. ex. +419999999).</translation>
    </message>
    <message>
        <source>WARNING: It is strongly recommended to enable &apos;Notify only once&apos; if you want to receive messages on your GSM phone.</source>
        <extracomment>&apos;Notify only once&apos; is the check box of that name.</extracomment>
        <translation>ATTENTION : il est vivement recommandé d&apos;activer « Signaler une seule fois » si vous voulez recevoir des messages sur votre téléphone portable.</translation>
    </message>
    <message>
        <source>The push URL must start with http:// or https://.</source>
        <translation>L&apos;URL push doit commencer par http:// ou https://.</translation>
    </message>
    <message>
        <source>This is a test message from PostOwl.</source>
        <extracomment>Sent to the user&apos;s push service by the Test button.</extracomment>
        <translation>Ceci est un message de test de PostOwl.</translation>
    </message>
    <message>
        <source>Signing in with the provider needs a secure connection (STARTTLS or SSL/TLS).</source>
        <translation>La connexion via le fournisseur exige une liaison sécurisée (STARTTLS ou SSL/TLS).</translation>
    </message>
    <message>
        <source>The port must be a number from 1 to 65535, or empty for the standard port.</source>
        <translation>Le port doit être un nombre de 1 à 65535, ou rester vide pour le port standard.</translation>
    </message>
    <message>
        <source>PostOwl could not change whether it starts with the desktop. Please check the folder %1.</source>
        <extracomment>%1 is the folder of the desktop&apos;s autostart entries.</extracomment>
        <translation>PostOwl n&apos;a pas pu modifier son lancement avec la session. Veuillez vérifier le dossier %1.</translation>
    </message>
    <message>
        <source>Passwords longer than 25 characters can only be kept in the desktop keyring.</source>
        <translation>Les mots de passe de plus de 25 caractères ne peuvent être conservés que dans le trousseau du bureau.</translation>
    </message>
    <message>
        <source>%1 User &amp; Password</source>
        <extracomment>The label above the SMS gateway&apos;s user and password fields, 249 pixels wide in bold; %1 is the gateway&apos;s name in capitals. The &amp; shows as it is.</extracomment>
        <translation>Identifiants %1</translation>
    </message>
    <message>
        <source>The above fields are only required if you want to receive a SMS message on your mobile phone if you have new mail. Therefore, you need a free account at %1</source>
        <extracomment>The note under the SMS fields: four lines of 345 pixels at most. %1 is the gateway&apos;s web address.</extracomment>
        <translation>Les champs ci-dessus ne servent que si vous voulez recevoir un SMS sur votre portable à l&apos;arrivée de nouveau courrier. Il vous faut pour cela un compte gratuit sur %1</translation>
    </message>
    <message>
        <source>Define Mail Account %1</source>
        <extracomment>The dialog&apos;s title; %1 is the profile&apos;s name.</extracomment>
        <translation>Configurer le compte de messagerie %1</translation>
    </message>
    <message>
        <source>Looking up the settings for %1…</source>
        <translation>Recherche des paramètres pour %1…</translation>
    </message>
    <message>
        <source>Found %1 (%2); the server you typed is kept.</source>
        <translation>Trouvé : %1 (%2) ; le serveur saisi est conservé.</translation>
    </message>
    <message>
        <source>The settings found for %1 name the server %2 (%3). It lies outside %1 and is none PostOwl knows. Use it?</source>
        <translation>Les paramètres trouvés pour %1 désignent le serveur %2 (%3). Il se trouve hors de %1 et PostOwl ne le connaît pas. L&apos;utiliser ?</translation>
    </message>
    <message>
        <source>%1 was not used; the fields are as they were.</source>
        <translation>%1 n&apos;a pas été utilisé ; les champs sont inchangés.</translation>
    </message>
    <message>
        <source>%1: %2, %3.</source>
        <translation>%1 : %2, %3.</translation>
    </message>
    <message>
        <source>Servername IMAP</source>
        <extracomment>The label above the server&apos;s name, 137 pixels wide in bold.</extracomment>
        <translation>Serveur IMAP</translation>
    </message>
    <message>
        <source>Waiting for the browser…</source>
        <translation>En attente du navigateur…</translation>
    </message>
    <message>
        <source>Signed in</source>
        <translation>Connecté</translation>
    </message>
    <message>
        <source>The folders are listed with a password login; with the provider&apos;s sign-in, type the folder in the Folder field.</source>
        <translation>Les dossiers ne peuvent être listés qu&apos;avec une connexion par mot de passe ; avec la connexion via le fournisseur, saisissez le dossier dans le champ « Dossier ».</translation>
    </message>
    <message>
        <source>Give the server&apos;s name and a valid port first.</source>
        <translation>Indiquez d&apos;abord le nom du serveur et un port valide.</translation>
    </message>
    <message numerus="yes">
        <source>%n folder(s) on the server: tick those to watch.</source>
        <translation>
            <numerusform>%n dossier sur le serveur : cochez-le pour le surveiller.</numerusform>
            <numerusform>%n dossiers sur le serveur : cochez ceux à surveiller.</numerusform>
        </translation>
    </message>
    <message>
        <source>The server&apos;s certificate is not trusted yet: let PostOwl check the mailbox once and answer its question, then list again.</source>
        <translation>Le certificat du serveur n&apos;est pas encore approuvé : laissez PostOwl relever la boîte aux lettres une fois et répondez à sa question, puis relancez la liste.</translation>
    </message>
    <message>
        <source>Asking the server for its folders…</source>
        <translation>Demande de la liste des dossiers au serveur…</translation>
    </message>
    <message>
        <source>This sends a test message to your GSM mobile phone %1.</source>
        <extracomment>%1 is the mobile number.</extracomment>
        <translation>Un message de test va être envoyé à votre téléphone portable %1.</translation>
    </message>
</context>
<context>
    <name>AdminConsent</name>
    <message>
        <source>Your organisation has to approve PostOwl for reading mail before you can sign in with %1.</source>
        <translation>Votre organisation doit autoriser PostOwl à lire le courrier avant que vous puissiez vous connecter avec %1.</translation>
    </message>
    <message>
        <source>Ask an administrator to approve it.</source>
        <translation>Demandez à un administrateur de l&apos;autoriser.</translation>
    </message>
    <message>
        <source>Ask an administrator to approve it here: %1</source>
        <translation>Demandez à un administrateur de l&apos;autoriser ici : %1</translation>
    </message>
</context>
<context>
    <name>ArrivedMail</name>
    <message>
        <source>(unknown sender)</source>
        <extracomment>In the notification, for a message without a From; keep the parentheses.</extracomment>
        <translation>(expéditeur inconnu)</translation>
    </message>
    <message>
        <source>(no subject)</source>
        <extracomment>In the notification, for a message without a Subject; keep the parentheses.</extracomment>
        <translation>(sans objet)</translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <extracomment>The notification&apos;s last line, under the senders and subjects it shows.</extracomment>
        <translation>
            <numerusform>et %n autre</numerusform>
            <numerusform>et %n autres</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n new message(s)</source>
        <extracomment>The notification&apos;s text where no sender could be shown.</extracomment>
        <translation>
            <numerusform>%n nouveau message</numerusform>
            <numerusform>%n nouveaux messages</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AutoconfigFile</name>
    <message>
        <source>the configuration file&apos;s address is not https://</source>
        <extracomment>A note in &quot;No settings found for %1: %2&quot;, where the notes are joined by &quot;; &quot;: no capital, no full stop.</extracomment>
        <translation>l&apos;adresse du fichier de configuration n&apos;est pas en https://</translation>
    </message>
    <message>
        <source>%1 has no address</source>
        <translation>%1 n&apos;a pas d&apos;adresse</translation>
    </message>
    <message>
        <source>is too large</source>
        <extracomment>Completes &quot;the configuration file at %1 %2&quot;.</extracomment>
        <translation>est trop volumineux</translation>
    </message>
    <message>
        <source>no configuration file at %1</source>
        <extracomment>A note in &quot;No settings found for %1: %2&quot;, where the notes are joined by &quot;; &quot;: no capital, no full stop.</extracomment>
        <translation>aucun fichier de configuration sur %1</translation>
    </message>
    <message>
        <source>the configuration file at %1 %2</source>
        <extracomment>A note in &quot;No settings found for %1: %2&quot;, where the notes are joined by &quot;; &quot;: no capital, no full stop. %2 says what is wrong with the file (&quot;is too large&quot;, &quot;is not XML&quot;).</extracomment>
        <translation>le fichier de configuration sur %1 %2</translation>
    </message>
    <message>
        <source>is not XML</source>
        <extracomment>Completes &quot;the configuration file at %1 %2&quot;.</extracomment>
        <translation>n&apos;est pas du XML</translation>
    </message>
    <message>
        <source>is not an autoconfig file</source>
        <translation>n&apos;est pas un fichier autoconfig</translation>
    </message>
    <message>
        <source>names no server PostOwl can use</source>
        <extracomment>Completes &quot;the configuration file at %1 %2&quot;.</extracomment>
        <translation>ne désigne aucun serveur utilisable par PostOwl</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Usage: postowl [--verbose] [profile name]
       postowl --help | -h
       postowl --version | -v
       postowl --choose-profile

Watches one POP3 mailbox and tells when mail is waiting: every few minutes it
logs in, asks how many messages wait and shows the count in its window and
tray icon. It never reads or deletes mail.

The rest of the command line is the profile&apos;s name: &quot;postowl Home Office&quot;
watches the profile &quot;Home Office&quot;; without a name the profile DEFAULT is used.
Run the program once per mailbox. Starting a profile that already runs brings
its window up instead.

  --verbose      write each check&apos;s dialogue with the server to standard error
                 (the password shows as ****)
  -h, --help     print this text and exit
  -v, --version  print the version and exit
  --choose-profile
                 ask in a window which profile to watch, then watch it; the
                 menu entry&apos;s action &quot;Watch another mailbox&quot; runs this

Settings: $XDG_CONFIG_HOME/POSTOWL/POSTOWL.conf (usually
~/.config/POSTOWL/POSTOWL.conf), one section per profile, edited in the
Account dialog.

For trials against servers of your own:
  POSTOWL_POP3_PORT=&lt;port&gt;             connect to this port instead of the
                                       profile&apos;s (110, or 995 for SSL/TLS)
  POSTOWL_IMAP_PORT=&lt;port&gt;             the same for an IMAP profile (143,
                                       or 993 for SSL/TLS)
  POSTOWL_SMS_GATEWAY=&lt;host&gt;[:&lt;port&gt;]  send SMS through this host instead of
                                       the gateway
</source>
        <extracomment>The whole of &quot;postowl --help&quot;. Lines of at most 80 characters. Option names, &quot;postowl&quot;, &quot;DEFAULT&quot;, file names and the POSTOWL_ variables stay as they are; &quot;Watch another mailbox&quot; is the menu entry&apos;s action.</extracomment>
        <translation>Utilisation : postowl [--verbose] [nom du profil]
              postowl --help | -h
              postowl --version | -v
              postowl --choose-profile

Surveille une boîte aux lettres POP3 et signale le courrier en attente : à
intervalles réguliers, il se connecte, demande combien de messages attendent et
affiche leur nombre dans sa fenêtre et dans la zone de notification. Il ne lit
et ne supprime jamais de courrier.

Le reste de la ligne de commande est le nom du profil : « postowl Home Office »
surveille le profil « Home Office » ; sans nom, le profil DEFAULT est utilisé.
Lancez le programme une fois par boîte aux lettres. Lancer un profil déjà
actif ramène simplement sa fenêtre au premier plan.

  --verbose      écrit le dialogue de chaque relève avec le serveur sur la
                 sortie d&apos;erreur standard (le mot de passe apparaît comme ****)
  -h, --help     affiche ce texte et quitte
  -v, --version  affiche la version et quitte
  --choose-profile
                 demande dans une fenêtre quel profil surveiller, puis le
                 surveille ; l&apos;action « Surveiller une autre boîte aux lettres »
                 de l&apos;entrée de menu lance cette commande

Paramètres : $XDG_CONFIG_HOME/POSTOWL/POSTOWL.conf (en général
~/.config/POSTOWL/POSTOWL.conf), une section par profil, modifiés dans la
boîte de dialogue « Compte ».

Pour des essais avec vos propres serveurs :
  POSTOWL_POP3_PORT=&lt;port&gt;             se connecte à ce port au lieu de celui
                                       du profil (110, ou 995 en SSL/TLS)
  POSTOWL_IMAP_PORT=&lt;port&gt;             de même pour un profil IMAP (143,
                                       ou 993 en SSL/TLS)
  POSTOWL_SMS_GATEWAY=&lt;hôte&gt;[:&lt;port&gt;]  envoie les SMS par cet hôte au lieu de
                                       la passerelle
</translation>
    </message>
</context>
<context>
    <name>DesktopNotifier</name>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>E&amp;xit</source>
        <extracomment>A caption on the main window&apos;s menu bar, which has no drop-down menus. The five captions share the window&apos;s 234 pixels: keep each short. The letter after &amp; is the access key; give each caption its own.</extracomment>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Account</source>
        <extracomment>A caption on the main window&apos;s menu bar, which has no drop-down menus. The five captions share the window&apos;s 234 pixels: keep each short. The letter after &amp; is the access key; give each caption its own.</extracomment>
        <translation>&amp;Compte</translation>
    </message>
    <message>
        <source>&amp;Mailbox</source>
        <extracomment>A caption on the main window&apos;s menu bar, which has no drop-down menus. The five captions share the window&apos;s 234 pixels: keep each short. The letter after &amp; is the access key; give each caption its own.</extracomment>
        <translation>C&amp;ourrier</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <extracomment>A caption on the main window&apos;s menu bar, which has no drop-down menus. The five captions share the window&apos;s 234 pixels: keep each short. The letter after &amp; is the access key; give each caption its own.</extracomment>
        <translation>&amp;Relever</translation>
    </message>
    <message>
        <source>No valid configuration for profile %1 found.</source>
        <translation>Aucune configuration valide trouvée pour le profil %1.</translation>
    </message>
    <message>
        <source>The desktop keyring could not be reached: %1</source>
        <extracomment>%1 is the keyring&apos;s own reason.</extracomment>
        <translation>Le trousseau du bureau est inaccessible : %1</translation>
    </message>
    <message>
        <source>PostOwl will ask for the password.</source>
        <translation>PostOwl demandera le mot de passe.</translation>
    </message>
    <message>
        <source>Do you really want to terminate PostOwl ?</source>
        <extracomment>The blank before the question mark is PostOwl&apos;s own.</extracomment>
        <translation>Voulez-vous vraiment quitter PostOwl ?</translation>
    </message>
</context>
<context>
    <name>ImapParser</name>
    <message>
        <source>The server sent a line longer than %1 octets.</source>
        <translation>Le serveur a envoyé une ligne de plus de %1 octets.</translation>
    </message>
    <message>
        <source>The server sent a response longer than %1 octets.</source>
        <translation>Le serveur a envoyé une réponse de plus de %1 octets.</translation>
    </message>
    <message>
        <source>The server sent a literal longer than %1 octets.</source>
        <translation>Le serveur a envoyé un littéral de plus de %1 octets.</translation>
    </message>
    <message>
        <source>The server sent a list that is never closed.</source>
        <translation>Le serveur a envoyé une liste qui n&apos;est jamais fermée.</translation>
    </message>
    <message>
        <source>The server closed a list it never opened.</source>
        <translation>Le serveur a fermé une liste qu&apos;il n&apos;avait jamais ouverte.</translation>
    </message>
    <message>
        <source>The server sent lists nested deeper than %1.</source>
        <translation>Le serveur a envoyé des listes imbriquées sur plus de %1 niveaux.</translation>
    </message>
    <message>
        <source>The server sent a malformed literal.</source>
        <translation>Le serveur a envoyé un littéral mal formé.</translation>
    </message>
    <message>
        <source>The server sent a number above 4294967295.</source>
        <translation>Le serveur a envoyé un nombre supérieur à 4294967295.</translation>
    </message>
    <message>
        <source>The server sent a quoted string that never ends.</source>
        <translation>Le serveur a envoyé une chaîne entre guillemets qui ne se termine jamais.</translation>
    </message>
</context>
<context>
    <name>ImapSession</name>
    <message>
        <source>The server sent data in the clear during the TLS handshake.</source>
        <translation>Le serveur a envoyé des données en clair pendant la négociation TLS.</translation>
    </message>
    <message>
        <source>The server sent more after agreeing to STARTTLS, before the TLS handshake.</source>
        <translation>Le serveur a envoyé d&apos;autres données après avoir accepté STARTTLS, avant la négociation TLS.</translation>
    </message>
    <message>
        <source>The server answered a command that was never sent.</source>
        <translation>Le serveur a répondu à une commande qui n&apos;a jamais été envoyée.</translation>
    </message>
    <message>
        <source>The server sent a number above 4294967295.</source>
        <translation>Le serveur a envoyé un nombre supérieur à 4294967295.</translation>
    </message>
    <message>
        <source>The server closed the connection: %1</source>
        <translation>Le serveur a fermé la connexion : %1</translation>
    </message>
    <message>
        <source>The server&apos;s greeting was not understood.</source>
        <translation>Le message d&apos;accueil du serveur n&apos;a pas été compris.</translation>
    </message>
    <message>
        <source>The server logged us in before TLS could be started (PREAUTH).</source>
        <translation>Le serveur nous a identifiés avant que TLS ne puisse démarrer (PREAUTH).</translation>
    </message>
    <message>
        <source>The server sent a malformed search result.</source>
        <translation>Le serveur a envoyé un résultat de recherche mal formé.</translation>
    </message>
    <message>
        <source>The server listed more messages than the folder holds.</source>
        <translation>Le serveur a listé plus de messages que le dossier n&apos;en contient.</translation>
    </message>
    <message>
        <source>The server refused STARTTLS: %1</source>
        <translation>Le serveur a refusé STARTTLS : %1</translation>
    </message>
    <message>
        <source>The server refused CAPABILITY: %1</source>
        <translation>Le serveur a refusé CAPABILITY : %1</translation>
    </message>
    <message>
        <source>The server cannot log in at the moment: %1</source>
        <translation>Le serveur ne peut pas accepter d&apos;identification pour le moment : %1</translation>
    </message>
    <message>
        <source>The server rejected the login command: %1</source>
        <translation>Le serveur a rejeté la commande d&apos;identification : %1</translation>
    </message>
    <message>
        <source>The server refused the sign-in token: %1</source>
        <translation>Le serveur a refusé le jeton de connexion : %1</translation>
    </message>
    <message>
        <source>The server refused the login: %1</source>
        <translation>Le serveur a refusé l&apos;identification : %1</translation>
    </message>
    <message>
        <source>The server cannot open the folder %1: %2</source>
        <translation>Le serveur ne peut pas ouvrir le dossier %1 : %2</translation>
    </message>
    <message>
        <source>The server refused to list its folders: %1</source>
        <translation>Le serveur a refusé de lister ses dossiers : %1</translation>
    </message>
    <message>
        <source>The server refused the search: %1</source>
        <translation>Le serveur a refusé la recherche : %1</translation>
    </message>
    <message>
        <source>The server asked for more where there was nothing to send.</source>
        <translation>Le serveur a demandé la suite alors qu&apos;il n&apos;y avait plus rien à envoyer.</translation>
    </message>
    <message>
        <source>The user name or password holds a line break or NUL; it was not sent.</source>
        <translation>Le nom d&apos;utilisateur ou le mot de passe contient un saut de ligne ou un caractère NUL ; rien n&apos;a été envoyé.</translation>
    </message>
    <message>
        <source>The server does not offer STARTTLS.</source>
        <translation>Le serveur ne propose pas STARTTLS.</translation>
    </message>
    <message>
        <source>The server offers no way to sign in with a token.</source>
        <translation>Le serveur ne propose aucun moyen de se connecter avec un jeton.</translation>
    </message>
    <message>
        <source>The server does not take a password on this connection (LOGINDISABLED).</source>
        <translation>Le serveur n&apos;accepte pas de mot de passe sur cette connexion (LOGINDISABLED).</translation>
    </message>
</context>
<context>
    <name>ImapWatcher</name>
    <message>
        <source>The server did not answer for %1 minutes.</source>
        <translation>Le serveur n&apos;a pas répondu pendant %1 minutes.</translation>
    </message>
    <message>
        <source>The server did not say.</source>
        <translation>Le serveur n&apos;a pas donné de raison.</translation>
    </message>
    <message>
        <source>The server sent more than %1 KB in a minute while idling.</source>
        <translation>Le serveur a envoyé plus de %1 Ko en une minute pendant l&apos;attente (IDLE).</translation>
    </message>
</context>
<context>
    <name>MailCheck</name>
    <message>
        <source>Cannot logon</source>
        <extracomment>Status line of the main window, on red, after the server refused the login or the sign-in. At most about 20 letters: the line is 233 pixels wide in a large bold font.</extracomment>
        <translation>Connexion refusée</translation>
    </message>
    <message>
        <source>Invalid UserID</source>
        <extracomment>Status line of the main window, on red, after the server refused the user name. At most about 20 letters.</extracomment>
        <translation>Identifiant invalide</translation>
    </message>
    <message>
        <source>Problem.</source>
        <extracomment>Status line of the main window, on red, after a check failed for any other reason (network, server, certificate). At most about 20 letters.</extracomment>
        <translation>Problème.</translation>
    </message>
    <message>
        <source>Starting</source>
        <extracomment>Status line of the main window, on yellow, as a check begins. At most about 20 letters: the line is 233 pixels wide in a large bold font.</extracomment>
        <translation>Démarrage</translation>
    </message>
    <message>
        <source>Checking Mail</source>
        <extracomment>Status line of the main window, on yellow, while the server is asked. At most about 20 letters.</extracomment>
        <translation>Relève du courrier</translation>
    </message>
    <message>
        <source>Not signed in with the provider.</source>
        <translation>Non connecté auprès du fournisseur.</translation>
    </message>
    <message numerus="yes">
        <source>%1: %n new</source>
        <translation>
            <numerusform>%1 : %n nouveau</numerusform>
            <numerusform>%1 : %n nouveaux</numerusform>
        </translation>
    </message>
    <message>
        <source>Reconnecting: %1</source>
        <extracomment>The tray icon&apos;s tooltip and the About box, while a watched folder&apos;s lost connection is made anew; %1 says why it was lost.</extracomment>
        <translation>Reconnexion : %1</translation>
    </message>
    <message>
        <source>The following TCP/IP communications error was reported:</source>
        <translation>L&apos;erreur de communication TCP/IP suivante a été signalée :</translation>
    </message>
    <message>
        <source>Choose STARTTLS or SSL/TLS as the security in the server options (the … button beside the server&apos;s name).</source>
        <translation>Choisissez STARTTLS ou SSL/TLS comme sécurité dans les options du serveur (le bouton … à côté du nom du serveur).</translation>
    </message>
    <message>
        <source>The certificate of the %1 server %2 has changed.</source>
        <extracomment>%1 is POP3 or IMAP, %2 the server&apos;s name.</extracomment>
        <translation>Le certificat du serveur %1 %2 a changé.</translation>
    </message>
    <message>
        <source>The %1 server %2 presented a certificate that cannot be trusted:</source>
        <extracomment>%1 is POP3 or IMAP, %2 the server&apos;s name; the reasons follow on lines of their own.</extracomment>
        <translation>Le serveur %1 %2 a présenté un certificat qui n&apos;est pas digne de confiance :</translation>
    </message>
    <message>
        <source>SHA-256 fingerprint:</source>
        <translation>Empreinte SHA-256 :</translation>
    </message>
    <message>
        <source>Trust this certificate for profile %1 ?</source>
        <translation>Faire confiance à ce certificat pour le profil %1 ?</translation>
    </message>
</context>
<context>
    <name>MailConnection</name>
    <message>
        <source>The server did not answer within %1 seconds.</source>
        <translation>Le serveur n&apos;a pas répondu dans les %1 secondes.</translation>
    </message>
    <message>
        <source>The server did not complete the check within %1 seconds.</source>
        <translation>Le serveur n&apos;a pas terminé la relève dans les %1 secondes.</translation>
    </message>
    <message>
        <source>TLS is not available on this system.</source>
        <translation>TLS n&apos;est pas disponible sur ce système.</translation>
    </message>
    <message>
        <source>The TLS handshake failed: %1</source>
        <translation>La négociation TLS a échoué : %1</translation>
    </message>
    <message>
        <source>The certificate has expired.</source>
        <translation>Le certificat a expiré.</translation>
    </message>
    <message>
        <source>The certificate is not valid yet: the computer&apos;s clock or the server&apos;s certificate is wrong.</source>
        <translation>Le certificat n&apos;est pas encore valide : l&apos;horloge de l&apos;ordinateur ou le certificat du serveur est erroné.</translation>
    </message>
    <message>
        <source>The certificate is made out to another name than the server&apos;s.</source>
        <translation>Le certificat est établi pour un autre nom que celui du serveur.</translation>
    </message>
    <message>
        <source>The certificate is self-signed: nobody vouches for it.</source>
        <translation>Le certificat est auto-signé : personne ne s&apos;en porte garant.</translation>
    </message>
    <message>
        <source>The certificate&apos;s issuer is not known to this computer.</source>
        <translation>L&apos;émetteur du certificat est inconnu de cet ordinateur.</translation>
    </message>
    <message>
        <source>The certificate has been revoked by its issuer.</source>
        <translation>Le certificat a été révoqué par son émetteur.</translation>
    </message>
</context>
<context>
    <name>NewMailNotification</name>
    <message numerus="yes">
        <source>%n message(s)</source>
        <extracomment>Status line of the main window (on green), the window title and the notification: the number of messages waiting. At most about 20 letters with a four-digit count: the line is 233 pixels wide in a large bold font.</extracomment>
        <translation>
            <numerusform>%n message</numerusform>
            <numerusform>%n messages</numerusform>
        </translation>
    </message>
    <message>
        <source>No messages</source>
        <extracomment>Status line of the main window (on red) and the window title: the mailbox is empty. At most about 20 letters: the line is 233 pixels wide in a large bold font.</extracomment>
        <translation>Aucun message</translation>
    </message>
    <message>
        <source>Do you want to start your mail reader ?</source>
        <extracomment>The blank before the question mark is PostOwl&apos;s own.</extracomment>
        <translation>Voulez-vous lancer votre logiciel de messagerie ?</translation>
    </message>
</context>
<context>
    <name>OAuthConfig</name>
    <message>
        <source>The client ID for signing in is missing.</source>
        <translation>L&apos;ID client nécessaire à la connexion est manquant.</translation>
    </message>
    <message>
        <source>The sign-in page must be an https:// address.</source>
        <translation>L&apos;URL d&apos;autorisation doit être une adresse https://.</translation>
    </message>
    <message>
        <source>The token address must be an https:// address.</source>
        <translation>L&apos;URL du jeton doit être une adresse https://.</translation>
    </message>
</context>
<context>
    <name>OAuthFlow</name>
    <message>
        <source>The sign-in page did not come back in time.</source>
        <translation>La page de connexion n&apos;est pas revenue à temps.</translation>
    </message>
    <message>
        <source>The provider did not sign PostOwl in (%1).</source>
        <translation>Le fournisseur n&apos;a pas connecté PostOwl (%1).</translation>
    </message>
    <message>
        <source>PostOwl cannot wait for the sign-in page: %1</source>
        <translation>PostOwl ne peut pas attendre la page de connexion : %1</translation>
    </message>
    <message>
        <source>no free port on 127.0.0.1.</source>
        <translation>aucun port libre sur 127.0.0.1.</translation>
    </message>
</context>
<context>
    <name>OAuthProviders</name>
    <message>
        <source>This build of PostOwl has no client ID for Microsoft: register one as the README says under &quot;Signing in with the provider&quot; and enter it in the Server options.</source>
        <translation>Cette version de PostOwl n&apos;a pas d&apos;ID client pour Microsoft : enregistrez-en un comme l&apos;indique le README sous « Signing in with the provider » et saisissez-le dans les options du serveur.</translation>
    </message>
    <message>
        <source>This build of PostOwl has no client ID for Google: choose Password and type an app password instead (https://myaccount.google.com/apppasswords), or enter a client ID of your own in the Server options.</source>
        <translation>Cette version de PostOwl n&apos;a pas d&apos;ID client pour Google : choisissez « Mot de passe » et saisissez plutôt un mot de passe d&apos;application (https://myaccount.google.com/apppasswords), ou indiquez votre propre ID client dans les options du serveur.</translation>
    </message>
    <message>
        <source>Other provider</source>
        <translation>Autre fournisseur</translation>
    </message>
</context>
<context>
    <name>PasswordEntry</name>
    <message>
        <source>Enter password</source>
        <extracomment>The title of the password prompt, a window only 145 pixels wide: keep it short.</extracomment>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Password for %1 at %2</source>
        <extracomment>Shown inside the prompt&apos;s field, which is 137 pixels wide; the whole text shows as its tooltip. %1 is the user name, %2 the server.</extracomment>
        <translation>Mot de passe de %1 sur %2</translation>
    </message>
</context>
<context>
    <name>PasswordKeyring</name>
    <message>
        <source>its module is missing</source>
        <extracomment>Completes &quot;The desktop keyring could not be reached: %1&quot; and the like.</extracomment>
        <translation>son module est absent</translation>
    </message>
    <message>
        <source>it did not answer in time</source>
        <extracomment>Completes &quot;The desktop keyring could not be reached: %1&quot; and the like.</extracomment>
        <translation>il n&apos;a pas répondu à temps</translation>
    </message>
    <message>
        <source>The desktop keyring did not answer.</source>
        <translation>Le trousseau du bureau n&apos;a pas répondu.</translation>
    </message>
</context>
<context>
    <name>Pop3Session</name>
    <message>
        <source>The server sent a reply line longer than %1 octets.</source>
        <translation>Le serveur a envoyé une ligne de réponse de plus de %1 octets.</translation>
    </message>
    <message>
        <source>The server refused STLS.</source>
        <translation>Le serveur a refusé STLS.</translation>
    </message>
    <message>
        <source>The server sent more than %1 lines of capabilities.</source>
        <translation>Le serveur a envoyé plus de %1 lignes de capacités (CAPA).</translation>
    </message>
    <message>
        <source>The user name or password holds a line break or NUL; it was not sent.</source>
        <translation>Le nom d&apos;utilisateur ou le mot de passe contient un saut de ligne ou un caractère NUL ; rien n&apos;a été envoyé.</translation>
    </message>
    <message>
        <source>The server said: %1</source>
        <translation>Le serveur a répondu : %1</translation>
    </message>
</context>
<context>
    <name>ProfileChooser</name>
    <message>
        <source>Watch another mailbox</source>
        <extracomment>The same words as the menu entry&apos;s action &quot;Watch another mailbox…&quot;.</extracomment>
        <translation>Surveiller une autre boîte aux lettres</translation>
    </message>
    <message>
        <source>Profile to watch (a new name sets up another mailbox):</source>
        <translation>Profil à surveiller (un nouveau nom configure une autre boîte aux lettres) :</translation>
    </message>
</context>
<context>
    <name>ProfilePasswords</name>
    <message>
        <source>The settings could not be written to the settings store. PostOwl uses them until it ends, but they will be lost then unless they can be applied again.</source>
        <translation>Les paramètres n&apos;ont pas pu être enregistrés. PostOwl les utilise jusqu&apos;à sa fermeture, mais ils seront alors perdus s&apos;ils ne peuvent pas être appliqués de nouveau.</translation>
    </message>
    <message>
        <source>The desktop keyring could not save the passwords: %1</source>
        <extracomment>%1 is the keyring&apos;s own reason.</extracomment>
        <translation>Le trousseau du bureau n&apos;a pas pu enregistrer les mots de passe : %1</translation>
    </message>
    <message>
        <source>Nothing was changed.</source>
        <translation>Rien n&apos;a été modifié.</translation>
    </message>
    <message>
        <source>The passwords are kept in the settings file again, but the desktop keyring could not delete its copy: %1</source>
        <extracomment>%1 is the keyring&apos;s own reason.</extracomment>
        <translation>Les mots de passe sont de nouveau conservés dans le fichier de paramètres, mais le trousseau du bureau n&apos;a pas pu supprimer sa copie : %1</translation>
    </message>
</context>
<context>
    <name>ProfileSignIn</name>
    <message>
        <source>Sign in to %1 in your web browser?</source>
        <extracomment>%1 is the mail server&apos;s name.</extracomment>
        <translation>Se connecter à %1 dans votre navigateur web ?</translation>
    </message>
</context>
<context>
    <name>ProviderTable</name>
    <message>
        <source>Without signing in with Google, Gmail takes an app password (with 2-Step Verification on): create one and type it as the password.</source>
        <translation>Sans connexion via Google, Gmail accepte un mot de passe d&apos;application (avec la validation en deux étapes activée) : créez-en un et saisissez-le comme mot de passe.</translation>
    </message>
    <message>
        <source>Without signing in with Google, Google Workspace takes an app password if the administrator allows them: create one and type it as the password.</source>
        <translation>Sans connexion via Google, Google Workspace accepte un mot de passe d&apos;application si l&apos;administrateur les autorise : créez-en un et saisissez-le comme mot de passe.</translation>
    </message>
    <message>
        <source>Outlook.com takes no passwords for IMAP or POP3: PostOwl signs in with Microsoft. For POP3, switch it on in Outlook.com&apos;s settings (Mail, Forwarding and IMAP).</source>
        <translation>Outlook.com n&apos;accepte aucun mot de passe pour IMAP ou POP3 : PostOwl se connecte via Microsoft. Pour POP3, activez-le dans les paramètres d&apos;Outlook.com (Courrier, Transfert et IMAP).</translation>
    </message>
    <message>
        <source>Microsoft 365 takes no passwords for IMAP or POP3: PostOwl signs in with Microsoft. The organisation&apos;s administrator may have to switch IMAP or POP3 on for the mailbox.</source>
        <translation>Microsoft 365 n&apos;accepte aucun mot de passe pour IMAP ou POP3 : PostOwl se connecte via Microsoft. L&apos;administrateur de l&apos;organisation devra peut-être activer IMAP ou POP3 pour la boîte aux lettres.</translation>
    </message>
    <message>
        <source>iCloud Mail takes an app-specific password, not your Apple Account password: create one and type it as the password. The user name is the part of the address before @.</source>
        <translation>iCloud Mail exige un mot de passe pour app, et non celui de votre compte Apple : créez-en un et saisissez-le comme mot de passe. Le nom d&apos;utilisateur est la partie de l&apos;adresse avant le @.</translation>
    </message>
    <message>
        <source>Yahoo Mail takes an app password for other mail programs: create one in the account&apos;s security settings and type it as the password.</source>
        <translation>Yahoo Mail exige un mot de passe d&apos;application pour les autres logiciels de messagerie : créez-en un dans les paramètres de sécurité du compte et saisissez-le comme mot de passe.</translation>
    </message>
    <message>
        <source>AOL Mail takes an app password for other mail programs: create one in the account&apos;s security settings and type it as the password.</source>
        <translation>AOL Mail exige un mot de passe d&apos;application pour les autres logiciels de messagerie : créez-en un dans les paramètres de sécurité du compte et saisissez-le comme mot de passe.</translation>
    </message>
    <message>
        <source>GMX keeps IMAP and POP3 switched off until you switch them on in the web mail&apos;s settings (POP3/IMAP retrieval).</source>
        <translation>GMX laisse IMAP et POP3 désactivés tant que vous ne les activez pas dans les paramètres du webmail (POP3/IMAP Abruf).</translation>
    </message>
    <message>
        <source>GMX keeps IMAP and POP3 switched off until you switch them on in the web mail&apos;s settings (POP3 &amp; IMAP).</source>
        <translation>GMX laisse IMAP et POP3 désactivés tant que vous ne les activez pas dans les paramètres du webmail (POP3 &amp; IMAP).</translation>
    </message>
    <message>
        <source>WEB.DE keeps IMAP and POP3 switched off until you switch them on in the web mail&apos;s settings (POP3/IMAP retrieval).</source>
        <translation>WEB.DE laisse IMAP et POP3 désactivés tant que vous ne les activez pas dans les paramètres du webmail (POP3/IMAP Abruf).</translation>
    </message>
    <message>
        <source>T-Online wants a separate e-mail password for mail programs, set in the Telekom customer centre: type that one as the password.</source>
        <translation>T-Online demande un mot de passe e-mail distinct pour les logiciels de messagerie, défini dans l&apos;espace client Telekom (Kundencenter) : saisissez celui-ci comme mot de passe.</translation>
    </message>
    <message>
        <source>Fastmail takes an app password for other mail programs: create one (Settings, Privacy &amp; Security) and type it as the password.</source>
        <translation>Fastmail exige un mot de passe d&apos;application pour les autres logiciels de messagerie : créez-en un (Settings, Privacy &amp; Security) et saisissez-le comme mot de passe.</translation>
    </message>
    <message>
        <source>Zoho Mail keeps IMAP and POP access switched off until you switch it on in its settings (Mail Accounts); with two-factor sign-in it takes an app password.</source>
        <translation>Zoho Mail laisse l&apos;accès IMAP et POP désactivé tant que vous ne l&apos;activez pas dans ses paramètres (Mail Accounts) ; avec la connexion à deux facteurs, il exige un mot de passe d&apos;application.</translation>
    </message>
    <message>
        <source>Proton Mail is read through Proton Mail Bridge on this computer: install and start it, then type the user name and password that Bridge shows (not your Proton password). PostOwl asks once about Bridge&apos;s own certificate.</source>
        <translation>Proton Mail se lit via Proton Mail Bridge sur cet ordinateur : installez et lancez Bridge, puis saisissez l&apos;identifiant et le mot de passe qu&apos;il affiche (pas ceux de Proton). PostOwl vous interroge une fois sur son certificat.</translation>
    </message>
    <message>
        <source>Yandex Mail takes an app password for mail programs: create one (Yandex ID, Security) and switch on access by mail programs in the mail settings.</source>
        <translation>Yandex Mail exige un mot de passe d&apos;application pour les logiciels de messagerie : créez-en un (Yandex ID, Sécurité) et autorisez leur accès dans les paramètres du courrier.</translation>
    </message>
</context>
<context>
    <name>RedirectListener</name>
    <message>
        <source>PostOwl is signed in. You can close this page.</source>
        <extracomment>The page the web browser shows once the provider&apos;s sign-in came back.</extracomment>
        <translation>PostOwl est connecté. Vous pouvez fermer cette page.</translation>
    </message>
    <message>
        <source>PostOwl is not signed in. You can close this page.</source>
        <extracomment>The page the web browser shows when the provider did not sign PostOwl in.</extracomment>
        <translation>PostOwl n&apos;est pas connecté. Vous pouvez fermer cette page.</translation>
    </message>
    <message>
        <source>This is not the sign-in PostOwl is waiting for.</source>
        <extracomment>The page the web browser shows for any other address of PostOwl&apos;s sign-in listener.</extracomment>
        <translation>Ce n&apos;est pas la connexion qu&apos;attend PostOwl.</translation>
    </message>
</context>
<context>
    <name>ServerOptions</name>
    <message>
        <source>Server options</source>
        <translation>Options du serveur</translation>
    </message>
    <message>
        <source>Protocol</source>
        <extracomment>Label ProtocolLabel, 60 x 17 pixels (one line).</extracomment>
        <translation>Protocole</translation>
    </message>
    <message>
        <source>Security</source>
        <extracomment>Label SecurityLabel, 60 x 17 pixels (one line).</extracomment>
        <translation>Sécurité</translation>
    </message>
    <message>
        <source>None</source>
        <extracomment>A choice in SecurityCombo, 89 pixels wide with its arrow.</extracomment>
        <translation>Aucune</translation>
    </message>
    <message>
        <source>Port</source>
        <extracomment>Label PortLabel, 30 x 17 pixels (one line).</extracomment>
        <translation>Port</translation>
    </message>
    <message>
        <source>standard</source>
        <extracomment>Grey hint inside the empty field PortField, 86 pixels wide.</extracomment>
        <translation>standard</translation>
    </message>
    <message>
        <source>Without security the password crosses the network unencrypted.</source>
        <extracomment>Label PlainWarning, 284 x 30 pixels (2 lines at most).</extracomment>
        <translation>Sans sécurité, le mot de passe traverse le réseau en clair.</translation>
    </message>
    <message>
        <source>Folder</source>
        <extracomment>Label FolderLabel, 60 x 17 pixels (one line).</extracomment>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>Sign in with</source>
        <extracomment>Label SignInLabel, 78 x 17 pixels (one line).</extracomment>
        <translation>Connexion</translation>
    </message>
    <message>
        <source>Client ID</source>
        <extracomment>Label ClientIdLabel, 78 x 17 pixels (one line).</extracomment>
        <translation>ID client</translation>
    </message>
    <message>
        <source>Secret</source>
        <extracomment>Label ClientSecretLabel, 78 x 17 pixels (one line).</extracomment>
        <translation>Secret</translation>
    </message>
    <message>
        <source>only if the provider gave one</source>
        <extracomment>Grey hint inside the empty field ClientSecretField, 204 pixels wide.</extracomment>
        <translation>si le fournisseur en a donné un</translation>
    </message>
    <message>
        <source>Sign-in page</source>
        <extracomment>Label AuthorizeUrlLabel, 78 x 17 pixels (one line).</extracomment>
        <translation>Autorisation</translation>
    </message>
    <message>
        <source>Token URL</source>
        <extracomment>Label TokenUrlLabel, 78 x 17 pixels (one line).</extracomment>
        <translation>URL du jeton</translation>
    </message>
    <message>
        <source>Scope</source>
        <extracomment>Label ScopeLabel, 78 x 17 pixels (one line).</extracomment>
        <translation>Portée</translation>
    </message>
    <message>
        <source>&amp;Sign in…</source>
        <extracomment>Button SignInButton, 80 x 25 pixels. The letter after &amp; is the access key.</extracomment>
        <translation>&amp;Connexion…</translation>
    </message>
    <message>
        <source>IMAP folders to watch</source>
        <extracomment>Label FoldersLabel, 236 x 17 pixels (one line).</extracomment>
        <translation>Dossiers IMAP à surveiller</translation>
    </message>
    <message>
        <source>&amp;List the server&apos;s folders</source>
        <extracomment>Button ListFoldersButton, 236 x 25 pixels. The letter after &amp; is the access key.</extracomment>
        <translation>&amp;Lister les dossiers du serveur</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <extracomment>Button CloseButton, 80 x 25 pixels. The letter after &amp; is the access key.</extracomment>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Password</source>
        <extracomment>A choice of &quot;Sign in with&quot;, 130 pixels wide with its arrow: the password login, beside Microsoft, Google and &quot;Other provider&quot;.</extracomment>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source> (junk)</source>
        <extracomment>After the name of a folder the server keeps junk mail in; keep the leading blank.</extracomment>
        <translation> (indésirables)</translation>
    </message>
    <message>
        <source> (trash)</source>
        <extracomment>After the name of a folder the server keeps deleted mail in; keep the leading blank.</extracomment>
        <translation> (corbeille)</translation>
    </message>
    <message>
        <source>built in</source>
        <translation>intégré</translation>
    </message>
    <message>
        <source>%1, %2, port %3</source>
        <extracomment>The Account dialog&apos;s one-line summary of the server options, e.g. &quot;IMAP, SSL/TLS, port 993&quot;: %1 the protocol, %2 the security, %3 the port.</extracomment>
        <translation>%1, %2, port %3</translation>
    </message>
    <message>
        <source>, signs in with the provider</source>
        <extracomment>Added to the summary &quot;IMAP, SSL/TLS, port 993&quot;; keep the leading comma.</extracomment>
        <translation>, connexion via le fournisseur</translation>
    </message>
    <message>
        <source>, signs in with %1</source>
        <extracomment>Added to the summary &quot;IMAP, SSL/TLS, port 993&quot;; keep the leading comma. %1 is Microsoft or Google.</extracomment>
        <translation>, connexion via %1</translation>
    </message>
</context>
<context>
    <name>SettingsLookup</name>
    <message>
        <source>the look-up took too long</source>
        <extracomment>A note in &quot;No settings found for %1: %2&quot;, where the notes are joined by &quot;; &quot;: no capital, no full stop.</extracomment>
        <translation>la recherche a pris trop de temps</translation>
    </message>
    <message>
        <source>from PostOwl&apos;s list of providers (%1)</source>
        <extracomment>Where the settings came from, at the end of the Account dialog&apos;s line &quot;imap.example.com: IMAP, SSL/TLS, port 993, %1.&quot;. %1 names the provider.</extracomment>
        <translation>d&apos;après la liste de fournisseurs de PostOwl (%1)</translation>
    </message>
    <message>
        <source>from the domain&apos;s mail exchanger (%1)</source>
        <extracomment>Where the settings came from; %1 names the provider and the mail exchanger.</extracomment>
        <translation>d&apos;après le serveur de messagerie (MX) du domaine (%1)</translation>
    </message>
    <message>
        <source>from the domain&apos;s configuration file (%1)</source>
        <extracomment>Where the settings came from; %1 is the file&apos;s address.</extracomment>
        <translation>d&apos;après le fichier de configuration du domaine (%1)</translation>
    </message>
    <message>
        <source>from the domain&apos;s DNS (%1)</source>
        <extracomment>Where the settings came from; %1 names the SRV record.</extracomment>
        <translation>d&apos;après le DNS du domaine (%1)</translation>
    </message>
    <message>
        <source>guessed: %1 answered</source>
        <extracomment>Where the settings came from: a server of that name answered.</extracomment>
        <translation>deviné : %1 a répondu</translation>
    </message>
    <message>
        <source>“%1” is no e-mail address with a domain, like name@example.com</source>
        <translation>« %1 » n&apos;est pas une adresse e-mail avec un domaine, comme nom@example.com</translation>
    </message>
    <message>
        <source>the domain&apos;s configuration file did not come in time</source>
        <translation>le fichier de configuration du domaine n&apos;est pas arrivé à temps</translation>
    </message>
    <message>
        <source>The domain %1 does not exist: please check the address.</source>
        <translation>Le domaine %1 n&apos;existe pas : veuillez vérifier l&apos;adresse.</translation>
    </message>
    <message>
        <source>no SRV or MX records for %1</source>
        <extracomment>A note in &quot;No settings found for %1: %2&quot;, where the notes are joined by &quot;; &quot;: no capital, no full stop.</extracomment>
        <translation>aucun enregistrement SRV ni MX pour %1</translation>
    </message>
    <message>
        <source>no SRV records, and the MX points back at %1</source>
        <translation>aucun enregistrement SRV, et le MX renvoie vers %1</translation>
    </message>
    <message>
        <source>the domain&apos;s DNS did not answer in time</source>
        <translation>le DNS du domaine n&apos;a pas répondu à temps</translation>
    </message>
    <message>
        <source>nothing found for %1, the domain of its MX</source>
        <extracomment>A note in &quot;No settings found for %1: %2&quot;, where the notes are joined by &quot;; &quot;: no capital, no full stop.</extracomment>
        <translation>rien n&apos;a été trouvé pour %1, le domaine de son MX</translation>
    </message>
    <message>
        <source>nothing came in time for %1, the domain of its MX</source>
        <translation>rien n&apos;est arrivé à temps pour %1, le domaine de son MX</translation>
    </message>
    <message>
        <source>no server answered at imap., mail. or pop.%1</source>
        <extracomment>A note in &quot;No settings found for %1: %2&quot;, where the notes are joined by &quot;; &quot;: no capital, no full stop. &quot;imap.&quot;, &quot;mail.&quot; and &quot;pop.&quot; stay as they are.</extracomment>
        <translation>aucun serveur n&apos;a répondu sur imap., mail. ou pop.%1</translation>
    </message>
    <message>
        <source>No settings found for %1: %2</source>
        <extracomment>%1 is the domain, %2 the notes why, joined by &quot;; &quot;.</extracomment>
        <translation>Aucun paramètre trouvé pour %1 : %2</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>The settings file %1 holds profiles that PostOwl cannot read (%2), probably after an edit by hand: a lone &quot; in a value hides everything after it. Saving would remove them, so the file was left as it is. Please repair it.</source>
        <extracomment>%1 is the settings file, %2 the names of the profiles it hides.</extracomment>
        <translation>Le fichier de paramètres %1 contient des profils que PostOwl ne peut pas lire (%2), probablement après une modification à la main : un &quot; isolé dans une valeur masque tout ce qui le suit. Un enregistrement les supprimerait, le fichier a donc été laissé tel quel. Veuillez le réparer.</translation>
    </message>
</context>
<context>
    <name>SignInAddress</name>
    <message>
        <source>Sign in</source>
        <translation>Connexion</translation>
    </message>
    <message>
        <source>PostOwl could not open a web browser. Open this address in one to sign in; PostOwl waits for the sign-in for five minutes.</source>
        <translation>PostOwl n&apos;a pas pu ouvrir de navigateur web. Ouvrez cette adresse dans un navigateur pour vous connecter ; PostOwl attend la connexion pendant cinq minutes.</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
</context>
<context>
    <name>TokenEndpoint</name>
    <message>
        <source>Sign in again: the provider no longer accepts this sign-in (%1).</source>
        <translation>Reconnectez-vous : le fournisseur n&apos;accepte plus cette connexion (%1).</translation>
    </message>
    <message>
        <source>The provider refused the sign-in (%1).</source>
        <translation>Le fournisseur a refusé la connexion (%1).</translation>
    </message>
    <message>
        <source>The provider&apos;s token answer could not be used (HTTP %1).</source>
        <translation>La réponse du fournisseur pour le jeton est inutilisable (HTTP %1).</translation>
    </message>
    <message>
        <source>The provider&apos;s token answer is too large.</source>
        <translation>La réponse du fournisseur pour le jeton est trop volumineuse.</translation>
    </message>
    <message>
        <source>The provider&apos;s token address did not answer in time.</source>
        <translation>Le serveur de jetons du fournisseur n&apos;a pas répondu à temps.</translation>
    </message>
    <message>
        <source>The provider&apos;s token address could not be reached (%1).</source>
        <translation>Le serveur de jetons du fournisseur est injoignable (%1).</translation>
    </message>
</context>
<context>
    <name>TokenRefresher</name>
    <message>
        <source>The mail server no longer accepts this sign-in. Sign in again.</source>
        <translation>Le serveur de messagerie n&apos;accepte plus cette connexion. Reconnectez-vous.</translation>
    </message>
    <message>
        <source>Sign in with the provider to check this mailbox.</source>
        <translation>Connectez-vous auprès du fournisseur pour relever cette boîte aux lettres.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>PostOwl is already watching profile %1.</source>
        <translation>PostOwl surveille déjà le profil %1.</translation>
    </message>
</context>
</TS>
