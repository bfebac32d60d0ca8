<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>About</name>
    <message>
        <source>About PostOwl</source>
        <translation>Acerca de PostOwl</translation>
    </message>
    <message>
        <source>Visit us at</source>
        <extracomment>Label Label4, before the web address, which starts 64 pixels to its right and covers the rest: the text must fit in 64 pixels.</extracomment>
        <translation>En la web:</translation>
    </message>
    <message>
        <source>Send mail to</source>
        <extracomment>Label Label5, before the mail address, which starts 80 pixels to its right: the text must fit in 80 pixels.</extracomment>
        <translation>Escríbanos a</translation>
    </message>
    <message>
        <source>No mail check performed</source>
        <extracomment>The About box&apos;s line on the last check, 273 pixels wide, one line.</extracomment>
        <translation>Aún no se ha comprobado el correo</translation>
    </message>
    <message>
        <source>Last mail check at %1</source>
        <extracomment>The About box&apos;s line on the last check, 273 pixels wide, one line; %1 is a date and time such as 2026-12-08 09:05:33.</extracomment>
        <translation>Última comprobación: %1</translation>
    </message>
    <message>
        <source>Next mail check at %1</source>
        <extracomment>The About box&apos;s line on the next check, 273 pixels wide, one line; %1 is a date and time such as 2026-12-08 09:10:33.</extracomment>
        <translation>Próxima comprobación: %1</translation>
    </message>
    <message>
        <source>Next mail check when the server tells of new mail</source>
        <extracomment>The About box&apos;s line on the next check of a watched IMAP folder, 273 pixels wide; what does not fit shows in its tooltip.</extracomment>
        <translation>Próxima comprobación cuando el servidor avise de correo nuevo</translation>
    </message>
    <message>
        <source>Rev %1.%2.%3</source>
        <extracomment>The About box&apos;s version line, 161 pixels wide: major, minor and revision number.</extracomment>
        <translation>Versión %1.%2.%3</translation>
    </message>
