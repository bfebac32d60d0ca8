<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>About</name>
    <message>
        <source>About PostOwl</source>
        <translation>Über PostOwl</translation>
    </message>
    <message>
        <source>Visit us at</source>
        <extracomment>Label Label4, before the web address, which starts 64 pixels to its right and covers the rest: the text must fit in 64 pixels.</extracomment>
        <translation>Im Web:</translation>
    </message>
    <message>
        <source>Send mail to</source>
        <extracomment>Label Label5, before the mail address, which starts 80 pixels to its right: the text must fit in 80 pixels.</extracomment>
        <translation>E-Mail an</translation>
    </message>
    <message>
        <source>No mail check performed</source>
        <extracomment>The About box&apos;s line on the last check, 273 pixels wide, one line.</extracomment>
        <translation>Noch keine Abfrage durchgeführt</translation>
    </message>
    <message>
        <source>Last mail check at %1</source>
        <extracomment>The About box&apos;s line on the last check, 273 pixels wide, one line; %1 is a date and time such as 2026-12-08 09:05:33.</extracomment>
        <translation>Letzte Abfrage: %1</translation>
    </message>
    <message>
        <source>Next mail check at %1</source>
        <extracomment>The About box&apos;s line on the next check, 273 pixels wide, one line; %1 is a date and time such as 2026-12-08 09:10:33.</extracomment>
        <translation>Nächste Abfrage: %1</translation>
    </message>
    <message>
        <source>Next mail check when the server tells of new mail</source>
        <extracomment>The About box&apos;s line on the next check of a watched IMAP folder, 273 pixels wide; what does not fit shows in its tooltip.</extracomment>
        <translation>Nächste Abfrage, sobald der Server neue Post meldet</translation>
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
        <translation>POP3-Server</translation>
    </message>
    <message>
        <source>User Identification</source>
        <extracomment>Label Label2, 145 x 17 pixels, bold (one line).</extracomment>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Password</source>
        <extracomment>Label Label3, 81 x 17 pixels, bold (one line).</extracomment>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>or leave blank</source>
        <extracomment>Label Label4, 81 x 17 pixels (one line).</extracomment>
        <translation>oder leer</translation>
    </message>
    <message>
        <source>Account Description</source>
        <extracomment>Label Label7, 137 x 25 pixels, bold (one line).</extracomment>
        <translation>Bezeichnung</translation>
    </message>
    <message>
        <source>Path to Mail Reader Software</source>
        <extracomment>Label Label9, 241 x 25 pixels, bold (one line).</extracomment>
        <translation>Pfad zum E-Mail-Programm</translation>
    </message>
    <message>
        <source>GSM Mobile Number</source>
        <extracomment>Label Label11, 145 x 17 pixels, bold (one line).</extracomment>
        <translation>Mobilfunknummer</translation>
    </message>
    <message>
        <source>&amp;Test</source>
        <extracomment>Button Command4, 41 x 17 pixels. The letter after &amp; is the access key.</extracomment>
        <translation>&amp;Test</translation>
    </message>
    <message>
        <source>Mail Check Interval</source>
        <extracomment>Label Label5, 145 x 17 pixels, bold (one line).</extracomment>
        <translation>Abfrageintervall</translation>
    </message>
    <message>
        <source>minutes</source>
        <extracomment>Label Label6, 49 x 19 pixels (one line).</extracomment>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>Options</source>
        <extracomment>Label Label8, 129 x 17 pixels, bold (one line).</extracomment>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Notify only once</source>
        <extracomment>Check box Check2: 169 pixels for the box and its text, one line.</extracomment>
        <translation>Nur einmal melden</translation>
    </message>
    <message>
        <source>Start default E-Mail client</source>
        <extracomment>Check box Check3: 177 pixels for the box and its text, one line.</extracomment>
        <translation>E-Mail-Programm starten</translation>
    </message>
    <message>
        <source>(ask)</source>
        <extracomment>Check box Check6: 57 pixels for the box and its text, one line.</extracomment>
        <translation>fragen</translation>
    </message>
    <message>
        <source>Play sound</source>
        <extracomment>Check box Check4: 177 pixels for the box and its text, one line.</extracomment>
        <translation>Ton abspielen</translation>
    </message>
    <message>
        <source>Window always on top</source>
        <extracomment>Check box Check5: 177 pixels for the box and its text, one line.</extracomment>
        <translation>Immer im Vordergrund</translation>
    </message>
    <message>
        <source>Minimized at startup (system tray)</source>
        <extracomment>Check box Check7: 225 pixels for the box and its text, one line.</extracomment>
        <translation>Minimiert starten (Infobereich)</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <extracomment>Button Command1, 81 x 25 pixels, bold. The letter after &amp; is the access key.</extracomment>
        <translation>&amp;Anwenden</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <extracomment>Button Command2, 81 x 25 pixels, bold. The letter after &amp; is the access key.</extracomment>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <extracomment>Button Command3, 81 x 25 pixels, bold. The letter after &amp; is the access key.</extracomment>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Protocol, security, port and folder</source>
        <extracomment>Tooltip of ServerOptionsButton.</extracomment>
        <translation>Protokoll, Schutz, Port und Ordner</translation>
    </message>
    <message>
        <source>Show a desktop notification</source>
        <extracomment>Check box PopupCheck: 249 pixels for the box and its text, one line.</extracomment>
        <translation>Desktop-Benachrichtigung anzeigen</translation>
    </message>
    <message>
        <source>Keep passwords in the desktop keyring</source>
        <extracomment>Check box KeyringCheck: 249 pixels for the box and its text, one line.</extracomment>
        <translation>Passwörter im Schlüsselbund ablegen</translation>
    </message>
    <message>
        <source>Start with the desktop</source>
        <extracomment>Check box AutostartCheck: 160 pixels for the box and its text, one line.</extracomment>
        <translation>Mit dem Desktop starten</translation>
    </message>
    <message>
        <source>Push URL</source>
        <extracomment>Label PushUrlLabel, 65 x 17 pixels (one line).</extracomment>
        <translation>Push-URL</translation>
    </message>
    <message>
        <source>IMAP only: the desktop notification names who wrote and what about</source>
        <extracomment>Tooltip of ShowSendersCheck.</extracomment>
        <translation>Nur IMAP: Die Desktop-Benachrichtigung nennt Absender und Betreff</translation>
    </message>
    <message>
        <source>Show sender and subject</source>
        <extracomment>Check box ShowSendersCheck: 185 pixels for the box and its text, one line.</extracomment>
        <translation>Absender und Betreff zeigen</translation>
    </message>
    <message>
        <source>Sends the senders and subjects to the push URL&apos;s server too</source>
        <extracomment>Tooltip of PushSendersCheck.</extracomment>
        <translation>Schickt Absender und Betreff auch an den Server der Push-URL</translation>
    </message>
    <message>
        <source>also in the push</source>
        <extracomment>Check box PushSendersCheck: 153 pixels for the box and its text, one line.</extracomment>
        <translation>auch per Push</translation>
    </message>
    <message>
        <source>Looks up the server and how to sign in from the e-mail address</source>
        <extracomment>Tooltip of FindSettingsButton.</extracomment>
        <translation>Ermittelt aus der E-Mail-Adresse den Server und die Art der Anmeldung</translation>
    </message>
    <message>
        <source>&amp;Find settings</source>
        <extracomment>Button FindSettingsButton, 89 x 23 pixels. The letter after &amp; is the access key.</extracomment>
        <translation>&amp;Ermitteln</translation>
    </message>
    <message>
        <source>The following field must have valid values: Servername, User Identification and Interval. Please correct the data entered.</source>
        <extracomment>&quot;Servername&quot;, &quot;User Identification&quot; and &quot;Interval&quot; name the fields labelled &quot;Servername POP3&quot;, &quot;User Identification&quot; and &quot;Mail Check Interval&quot;.</extracomment>
        <translation>Diese Felder brauchen gültige Werte: Server, Benutzername und Abfrageintervall. Bitte korrigieren Sie Ihre Eingaben.</translation>
    </message>
    <message>
        <source>The GSM number must be in the international format including a valid country code (e.g  +419999999).</source>
        <extracomment>The example number stays as it is.</extracomment>
        <translation>Die Mobilfunknummer muss im internationalen Format mit gültiger Ländervorwahl angegeben werden (z. B. +419999999).</translation>
    </message>
    <message>
        <source>WARNING: It is strongly recommended to enable &apos;Notify only once&apos; if you want to receive messages on your GSM phone.</source>
        <extracomment>&apos;Notify only once&apos; is the check box of that name.</extracomment>
        <translation>WARNUNG: Wenn Sie Nachrichten auf Ihr Handy bekommen möchten, sollten Sie unbedingt „Nur einmal melden“ einschalten.</translation>
    </message>
    <message>
        <source>The push URL must start with http:// or https://.</source>
        <translation>Die Push-URL muss mit http:// oder https:// beginnen.</translation>
    </message>
    <message>
        <source>This is a test message from PostOwl.</source>
        <extracomment>Sent to the user&apos;s push service by the Test button.</extracomment>
        <translation>Dies ist eine Testnachricht von PostOwl.</translation>
    </message>
    <message>
        <source>Signing in with the provider needs a secure connection (STARTTLS or SSL/TLS).</source>
        <translation>Die Anmeldung beim Anbieter braucht eine sichere Verbindung (STARTTLS oder SSL/TLS).</translation>
    </message>
    <message>
        <source>The port must be a number from 1 to 65535, or empty for the standard port.</source>
        <translation>Der Port muss eine Zahl von 1 bis 65535 sein, oder leer für den Standardport.</translation>
    </message>
    <message>
        <source>PostOwl could not change whether it starts with the desktop. Please check the folder %1.</source>
        <extracomment>%1 is the folder of the desktop&apos;s autostart entries.</extracomment>
        <translation>PostOwl konnte nicht ändern, ob es mit dem Desktop startet. Bitte prüfen Sie den Ordner %1.</translation>
    </message>
    <message>
        <source>Passwords longer than 25 characters can only be kept in the desktop keyring.</source>
        <translation>Passwörter mit mehr als 25 Zeichen lassen sich nur im Schlüsselbund des Desktops ablegen.</translation>
    </message>
    <message>
        <source>%1 User &amp; Password</source>
        <extracomment>The label above the SMS gateway&apos;s user and password fields, 249 pixels wide in bold; %1 is the gateway&apos;s name in capitals. The &amp; shows as it is.</extracomment>
        <translation>%1 Name &amp; Passwort</translation>
    </message>
    <message>
        <source>The above fields are only required if you want to receive a SMS message on your mobile phone if you have new mail. Therefore, you need a free account at %1</source>
        <extracomment>The note under the SMS fields: four lines of 345 pixels at most. %1 is the gateway&apos;s web address.</extracomment>
        <translation>Die Felder oben brauchen Sie nur, wenn Sie bei neuer Post eine SMS auf Ihr Handy bekommen möchten. Dafür benötigen Sie ein kostenloses Konto bei %1</translation>
    </message>
    <message>
        <source>Define Mail Account %1</source>
        <extracomment>The dialog&apos;s title; %1 is the profile&apos;s name.</extracomment>
        <translation>E-Mail-Konto einrichten – %1</translation>
    </message>
    <message>
        <source>Looking up the settings for %1…</source>
        <translation>Einstellungen für %1 werden gesucht…</translation>
    </message>
    <message>
        <source>Found %1 (%2); the server you typed is kept.</source>
        <translation>Gefunden: %1 (%2); der eingegebene Server bleibt.</translation>
    </message>
    <message>
        <source>The settings found for %1 name the server %2 (%3). It lies outside %1 and is none PostOwl knows. Use it?</source>
        <translation>Die für %1 gefundenen Einstellungen nennen den Server %2 (%3). Er liegt außerhalb von %1 und ist PostOwl nicht bekannt. Diesen Server verwenden?</translation>
    </message>
    <message>
        <source>%1 was not used; the fields are as they were.</source>
        <translation>%1 wurde nicht übernommen; die Felder sind unverändert.</translation>
    </message>
    <message>
        <source>%1: %2, %3.</source>
        <translation>%1: %2, %3.</translation>
    </message>
    <message>
        <source>Servername IMAP</source>
        <extracomment>The label above the server&apos;s name, 137 pixels wide in bold.</extracomment>
        <translation>IMAP-Server</translation>
    </message>
    <message>
        <source>Waiting for the browser…</source>
        <translation>Warte auf den Browser…</translation>
    </message>
    <message>
        <source>Signed in</source>
        <translation>Angemeldet</translation>
    </message>
    <message>
        <source>The folders are listed with a password login; with the provider&apos;s sign-in, type the folder in the Folder field.</source>
        <translation>Die Ordner lassen sich nur mit Passwort-Anmeldung auflisten; bei Anmeldung über den Anbieter tragen Sie den Ordner im Feld „Ordner“ ein.</translation>
    </message>
    <message>
        <source>Give the server&apos;s name and a valid port first.</source>
        <translation>Geben Sie zuerst den Servernamen und einen gültigen Port an.</translation>
    </message>
    <message numerus="yes">
        <source>%n folder(s) on the server: tick those to watch.</source>
        <translation>
            <numerusform>%n Ordner auf dem Server: Kreuzen Sie ihn an, wenn er überwacht werden soll.</numerusform>
            <numerusform>%n Ordner auf dem Server: Kreuzen Sie die an, die überwacht werden sollen.</numerusform>
        </translation>
    </message>
    <message>
        <source>The server&apos;s certificate is not trusted yet: let PostOwl check the mailbox once and answer its question, then list again.</source>
        <translation>Dem Zertifikat des Servers wird noch nicht vertraut: Lassen Sie PostOwl das Postfach einmal abfragen, beantworten Sie die Frage und listen Sie dann erneut auf.</translation>
    </message>
    <message>
        <source>Asking the server for its folders…</source>
        <translation>Ordner werden beim Server abgefragt…</translation>
    </message>
    <message>
        <source>This sends a test message to your GSM mobile phone %1.</source>
        <extracomment>%1 is the mobile number.</extracomment>
        <translation>Damit wird eine Testnachricht an Ihr Handy %1 gesendet.</translation>
    </message>
