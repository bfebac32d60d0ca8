// Every text of the program's forms shows whole: no label, check box or
// button cuts its text off, and no other control lies over it. Run once at
// 96 dpi and once with QT_SCALE_FACTOR=2, with the free look-alike of the
// forms' font that the demo installs.
// The main window's menu bar needs no "more" button either. All in C and in each language with a .ts file.

#include "about.h"
#include "account.h"
#include "fakeclock.h"
#include "fakedesktop.h"
#include "form1.h"
#include "generalstuff.h"
#include "oauthproviders.h"
#include "passwordentry.h"
#include "recordinghost.h"
#include "serveroptions.h"
#include "smsgateway.h"
#include "temporarystore.h"
#include "translations.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Where a control draws its text, in its own coordinates, and the room it
// gives the text there.
struct TextPlace
{
    QRect drawn;
    QRect room;
};

TextPlace textPlace(QWidget* widget, const QString& text)
{
    const QFontMetrics metrics(widget->font());
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                          -label->margin());
        int flags = int(label->alignment());
        if (label->wordWrap())
            flags |= Qt::TextWordWrap;
        return {metrics.boundingRect(room, flags, text), room};
    }
    auto* button = qobject_cast<QAbstractButton*>(widget);
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool isCheckBox = qobject_cast<QCheckBox*>(button);
    const QRect room = button->style()->subElementRect(
        isCheckBox ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option, button);
    const QSize size = metrics.size(Qt::TextShowMnemonic, text);
    const Qt::Alignment alignment = isCheckBox ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter;
    return {QStyle::alignedRect(button->layoutDirection(), alignment, size, room), room};
}

// Labels and buttons alike keep their text in the property "text".
QString textOf(QWidget* widget)
{
    return widget->property("text").toString();
}

// What a control hides of the controls beneath it, in its parent's
// coordinates: a label without a background of its own only its text.
QRect covered(QWidget* widget)
{
    if (qobject_cast<QLabel*>(widget) && !widget->autoFillBackground())
        return textPlace(widget, textOf(widget)).drawn.translated(widget->pos());
    return widget->geometry();
}

} // namespace

class TestTextFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyTextShowsWhole_data();
    void everyTextShowsWhole();
};

void TestTextFit::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // Another font measures differently: without it this test would prove nothing.
    QVERIFY2(QFontDatabase::families().contains(QStringLiteral("Comic Neue")),
             "the font Comic Neue is not installed (Debian: fonts-comic-neue; scripts/test installs it)");
    // As main() does.
    QFont::insertSubstitution(QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"));
}

void TestTextFit::everyTextShowsWhole_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("language");
    // "Account after a look-up": the longest line a look-up leaves, for a
    // provider that signs in with Microsoft only, in a build without a client ID.
    for (const QString& language : QString("C," POSTOWL_LANGUAGES).split(',', Qt::SkipEmptyParts))
        for (const char* form :
             {"Account", "Account after a look-up", "About", "PasswordEntry", "ServerOptions", "Form1"})
            QTest::addRow("%s %s", form, qPrintable(language)) << form << language;
}

void TestTextFit::everyTextShowsWhole()
{
    QFETCH(QString, form);
    QFETCH(QString, language);
    Translations translations;
    QVERIFY(language == "C" || translations.install({language}));

    TemporaryStore files;
    GeneralStuff run;
    run.ProfileSettings.ProfileName = QStringLiteral("DEFAULT");
    run.ProfileSettings.UserName = QStringLiteral("alice");
    run.ProfileSettings.ServerName = form.endsWith(QLatin1String("look-up")) ? QString() : "pop.example.com";
    // The About box's lines as they read after a check.
    run.ServerGreeting = QStringLiteral("Dovecot (Debian) ready.");
    run.LastCheckTime = QDateTime(QDate(2026, 12, 28), QTime(23, 58, 59));
    FakeDesktop desktop;
    RecordingHost host;
    FakeClock clock;

    std::unique_ptr<QWidget> dialog;
    if (form.startsWith(QLatin1String("Account")))
        dialog =
            std::make_unique<Account>(run, files.store, desktop, host, QString::fromLatin1(SmsGatewayHost));
    else if (form == QLatin1String("ServerOptions"))
        dialog = std::make_unique<ServerOptions>();
    else if (form == QLatin1String("About"))
        dialog = std::make_unique<About>(run, desktop);
    else if (form == QLatin1String("Form1"))
        dialog = std::make_unique<Form1>(run, files.store, desktop, clock);
    else
        dialog = std::make_unique<PasswordEntry>(run.ProfileSettings);
    if (form.endsWith(QLatin1String("look-up"))) { // the user name "alice" made an address
        QTest::keyClicks(dialog->findChild<QLineEdit*>("Text2"), "@outlook.com");
        QTRY_VERIFY(dialog->findChild<QLabel*>(QStringLiteral("LookupLine"))->text().endsWith(u'.'));
    }
    if (auto* options = qobject_cast<ServerOptions*>(dialog.get())) {
        // The longest sentence its sign-in line shows: what to do without a client ID.
        const QList<OAuthProvider> presets = OAuthProviders::presets();
        options->setSignInStatus(std::max_element(presets.cbegin(), presets.cend(), [](auto& a, auto& b) {
                                     return a.withoutClientId.size() < b.withoutClientId.size();
                                 })->withoutClientId);
    }
    if (auto* window = qobject_cast<Form1*>(dialog.get())) {
        // The widest word of the status line, a four-digit count among them.
        QStringList words;
        for (const char* word : {"Starting", "Checking Mail", "Cannot logon", "Invalid UserID", "Problem."})
            words.append(QCoreApplication::translate("MailCheck", word));
        words << QCoreApplication::translate("NewMailNotification", "No messages")
              << QCoreApplication::translate("NewMailNotification", "%n message(s)", nullptr, 9999);
        const QFontMetrics metrics(window->findChild<QLabel*>("StatusText")->font());
        window->setStatusText(*std::max_element(words.cbegin(), words.cend(), [&](auto& a, auto& b) {
            return metrics.horizontalAdvance(a) < metrics.horizontalAdvance(b);
        }));
    }
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));

    QStringList faults;
    for (QWidget* widget : dialog->findChildren<QWidget*>()) {
        if (!qobject_cast<QLabel*>(widget) && !qobject_cast<QAbstractButton*>(widget))
            continue;
        const QString text = textOf(widget);
        if (text.isEmpty() || !widget->isVisible())
            continue;
        const TextPlace place = textPlace(widget, text);
        const QString where = widget->objectName() + QStringLiteral(" \"") + text + QLatin1Char('"');
        if (!place.room.contains(place.drawn))
            faults.append(QStringLiteral("%1 needs %2x%3, has %4x%5")
                              .arg(where)
                              .arg(place.drawn.width())
                              .arg(place.drawn.height())
                              .arg(place.room.width())
                              .arg(place.room.height()));
        // A control stacked above this one must not lie over its text.
        const QRect drawn = place.drawn.translated(widget->pos());
        const QObjectList siblings = widget->parentWidget()->children();
        for (qsizetype above = siblings.indexOf(widget) + 1; above < siblings.size(); ++above) {
            auto* sibling = qobject_cast<QWidget*>(siblings.at(above));
            if (sibling && sibling->isVisible() && covered(sibling).intersects(drawn))
                faults.append(where + QStringLiteral(" lies under ") + sibling->objectName());
        }
    }
    if (auto* extension = dialog->findChild<QToolButton*>("qt_menubar_ext_button");
        extension && extension->isVisible())
        faults.append("the menu captions do not fit the bar");
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestTextFit)
#include "tst_textfit.moc"