</context>
<context>
    <name>Account</name>
    <message>
        <source>Servername POP3</source>
        <extracomment>Label Label1, 137 x 17 pixels, bold (one line).</extracomment>
        <translation>Servidor POP3</translation>
    </message>
    <message>
        <source>User Identification</source>
        <extracomment>Label Label2, 145 x 17 pixels, bold (one line).</extracomment>
        <translation>Nombre de usuario</translation>
    </message>
    <message>
        <source>Password</source>
        <extracomment>Label Label3, 81 x 17 pixels, bold (one line).</extracomment>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>or leave blank</source>
        <extracomment>Label Label4, 81 x 17 pixels (one line).</extracomment>
        <translation>o en blanco</translation>
    </message>
    <message>
        <source>Account Description</source>
        <extracomment>Label Label7, 137 x 25 pixels, bold (one line).</extracomment>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Path to Mail Reader Software</source>
        <extracomment>Label Label9, 241 x 25 pixels, bold (one line).</extracomment>
        <translation>Ruta del programa de correo</translation>
    </message>
    <message>
        <source>GSM Mobile Number</source>
        <extracomment>Label Label11, 145 x 17 pixels, bold (one line).</extracomment>
        <translation>Número de móvil</translation>
    </message>
    <message>
        <source>&amp;Test</source>
        <extracomment>Button Command4, 41 x 17 pixels. The letter after &amp; is the access key.</extracomment>
        <translation>&amp;Probar</translation>
    </message>
    <message>
        <source>Mail Check Interval</source>
        <extracomment>Label Label5, 145 x 17 pixels, bold (one line).</extracomment>
        <translation>Intervalo de consulta</translation>
    </message>
    <message>
        <source>minutes</source>
        <extracomment>Label Label6, 49 x 19 pixels (one line).</extracomment>
        <translation>minutos</translation>
    </message>
    <message>
        <source>Options</source>
        <extracomment>Label Label8, 129 x 17 pixels, bold (one line).</extracomment>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Notify only once</source>
        <extracomment>Check box Check2: 169 pixels for the box and its text, one line.</extracomment>
        <translation>Avisar solo una vez</translation>
    </message>
    <message>
        <source>Start default E-Mail client</source>
        <extracomment>Check box Check3: 177 pixels for the box and its text, one line.</extracomment>
        <translation>Abrir el programa de correo</translation>
    </message>
    <message>
        <source>(ask)</source>
        <extracomment>Check box Check6: 57 pixels for the box and its text, one line.</extracomment>
        <translation>preg.</translation>
    </message>
    <message>
        <source>Play sound</source>
        <extracomment>Check box Check4: 177 pixels for the box and its text, one line.</extracomment>
        <translation>Reproducir un sonido</translation>
    </message>
    <message>
        <source>Window always on top</source>
        <extracomment>Check box Check5: 177 pixels for the box and its text, one line.</extracomment>
        <translation>Siempre en primer plano</translation>
    </message>
    <message>
        <source>Minimized at startup (system tray)</source>
        <extracomment>Check box Check7: 225 pixels for the box and its text, one line.</extracomment>
        <translation>Iniciar minimizado (en la bandeja)</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <extracomment>Button Command1, 81 x 25 pixels, bold. The letter after &amp; is the access key.</extracomment>
        <translation>&amp;Aplicar</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <extracomment>Button Command2, 81 x 25 pixels, bold. The letter after &amp; is the access key.</extracomment>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <extracomment>Button Command3, 81 x 25 pixels, bold. The letter after &amp; is the access key.</extracomment>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>Protocol, security, port and folder</source>
        <extracomment>Tooltip of ServerOptionsButton.</extracomment>
        <translation>Protocolo, cifrado, puerto y carpeta</translation>
    </message>
    <message>
        <source>Show a desktop notification</source>
        <extracomment>Check box PopupCheck: 249 pixels for the box and its text, one line.</extracomment>
        <translation>Mostrar una notificación en el escritorio</translation>
    </message>
    <message>
        <source>Keep passwords in the desktop keyring</source>
        <extracomment>Check box KeyringCheck: 249 pixels for the box and its text, one line.</extracomment>
        <translation>Guardar las contraseñas en el llavero</translation>
    </message>
    <message>
        <source>Start with the desktop</source>
        <extracomment>Check box AutostartCheck: 160 pixels for the box and its text, one line.</extracomment>
        <translation>Iniciar con el escritorio</translation>
    </message>
    <message>
        <source>Push URL</source>
        <extracomment>Label PushUrlLabel, 65 x 17 pixels (one line).</extracomment>
        <translation>URL push</translation>
    </message>
    <message>
        <source>IMAP only: the desktop notification names who wrote and what about</source>
        <extracomment>Tooltip of ShowSendersCheck.</extracomment>
        <translation>Solo IMAP: la notificación de escritorio indica quién escribió y sobre qué</translation>
    </message>
    <message>
        <source>Show sender and subject</source>
        <extracomment>Check box ShowSendersCheck: 185 pixels for the box and its text, one line.</extracomment>
        <translation>Mostrar remitente y asunto</translation>
    </message>
    <message>
        <source>Sends the senders and subjects to the push URL&apos;s server too</source>
        <extracomment>Tooltip of PushSendersCheck.</extracomment>
        <translation>Envía también los remitentes y los asuntos al servidor de la URL push</translation>
    </message>
    <message>
        <source>also in the push</source>
        <extracomment>Check box PushSendersCheck: 153 pixels for the box and its text, one line.</extracomment>
        <translation>también por push</translation>
    </message>
    <message>
        <source>Looks up the server and how to sign in from the e-mail address</source>
        <extracomment>Tooltip of FindSettingsButton.</extracomment>
        <translation>Busca el servidor y la forma de iniciar sesión a partir de la dirección de correo</translation>
    </message>
    <message>
        <source>&amp;Find settings</source>
        <extracomment>Button FindSettingsButton, 89 x 23 pixels. The letter after &amp; is the access key.</extracomment>
        <translation>&amp;Detectar</translation>
    </message>
    <message>
        <source>The following field must have valid values: Servername, User Identification and Interval. Please correct the data entered.</source>
        <extracomment>&quot;Servername&quot;, &quot;User Identification&quot; and &quot;Interval&quot; name the fields labelled &quot;Servername POP3&quot;, &quot;User Identification&quot; and &quot;Mail Check Interval&quot;.</extracomment>
        <translation>Estos campos deben tener valores válidos: Servidor, Nombre de usuario e Intervalo de consulta. Corrija los datos introducidos.</translation>
    </message>
    <message>
        <source>The GSM number must be in the international format including a valid country code (e.g  +419999999).</source>
        <extracomment>The example number stays as it is.</extracomment>
        <translation>El número de móvil debe estar en formato internacional, con un prefijo de país válido (p. ej. +419999999).</translation>
    </message>
    <message>
        <source>WARNING: It is strongly recommended to enable &apos;Notify only once&apos; if you want to receive messages on your GSM phone.</source>
        <extracomment>&apos;Notify only once&apos; is the check box of that name.</extracomment>
        <translation>ADVERTENCIA: Si desea recibir mensajes en su teléfono móvil, se recomienda encarecidamente activar «Avisar solo una vez».</translation>
    </message>
    <message>
        <source>The push URL must start with http:// or https://.</source>
        <translation>La URL push debe empezar por http:// o https://.</translation>
    </message>
    <message>
        <source>This is a test message from PostOwl.</source>
        <extracomment>Sent to the user&apos;s push service by the Test button.</extracomment>
        <translation>Este es un mensaje de prueba de PostOwl.</translation>
    </message>
    <message>
        <source>Signing in with the provider needs a secure connection (STARTTLS or SSL/TLS).</source>
        <translation>Para iniciar sesión con el proveedor se necesita una conexión segura (STARTTLS o SSL/TLS).</translation>
    </message>
    <message>
        <source>The port must be a number from 1 to 65535, or empty for the standard port.</source>
        <translation>El puerto debe ser un número del 1 al 65535, o quedar vacío para usar el puerto estándar.</translation>
    </message>
    <message>
        <source>PostOwl could not change whether it starts with the desktop. Please check the folder %1.</source>
        <extracomment>%1 is the folder of the desktop&apos;s autostart entries.</extracomment>
        <translation>PostOwl no pudo cambiar si se inicia con el escritorio. Compruebe la carpeta %1.</translation>
    </message>
    <message>
        <source>Passwords longer than 25 characters can only be kept in the desktop keyring.</source>
        <translation>Las contraseñas de más de 25 caracteres solo pueden guardarse en el llavero del escritorio.</translation>
    </message>
    <message>
        <source>%1 User &amp; Password</source>
        <extracomment>The label above the SMS gateway&apos;s user and password fields, 249 pixels wide in bold; %1 is the gateway&apos;s name in capitals. The &amp; shows as it is.</extracomment>
        <translation>Cuenta en %1</translation>
    </message>
    <message>
        <source>The above fields are only required if you want to receive a SMS message on your mobile phone if you have new mail. Therefore, you need a free account at %1</source>
        <extracomment>The note under the SMS fields: four lines of 345 pixels at most. %1 is the gateway&apos;s web address.</extracomment>
        <translation>Los campos de arriba solo son necesarios si desea recibir un SMS en su teléfono móvil cuando tenga correo nuevo. Para ello necesita una cuenta gratuita en %1</translation>
    </message>
    <message>
        <source>Define Mail Account %1</source>
        <extracomment>The dialog&apos;s title; %1 is the profile&apos;s name.</extracomment>
        <translation>Configurar cuenta de correo – %1</translation>
    </message>
    <message>
        <source>Looking up the settings for %1…</source>
        <translation>Buscando la configuración de %1…</translation>
    </message>
    <message>
        <source>Found %1 (%2); the server you typed is kept.</source>
        <translation>Encontrado: %1 (%2); se mantiene el servidor que ha escrito.</translation>
    </message>
    <message>
        <source>The settings found for %1 name the server %2 (%3). It lies outside %1 and is none PostOwl knows. Use it?</source>
        <translation>La configuración encontrada para %1 indica el servidor %2 (%3). Está fuera de %1 y PostOwl no lo conoce. ¿Desea usarlo?</translation>
    </message>
    <message>
        <source>%1 was not used; the fields are as they were.</source>
        <translation>No se ha usado %1; los campos siguen como estaban.</translation>
    </message>
    <message>
        <source>%1: %2, %3.</source>
        <translation>%1: %2, %3.</translation>
    </message>
    <message>
        <source>Servername IMAP</source>
        <extracomment>The label above the server&apos;s name, 137 pixels wide in bold.</extracomment>
        <translation>Servidor IMAP</translation>
    </message>
    <message>
        <source>Waiting for the browser…</source>
        <translation>Esperando al navegador…</translation>
    </message>
    <message>
        <source>Signed in</source>
        <translation>Sesión iniciada</translation>
    </message>
    <message>
        <source>The folders are listed with a password login; with the provider&apos;s sign-in, type the folder in the Folder field.</source>
        <translation>Las carpetas solo se pueden listar al iniciar sesión con contraseña; si inicia sesión con el proveedor, escriba la carpeta en el campo «Carpeta».</translation>
    </message>
    <message>
        <source>Give the server&apos;s name and a valid port first.</source>
        <translation>Indique primero el nombre del servidor y un puerto válido.</translation>
    </message>
    <message numerus="yes">
        <source>%n folder(s) on the server: tick those to watch.</source>
        <translation>
            <numerusform>%n carpeta en el servidor: márquela si desea vigilarla.</numerusform>
            <numerusform>%n carpetas en el servidor: marque las que desee vigilar.</numerusform>
        </translation>
    </message>
    <message>
        <source>The server&apos;s certificate is not trusted yet: let PostOwl check the mailbox once and answer its question, then list again.</source>
        <translation>Aún no se confía en el certificado del servidor: deje que PostOwl compruebe el buzón una vez y responda a su pregunta; después vuelva a listar las carpetas.</translation>
    </message>
    <message>
        <source>Asking the server for its folders…</source>
        <translation>Pidiendo al servidor la lista de carpetas…</translation>
    </message>
    <message>
        <source>This sends a test message to your GSM mobile phone %1.</source>
        <extracomment>%1 is the mobile number.</extracomment>
        <translation>Se enviará un mensaje de prueba a su teléfono móvil %1.</translation>
    </message>