</context>
<context>
    <name>AdminConsent</name>
    <message>
        <source>Your organisation has to approve PostOwl for reading mail before you can sign in with %1.</source>
        <translation>Ihre Organisation muss PostOwl das Lesen von E-Mail erlauben, bevor Sie sich bei %1 anmelden können.</translation>
    </message>
    <message>
        <source>Ask an administrator to approve it.</source>
        <translation>Bitten Sie einen Administrator um die Freigabe.</translation>
    </message>
    <message>
        <source>Ask an administrator to approve it here: %1</source>
        <translation>Bitten Sie einen Administrator um die Freigabe hier: %1</translation>
    </message>
</context>
<context>
    <name>ArrivedMail</name>
    <message>
        <source>(unknown sender)</source>
        <extracomment>In the notification, for a message without a From; keep the parentheses.</extracomment>
        <translation>(unbekannter Absender)</translation>
    </message>
    <message>
        <source>(no subject)</source>
        <extracomment>In the notification, for a message without a Subject; keep the parentheses.</extracomment>
        <translation>(kein Betreff)</translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <extracomment>The notification&apos;s last line, under the senders and subjects it shows.</extracomment>
        <translation>
            <numerusform>und %n weitere</numerusform>
            <numerusform>und %n weitere</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n new message(s)</source>
        <extracomment>The notification&apos;s text where no sender could be shown.</extracomment>
        <translation>
            <numerusform>%n neue Nachricht</numerusform>
            <numerusform>%n neue Nachrichten</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AutoconfigFile</name>
    <message>
        <source>the configuration file&apos;s address is not https://</source>
        <extracomment>A note in &quot;No settings found for %1: %2&quot;, where the notes are joined by &quot;; &quot;: no capital, no full stop.</extracomment>
        <translation>die Adresse der Konfigurationsdatei ist nicht https://</translation>
    </message>
    <message>
        <source>%1 has no address</source>
        <translation>%1 hat keine Adresse</translation>
    </message>
    <message>
        <source>is too large</source>
        <extracomment>Completes &quot;the configuration file at %1 %2&quot;.</extracomment>
        <translation>ist zu groß</translation>
    </message>
    <message>
        <source>no configuration file at %1</source>
        <extracomment>A note in &quot;No settings found for %1: %2&quot;, where the notes are joined by &quot;; &quot;: no capital, no full stop.</extracomment>
        <translation>keine Konfigurationsdatei auf %1</translation>
    </message>
    <message>
        <source>the configuration file at %1 %2</source>
        <extracomment>A note in &quot;No settings found for %1: %2&quot;, where the notes are joined by &quot;; &quot;: no capital, no full stop. %2 says what is wrong with the file (&quot;is too large&quot;, &quot;is not XML&quot;).</extracomment>
        <translation>die Konfigurationsdatei auf %1 %2</translation>
    </message>
    <message>
        <source>is not XML</source>
        <extracomment>Completes &quot;the configuration file at %1 %2&quot;.</extracomment>
        <translation>ist kein XML</translation>
    </message>
    <message>
        <source>is not an autoconfig file</source>
        <translation>ist keine Autoconfig-Datei</translation>
    </message>
    <message>
        <source>names no server PostOwl can use</source>
        <extracomment>Completes &quot;the configuration file at %1 %2&quot;.</extracomment>
        <translation>nennt keinen Server, den PostOwl nutzen kann</translation>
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
        <translation>Aufruf: postowl [--verbose] [Profilname]
        postowl --help | -h
        postowl --version | -v
        postowl --choose-profile

