/*
 * Translates a session's end into the scheduler's kinds: each refusal the user can act on keeps a
 * kind of its own, and every other end, None included, becomes SocketError.
 */
#include "checkoutcome.h"

CheckOutcome::End CheckOutcome::endOf(MailSession::End end)
{
    switch (end) {
    case MailSession::End::UserRefused:
        return End::InvalidUser;
    case MailSession::End::LoginRefused:
        return End::CannotLogon;
    case MailSession::End::TokenRefused:
        return End::TokenRefused;
    case MailSession::End::TryLater:
        return End::TryLater;
    case MailSession::End::LoginImpossible:
        return End::LoginImpossible;
    case MailSession::End::ServerClosed:
        return End::ServerClosed;
    // These have no kind of their own in CheckOutcome::End, so they leave the switch and take the
    // failed-connection result below.
    case MailSession::End::None:
    case MailSession::End::StartTlsRefused:
    case MailSession::End::TlsRequired:
    case MailSession::End::FolderRefused:
    case MailSession::End::ProtocolError:
        break;
    }
    // What the user can only take as a failed connection: said as one.
    return End::SocketError;
}