</context>
<context>
    <name>AdminConsent</name>
    <message>
        <source>Your organisation has to approve PostOwl for reading mail before you can sign in with %1.</source>
        <translation>Su organización tiene que autorizar a PostOwl a leer el correo antes de que pueda iniciar sesión con %1.</translation>
    </message>
    <message>
        <source>Ask an administrator to approve it.</source>
        <translation>Pida a un administrador que lo autorice.</translation>
    </message>
    <message>
        <source>Ask an administrator to approve it here: %1</source>
        <translation>Pida a un administrador que lo autorice aquí: %1</translation>
    </message>
</context>
<context>
    <name>ArrivedMail</name>
    <message>
        <source>(unknown sender)</source>
        <extracomment>In the notification, for a message without a From; keep the parentheses.</extracomment>
        <translation>(remitente desconocido)</translation>
    </message>
    <message>
        <source>(no subject)</source>
        <extracomment>In the notification, for a message without a Subject; keep the parentheses.</extracomment>
        <translation>(sin asunto)</translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <extracomment>The notification&apos;s last line, under the senders and subjects it shows.</extracomment>
        <translation>
            <numerusform>y %n más</numerusform>
            <numerusform>y %n más</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n new message(s)</source>
        <extracomment>The notification&apos;s text where no sender could be shown.</extracomment>
        <translation>
            <numerusform>%n mensaje nuevo</numerusform>
            <numerusform>%n mensajes nuevos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AutoconfigFile</name>
    <message>
        <source>the configuration file&apos;s address is not https://</source>
        <extracomment>A note in &quot;No settings found for %1: %2&quot;, where the notes are joined by &quot;; &quot;: no capital, no full stop.</extracomment>
        <translation>la dirección del archivo de configuración no es https://</translation>
    </message>
    <message>
        <source>%1 has no address</source>
        <translation>%1 no tiene dirección</translation>
    </message>
    <message>
        <source>is too large</source>
        <extracomment>Completes &quot;the configuration file at %1 %2&quot;.</extracomment>
        <translation>es demasiado grande</translation>
    </message>
    <message>
        <source>no configuration file at %1</source>
        <extracomment>A note in &quot;No settings found for %1: %2&quot;, where the notes are joined by &quot;; &quot;: no capital, no full stop.</extracomment>
        <translation>no hay archivo de configuración en %1</translation>
    </message>
    <message>
        <source>the configuration file at %1 %2</source>
        <extracomment>A note in &quot;No settings found for %1: %2&quot;, where the notes are joined by &quot;; &quot;: no capital, no full stop. %2 says what is wrong with the file (&quot;is too large&quot;, &quot;is not XML&quot;).</extracomment>
        <translation>el archivo de configuración en %1 %2</translation>
    </message>
    <message>
        <source>is not XML</source>
        <extracomment>Completes &quot;the configuration file at %1 %2&quot;.</extracomment>
        <translation>no es XML</translation>
    </message>
    <message>
        <source>is not an autoconfig file</source>
        <translation>no es un archivo autoconfig</translation>
    </message>
    <message>
        <source>names no server PostOwl can use</source>
        <extracomment>Completes &quot;the configuration file at %1 %2&quot;.</extracomment>
        <translation>no indica ningún servidor que PostOwl pueda usar</translation>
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
        <translation>Uso: postowl [--verbose] [nombre del perfil]
     postowl --help | -h
     postowl --version | -v
     postowl --choose-profile

Vigila un buzón POP3 y avisa cuando hay correo esperando: cada pocos minutos
inicia sesión, pregunta cuántos mensajes esperan y muestra el número en su
ventana y en el icono de la bandeja del sistema. Nunca lee ni borra el correo.

El resto de la línea de órdenes es el nombre del perfil: &quot;postowl Home Office&quot;
vigila el perfil &quot;Home Office&quot;; sin nombre se usa el perfil DEFAULT.
Ejecute el programa una vez por buzón. Si inicia un perfil que ya está en
marcha, se muestra la ventana de ese perfil.

  --verbose      escribe en la salida de error estándar el diálogo de cada
                 comprobación con el servidor (la contraseña aparece como ****)
  -h, --help     muestra este texto y termina
  -v, --version  muestra la versión y termina
  --choose-profile
                 pregunta en una ventana qué perfil vigilar y lo vigila; es lo
                 que hace la acción &quot;Vigilar otro buzón&quot; de la entrada del menú

Configuración: $XDG_CONFIG_HOME/POSTOWL/POSTOWL.conf (normalmente
~/.config/POSTOWL/POSTOWL.conf), una sección por perfil, que se edita en el
diálogo &quot;Cuenta&quot;.

Para pruebas con servidores propios:
  POSTOWL_POP3_PORT=&lt;puerto&gt;             se conecta a este puerto en lugar de
                                         al del perfil (110, o 995 con SSL/TLS)
  POSTOWL_IMAP_PORT=&lt;puerto&gt;             lo mismo para un perfil IMAP (143,
                                         o 993 con SSL/TLS)
  POSTOWL_SMS_GATEWAY=&lt;host&gt;[:&lt;puerto&gt;]  envía los SMS a través de este host
                                         en lugar de la pasarela
</translation>
    </message>
</context>
<context>
    <name>DesktopNotifier</name>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>E&amp;xit</source>
        <extracomment>A caption on the main window&apos;s menu bar, which has no drop-down menus. The five captions share the window&apos;s 234 pixels: keep each short. The letter after &amp; is the access key; give each caption its own.</extracomment>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Account</source>
        <extracomment>A caption on the main window&apos;s menu bar, which has no drop-down menus. The five captions share the window&apos;s 234 pixels: keep each short. The letter after &amp; is the access key; give each caption its own.</extracomment>
        <translation>&amp;Cuenta</translation>
    </message>
    <message>
        <source>&amp;Mailbox</source>
        <extracomment>A caption on the main window&apos;s menu bar, which has no drop-down menus. The five captions share the window&apos;s 234 pixels: keep each short. The letter after &amp; is the access key; give each caption its own.</extracomment>
        <translation>&amp;Buzón</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <extracomment>A caption on the main window&apos;s menu bar, which has no drop-down menus. The five captions share the window&apos;s 234 pixels: keep each short. The letter after &amp; is the access key; give each caption its own.</extracomment>
        <translation>&amp;Actualizar</translation>
    </message>
    <message>
        <source>No valid configuration for profile %1 found.</source>
        <translation>No se encontró ninguna configuración válida para el perfil %1.</translation>
    </message>
    <message>
        <source>The desktop keyring could not be reached: %1</source>
        <extracomment>%1 is the keyring&apos;s own reason.</extracomment>
        <translation>No se pudo acceder al llavero del escritorio: %1</translation>
    </message>
    <message>
        <source>PostOwl will ask for the password.</source>
        <translation>PostOwl le pedirá la contraseña.</translation>
    </message>
    <message>
        <source>Do you really want to terminate PostOwl ?</source>
        <extracomment>The blank before the question mark is PostOwl&apos;s own.</extracomment>
        <translation>¿Realmente desea salir de PostOwl?</translation>
    </message>