Überwacht ein POP3-Postfach und meldet, wenn Post wartet: Alle paar Minuten
meldet es sich an, fragt, wie viele Nachrichten warten, und zeigt die Anzahl
in seinem Fenster und im Infobereich. Es liest und löscht niemals E-Mails.

Der Rest der Befehlszeile ist der Name des Profils: &quot;postowl Home Office&quot;
überwacht das Profil &quot;Home Office&quot;; ohne Namen gilt das Profil DEFAULT.
Starten Sie das Programm einmal je Postfach. Wird ein Profil gestartet, das
schon läuft, kommt stattdessen sein Fenster nach vorn.

  --verbose      schreibt das Gespräch jeder Abfrage mit dem Server in die
                 Standardfehlerausgabe (das Passwort erscheint als ****)
  -h, --help     zeigt diesen Text und beendet das Programm
  -v, --version  zeigt die Version und beendet das Programm
  --choose-profile
                 fragt in einem Fenster, welches Profil überwacht werden soll,
                 und überwacht es; die Aktion &quot;Weiteres Postfach überwachen&quot;
                 des Menüeintrags ruft dies auf

Einstellungen: $XDG_CONFIG_HOME/POSTOWL/POSTOWL.conf (meist
~/.config/POSTOWL/POSTOWL.conf), ein Abschnitt je Profil, bearbeitet im
Dialog &quot;Konto&quot;.

Für Versuche mit eigenen Servern:
  POSTOWL_POP3_PORT=&lt;Port&gt;             verbindet mit diesem Port statt mit dem
                                       des Profils (110, oder 995 bei SSL/TLS)
  POSTOWL_IMAP_PORT=&lt;Port&gt;             dasselbe für ein IMAP-Profil (143,
                                       oder 993 bei SSL/TLS)
  POSTOWL_SMS_GATEWAY=&lt;Host&gt;[:&lt;Port&gt;]  sendet SMS über diesen Host statt über
                                       das Gateway
</translation>
    </message>
</context>
<context>
    <name>DesktopNotifier</name>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>E&amp;xit</source>
        <extracomment>A caption on the main window&apos;s menu bar, which has no drop-down menus. The five captions share the window&apos;s 234 pixels: keep each short. The letter after &amp; is the access key; give each caption its own.</extracomment>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Account</source>
        <extracomment>A caption on the main window&apos;s menu bar, which has no drop-down menus. The five captions share the window&apos;s 234 pixels: keep each short. The letter after &amp; is the access key; give each caption its own.</extracomment>
        <translation>&amp;Konto</translation>
    </message>
    <message>
        <source>&amp;Mailbox</source>
        <extracomment>A caption on the main window&apos;s menu bar, which has no drop-down menus. The five captions share the window&apos;s 234 pixels: keep each short. The letter after &amp; is the access key; give each caption its own.</extracomment>
        <translation>&amp;Postfach</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <extracomment>A caption on the main window&apos;s menu bar, which has no drop-down menus. The five captions share the window&apos;s 234 pixels: keep each short. The letter after &amp; is the access key; give each caption its own.</extracomment>
        <translation>&amp;Abrufen</translation>
    </message>
    <message>
        <source>No valid configuration for profile %1 found.</source>
        <translation>Für das Profil %1 wurde keine gültige Konfiguration gefunden.</translation>
    </message>
    <message>
        <source>The desktop keyring could not be reached: %1</source>
        <extracomment>%1 is the keyring&apos;s own reason.</extracomment>
        <translation>Der Schlüsselbund des Desktops ist nicht erreichbar: %1</translation>
    </message>
    <message>
        <source>PostOwl will ask for the password.</source>
        <translation>PostOwl wird nach dem Passwort fragen.</translation>
    </message>
    <message>
        <source>Do you really want to terminate PostOwl ?</source>
        <extracomment>The blank before the question mark is PostOwl&apos;s own.</extracomment>
        <translation>Möchten Sie PostOwl wirklich beenden?</translation>
    </message>
