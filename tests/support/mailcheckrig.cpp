#include "mailcheckrig.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>

namespace {
// Bounds each wait; qWaitFor returns false when the check is still running after it, and
// checkOnce() and tick() pass that on.
constexpr int CheckTimeoutMs = 5000;
}

MailCheckRig::MailCheckRig(quint16 port, const QString& host)
    : signIn(network, desktop, clock), check(run, settings.store, signIn, clock, desktop, view)
{
    ProfileSettings& settings = run.ProfileSettings;
    settings.ProfileName = QStringLiteral("DEFAULT");
    settings.ServerName = host;
    settings.UserName = QStringLiteral("alice");
    settings.Password = QStringLiteral("s3cret");
    check.setPort(port);
    check.setStateFolder(this->settings.dir.path());
    // Keeps the run's refresh token in step with what sign-in hands out, so a later check uses the
    // newest one.
    QObject::connect(&signIn, &ProfileSignIn::refreshTokenChanged, &check,
                     [this](const QString& refreshToken) { run.OAuthRefreshToken = refreshToken; });
}

bool MailCheckRig::checkOnce()
{
    check.checkNow();
    return QTest::qWaitFor([this] { return !check.isChecking(); }, CheckTimeoutMs);
}

bool MailCheckRig::tick()
{
    const QString starting = QStringLiteral("Starting");
    // Timer1_Timer may decline to start a check; a new "Starting" entry in the status history,
    // e.g. a count going from 2 to 3, is the sign that it did.
    const int before = view.statusHistory.count(starting);
    check.Timer1_Timer();
    if (view.statusHistory.count(starting) == before)
        return false;
    return QTest::qWaitFor([this] { return !check.isChecking(); }, CheckTimeoutMs);
}

FakeDesktop::DialogAction typePassword(const QString& password)
{
    return [password](QDialog& dialog) {
        auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("Text1"));
        // With no field named Text1 the dialog is rejected at once instead of being left waiting.
        if (!field)
            return int(QDialog::Rejected);
        // Enter reaches the default button of a visible dialog only.
        dialog.show();
        field->setText(password);
        QTest::keyClick(field, Qt::Key_Return);
        return dialog.result();
    };
}