</context>
<context>
    <name>ImapParser</name>
    <message>
        <source>The server sent a line longer than %1 octets.</source>
        <translation>El servidor envió una línea de más de %1 bytes.</translation>
    </message>
    <message>
        <source>The server sent a response longer than %1 octets.</source>
        <translation>El servidor envió una respuesta de más de %1 bytes.</translation>
    </message>
    <message>
        <source>The server sent a literal longer than %1 octets.</source>
        <translation>El servidor envió un literal de más de %1 bytes.</translation>
    </message>
    <message>
        <source>The server sent a list that is never closed.</source>
        <translation>El servidor envió una lista que nunca se cierra.</translation>
    </message>
    <message>
        <source>The server closed a list it never opened.</source>
        <translation>El servidor cerró una lista que nunca abrió.</translation>
    </message>
    <message>
        <source>The server sent lists nested deeper than %1.</source>
        <translation>El servidor envió listas anidadas en más de %1 niveles.</translation>
    </message>
    <message>
        <source>The server sent a malformed literal.</source>
        <translation>El servidor envió un literal mal formado.</translation>
    </message>
    <message>
        <source>The server sent a number above 4294967295.</source>
        <translation>El servidor envió un número mayor que 4294967295.</translation>
    </message>
    <message>
        <source>The server sent a quoted string that never ends.</source>
        <translation>El servidor envió una cadena entre comillas que nunca termina.</translation>
    </message>
</context>
<context>
    <name>ImapSession</name>
    <message>
        <source>The server sent data in the clear during the TLS handshake.</source>
        <translation>El servidor envió datos sin cifrar durante la negociación TLS.</translation>
    </message>
    <message>
        <source>The server sent more after agreeing to STARTTLS, before the TLS handshake.</source>
        <translation>El servidor envió más datos tras aceptar STARTTLS, antes de la negociación TLS.</translation>
    </message>
    <message>
        <source>The server answered a command that was never sent.</source>
        <translation>El servidor respondió a una orden que nunca se envió.</translation>
    </message>
    <message>
        <source>The server sent a number above 4294967295.</source>
        <translation>El servidor envió un número mayor que 4294967295.</translation>
    </message>
    <message>
        <source>The server closed the connection: %1</source>
        <translation>El servidor cerró la conexión: %1</translation>
    </message>
    <message>
        <source>The server&apos;s greeting was not understood.</source>
        <translation>No se entendió el saludo del servidor.</translation>
    </message>
    <message>
        <source>The server logged us in before TLS could be started (PREAUTH).</source>
        <translation>El servidor inició la sesión antes de que se pudiera activar TLS (PREAUTH).</translation>
    </message>
    <message>
        <source>The server sent a malformed search result.</source>
        <translation>El servidor envió un resultado de búsqueda mal formado.</translation>
    </message>
    <message>
        <source>The server listed more messages than the folder holds.</source>
        <translation>El servidor enumeró más mensajes de los que contiene la carpeta.</translation>
    </message>
    <message>
        <source>The server refused STARTTLS: %1</source>
        <translation>El servidor rechazó STARTTLS: %1</translation>
    </message>
    <message>
        <source>The server refused CAPABILITY: %1</source>
        <translation>El servidor rechazó CAPABILITY: %1</translation>
    </message>
    <message>
        <source>The server cannot log in at the moment: %1</source>
        <translation>El servidor no admite inicios de sesión en este momento: %1</translation>
    </message>
    <message>
        <source>The server rejected the login command: %1</source>
        <translation>El servidor rechazó la orden de inicio de sesión: %1</translation>
    </message>
    <message>
        <source>The server refused the sign-in token: %1</source>
        <translation>El servidor rechazó el token de inicio de sesión: %1</translation>
    </message>
    <message>
        <source>The server refused the login: %1</source>
        <translation>El servidor rechazó el inicio de sesión: %1</translation>
    </message>
    <message>
        <source>The server cannot open the folder %1: %2</source>
        <translation>El servidor no puede abrir la carpeta %1: %2</translation>
    </message>
    <message>
        <source>The server refused to list its folders: %1</source>
        <translation>El servidor se negó a listar sus carpetas: %1</translation>
    </message>
    <message>
        <source>The server refused the search: %1</source>
        <translation>El servidor rechazó la búsqueda: %1</translation>
    </message>
    <message>
        <source>The server asked for more where there was nothing to send.</source>
        <translation>El servidor pidió más datos cuando no había nada que enviar.</translation>
    </message>
    <message>
        <source>The user name or password holds a line break or NUL; it was not sent.</source>
        <translation>El nombre de usuario o la contraseña contienen un salto de línea o un carácter NUL; no se ha enviado nada.</translation>
    </message>
    <message>
        <source>The server does not offer STARTTLS.</source>
        <translation>El servidor no ofrece STARTTLS.</translation>
    </message>
    <message>
        <source>The server offers no way to sign in with a token.</source>
        <translation>El servidor no ofrece ninguna forma de iniciar sesión con un token.</translation>
    </message>
    <message>
        <source>The server does not take a password on this connection (LOGINDISABLED).</source>
        <translation>El servidor no acepta contraseñas en esta conexión (LOGINDISABLED).</translation>
    </message>
</context>
<context>
    <name>ImapWatcher</name>
    <message>
        <source>The server did not answer for %1 minutes.</source>
        <translation>El servidor no respondió durante %1 minutos.</translation>
    </message>
    <message>
        <source>The server did not say.</source>
        <translation>El servidor no indicó el motivo.</translation>
    </message>
    <message>
        <source>The server sent more than %1 KB in a minute while idling.</source>
        <translation>El servidor envió más de %1 KB en un minuto estando en espera (IDLE).</translation>
    </message>