</context>
<context>
    <name>ImapParser</name>
    <message>
        <source>The server sent a line longer than %1 octets.</source>
        <translation>Der Server hat eine Zeile gesendet, die länger als %1 Byte ist.</translation>
    </message>
    <message>
        <source>The server sent a response longer than %1 octets.</source>
        <translation>Der Server hat eine Antwort gesendet, die länger als %1 Byte ist.</translation>
    </message>
    <message>
        <source>The server sent a literal longer than %1 octets.</source>
        <translation>Der Server hat ein Literal gesendet, das länger als %1 Byte ist.</translation>
    </message>
    <message>
        <source>The server sent a list that is never closed.</source>
        <translation>Der Server hat eine Liste gesendet, die nie geschlossen wird.</translation>
    </message>
    <message>
        <source>The server closed a list it never opened.</source>
        <translation>Der Server hat eine Liste geschlossen, die er nie geöffnet hat.</translation>
    </message>
    <message>
        <source>The server sent lists nested deeper than %1.</source>
        <translation>Der Server hat Listen gesendet, die tiefer als %1 verschachtelt sind.</translation>
    </message>
    <message>
        <source>The server sent a malformed literal.</source>
        <translation>Der Server hat ein fehlerhaftes Literal gesendet.</translation>
    </message>
    <message>
        <source>The server sent a number above 4294967295.</source>
        <translation>Der Server hat eine Zahl über 4294967295 gesendet.</translation>
    </message>
    <message>
        <source>The server sent a quoted string that never ends.</source>
        <translation>Der Server hat eine Zeichenkette in Anführungszeichen gesendet, die nie endet.</translation>
    </message>
</context>
<context>
    <name>ImapSession</name>
    <message>
        <source>The server sent data in the clear during the TLS handshake.</source>
        <translation>Der Server hat während des TLS-Handshakes unverschlüsselte Daten gesendet.</translation>
    </message>
    <message>
        <source>The server sent more after agreeing to STARTTLS, before the TLS handshake.</source>
        <translation>Der Server hat nach seiner Zusage zu STARTTLS noch vor dem TLS-Handshake weitere Daten gesendet.</translation>
    </message>
    <message>
        <source>The server answered a command that was never sent.</source>
        <translation>Der Server hat auf einen Befehl geantwortet, der nie gesendet wurde.</translation>
    </message>
    <message>
        <source>The server sent a number above 4294967295.</source>
        <translation>Der Server hat eine Zahl über 4294967295 gesendet.</translation>
    </message>
    <message>
        <source>The server closed the connection: %1</source>
        <translation>Der Server hat die Verbindung geschlossen: %1</translation>
    </message>
    <message>
        <source>The server&apos;s greeting was not understood.</source>
        <translation>Die Begrüßung des Servers wurde nicht verstanden.</translation>
    </message>
    <message>
        <source>The server logged us in before TLS could be started (PREAUTH).</source>
        <translation>Der Server hat die Anmeldung vorweggenommen, bevor TLS gestartet werden konnte (PREAUTH).</translation>
    </message>
    <message>
        <source>The server sent a malformed search result.</source>
        <translation>Der Server hat ein fehlerhaftes Suchergebnis gesendet.</translation>
    </message>
    <message>
        <source>The server listed more messages than the folder holds.</source>
        <translation>Der Server hat mehr Nachrichten aufgeführt, als der Ordner enthält.</translation>
    </message>
    <message>
        <source>The server refused STARTTLS: %1</source>
        <translation>Der Server hat STARTTLS abgelehnt: %1</translation>
    </message>
    <message>
        <source>The server refused CAPABILITY: %1</source>
        <translation>Der Server hat CAPABILITY abgelehnt: %1</translation>
    </message>
    <message>
        <source>The server cannot log in at the moment: %1</source>
        <translation>Der Server kann die Anmeldung derzeit nicht annehmen: %1</translation>
    </message>
    <message>
        <source>The server rejected the login command: %1</source>
        <translation>Der Server hat den Anmeldebefehl zurückgewiesen: %1</translation>
    </message>
    <message>
        <source>The server refused the sign-in token: %1</source>
        <translation>Der Server hat das Anmelde-Token abgelehnt: %1</translation>
    </message>
    <message>
        <source>The server refused the login: %1</source>
        <translation>Der Server hat die Anmeldung abgelehnt: %1</translation>
    </message>
    <message>
        <source>The server cannot open the folder %1: %2</source>
        <translation>Der Server kann den Ordner %1 nicht öffnen: %2</translation>
    </message>
    <message>
        <source>The server refused to list its folders: %1</source>
        <translation>Der Server hat das Auflisten seiner Ordner abgelehnt: %1</translation>
    </message>
    <message>
        <source>The server refused the search: %1</source>
        <translation>Der Server hat die Suche abgelehnt: %1</translation>
    </message>
    <message>
        <source>The server asked for more where there was nothing to send.</source>
        <translation>Der Server hat weitere Daten verlangt, obwohl nichts mehr zu senden war.</translation>
    </message>
    <message>
        <source>The user name or password holds a line break or NUL; it was not sent.</source>
        <translation>Benutzername oder Passwort enthalten einen Zeilenumbruch oder ein NUL-Zeichen; es wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>The server does not offer STARTTLS.</source>
        <translation>Der Server bietet kein STARTTLS an.</translation>
    </message>
    <message>
        <source>The server offers no way to sign in with a token.</source>
        <translation>Der Server bietet keine Anmeldung mit Token an.</translation>
    </message>
    <message>
        <source>The server does not take a password on this connection (LOGINDISABLED).</source>
        <translation>Der Server nimmt auf dieser Verbindung kein Passwort an (LOGINDISABLED).</translation>
    </message>
</context>
<context>
    <name>ImapWatcher</name>
    <message>
        <source>The server did not answer for %1 minutes.</source>
        <translation>Der Server hat %1 Minuten lang nicht geantwortet.</translation>
    </message>
    <message>
        <source>The server did not say.</source>
        <translation>Der Server hat keinen Grund genannt.</translation>
    </message>
    <message>
        <source>The server sent more than %1 KB in a minute while idling.</source>
        <translation>Der Server hat im Leerlauf (IDLE) mehr als %1 KB in einer Minute gesendet.</translation>
    </message>
