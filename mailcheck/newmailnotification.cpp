#include "newmailnotification.h"

#include "blanks.h"
#include "clock.h"
#include "desktop.h"
#include "generalstuff.h"
#include "mailcheckview.h"
#include "programinfo.h"
#include "statuscolors.h"

#include <QCoreApplication>

NewMailNotification::NewMailNotification(GeneralStuff& run, Clock& clock, Desktop& desktop,
                                         MailCheckView& view)
    : m_run(run), m_clock(clock), m_desktop(desktop), m_view(view)
{
}

namespace {

QString statusOf(int count)
{
    if (count == 0) {
        //: Status line of the main window (on red) and the window title: the
        //: mailbox is empty. At most about 20 letters: the line is 233 pixels
        //: wide in a large bold font.
        return QCoreApplication::translate("NewMailNotification", "No messages");
    }
    //: Status line of the main window (on green), the window title and the
    //: notification: the number of messages waiting. At most about 20 letters
    //: with a four-digit count: the line is 233 pixels wide in a large bold font.
    return QCoreApplication::translate("NewMailNotification", "%n message(s)", nullptr, count);
}

} // namespace

void NewMailNotification::showCount(int count)
{
    const bool mailWaiting = count != 0;
    const QString status = statusOf(count);
    m_view.setStatusColor(mailWaiting ? StatusColors::mailWaiting() : StatusColors::failure());
    m_view.setStatusText(status);
    m_view.setMailIcon(mailWaiting);
    m_view.setTitle(m_run.ProfileSettings.NameInBar + QStringLiteral(" - ") + status);
}

void NewMailNotification::handleCount(int count, std::optional<bool> arrived, const QString& senders)
{
    const bool mailWaiting = count != 0;
    const QString status = statusOf(count);
    showCount(count);
    m_run.LastCheckTime = m_clock.now();

    const int previousCount = m_run.LastMessageCount;
    // Recorded before anything is sent, so an SMS composed while the reader
    // question is still open carries this check's count, and before the tray,
    // whose picture shows it.
    m_run.LastMessageCount = count;
    m_view.UpdateTrayIcon();

    // Notify only once: a count that did not change, or with IMAP a count
    // that no new message raised (mail read elsewhere lowers it), stays quiet.
    const bool same = arrived ? !*arrived : count == previousCount;
    const bool announce = mailWaiting && !(m_run.ProfileSettings.NotifyOnce != 0 && same);
    if (!announce && count < previousCount) {
        if (mailWaiting)
            m_view.lowerNewMail(announcement(status));
        else
            m_view.withdrawNewMail();
    }
    if (announce)
        notify(status, senders);
}

QString NewMailNotification::announcement(const QString& status) const
{
    const QString& name = m_run.ProfileSettings.NameInBar;
    return name.isEmpty() ? status : name + QStringLiteral(" - ") + status;
}

void NewMailNotification::notify(const QString& status, const QString& senders)
{
    const ProfileSettings& settings = m_run.ProfileSettings;
    // A notification that plays the sound itself replaces the beep: one
    // sound for one notification.
    const bool soundWithNotification = settings.PlaySound == 1 && m_view.notificationPlaysSound();
    if (settings.PlaySound == 1 && !soundWithNotification)
        m_desktop.beep();
    m_view.announceNewMail(announcement(status), senders, soundWithNotification);

    if (!trimBlanks(settings.SMSMobile).isEmpty() && !trimBlanks(settings.SMSUserID).isEmpty() &&
        !trimBlanks(settings.SMSPassword).isEmpty())
        m_view.SendSMSNotify();

    // A check that completes while the question is open neither asks again nor starts the reader.
    if (settings.StartReader != 1 || m_run.ReaderQuestionOpen)
        return;
    if (settings.AskBefore == 0) {
        m_view.mnuReader_Click();
        return;
    }
    m_run.ReaderQuestionOpen = true;
    const auto answer = m_desktop.message(
        m_view.dialogParent(), QMessageBox::Question, ProgramInfo::title(),
        //: The blank before the question mark is PostOwl's own.
        QCoreApplication::translate("NewMailNotification", "Do you want to start your mail reader ?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer == QMessageBox::Yes)
        m_view.mnuReader_Click();
    m_run.ReaderQuestionOpen = false;
}