</context>
<context>
    <name>MailCheck</name>
    <message>
        <source>Cannot logon</source>
        <extracomment>Status line of the main window, on red, after the server refused the login or the sign-in. At most about 20 letters: the line is 233 pixels wide in a large bold font.</extracomment>
        <translation>Acceso denegado</translation>
    </message>
    <message>
        <source>Invalid UserID</source>
        <extracomment>Status line of the main window, on red, after the server refused the user name. At most about 20 letters.</extracomment>
        <translation>Usuario no válido</translation>
    </message>
    <message>
        <source>Problem.</source>
        <extracomment>Status line of the main window, on red, after a check failed for any other reason (network, server, certificate). At most about 20 letters.</extracomment>
        <translation>Problema.</translation>
    </message>
    <message>
        <source>Starting</source>
        <extracomment>Status line of the main window, on yellow, as a check begins. At most about 20 letters: the line is 233 pixels wide in a large bold font.</extracomment>
        <translation>Iniciando</translation>
    </message>
    <message>
        <source>Checking Mail</source>
        <extracomment>Status line of the main window, on yellow, while the server is asked. At most about 20 letters.</extracomment>
        <translation>Comprobando correo</translation>
    </message>
    <message>
        <source>Not signed in with the provider.</source>
        <translation>No ha iniciado sesión con el proveedor.</translation>
    </message>
    <message numerus="yes">
        <source>%1: %n new</source>
        <translation>
            <numerusform>%1: %n nuevo</numerusform>
            <numerusform>%1: %n nuevos</numerusform>
        </translation>
    </message>
    <message>
        <source>Reconnecting: %1</source>
        <extracomment>The tray icon&apos;s tooltip and the About box, while a watched folder&apos;s lost connection is made anew; %1 says why it was lost.</extracomment>
        <translation>Reconectando: %1</translation>
    </message>
    <message>
        <source>The following TCP/IP communications error was reported:</source>
        <translation>Se ha producido el siguiente error de comunicación TCP/IP:</translation>
    </message>
    <message>
        <source>Choose STARTTLS or SSL/TLS as the security in the server options (the … button beside the server&apos;s name).</source>
        <translation>Elija STARTTLS o SSL/TLS como cifrado en las opciones del servidor (el botón … junto al nombre del servidor).</translation>
    </message>
    <message>
        <source>The certificate of the %1 server %2 has changed.</source>
        <extracomment>%1 is POP3 or IMAP, %2 the server&apos;s name.</extracomment>
        <translation>El certificado del servidor %1 %2 ha cambiado.</translation>
    </message>
    <message>
        <source>The %1 server %2 presented a certificate that cannot be trusted:</source>
        <extracomment>%1 is POP3 or IMAP, %2 the server&apos;s name; the reasons follow on lines of their own.</extracomment>
        <translation>El servidor %1 %2 presentó un certificado en el que no se puede confiar:</translation>
    </message>
    <message>
        <source>SHA-256 fingerprint:</source>
        <translation>Huella digital SHA-256:</translation>
    </message>
    <message>
        <source>Trust this certificate for profile %1 ?</source>
        <translation>¿Confiar en este certificado para el perfil %1?</translation>
    </message>
</context>
<context>
    <name>MailConnection</name>
    <message>
        <source>The server did not answer within %1 seconds.</source>
        <translation>El servidor no respondió en %1 segundos.</translation>
    </message>
    <message>
        <source>The server did not complete the check within %1 seconds.</source>
        <translation>El servidor no completó la comprobación en %1 segundos.</translation>
    </message>
    <message>
        <source>TLS is not available on this system.</source>
        <translation>TLS no está disponible en este sistema.</translation>
    </message>
    <message>
        <source>The TLS handshake failed: %1</source>
        <translation>Falló la negociación TLS: %1</translation>
    </message>
    <message>
        <source>The certificate has expired.</source>
        <translation>El certificado ha caducado.</translation>
    </message>
    <message>
        <source>The certificate is not valid yet: the computer&apos;s clock or the server&apos;s certificate is wrong.</source>
        <translation>El certificado aún no es válido: el reloj del equipo o el certificado del servidor es incorrecto.</translation>
    </message>
    <message>
        <source>The certificate is made out to another name than the server&apos;s.</source>
        <translation>El certificado se emitió para un nombre distinto al del servidor.</translation>
    </message>
    <message>
        <source>The certificate is self-signed: nobody vouches for it.</source>
        <translation>El certificado está autofirmado: nadie responde por él.</translation>
    </message>
    <message>
        <source>The certificate&apos;s issuer is not known to this computer.</source>
        <translation>Este equipo no conoce al emisor del certificado.</translation>
    </message>
    <message>
        <source>The certificate has been revoked by its issuer.</source>
        <translation>El emisor del certificado lo ha revocado.</translation>
    </message>
</context>
<context>
    <name>NewMailNotification</name>
    <message numerus="yes">
        <source>%n message(s)</source>
        <extracomment>Status line of the main window (on green), the window title and the notification: the number of messages waiting. At most about 20 letters with a four-digit count: the line is 233 pixels wide in a large bold font.</extracomment>
        <translation>
            <numerusform>%n mensaje</numerusform>
            <numerusform>%n mensajes</numerusform>
        </translation>
    </message>
    <message>
        <source>No messages</source>
        <extracomment>Status line of the main window (on red) and the window title: the mailbox is empty. At most about 20 letters: the line is 233 pixels wide in a large bold font.</extracomment>
        <translation>No hay mensajes</translation>
    </message>
    <message>
        <source>Do you want to start your mail reader ?</source>
        <extracomment>The blank before the question mark is PostOwl&apos;s own.</extracomment>
        <translation>¿Desea abrir su programa de correo?</translation>
    </message>
</context>
<context>
    <name>OAuthConfig</name>
    <message>
        <source>The client ID for signing in is missing.</source>
        <translation>Falta el ID de cliente para iniciar sesión.</translation>
    </message>
    <message>
        <source>The sign-in page must be an https:// address.</source>
        <translation>La página de inicio de sesión debe ser una dirección https://.</translation>
    </message>
    <message>
        <source>The token address must be an https:// address.</source>
        <translation>La dirección del token debe ser una dirección https://.</translation>
    </message>
</context>
<context>
    <name>OAuthFlow</name>
    <message>
        <source>The sign-in page did not come back in time.</source>
        <translation>La página de inicio de sesión no respondió a tiempo.</translation>
    </message>
    <message>
        <source>The provider did not sign PostOwl in (%1).</source>
        <translation>El proveedor no inició la sesión de PostOwl (%1).</translation>
    </message>
    <message>
        <source>PostOwl cannot wait for the sign-in page: %1</source>
        <translation>PostOwl no puede esperar a la página de inicio de sesión: %1</translation>
    </message>
    <message>
        <source>no free port on 127.0.0.1.</source>
        <translation>no hay ningún puerto libre en 127.0.0.1.</translation>
    </message>