</context>
<context>
    <name>MailCheck</name>
    <message>
        <source>Cannot logon</source>
        <extracomment>Status line of the main window, on red, after the server refused the login or the sign-in. At most about 20 letters: the line is 233 pixels wide in a large bold font.</extracomment>
        <translation>Anmeldefehler</translation>
    </message>
    <message>
        <source>Invalid UserID</source>
        <extracomment>Status line of the main window, on red, after the server refused the user name. At most about 20 letters.</extracomment>
        <translation>Benutzer ungültig</translation>
    </message>
    <message>
        <source>Problem.</source>
        <extracomment>Status line of the main window, on red, after a check failed for any other reason (network, server, certificate). At most about 20 letters.</extracomment>
        <translation>Problem.</translation>
    </message>
    <message>
        <source>Starting</source>
        <extracomment>Status line of the main window, on yellow, as a check begins. At most about 20 letters: the line is 233 pixels wide in a large bold font.</extracomment>
        <translation>Wird gestartet</translation>
    </message>
    <message>
        <source>Checking Mail</source>
        <extracomment>Status line of the main window, on yellow, while the server is asked. At most about 20 letters.</extracomment>
        <translation>Post wird geprüft</translation>
    </message>
    <message>
        <source>Not signed in with the provider.</source>
        <translation>Nicht beim Anbieter angemeldet.</translation>
    </message>
    <message numerus="yes">
        <source>%1: %n new</source>
        <translation>
            <numerusform>%1: %n neue</numerusform>
            <numerusform>%1: %n neue</numerusform>
        </translation>
    </message>
    <message>
        <source>Reconnecting: %1</source>
        <extracomment>The tray icon&apos;s tooltip and the About box, while a watched folder&apos;s lost connection is made anew; %1 says why it was lost.</extracomment>
        <translation>Verbinde neu: %1</translation>
    </message>
    <message>
        <source>The following TCP/IP communications error was reported:</source>
        <translation>Folgender TCP/IP-Kommunikationsfehler wurde gemeldet:</translation>
    </message>
    <message>
        <source>Choose STARTTLS or SSL/TLS as the security in the server options (the … button beside the server&apos;s name).</source>
        <translation>Wählen Sie in den Serveroptionen (die Schaltfläche … neben dem Servernamen) STARTTLS oder SSL/TLS als Schutz.</translation>
    </message>
    <message>
        <source>The certificate of the %1 server %2 has changed.</source>
        <extracomment>%1 is POP3 or IMAP, %2 the server&apos;s name.</extracomment>
        <translation>Das Zertifikat des %1-Servers %2 hat sich geändert.</translation>
    </message>
    <message>
        <source>The %1 server %2 presented a certificate that cannot be trusted:</source>
        <extracomment>%1 is POP3 or IMAP, %2 the server&apos;s name; the reasons follow on lines of their own.</extracomment>
        <translation>Der %1-Server %2 hat ein Zertifikat vorgelegt, dem nicht vertraut werden kann:</translation>
    </message>
    <message>
        <source>SHA-256 fingerprint:</source>
        <translation>SHA-256-Fingerabdruck:</translation>
    </message>
    <message>
        <source>Trust this certificate for profile %1 ?</source>
        <translation>Diesem Zertifikat für das Profil %1 vertrauen?</translation>
    </message>
</context>
<context>
    <name>MailConnection</name>
    <message>
        <source>The server did not answer within %1 seconds.</source>
        <translation>Der Server hat nicht innerhalb von %1 Sekunden geantwortet.</translation>
    </message>
    <message>
        <source>The server did not complete the check within %1 seconds.</source>
        <translation>Der Server hat die Abfrage nicht innerhalb von %1 Sekunden abgeschlossen.</translation>
    </message>
    <message>
        <source>TLS is not available on this system.</source>
        <translation>TLS ist auf diesem System nicht verfügbar.</translation>
    </message>
    <message>
        <source>The TLS handshake failed: %1</source>
        <translation>Der TLS-Handshake ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>The certificate has expired.</source>
        <translation>Das Zertifikat ist abgelaufen.</translation>
    </message>
    <message>
        <source>The certificate is not valid yet: the computer&apos;s clock or the server&apos;s certificate is wrong.</source>
        <translation>Das Zertifikat ist noch nicht gültig: Die Uhr des Computers oder das Zertifikat des Servers ist falsch.</translation>
    </message>
    <message>
        <source>The certificate is made out to another name than the server&apos;s.</source>
        <translation>Das Zertifikat ist auf einen anderen Namen als den des Servers ausgestellt.</translation>
    </message>
    <message>
        <source>The certificate is self-signed: nobody vouches for it.</source>
        <translation>Das Zertifikat ist selbst signiert: Niemand bürgt dafür.</translation>
    </message>
    <message>
        <source>The certificate&apos;s issuer is not known to this computer.</source>
        <translation>Der Aussteller des Zertifikats ist diesem Computer nicht bekannt.</translation>
    </message>
    <message>
        <source>The certificate has been revoked by its issuer.</source>
        <translation>Das Zertifikat wurde von seinem Aussteller widerrufen.</translation>
    </message>
</context>
<context>
    <name>NewMailNotification</name>
    <message numerus="yes">
        <source>%n message(s)</source>
        <extracomment>Status line of the main window (on green), the window title and the notification: the number of messages waiting. At most about 20 letters with a four-digit count: the line is 233 pixels wide in a large bold font.</extracomment>
        <translation>
            <numerusform>%n Nachricht</numerusform>
            <numerusform>%n Nachrichten</numerusform>
        </translation>
    </message>
    <message>
        <source>No messages</source>
        <extracomment>Status line of the main window (on red) and the window title: the mailbox is empty. At most about 20 letters: the line is 233 pixels wide in a large bold font.</extracomment>
        <translation>Keine Nachrichten</translation>
    </message>
    <message>
        <source>Do you want to start your mail reader ?</source>
        <extracomment>The blank before the question mark is PostOwl&apos;s own.</extracomment>
        <translation>Möchten Sie Ihr E-Mail-Programm starten?</translation>
    </message>
</context>
<context>
    <name>OAuthConfig</name>
    <message>
        <source>The client ID for signing in is missing.</source>
        <translation>Die Client-ID für die Anmeldung fehlt.</translation>
    </message>
    <message>
        <source>The sign-in page must be an https:// address.</source>
        <translation>Die Anmeldeseite muss eine https://-Adresse sein.</translation>
    </message>
    <message>
        <source>The token address must be an https:// address.</source>
        <translation>Die Token-Adresse muss eine https://-Adresse sein.</translation>
    </message>
</context>
<context>
    <name>OAuthFlow</name>
    <message>
        <source>The sign-in page did not come back in time.</source>
        <translation>Die Anmeldeseite kam nicht rechtzeitig zurück.</translation>
    </message>
    <message>
        <source>The provider did not sign PostOwl in (%1).</source>
        <translation>Der Anbieter hat PostOwl nicht angemeldet (%1).</translation>
    </message>
    <message>
        <source>PostOwl cannot wait for the sign-in page: %1</source>
        <translation>PostOwl kann nicht auf die Anmeldeseite warten: %1</translation>
    </message>
    <message>
        <source>no free port on 127.0.0.1.</source>
        <translation>kein freier Port auf 127.0.0.1.</translation>
    </message>
