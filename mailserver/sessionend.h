#pragma once

#include <QObject>

// How a POP3 or IMAP session ended, in the same words for both. None while
// it goes on; a count is no end (an IMAP session counts again and idles).
namespace MailSession {
Q_NAMESPACE

enum class End {
    None,
    UserRefused,     // POP3's USER refused
    LoginRefused,    // the password refused: show "Cannot logon", forget the password
    TokenRefused,    // the provider's token refused: refresh it once, or sign in again
    TryLater,        // the login refused for now, not for its password ([IN-USE] and the like)
    LoginImpossible, // LOGINDISABLED, no usable mechanism, or a credential that cannot be sent
    StartTlsRefused, // STARTTLS or STLS not offered or refused: nothing goes out in the clear
    TlsRequired,     // logged in (PREAUTH) before TLS could begin
    FolderRefused,   // EXAMINE failed
    ProtocolError,   // what the server sent breaks the protocol or a limit
    ServerClosed,    // the server said goodbye (IMAP's BYE)
};
Q_ENUM_NS(End)

} // namespace MailSession