</context>
<context>
    <name>OAuthProviders</name>
    <message>
        <source>This build of PostOwl has no client ID for Microsoft: register one as the README says under &quot;Signing in with the provider&quot; and enter it in the Server options.</source>
        <translation>Esta compilación de PostOwl no tiene ID de cliente para Microsoft: registre uno como indica el README en «Signing in with the provider» e introdúzcalo en las opciones del servidor.</translation>
    </message>
    <message>
        <source>This build of PostOwl has no client ID for Google: choose Password and type an app password instead (https://myaccount.google.com/apppasswords), or enter a client ID of your own in the Server options.</source>
        <translation>Esta compilación de PostOwl no tiene ID de cliente para Google: elija «Contraseña» y escriba en su lugar una contraseña de aplicación (https://myaccount.google.com/apppasswords), o introduzca su propio ID de cliente en las opciones del servidor.</translation>
    </message>
    <message>
        <source>Other provider</source>
        <translation>Otro proveedor</translation>
    </message>
</context>
<context>
    <name>PasswordEntry</name>
    <message>
        <source>Enter password</source>
        <extracomment>The title of the password prompt, a window only 145 pixels wide: keep it short.</extracomment>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Password for %1 at %2</source>
        <extracomment>Shown inside the prompt&apos;s field, which is 137 pixels wide; the whole text shows as its tooltip. %1 is the user name, %2 the server.</extracomment>
        <translation>Contraseña de %1 en %2</translation>
    </message>
</context>
<context>
    <name>PasswordKeyring</name>
    <message>
        <source>its module is missing</source>
        <extracomment>Completes &quot;The desktop keyring could not be reached: %1&quot; and the like.</extracomment>
        <translation>falta su módulo</translation>
    </message>
    <message>
        <source>it did not answer in time</source>
        <extracomment>Completes &quot;The desktop keyring could not be reached: %1&quot; and the like.</extracomment>
        <translation>no respondió a tiempo</translation>
    </message>
    <message>
        <source>The desktop keyring did not answer.</source>
        <translation>El llavero del escritorio no respondió.</translation>
    </message>
</context>
<context>
    <name>Pop3Session</name>
    <message>
        <source>The server sent a reply line longer than %1 octets.</source>
        <translation>El servidor envió una línea de respuesta de más de %1 bytes.</translation>
    </message>
    <message>
        <source>The server refused STLS.</source>
        <translation>El servidor rechazó STLS.</translation>
    </message>
    <message>
        <source>The server sent more than %1 lines of capabilities.</source>
        <translation>El servidor envió más de %1 líneas de capacidades (CAPA).</translation>
    </message>
    <message>
        <source>The user name or password holds a line break or NUL; it was not sent.</source>
        <translation>El nombre de usuario o la contraseña contienen un salto de línea o un carácter NUL; no se ha enviado nada.</translation>
    </message>
    <message>
        <source>The server said: %1</source>
        <translation>El servidor dijo: %1</translation>
    </message>
</context>
<context>
    <name>ProfileChooser</name>
    <message>
        <source>Watch another mailbox</source>
        <extracomment>The same words as the menu entry&apos;s action &quot;Watch another mailbox…&quot;.</extracomment>
        <translation>Vigilar otro buzón</translation>
    </message>
    <message>
        <source>Profile to watch (a new name sets up another mailbox):</source>
        <translation>Perfil que desea vigilar (un nombre nuevo configura otro buzón):</translation>
    </message>
</context>
<context>
    <name>ProfilePasswords</name>
    <message>
        <source>The settings could not be written to the settings store. PostOwl uses them until it ends, but they will be lost then unless they can be applied again.</source>
        <translation>No se pudo guardar la configuración. PostOwl la usará hasta que se cierre, pero entonces se perderá si no se puede aplicar de nuevo.</translation>
    </message>
    <message>
        <source>The desktop keyring could not save the passwords: %1</source>
        <extracomment>%1 is the keyring&apos;s own reason.</extracomment>
        <translation>El llavero del escritorio no pudo guardar las contraseñas: %1</translation>
    </message>
    <message>
        <source>Nothing was changed.</source>
        <translation>No se ha cambiado nada.</translation>
    </message>
    <message>
        <source>The passwords are kept in the settings file again, but the desktop keyring could not delete its copy: %1</source>
        <extracomment>%1 is the keyring&apos;s own reason.</extracomment>
        <translation>Las contraseñas vuelven a guardarse en el archivo de configuración, pero el llavero del escritorio no pudo borrar su copia: %1</translation>
    </message>
</context>
<context>
    <name>ProfileSignIn</name>
    <message>
        <source>Sign in to %1 in your web browser?</source>
        <extracomment>%1 is the mail server&apos;s name.</extracomment>
        <translation>¿Iniciar sesión en %1 con su navegador web?</translation>
    </message>
</context>
<context>
    <name>ProviderTable</name>
    <message>
        <source>Without signing in with Google, Gmail takes an app password (with 2-Step Verification on): create one and type it as the password.</source>
        <translation>Sin iniciar sesión con Google, Gmail acepta una contraseña de aplicación (con la verificación en dos pasos activada): cree una y escríbala como contraseña.</translation>
    </message>
    <message>
        <source>Without signing in with Google, Google Workspace takes an app password if the administrator allows them: create one and type it as the password.</source>
        <translation>Sin iniciar sesión con Google, Google Workspace acepta una contraseña de aplicación si el administrador lo permite: cree una y escríbala como contraseña.</translation>
    </message>
    <message>
        <source>Outlook.com takes no passwords for IMAP or POP3: PostOwl signs in with Microsoft. For POP3, switch it on in Outlook.com&apos;s settings (Mail, Forwarding and IMAP).</source>
        <translation>Outlook.com no acepta contraseñas para IMAP ni POP3: PostOwl inicia sesión con Microsoft. Para usar POP3, actívelo en la configuración de Outlook.com (Correo, Reenvío e IMAP).</translation>
    </message>
    <message>
        <source>Microsoft 365 takes no passwords for IMAP or POP3: PostOwl signs in with Microsoft. The organisation&apos;s administrator may have to switch IMAP or POP3 on for the mailbox.</source>
        <translation>Microsoft 365 no acepta contraseñas para IMAP ni POP3: PostOwl inicia sesión con Microsoft. Puede que el administrador de la organización tenga que activar IMAP o POP3 para el buzón.</translation>
    </message>
    <message>
        <source>iCloud Mail takes an app-specific password, not your Apple Account password: create one and type it as the password. The user name is the part of the address before @.</source>
        <translation>iCloud Mail requiere una contraseña específica de app, no la contraseña de su cuenta de Apple: cree una y escríbala como contraseña. El nombre de usuario es la parte de la dirección anterior a la @.</translation>
    </message>
    <message>
        <source>Yahoo Mail takes an app password for other mail programs: create one in the account&apos;s security settings and type it as the password.</source>
        <translation>Yahoo Mail requiere una contraseña de aplicación para otros programas de correo: cree una en la configuración de seguridad de la cuenta y escríbala como contraseña.</translation>
    </message>
    <message>
        <source>AOL Mail takes an app password for other mail programs: create one in the account&apos;s security settings and type it as the password.</source>
        <translation>AOL Mail requiere una contraseña de aplicación para otros programas de correo: cree una en la configuración de seguridad de la cuenta y escríbala como contraseña.</translation>
    </message>
    <message>
        <source>GMX keeps IMAP and POP3 switched off until you switch them on in the web mail&apos;s settings (POP3/IMAP retrieval).</source>
        <translation>GMX mantiene IMAP y POP3 desactivados hasta que los active en la configuración del correo web (POP3/IMAP Abruf).</translation>
    </message>
    <message>
        <source>GMX keeps IMAP and POP3 switched off until you switch them on in the web mail&apos;s settings (POP3 &amp; IMAP).</source>
        <translation>GMX mantiene IMAP y POP3 desactivados hasta que los active en la configuración del correo web (POP3 &amp; IMAP).</translation>
    </message>
    <message>
        <source>WEB.DE keeps IMAP and POP3 switched off until you switch them on in the web mail&apos;s settings (POP3/IMAP retrieval).</source>
        <translation>WEB.DE mantiene IMAP y POP3 desactivados hasta que los active en la configuración del correo web (POP3/IMAP Abruf).</translation>
    </message>
    <message>
        <source>T-Online wants a separate e-mail password for mail programs, set in the Telekom customer centre: type that one as the password.</source>
        <translation>T-Online pide una contraseña de correo aparte para los programas de correo, que se establece en el centro de clientes de Telekom (Kundencenter): escriba esa como contraseña.</translation>
    </message>
    <message>
        <source>Fastmail takes an app password for other mail programs: create one (Settings, Privacy &amp; Security) and type it as the password.</source>
        <translation>Fastmail requiere una contraseña de aplicación para otros programas de correo: cree una (Settings, Privacy &amp; Security) y escríbala como contraseña.</translation>
    </message>
    <message>
        <source>Zoho Mail keeps IMAP and POP access switched off until you switch it on in its settings (Mail Accounts); with two-factor sign-in it takes an app password.</source>
        <translation>Zoho Mail mantiene desactivado el acceso por IMAP y POP hasta que lo active en su configuración (Mail Accounts); con el inicio de sesión en dos pasos requiere una contraseña de aplicación.</translation>
    </message>
    <message>
        <source>Proton Mail is read through Proton Mail Bridge on this computer: install and start it, then type the user name and password that Bridge shows (not your Proton password). PostOwl asks once about Bridge&apos;s own certificate.</source>
        <translation>Proton Mail se lee a través de Proton Mail Bridge en este equipo: instálelo e inícielo, y después escriba el nombre de usuario y la contraseña que muestra Bridge (no su contraseña de Proton). PostOwl pregunta una vez por el certificado propio de Bridge.</translation>
    </message>
    <message>
        <source>Yandex Mail takes an app password for mail programs: create one (Yandex ID, Security) and switch on access by mail programs in the mail settings.</source>
        <translation>Yandex Mail requiere una contraseña de aplicación para los programas de correo: cree una (Yandex ID, Seguridad) y active el acceso de los programas de correo en la configuración del correo.</translation>
    </message>
</context>
<context>
    <name>RedirectListener</name>
    <message>
        <source>PostOwl is signed in. You can close this page.</source>
        <extracomment>The page the web browser shows once the provider&apos;s sign-in came back.</extracomment>
        <translation>PostOwl ha iniciado sesión. Puede cerrar esta página.</translation>
    </message>
    <message>
        <source>PostOwl is not signed in. You can close this page.</source>
        <extracomment>The page the web browser shows when the provider did not sign PostOwl in.</extracomment>
        <translation>PostOwl no ha iniciado sesión. Puede cerrar esta página.</translation>
    </message>
    <message>
        <source>This is not the sign-in PostOwl is waiting for.</source>
        <extracomment>The page the web browser shows for any other address of PostOwl&apos;s sign-in listener.</extracomment>
        <translation>Este no es el inicio de sesión que PostOwl está esperando.</translation>
    </message>
</context>
<context>
    <name>ServerOptions</name>
    <message>
        <source>Server options</source>
        <translation>Opciones del servidor</translation>
    </message>
    <message>
        <source>Protocol</source>
        <extracomment>Label ProtocolLabel, 60 x 17 pixels (one line).</extracomment>
        <translation>Protocolo</translation>
    </message>
    <message>
        <source>Security</source>
        <extracomment>Label SecurityLabel, 60 x 17 pixels (one line).</extracomment>
        <translation>Cifrado</translation>
    </message>
    <message>
        <source>None</source>
        <extracomment>A choice in SecurityCombo, 89 pixels wide with its arrow.</extracomment>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Port</source>
        <extracomment>Label PortLabel, 30 x 17 pixels (one line).</extracomment>
        <translation>Pto.</translation>
    </message>
    <message>
        <source>standard</source>
        <extracomment>Grey hint inside the empty field PortField, 86 pixels wide.</extracomment>
        <translation>estándar</translation>
    </message>
    <message>
        <source>Without security the password crosses the network unencrypted.</source>
        <extracomment>Label PlainWarning, 284 x 30 pixels (2 lines at most).</extracomment>
        <translation>Sin cifrado, la contraseña viaja por la red en claro.</translation>
    </message>
    <message>
        <source>Folder</source>
        <extracomment>Label FolderLabel, 60 x 17 pixels (one line).</extracomment>
        <translation>Carpeta</translation>
    </message>
    <message>
        <source>Sign in with</source>
        <extracomment>Label SignInLabel, 78 x 17 pixels (one line).</extracomment>
        <translation>Acceder con</translation>
    </message>
    <message>
        <source>Client ID</source>
        <extracomment>Label ClientIdLabel, 78 x 17 pixels (one line).</extracomment>
        <translation>ID de cliente</translation>
    </message>
    <message>
        <source>Secret</source>
        <extracomment>Label ClientSecretLabel, 78 x 17 pixels (one line).</extracomment>
        <translation>Secreto</translation>
    </message>
    <message>
        <source>only if the provider gave one</source>
        <extracomment>Grey hint inside the empty field ClientSecretField, 204 pixels wide.</extracomment>
        <translation>solo si el proveedor le dio uno</translation>
    </message>
    <message>
        <source>Sign-in page</source>
        <extracomment>Label AuthorizeUrlLabel, 78 x 17 pixels (one line).</extracomment>
        <translation>Página de acceso</translation>
    </message>
    <message>
        <source>Token URL</source>
        <extracomment>Label TokenUrlLabel, 78 x 17 pixels (one line).</extracomment>
        <translation>URL del token</translation>
    </message>
    <message>
        <source>Scope</source>
        <extracomment>Label ScopeLabel, 78 x 17 pixels (one line).</extracomment>
        <translation>Ámbito</translation>
    </message>
    <message>
        <source>&amp;Sign in…</source>
        <extracomment>Button SignInButton, 80 x 25 pixels. The letter after &amp; is the access key.</extracomment>
        <translation>A&amp;cceder…</translation>
    </message>
    <message>
        <source>IMAP folders to watch</source>
        <extracomment>Label FoldersLabel, 236 x 17 pixels (one line).</extracomment>
        <translation>Carpetas IMAP que vigilar</translation>
    </message>
    <message>
        <source>&amp;List the server&apos;s folders</source>
        <extracomment>Button ListFoldersButton, 236 x 25 pixels. The letter after &amp; is the access key.</extracomment>
        <translation>&amp;Listar las carpetas del servidor</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <extracomment>Button CloseButton, 80 x 25 pixels. The letter after &amp; is the access key.</extracomment>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>Password</source>
        <extracomment>A choice of &quot;Sign in with&quot;, 130 pixels wide with its arrow: the password login, beside Microsoft, Google and &quot;Other provider&quot;.</extracomment>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source> (junk)</source>
        <extracomment>After the name of a folder the server keeps junk mail in; keep the leading blank.</extracomment>
        <translation> (spam)</translation>
    </message>
    <message>
        <source> (trash)</source>
        <extracomment>After the name of a folder the server keeps deleted mail in; keep the leading blank.</extracomment>
        <translation> (papelera)</translation>
    </message>
    <message>
        <source>built in</source>
        <translation>integrado</translation>
    </message>
    <message>
        <source>%1, %2, port %3</source>
        <extracomment>The Account dialog&apos;s one-line summary of the server options, e.g. &quot;IMAP, SSL/TLS, port 993&quot;: %1 the protocol, %2 the security, %3 the port.</extracomment>
        <translation>%1, %2, puerto %3</translation>
    </message>
    <message>
        <source>, signs in with the provider</source>
        <extracomment>Added to the summary &quot;IMAP, SSL/TLS, port 993&quot;; keep the leading comma.</extracomment>
        <translation>, acceso con el proveedor</translation>
    </message>
    <message>
        <source>, signs in with %1</source>
        <extracomment>Added to the summary &quot;IMAP, SSL/TLS, port 993&quot;; keep the leading comma. %1 is Microsoft or Google.</extracomment>
        <translation>, acceso con %1</translation>
    </message>
</context>
<context>
    <name>SettingsLookup</name>
    <message>
        <source>the look-up took too long</source>
        <extracomment>A note in &quot;No settings found for %1: %2&quot;, where the notes are joined by &quot;; &quot;: no capital, no full stop.</extracomment>
        <translation>la búsqueda tardó demasiado</translation>
    </message>
    <message>
        <source>from PostOwl&apos;s list of providers (%1)</source>
        <extracomment>Where the settings came from, at the end of the Account dialog&apos;s line &quot;imap.example.com: IMAP, SSL/TLS, port 993, %1.&quot;. %1 names the provider.</extracomment>
        <translation>de la lista de proveedores de PostOwl (%1)</translation>
    </message>
    <message>
        <source>from the domain&apos;s mail exchanger (%1)</source>
        <extracomment>Where the settings came from; %1 names the provider and the mail exchanger.</extracomment>
        <translation>del servidor MX del dominio (%1)</translation>
    </message>
    <message>
        <source>from the domain&apos;s configuration file (%1)</source>
        <extracomment>Where the settings came from; %1 is the file&apos;s address.</extracomment>
        <translation>del archivo de configuración del dominio (%1)</translation>
    </message>
    <message>
        <source>from the domain&apos;s DNS (%1)</source>
        <extracomment>Where the settings came from; %1 names the SRV record.</extracomment>
        <translation>del DNS del dominio (%1)</translation>
    </message>
    <message>
        <source>guessed: %1 answered</source>
        <extracomment>Where the settings came from: a server of that name answered.</extracomment>
        <translation>deducido: respondió %1</translation>
    </message>
    <message>
        <source>“%1” is no e-mail address with a domain, like name@example.com</source>
        <translation>«%1» no es una dirección de correo con dominio, como nombre@example.com</translation>
    </message>
    <message>
        <source>the domain&apos;s configuration file did not come in time</source>
        <translation>el archivo de configuración del dominio no llegó a tiempo</translation>
    </message>
    <message>
        <source>The domain %1 does not exist: please check the address.</source>
        <translation>El dominio %1 no existe: compruebe la dirección.</translation>
    </message>
    <message>
        <source>no SRV or MX records for %1</source>
        <extracomment>A note in &quot;No settings found for %1: %2&quot;, where the notes are joined by &quot;; &quot;: no capital, no full stop.</extracomment>
        <translation>no hay registros SRV ni MX para %1</translation>
    </message>
    <message>
        <source>no SRV records, and the MX points back at %1</source>
        <translation>no hay registros SRV, y el MX apunta de vuelta a %1</translation>
    </message>
    <message>
        <source>the domain&apos;s DNS did not answer in time</source>
        <translation>el DNS del dominio no respondió a tiempo</translation>
    </message>
    <message>
        <source>nothing found for %1, the domain of its MX</source>
        <extracomment>A note in &quot;No settings found for %1: %2&quot;, where the notes are joined by &quot;; &quot;: no capital, no full stop.</extracomment>
        <translation>no se encontró nada para %1, el dominio de su MX</translation>
    </message>
    <message>
        <source>nothing came in time for %1, the domain of its MX</source>
        <translation>no llegó nada a tiempo para %1, el dominio de su MX</translation>
    </message>
    <message>
        <source>no server answered at imap., mail. or pop.%1</source>
        <extracomment>A note in &quot;No settings found for %1: %2&quot;, where the notes are joined by &quot;; &quot;: no capital, no full stop. &quot;imap.&quot;, &quot;mail.&quot; and &quot;pop.&quot; stay as they are.</extracomment>
        <translation>ningún servidor respondió en imap., mail. ni pop.%1</translation>
    </message>
    <message>
        <source>No settings found for %1: %2</source>
        <extracomment>%1 is the domain, %2 the notes why, joined by &quot;; &quot;.</extracomment>
        <translation>No se encontró configuración para %1: %2</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>The settings file %1 holds profiles that PostOwl cannot read (%2), probably after an edit by hand: a lone &quot; in a value hides everything after it. Saving would remove them, so the file was left as it is. Please repair it.</source>
        <extracomment>%1 is the settings file, %2 the names of the profiles it hides.</extracomment>
        <translation>El archivo de configuración %1 contiene perfiles que PostOwl no puede leer (%2), probablemente tras una edición manual: unas comillas &quot; sueltas en un valor ocultan todo lo que les sigue. Al guardar se eliminarían, así que el archivo se ha dejado como estaba. Repárelo, por favor.</translation>
    </message>
</context>
<context>
    <name>SignInAddress</name>
    <message>
        <source>Sign in</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message>
        <source>PostOwl could not open a web browser. Open this address in one to sign in; PostOwl waits for the sign-in for five minutes.</source>
        <translation>PostOwl no pudo abrir un navegador web. Abra esta dirección en uno para iniciar sesión; PostOwl esperará el inicio de sesión durante cinco minutos.</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copiar</translation>
    </message>
</context>
<context>
    <name>TokenEndpoint</name>
    <message>
        <source>Sign in again: the provider no longer accepts this sign-in (%1).</source>
        <translation>Vuelva a iniciar sesión: el proveedor ya no acepta este inicio de sesión (%1).</translation>
    </message>
    <message>
        <source>The provider refused the sign-in (%1).</source>
        <translation>El proveedor rechazó el inicio de sesión (%1).</translation>
    </message>
    <message>
        <source>The provider&apos;s token answer could not be used (HTTP %1).</source>
        <translation>No se pudo usar la respuesta de token del proveedor (HTTP %1).</translation>
    </message>
    <message>
        <source>The provider&apos;s token answer is too large.</source>
        <translation>La respuesta de token del proveedor es demasiado grande.</translation>
    </message>
    <message>
        <source>The provider&apos;s token address did not answer in time.</source>
        <translation>La dirección de token del proveedor no respondió a tiempo.</translation>
    </message>
    <message>
        <source>The provider&apos;s token address could not be reached (%1).</source>
        <translation>No se pudo contactar con la dirección de token del proveedor (%1).</translation>
    </message>
</context>
<context>
    <name>TokenRefresher</name>
    <message>
        <source>The mail server no longer accepts this sign-in. Sign in again.</source>
        <translation>El servidor de correo ya no acepta este inicio de sesión. Vuelva a iniciar sesión.</translation>
    </message>
    <message>
        <source>Sign in with the provider to check this mailbox.</source>
        <translation>Inicie sesión con el proveedor para comprobar este buzón.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>PostOwl is already watching profile %1.</source>
        <translation>PostOwl ya está vigilando el perfil %1.</translation>
    </message>
</context>
</TS>