</context>
<context>
    <name>OAuthProviders</name>
    <message>
        <source>This build of PostOwl has no client ID for Microsoft: register one as the README says under &quot;Signing in with the provider&quot; and enter it in the Server options.</source>
        <translation>Dieser Build von PostOwl hat keine Client-ID für Microsoft: Registrieren Sie eine, wie es die README unter „Signing in with the provider“ beschreibt, und tragen Sie sie in den Serveroptionen ein.</translation>
    </message>
    <message>
        <source>This build of PostOwl has no client ID for Google: choose Password and type an app password instead (https://myaccount.google.com/apppasswords), or enter a client ID of your own in the Server options.</source>
        <translation>Dieser Build von PostOwl hat keine Client-ID für Google: Wählen Sie „Passwort“ und geben Sie stattdessen ein App-Passwort ein (https://myaccount.google.com/apppasswords), oder tragen Sie in den Serveroptionen eine eigene Client-ID ein.</translation>
    </message>
    <message>
        <source>Other provider</source>
        <translation>Anderer Anbieter</translation>
    </message>
</context>
<context>
    <name>PasswordEntry</name>
    <message>
        <source>Enter password</source>
        <extracomment>The title of the password prompt, a window only 145 pixels wide: keep it short.</extracomment>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Password for %1 at %2</source>
        <extracomment>Shown inside the prompt&apos;s field, which is 137 pixels wide; the whole text shows as its tooltip. %1 is the user name, %2 the server.</extracomment>
        <translation>Passwort für %1 auf %2</translation>
    </message>
</context>
<context>
    <name>PasswordKeyring</name>
    <message>
        <source>its module is missing</source>
        <extracomment>Completes &quot;The desktop keyring could not be reached: %1&quot; and the like.</extracomment>
        <translation>sein Modul fehlt</translation>
    </message>
    <message>
        <source>it did not answer in time</source>
        <extracomment>Completes &quot;The desktop keyring could not be reached: %1&quot; and the like.</extracomment>
        <translation>er hat nicht rechtzeitig geantwortet</translation>
    </message>
    <message>
        <source>The desktop keyring did not answer.</source>
        <translation>Der Schlüsselbund des Desktops hat nicht geantwortet.</translation>
    </message>
</context>
<context>
    <name>Pop3Session</name>
    <message>
        <source>The server sent a reply line longer than %1 octets.</source>
        <translation>Der Server hat eine Antwortzeile gesendet, die länger als %1 Byte ist.</translation>
    </message>
    <message>
        <source>The server refused STLS.</source>
        <translation>Der Server hat STLS abgelehnt.</translation>
    </message>
    <message>
        <source>The server sent more than %1 lines of capabilities.</source>
        <translation>Der Server hat mehr als %1 Zeilen mit Fähigkeiten (CAPA) gesendet.</translation>
    </message>
    <message>
        <source>The user name or password holds a line break or NUL; it was not sent.</source>
        <translation>Benutzername oder Passwort enthalten einen Zeilenumbruch oder ein NUL-Zeichen; es wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>The server said: %1</source>
        <translation>Der Server meldet: %1</translation>
    </message>
</context>
<context>
    <name>ProfileChooser</name>
    <message>
        <source>Watch another mailbox</source>
        <extracomment>The same words as the menu entry&apos;s action &quot;Watch another mailbox…&quot;.</extracomment>
        <translation>Weiteres Postfach überwachen</translation>
    </message>
    <message>
        <source>Profile to watch (a new name sets up another mailbox):</source>
        <translation>Zu überwachendes Profil (ein neuer Name richtet ein weiteres Postfach ein):</translation>
    </message>
</context>
<context>
    <name>ProfilePasswords</name>
    <message>
        <source>The settings could not be written to the settings store. PostOwl uses them until it ends, but they will be lost then unless they can be applied again.</source>
        <translation>Die Einstellungen konnten nicht gespeichert werden. PostOwl verwendet sie bis zum Beenden; danach gehen sie verloren, wenn sie nicht erneut angewendet werden können.</translation>
    </message>
    <message>
        <source>The desktop keyring could not save the passwords: %1</source>
        <extracomment>%1 is the keyring&apos;s own reason.</extracomment>
        <translation>Der Schlüsselbund des Desktops konnte die Passwörter nicht speichern: %1</translation>
    </message>
    <message>
        <source>Nothing was changed.</source>
        <translation>Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>The passwords are kept in the settings file again, but the desktop keyring could not delete its copy: %1</source>
        <extracomment>%1 is the keyring&apos;s own reason.</extracomment>
        <translation>Die Passwörter liegen wieder in der Einstellungsdatei, aber der Schlüsselbund des Desktops konnte seine Kopie nicht löschen: %1</translation>
    </message>
</context>
<context>
    <name>ProfileSignIn</name>
    <message>
        <source>Sign in to %1 in your web browser?</source>
        <extracomment>%1 is the mail server&apos;s name.</extracomment>
        <translation>Im Webbrowser bei %1 anmelden?</translation>
    </message>
</context>
<context>
    <name>ProviderTable</name>
    <message>
        <source>Without signing in with Google, Gmail takes an app password (with 2-Step Verification on): create one and type it as the password.</source>
        <translation>Ohne Anmeldung über Google nimmt Gmail ein App-Passwort (bei eingeschalteter Bestätigung in zwei Schritten): Erstellen Sie eines und geben Sie es als Passwort ein.</translation>
    </message>
    <message>
        <source>Without signing in with Google, Google Workspace takes an app password if the administrator allows them: create one and type it as the password.</source>
        <translation>Ohne Anmeldung über Google nimmt Google Workspace ein App-Passwort, wenn der Administrator es erlaubt: Erstellen Sie eines und geben Sie es als Passwort ein.</translation>
    </message>
    <message>
        <source>Outlook.com takes no passwords for IMAP or POP3: PostOwl signs in with Microsoft. For POP3, switch it on in Outlook.com&apos;s settings (Mail, Forwarding and IMAP).</source>
        <translation>Outlook.com nimmt für IMAP und POP3 keine Passwörter an: PostOwl meldet sich über Microsoft an. POP3 schalten Sie in den Einstellungen von Outlook.com ein (E-Mail, Weiterleitung und IMAP).</translation>
    </message>
    <message>
        <source>Microsoft 365 takes no passwords for IMAP or POP3: PostOwl signs in with Microsoft. The organisation&apos;s administrator may have to switch IMAP or POP3 on for the mailbox.</source>
        <translation>Microsoft 365 nimmt für IMAP und POP3 keine Passwörter an: PostOwl meldet sich über Microsoft an. Eventuell muss der Administrator der Organisation IMAP oder POP3 für das Postfach einschalten.</translation>
    </message>
    <message>
        <source>iCloud Mail takes an app-specific password, not your Apple Account password: create one and type it as the password. The user name is the part of the address before @.</source>
        <translation>iCloud Mail braucht ein app-spezifisches Passwort, nicht das Passwort Ihres Apple Accounts: Erstellen Sie eines und geben Sie es als Passwort ein. Der Benutzername ist der Teil der Adresse vor dem @.</translation>
    </message>
    <message>
        <source>Yahoo Mail takes an app password for other mail programs: create one in the account&apos;s security settings and type it as the password.</source>
        <translation>Yahoo Mail braucht für andere E-Mail-Programme ein App-Passwort: Erstellen Sie eines in den Sicherheitseinstellungen des Kontos und geben Sie es als Passwort ein.</translation>
    </message>
    <message>
        <source>AOL Mail takes an app password for other mail programs: create one in the account&apos;s security settings and type it as the password.</source>
        <translation>AOL Mail braucht für andere E-Mail-Programme ein App-Passwort: Erstellen Sie eines in den Sicherheitseinstellungen des Kontos und geben Sie es als Passwort ein.</translation>
    </message>
    <message>
        <source>GMX keeps IMAP and POP3 switched off until you switch them on in the web mail&apos;s settings (POP3/IMAP retrieval).</source>
        <translation>Bei GMX sind IMAP und POP3 ausgeschaltet, bis Sie sie in den Einstellungen des Webmailers einschalten (POP3/IMAP Abruf).</translation>
    </message>
    <message>
        <source>GMX keeps IMAP and POP3 switched off until you switch them on in the web mail&apos;s settings (POP3 &amp; IMAP).</source>
        <translation>Bei GMX sind IMAP und POP3 ausgeschaltet, bis Sie sie in den Einstellungen des Webmailers einschalten (POP3 &amp; IMAP).</translation>
    </message>
    <message>
        <source>WEB.DE keeps IMAP and POP3 switched off until you switch them on in the web mail&apos;s settings (POP3/IMAP retrieval).</source>
        <translation>Bei WEB.DE sind IMAP und POP3 ausgeschaltet, bis Sie sie in den Einstellungen des Webmailers einschalten (POP3/IMAP Abruf).</translation>
    </message>
    <message>
        <source>T-Online wants a separate e-mail password for mail programs, set in the Telekom customer centre: type that one as the password.</source>
        <translation>T-Online verlangt für E-Mail-Programme ein eigenes E-Mail-Passwort, das Sie im Telekom Kundencenter festlegen: Geben Sie dieses als Passwort ein.</translation>
    </message>
    <message>
        <source>Fastmail takes an app password for other mail programs: create one (Settings, Privacy &amp; Security) and type it as the password.</source>
        <translation>Fastmail braucht für andere E-Mail-Programme ein App-Passwort: Erstellen Sie eines (Settings, Privacy &amp; Security) und geben Sie es als Passwort ein.</translation>
    </message>
    <message>
        <source>Zoho Mail keeps IMAP and POP access switched off until you switch it on in its settings (Mail Accounts); with two-factor sign-in it takes an app password.</source>
        <translation>Bei Zoho Mail ist der Zugriff über IMAP und POP ausgeschaltet, bis Sie ihn in den Einstellungen einschalten (Mail Accounts); mit Zwei-Faktor-Anmeldung braucht es ein App-Passwort.</translation>
    </message>
    <message>
        <source>Proton Mail is read through Proton Mail Bridge on this computer: install and start it, then type the user name and password that Bridge shows (not your Proton password). PostOwl asks once about Bridge&apos;s own certificate.</source>
        <translation>Proton Mail wird über Proton Mail Bridge auf diesem Computer gelesen: Installieren und starten Sie die Bridge und geben Sie dann den Benutzernamen und das Passwort ein, die die Bridge anzeigt (nicht Ihr Proton-Passwort). PostOwl fragt einmal nach dem eigenen Zertifikat der Bridge.</translation>
    </message>
    <message>
        <source>Yandex Mail takes an app password for mail programs: create one (Yandex ID, Security) and switch on access by mail programs in the mail settings.</source>
        <translation>Yandex Mail braucht für E-Mail-Programme ein App-Passwort: Erstellen Sie eines (Yandex ID, Sicherheit) und erlauben Sie in den E-Mail-Einstellungen den Zugriff durch E-Mail-Programme.</translation>
    </message>
</context>
<context>
    <name>RedirectListener</name>
    <message>
        <source>PostOwl is signed in. You can close this page.</source>
        <extracomment>The page the web browser shows once the provider&apos;s sign-in came back.</extracomment>
        <translation>PostOwl ist angemeldet. Sie können diese Seite schließen.</translation>
    </message>
    <message>
        <source>PostOwl is not signed in. You can close this page.</source>
        <extracomment>The page the web browser shows when the provider did not sign PostOwl in.</extracomment>
        <translation>PostOwl ist nicht angemeldet. Sie können diese Seite schließen.</translation>
    </message>
    <message>
        <source>This is not the sign-in PostOwl is waiting for.</source>
        <extracomment>The page the web browser shows for any other address of PostOwl&apos;s sign-in listener.</extracomment>
        <translation>Dies ist nicht die Anmeldung, auf die PostOwl wartet.</translation>
    </message>
</context>
<context>
    <name>ServerOptions</name>
    <message>
        <source>Server options</source>
        <translation>Serveroptionen</translation>
    </message>
    <message>
        <source>Protocol</source>
        <extracomment>Label ProtocolLabel, 60 x 17 pixels (one line).</extracomment>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>Security</source>
        <extracomment>Label SecurityLabel, 60 x 17 pixels (one line).</extracomment>
        <translation>Schutz</translation>
    </message>
    <message>
        <source>None</source>
        <extracomment>A choice in SecurityCombo, 89 pixels wide with its arrow.</extracomment>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Port</source>
        <extracomment>Label PortLabel, 30 x 17 pixels (one line).</extracomment>
        <translation>Port</translation>
    </message>
    <message>
        <source>standard</source>
        <extracomment>Grey hint inside the empty field PortField, 86 pixels wide.</extracomment>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Without security the password crosses the network unencrypted.</source>
        <extracomment>Label PlainWarning, 284 x 30 pixels (2 lines at most).</extracomment>
        <translation>Ohne Schutz geht das Passwort unverschlüsselt über das Netzwerk.</translation>
    </message>
    <message>
        <source>Folder</source>
        <extracomment>Label FolderLabel, 60 x 17 pixels (one line).</extracomment>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Sign in with</source>
        <extracomment>Label SignInLabel, 78 x 17 pixels (one line).</extracomment>
        <translation>Anmeldung</translation>
    </message>
    <message>
        <source>Client ID</source>
        <extracomment>Label ClientIdLabel, 78 x 17 pixels (one line).</extracomment>
        <translation>Client-ID</translation>
    </message>
    <message>
        <source>Secret</source>
        <extracomment>Label ClientSecretLabel, 78 x 17 pixels (one line).</extracomment>
        <translation>Geheimnis</translation>
    </message>
    <message>
        <source>only if the provider gave one</source>
        <extracomment>Grey hint inside the empty field ClientSecretField, 204 pixels wide.</extracomment>
        <translation>nur falls vom Anbieter vergeben</translation>
    </message>
    <message>
        <source>Sign-in page</source>
        <extracomment>Label AuthorizeUrlLabel, 78 x 17 pixels (one line).</extracomment>
        <translation>Anmeldeseite</translation>
    </message>
    <message>
        <source>Token URL</source>
        <extracomment>Label TokenUrlLabel, 78 x 17 pixels (one line).</extracomment>
        <translation>Token-URL</translation>
    </message>
    <message>
        <source>Scope</source>
        <extracomment>Label ScopeLabel, 78 x 17 pixels (one line).</extracomment>
        <translation>Scope</translation>
    </message>
    <message>
        <source>&amp;Sign in…</source>
        <extracomment>Button SignInButton, 80 x 25 pixels. The letter after &amp; is the access key.</extracomment>
        <translation>&amp;Anmelden…</translation>
    </message>
    <message>
        <source>IMAP folders to watch</source>
        <extracomment>Label FoldersLabel, 236 x 17 pixels (one line).</extracomment>
        <translation>Zu überwachende IMAP-Ordner</translation>
    </message>
    <message>
        <source>&amp;List the server&apos;s folders</source>
        <extracomment>Button ListFoldersButton, 236 x 25 pixels. The letter after &amp; is the access key.</extracomment>
        <translation>Ordner des Servers auf&amp;listen</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <extracomment>Button CloseButton, 80 x 25 pixels. The letter after &amp; is the access key.</extracomment>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Password</source>
        <extracomment>A choice of &quot;Sign in with&quot;, 130 pixels wide with its arrow: the password login, beside Microsoft, Google and &quot;Other provider&quot;.</extracomment>
        <translation>Passwort</translation>
    </message>
    <message>
        <source> (junk)</source>
        <extracomment>After the name of a folder the server keeps junk mail in; keep the leading blank.</extracomment>
        <translation> (Spam)</translation>
    </message>
    <message>
        <source> (trash)</source>
        <extracomment>After the name of a folder the server keeps deleted mail in; keep the leading blank.</extracomment>
        <translation> (Papierkorb)</translation>
    </message>
    <message>
        <source>built in</source>
        <translation>eingebaut</translation>
    </message>
    <message>
        <source>%1, %2, port %3</source>
        <extracomment>The Account dialog&apos;s one-line summary of the server options, e.g. &quot;IMAP, SSL/TLS, port 993&quot;: %1 the protocol, %2 the security, %3 the port.</extracomment>
        <translation>%1, %2, Port %3</translation>
    </message>
    <message>
        <source>, signs in with the provider</source>
        <extracomment>Added to the summary &quot;IMAP, SSL/TLS, port 993&quot;; keep the leading comma.</extracomment>
        <translation>, Anmeldung: Anbieter</translation>
    </message>
    <message>
        <source>, signs in with %1</source>
        <extracomment>Added to the summary &quot;IMAP, SSL/TLS, port 993&quot;; keep the leading comma. %1 is Microsoft or Google.</extracomment>
        <translation>, Anmeldung: %1</translation>
    </message>
</context>
<context>
    <name>SettingsLookup</name>
    <message>
        <source>the look-up took too long</source>
        <extracomment>A note in &quot;No settings found for %1: %2&quot;, where the notes are joined by &quot;; &quot;: no capital, no full stop.</extracomment>
        <translation>die Suche hat zu lange gedauert</translation>
    </message>
    <message>
        <source>from PostOwl&apos;s list of providers (%1)</source>
        <extracomment>Where the settings came from, at the end of the Account dialog&apos;s line &quot;imap.example.com: IMAP, SSL/TLS, port 993, %1.&quot;. %1 names the provider.</extracomment>
        <translation>aus PostOwls Anbieterliste (%1)</translation>
    </message>
    <message>
        <source>from the domain&apos;s mail exchanger (%1)</source>
        <extracomment>Where the settings came from; %1 names the provider and the mail exchanger.</extracomment>
        <translation>aus dem Mail-Exchanger der Domain (%1)</translation>
    </message>
    <message>
        <source>from the domain&apos;s configuration file (%1)</source>
        <extracomment>Where the settings came from; %1 is the file&apos;s address.</extracomment>
        <translation>aus der Konfigurationsdatei der Domain (%1)</translation>
    </message>
    <message>
        <source>from the domain&apos;s DNS (%1)</source>
        <extracomment>Where the settings came from; %1 names the SRV record.</extracomment>
        <translation>aus dem DNS der Domain (%1)</translation>
    </message>
    <message>
        <source>guessed: %1 answered</source>
        <extracomment>Where the settings came from: a server of that name answered.</extracomment>
        <translation>geraten: %1 hat geantwortet</translation>
    </message>
    <message>
        <source>“%1” is no e-mail address with a domain, like name@example.com</source>
        <translation>„%1“ ist keine E-Mail-Adresse mit Domain wie name@example.com</translation>
    </message>
    <message>
        <source>the domain&apos;s configuration file did not come in time</source>
        <translation>die Konfigurationsdatei der Domain kam nicht rechtzeitig</translation>
    </message>
    <message>
        <source>The domain %1 does not exist: please check the address.</source>
        <translation>Die Domain %1 gibt es nicht: Bitte prüfen Sie die Adresse.</translation>
    </message>
    <message>
        <source>no SRV or MX records for %1</source>
        <extracomment>A note in &quot;No settings found for %1: %2&quot;, where the notes are joined by &quot;; &quot;: no capital, no full stop.</extracomment>
        <translation>keine SRV- oder MX-Einträge für %1</translation>
    </message>
    <message>
        <source>no SRV records, and the MX points back at %1</source>
        <translation>keine SRV-Einträge, und der MX verweist zurück auf %1</translation>
    </message>
    <message>
        <source>the domain&apos;s DNS did not answer in time</source>
        <translation>das DNS der Domain hat nicht rechtzeitig geantwortet</translation>
    </message>
    <message>
        <source>nothing found for %1, the domain of its MX</source>
        <extracomment>A note in &quot;No settings found for %1: %2&quot;, where the notes are joined by &quot;; &quot;: no capital, no full stop.</extracomment>
        <translation>nichts gefunden für %1, die Domain ihres MX</translation>
    </message>
    <message>
        <source>nothing came in time for %1, the domain of its MX</source>
        <translation>nichts kam rechtzeitig für %1, die Domain ihres MX</translation>
    </message>
    <message>
        <source>no server answered at imap., mail. or pop.%1</source>
        <extracomment>A note in &quot;No settings found for %1: %2&quot;, where the notes are joined by &quot;; &quot;: no capital, no full stop. &quot;imap.&quot;, &quot;mail.&quot; and &quot;pop.&quot; stay as they are.</extracomment>
        <translation>kein Server hat unter imap., mail. oder pop.%1 geantwortet</translation>
    </message>
    <message>
        <source>No settings found for %1: %2</source>
        <extracomment>%1 is the domain, %2 the notes why, joined by &quot;; &quot;.</extracomment>
        <translation>Keine Einstellungen für %1 gefunden: %2</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>The settings file %1 holds profiles that PostOwl cannot read (%2), probably after an edit by hand: a lone &quot; in a value hides everything after it. Saving would remove them, so the file was left as it is. Please repair it.</source>
        <extracomment>%1 is the settings file, %2 the names of the profiles it hides.</extracomment>
        <translation>Die Einstellungsdatei %1 enthält Profile, die PostOwl nicht lesen kann (%2), vermutlich nach einer Bearbeitung von Hand: Ein einzelnes &quot; in einem Wert verdeckt alles danach. Speichern würde sie entfernen, daher blieb die Datei unverändert. Bitte reparieren Sie sie.</translation>
    </message>
</context>
<context>
    <name>SignInAddress</name>
    <message>
        <source>Sign in</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>PostOwl could not open a web browser. Open this address in one to sign in; PostOwl waits for the sign-in for five minutes.</source>
        <translation>PostOwl konnte keinen Webbrowser öffnen. Öffnen Sie diese Adresse in einem Browser, um sich anzumelden; PostOwl wartet fünf Minuten auf die Anmeldung.</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
</context>
<context>
    <name>TokenEndpoint</name>
    <message>
        <source>Sign in again: the provider no longer accepts this sign-in (%1).</source>
        <translation>Melden Sie sich erneut an: Der Anbieter akzeptiert diese Anmeldung nicht mehr (%1).</translation>
    </message>
    <message>
        <source>The provider refused the sign-in (%1).</source>
        <translation>Der Anbieter hat die Anmeldung abgelehnt (%1).</translation>
    </message>
    <message>
        <source>The provider&apos;s token answer could not be used (HTTP %1).</source>
        <translation>Die Token-Antwort des Anbieters war nicht verwendbar (HTTP %1).</translation>
    </message>
    <message>
        <source>The provider&apos;s token answer is too large.</source>
        <translation>Die Token-Antwort des Anbieters ist zu groß.</translation>
    </message>
    <message>
        <source>The provider&apos;s token address did not answer in time.</source>
        <translation>Die Token-Adresse des Anbieters hat nicht rechtzeitig geantwortet.</translation>
    </message>
    <message>
        <source>The provider&apos;s token address could not be reached (%1).</source>
        <translation>Die Token-Adresse des Anbieters war nicht erreichbar (%1).</translation>
    </message>
</context>
<context>
    <name>TokenRefresher</name>
    <message>
        <source>The mail server no longer accepts this sign-in. Sign in again.</source>
        <translation>Der Mailserver akzeptiert diese Anmeldung nicht mehr. Melden Sie sich erneut an.</translation>
    </message>
    <message>
        <source>Sign in with the provider to check this mailbox.</source>
        <translation>Melden Sie sich beim Anbieter an, um dieses Postfach abzufragen.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>PostOwl is already watching profile %1.</source>
        <translation>PostOwl überwacht das Profil %1 bereits.</translation>
    </message>
</context>
</TS>
