#include "qtdesktop.h"

#include "signinaddress.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileInfo>
#include <QProcess>
#include <QSystemTrayIcon>
#include <QUrl>

namespace {

// How long a beep waits for the sound thread to say whether the sound played.
// Its first answer includes loading libcanberra and reaching the sound server.
constexpr int SoundAnswerWaitMs = 500;

} // namespace

// Most desktops today leave the X bell silent: it is what rings where the
// sound could not be played.
QtDesktop::QtDesktop() : m_bell([] { QApplication::beep(); }) {}

QMessageBox::StandardButton QtDesktop::message(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                               const QString& text, QMessageBox::StandardButtons buttons,
                                               QMessageBox::StandardButton defaultButton)
{
    // A hidden main window would take its message box out of sight with it.
    if (parent && !parent->isVisible())
        parent = nullptr;
    QMessageBox box(icon, title, text, buttons, parent);
    // Texts carry profile names and server replies: shown as they are, never
    // read as markup.
    box.setTextFormat(Qt::PlainText);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return QMessageBox::StandardButton(box.exec());
}

int QtDesktop::execDialog(QDialog& dialog)
{
    return dialog.exec();
}

void QtDesktop::beep()
{
    // The bell stands in for the sound, so it rings before beep() returns,
    // ahead of the SMS and the reader question that follow the beep, and not
    // whenever the sound thread gets to answer. A sound server slower than the
    // wait gets the bell too, and so does mail arriving faster than a sound
    // server answers.
    if (!m_sound.play() || !m_sound.waitPlayed(QDeadlineTimer(SoundAnswerWaitMs)))
        m_bell();
}

bool QtDesktop::startProgram(const QString& commandLine)
{
    // A path with blanks that names a program as a whole is that program, not
    // a program with arguments; a path with blanks and arguments is quoted.
    const QFileInfo whole(commandLine);
    if (whole.isFile() && whole.isExecutable())
        return QProcess::startDetached(whole.absoluteFilePath(), QStringList());
    QStringList arguments = QProcess::splitCommand(commandLine);
    if (arguments.isEmpty())
        return false;
    const QString program = arguments.takeFirst();
    return QProcess::startDetached(program, arguments);
}

void QtDesktop::openUrl(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}

QObject* QtDesktop::openSignInPage(const QUrl& url)
{
    if (QDesktopServices::openUrl(url))
        return nullptr;
    auto* window = new SignInAddress(url);
    window->show();
    return window;
}

bool QtDesktop::trayAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}
