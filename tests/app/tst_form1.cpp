/*
 * Drives the main window with Qt Test. Most tests build a ProgramRun, write a profile and call
 * Form_Load, which reads the profile and starts the checks, so it comes before anything else. They
 * then check the window title, the tray icon and its tooltip, the status label, the stored
 * settings, and what the fake desktop recorded: dialogs, messages and beeps. Mail checks talk to a
 * scripted line server, whose connection count and received lines show what the form sent. The
 * tray badge is read back pixel by pixel by a helper that finds white glyphs between red. A few
 * tests use real parts instead: the built executable stopped with SIGTERM, a script started
 * through the real desktop, and a real message box.
 */
#include "deferredstyleicons.h"
#include "fakeclock.h"
#include "fakedesktop.h"
#include "form1.h"
#include "generalstuff.h"
#include "programrun.h"
#include "qtdesktop.h"
#include "resources/mailbox-flag-up.xpm"
#include "scramblepassword.h"
#include "settingsstore.h"
#include "traybadge.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// Registered so the enum can be a column in trayClicks_data and be read back with QFETCH.
Q_DECLARE_METATYPE(QSystemTrayIcon::ActivationReason)

namespace {

// Looks the label up by object name. findChild gives null when there is none, and the callers
// dereference the result directly.
QLabel* statusText(Form1& form)
{
    return form.findChild<QLabel*>("StatusText");
}

// The badge's glyphs as a reader finds them: white pixels (the mailbox has none)
// with red on both sides in their row; neighbouring columns make one glyph.
QList<QRect> badgeGlyphs(const QImage& picture)
{
    // Keyed by x so that iteration runs left to right. Each column collects the bounding box of
    // its white pixels over all rows.
    QMap<int, QRect> columns;
    for (int y = 0; y < picture.height(); ++y) {
        QList<int> red;
        // A pixel counts as red when red is above 150 and green and blue are both below 100. Only
        // the x positions are kept, in increasing order.
        for (int x = 0; x < picture.width(); ++x)
            if (const QColor c = picture.pixelColor(x, y); c.red() > 150 && c.green() < 100 && c.blue() < 100)
                red.append(x);
        // Scans only between the first and last red pixel of the row. With no red, value() gives 0
        // for both ends, so the loop is empty and white outside the badge is never counted. A row
        // with a single red pixel also gives an empty range.
        for (int x = red.value(0); x < red.value(red.size() - 1); ++x)
            if (const QColor c = picture.pixelColor(x, y); qMin(c.green(), c.blue()) > 240)
                columns[x] |= QRect(x, y, 1, 1);
    }
    QList<QRect> glyphs;
    // Adjacent columns join the current glyph and a gap starts a new one. For example, white
    // columns 5, 6, 7 and 10, 11 give two glyphs, because 7 + 1 is 8, not 10.
    for (auto column = columns.cbegin(); column != columns.cend(); ++column) {
        if (glyphs.isEmpty() || glyphs.last().right() + 1 != column.key())
            glyphs.append(QRect());
        // Uniting with the null QRect just appended gives the column's own box, so the first
        // column sets the glyph's bounds.
        glyphs.last() |= column.value();
    }
    return glyphs;
}

} // namespace

// Each private slot is one test. A slot ending in _data supplies the rows for the slot of the same
// name without the suffix.
class TestForm1 : public QObject
{
    Q_OBJECT

private slots:
    // Test mode makes QStandardPaths point at test locations, so runs never touch the user's real
    // configuration.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void profileWithoutServerEndsWithMessage();
    void noCheckBehindNoConfigurationMessage();
    void startUpChecksAndTitleFollows();
    void serverAppliedAtStartUpStartsChecks();
    void accountDialogPausesChecksButRunningOneCompletes();
    void menuBar();
    void trayClicks_data();
    void trayClicks();
    void trayClicksIgnoredWhileReaderQuestionOpen();
    void trayClicksIgnoredWhileModalWindowOpen();
    void tooltipCutTo63Characters();
    void trayPictureShowsCount_data();
    void trayPictureShowsCount();
    void closeBoxHides_data();
    void closeBoxHides();
    void startInTray_data();
    void startInTray();
    void exitNoKeepsChecking();
    void exitYesSavesPositionInTwips_data();
    void exitYesSavesPositionInTwips();
    void terminateSignalEndsLikeExit();
    void endingMinimisedKeepsStoredPosition();
    void storedPositionOffScreenIgnored_data();
    void storedPositionOffScreenIgnored();
    void mailboxMenuFollowsReader();
    void readerReallyStartsWithArgument_data();
    void readerReallyStartsWithArgument();
    void messageBoxShowsMarkupAsText();
    void alwaysOnTop();
};

void TestForm1::profileWithoutServerEndsWithMessage()
{
    ProgramRun program;
    // Writes only a user name, so the profile exists but has no server.
    program.files->store.save("Home Office", "UserName", "left over");
    ProfileSettings shown;
    // Records the settings the dialog was opened with, then returns its result without pressing
    // any button.
    program.desktop.handleNextDialog([&](QDialog& dialog) {
        shown = program.run.ProfileSettings;
        return dialog.result();
    });
    QSignalSpy unloaded(&program.form(), &Form1::unloaded);
    // Form_Load returns false when it ends without a usable profile.
    QVERIFY(!program.form().Form_Load("Home Office"));
    QCOMPARE(program.desktop.shownDialogs, QStringList("Account"));
    // The dialog saw only the start-up defaults.
    QCOMPARE(shown.Interval, qint16(5));
    QCOMPARE(shown.UserName, QString());
    QCOMPARE(program.desktop.messages.size(), 1);
    const FakeDesktop::Message& message = program.desktop.messages.first();
    QCOMPARE(message.text, QString("No valid configuration for profile Home Office found."));
    QCOMPARE(message.icon, QMessageBox::Warning);
    QCOMPARE(message.title, QString("PostOwl 1.5"));
    QCOMPARE(unloaded.count(), 1);
    // Never shown, never placed: written as "not set" for the desktop to place next time.
    QCOMPARE(program.stored("Home Office", "WIN-X"), QString("-1"));
    QCOMPARE(program.stored("Home Office", "WIN-Y"), QString("-1"));
    // Unloading leaves no check timer running.
    QVERIFY(!program.form().mailCheck().isTicking());
}

void TestForm1::noCheckBehindNoConfigurationMessage()
{
    ProgramRun program;
    // The start-up dialog is closed without a server, which resumes checks.
    program.desktop.handleNextDialog([](QDialog& dialog) {
        // Command2 closes the dialog without applying, so the server fields stay empty.
        dialog.findChild<QPushButton*>("Command2")->click();
        return dialog.result();
    });
    bool ticking = true;
    QString status = "not asked";
    // whileOpen runs while the message box is up, which lets the test look at the form behind it.
    program.desktop.whileOpen = [&](const FakeDesktop::Message&) {
        // Samples the timer at the moment the message appears.
        ticking = program.form().mailCheck().isTicking();
        // Longer than the first tick (100 ms) of a run that checks.
        QTest::qWait(300);
        // After waiting past the first tick, the label must still be empty, which shows that no
        // check ran behind the message.
        status = statusText(program.form())->text();
    };
    QVERIFY(!program.form().Form_Load("DEFAULT"));
    QCOMPARE(program.desktop.messages.size(), 1);
    QVERIFY(!ticking);
    QCOMPARE(status, QString());
    QCOMPARE(program.desktop.shownDialogs, QStringList("Account"));
    // Zero connections confirms that no check reached the server at all.
    QCOMPARE(program.server.connections, 0);
}

void TestForm1::startUpChecksAndTitleFollows()
{
    ProgramRun program;
    // "+OK 3 120" reports three messages, which the status, title and tooltip are expected to
    // show.
    program.server.replies.insert("STAT", ScriptedLineServer::Response::reply("+OK 3 120\r\n"));
    program.writeProfile("DEFAULT");
    Form1& form = program.form();
    QSignalSpy notes(&form, &Form1::verboseNote);
    QVERIFY(form.Form_Load("DEFAULT"));
    // Before the check finishes, the title is just the profile's name.
    QCOMPARE(form.windowTitle(), QString("Home"));
    QCOMPARE(form.trayIcon().toolTip(), QString("Home"));
    // At this point the tray and the window share one icon, compared by cacheKey.
    QCOMPARE(form.trayIcon().icon().cacheKey(), form.windowIcon().cacheKey());
    QVERIFY(form.isVisible());
    // QTRY polls, because the check runs asynchronously.
    QTRY_COMPARE(statusText(form)->text(), QString("3 message(s)"));
    QCOMPARE(form.windowTitle(), QString("Home - 3 message(s)"));
    QCOMPARE(form.trayIcon().toolTip(), QString("Home - 3 message(s)"));
    // After the check the tray icon carries a badge. At 22 px the count 3 is a single glyph.
    QCOMPARE(badgeGlyphs(form.trayIcon().icon().pixmap(22).toImage()).size(), 1);
    // A check that found mail turns the status background pure green.
    QCOMPARE(statusText(form)->palette().color(QPalette::Window), QColor(0, 255, 0));
    QVERIFY(!form.windowIcon().isNull());
    // New mail gives exactly one beep.
    QCOMPARE(program.desktop.beeps, 1);
    // The second line the server received must carry the stored password as typed.
    QCOMPARE(program.server.receivedLines.at(1), QByteArray("PASS s3cret\r\n"));
    // A check that fails keeps title and icon, and its tooltip says why.
    program.server.replies.insert("PASS", ScriptedLineServer::Response::reply("-ERR [AUTH] no\r\n"));
    form.mnuRefresh_Click();
    QTRY_COMPARE(statusText(form)->text(), QString("Cannot logon"));
    // The tooltip is the last good title, then the server's reply on a new line.
    QCOMPARE(form.trayIcon().toolTip(), QString("Home - 3 message(s)\nThe server said: -ERR [AUTH] no"));
    form.setTitle("PostOwl 1.5 - Home"); // as Apply does: the tooltip still starts with the mailbox's
    form.UpdateTrayIcon();
    // The mailbox part comes from the tray's own text, not from the new window title.
    QCOMPARE(form.trayIcon().toolTip(), QString("Home\nThe server said: -ERR [AUTH] no"));
    // The first paint is said once, for the bench's cold start.
    form.repaint();
    // Form_Load's show plus this repaint still give exactly one note.
    QCOMPARE(notes.count(), 1);
    QCOMPARE(notes.at(0).at(0).toString(), QString("Window shown"));
}

void TestForm1::serverAppliedAtStartUpStartsChecks()
{
    ProgramRun program;
    program.desktop.handleNextDialog([](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("Text1")->setText("127.0.0.1");
        dialog.findChild<QLineEdit*>("Text2")->setText("alice");
        dialog.findChild<QLineEdit*>("Text3")->setText("s3cret");
        // Command1 applies the fields and Command2 closes the dialog. Both are needed for the
        // profile to be saved and checks to resume.
        dialog.findChild<QPushButton*>("Command1")->click();
        dialog.findChild<QPushButton*>("Command2")->click();
        return dialog.result();
    });
    Form1& form = program.form();
    QVERIFY(form.Form_Load("New"));
    QVERIFY(program.desktop.messages.isEmpty());
    // A server applied in the start-up dialog is enough for the first check to connect.
    QTRY_COMPARE(program.server.connections, 1);
    QTRY_COMPARE(statusText(form)->text(), QString("No messages"));
    QCOMPARE(program.server.receivedLines.value(1), QByteArray("PASS s3cret\r\n"));
    // The password is stored scrambled and compared with ScramblePassword of the same text.
    QCOMPARE(program.stored("New", "Password"), ScramblePassword("s3cret"));
}

void TestForm1::accountDialogPausesChecksButRunningOneCompletes()
{
    ProgramRun program;
    // A slow server: the first check is still under way when the dialog opens.
    program.server.greeting = ScriptedLineServer::Response::split({"", "+OK slow\r\n"}, 300);
    program.writeProfile("DEFAULT", "AlwaysOnTop=1");
    Form1& form = program.form();
    QVERIFY(form.Form_Load("DEFAULT"));
    // Waits until the check is under way before the dialog opens.
    QTRY_VERIFY(form.mailCheck().isChecking());

    bool paused = false;
    bool topMostDropped = false;
    bool completedWhileOpen = false;
    bool timerResumedByCheck = false;
    // Everything is sampled inside the handler, because the dialog is modal and only there is its
    // open state visible.
    program.desktop.handleNextDialog([&](QDialog& dialog) {
        paused = !form.mailCheck().isTicking();
        // The stays-on-top flag must be off while the dialog is open and must come back once it
        // closes.
        topMostDropped = !form.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        // The running check still finishes within 5 s, even though ticking is paused.
        completedWhileOpen = QTest::qWaitFor([&] { return statusText(form)->text() == "No messages"; }, 5000);
        // Finishing that check restarts the timer while the dialog is still open.
        timerResumedByCheck = form.mailCheck().isTicking();
        dialog.findChild<QPushButton*>("Command2")->click();
        return dialog.result();
    });
    form.mnuAccount_Click();
    QVERIFY(paused);
    QVERIFY(topMostDropped);
    QVERIFY(completedWhileOpen);
    QVERIFY(timerResumedByCheck);
    QVERIFY(form.mailCheck().isTicking());
    QVERIFY(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

void TestForm1::menuBar()
{
    ProgramRun program;
    Form1& form = program.form();
    QStringList captions;
    // Every top-level entry is a plain action with no submenu.
    for (QAction* action : form.menuBar()->actions()) {
        captions.append(action->text());
        QVERIFY(!action->menu());
    }
    QCOMPARE(captions, QStringList({"E&xit", "&Account", "&Mailbox", "&Refresh", "&?"}));
    QCOMPARE(statusText(form)->font().family(), QString("Comic Sans MS"));
    QVERIFY(statusText(form)->font().bold());
    // Compares 15.75 points exactly, as a pointSizeF value.
    QCOMPARE(statusText(form)->font().pointSizeF(), 15.75);
    // The bar's "more" arrow, read when first drawn, is the style's own.
    DeferredStyleIcons deferred(QStringLiteral("Fusion"));
    const QImage drawn =
        deferred.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(16).toImage();
    QVERIFY(!drawn.isNull());
    // The drawn arrow must match, pixel for pixel, the Fusion base style's own icon at 16 px.
    QCOMPARE(
        drawn,
        deferred.baseStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(16).toImage());
}

void TestForm1::trayClicks_data()
{
    QTest::addColumn<QSystemTrayIcon::ActivationReason>("reason");
    QTest::addColumn<bool>("shown");

    // Every activation reason except Unknown shows the hidden window.
    QTest::newRow("left click") << QSystemTrayIcon::Trigger << true;
    QTest::newRow("double click") << QSystemTrayIcon::DoubleClick << true;
    QTest::newRow("right click") << QSystemTrayIcon::Context << true;
    QTest::newRow("middle click") << QSystemTrayIcon::MiddleClick << true;
    QTest::newRow("unknown") << QSystemTrayIcon::Unknown << false;
}

void TestForm1::trayClicks()
{
    QFETCH(QSystemTrayIcon::ActivationReason, reason);
    QFETCH(bool, shown);

    ProgramRun program;
    // SysTray=1 makes Form_Load leave the window hidden in the tray, so a tray click is what shows
    // it.
    program.writeProfile("DEFAULT", "SysTray=1");
    Form1& form = program.form();
    QVERIFY(form.Form_Load("DEFAULT"));
    QVERIFY(!form.isVisible());
    // Emits the tray icon's signal directly, as the platform would.
    emit form.trayIcon().activated(reason);
    QCOMPARE(form.isVisible(), shown);
}

void TestForm1::trayClicksIgnoredWhileReaderQuestionOpen()
{
    ProgramRun program;
    program.writeProfile("DEFAULT", "SysTray=1");
    Form1& form = program.form();
    QVERIFY(form.Form_Load("DEFAULT"));
    // While the flag is set, a tray click is ignored. Clearing it lets the same click show the
    // window.
    program.run.ReaderQuestionOpen = true;
    form.trayActivated(QSystemTrayIcon::Trigger);
    QVERIFY(!form.isVisible());
    program.run.ReaderQuestionOpen = false;
    form.trayActivated(QSystemTrayIcon::Trigger);
    QVERIFY(form.isVisible());
}

void TestForm1::trayClicksIgnoredWhileModalWindowOpen()
{
    ProgramRun program;
    program.writeProfile("DEFAULT", "SysTray=1");
    Form1& form = program.form();
    QVERIFY(form.Form_Load("DEFAULT"));
    // Any open modal window blocks tray clicks, and closing it lets them through.
    QDialog prompt;
    prompt.setModal(true);
    prompt.show();
    form.trayActivated(QSystemTrayIcon::Trigger);
    QVERIFY(!form.isVisible());
    prompt.close();
    form.trayActivated(QSystemTrayIcon::Trigger);
    QVERIFY(form.isVisible());
}

void TestForm1::tooltipCutTo63Characters()
{
    ProgramRun program;
    // 56 characters, so that together with " - No messages" (14) the title is exactly 70.
    const QString longName(70 - QString(" - No messages").size(), QLatin1Char('n'));
    program.writeProfile("DEFAULT", "NameInBar=" + longName);
    Form1& form = program.form();
    QVERIFY(form.Form_Load("DEFAULT"));
    // Waits for the check to add its result to the title.
    QTRY_COMPARE(form.windowTitle().size(), 70);
    // The tooltip keeps only the first 63 characters of the 70-character title.
    QCOMPARE(form.trayIcon().toolTip(), form.windowTitle().left(63));
}

void TestForm1::trayPictureShowsCount_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("glyphs"); // "99+" is three

    QTest::newRow("16 px") << QSize(16, 16) << 1.0 << 7 << 1;
    QTest::newRow("22 px") << QSize(22, 22) << 1.0 << 42 << 2;
    QTest::newRow("24 px, above 99") << QSize(24, 24) << 1.0 << 100 << 3;
    QTest::newRow("32 px") << QSize(32, 32) << 1.0 << 99 << 2;
    // At ratio 2 a 16 px icon is 32 by 32 device pixels. Any count above 99 is expected to give
    // three glyphs.
    QTest::newRow("16 px at 2x, above 99") << QSize(16, 16) << 2.0 << 5000 << 3;
    QTest::newRow("32 px at 2x") << QSize(32, 32) << 2.0 << 3 << 1;
}

void TestForm1::trayPictureShowsCount()
{
    QFETCH(QSize, size);
    QFETCH(qreal, ratio);
    QFETCH(int, count);
    QFETCH(int, glyphs);
    // pixmap(size, ratio) returns device pixels, so the image should be size times ratio, which
    // the next line checks.
    const QImage image = TrayBadge::icon(QPixmap(mailbox_flag_up), count).pixmap(size, ratio).toImage();
    QCOMPARE(image.size(), size * ratio);
    const QList<QRect> found = badgeGlyphs(image);
    QCOMPARE(found.size(), glyphs);
    // A digit five pixels high at least, the plus of "99+" shorter.
    for (const QRect& glyph : found)
        QVERIFY(glyph == found.value(2) ? glyph.height() < found.first().height() : glyph.height() >= 5);
}

void TestForm1::closeBoxHides_data()
{
    QTest::addColumn<bool>("tray");
    QTest::newRow("with a tray: hidden") << true;
    QTest::newRow("without a tray: minimised") << false;
}

void TestForm1::closeBoxHides()
{
    QFETCH(bool, tray);
    ProgramRun program;
    program.desktop.tray = tray;
    program.writeProfile("DEFAULT");
    Form1& form = program.form();
    QSignalSpy unloaded(&form, &Form1::unloaded);
    QVERIFY(form.Form_Load("DEFAULT"));
    // close() returns false because the close is refused. With a tray the window hides; without
    // one it minimises. There is no unload and checks go on.
    QVERIFY(!form.close());
    QCOMPARE(form.isVisible(), !tray);
    QCOMPARE(form.isMinimized(), !tray);
    QCOMPARE(unloaded.count(), 0);
    // Either waiting for the next tick or being in the middle of a check counts as still checking.
    QVERIFY(form.mailCheck().isTicking() || form.mailCheck().isChecking());
}

void TestForm1::startInTray_data()
{
    // Uses the same tray and no-tray rows.
    closeBoxHides_data();
}

void TestForm1::startInTray()
{
    QFETCH(bool, tray);
    ProgramRun program;
    program.desktop.tray = tray;
    program.writeProfile("DEFAULT", "SysTray=1");
    Form1& form = program.form();
    QVERIFY(form.Form_Load("DEFAULT"));
    // Without a tray the window must stay within the user's reach.
    QCOMPARE(form.isVisible(), !tray);
    QCOMPARE(form.isMinimized(), !tray);
}

void TestForm1::exitNoKeepsChecking()
{
    ProgramRun program;
    program.writeProfile("DEFAULT");
    Form1& form = program.form();
    QVERIFY(form.Form_Load("DEFAULT"));
    // Waits until the first check has ended, so the ticking verified below is the timer between
    // checks.
    QTRY_VERIFY(!form.mailCheck().isChecking() && program.server.connections == 1);
    QSignalSpy unloaded(&form, &Form1::unloaded);
    program.desktop.answerNext(QMessageBox::No);
    form.mnuExit_Click();
    const FakeDesktop::Message& question = program.desktop.messages.last();
    QCOMPARE(question.text, QString("Do you really want to terminate PostOwl ?"));
    QCOMPARE(question.title, QString("PostOwl"));
    QCOMPARE(question.defaultButton, QMessageBox::Yes);
    QCOMPARE(question.icon, QMessageBox::Question);
    QCOMPARE(unloaded.count(), 0);
    QVERIFY(form.mailCheck().isTicking());
    // Refusing to exit writes nothing, so the position key stays absent.
    QCOMPARE(program.stored("DEFAULT", "WIN-X"), QString("absent"));
}

void TestForm1::exitYesSavesPositionInTwips_data()
{
    QTest::addColumn<QPoint>("place");
    QTest::newRow("on screen") << QPoint(100, 60);
    QTest::newRow("dragged above the top edge") << QPoint(100, -40);
}

void TestForm1::exitYesSavesPositionInTwips()
{
    QFETCH(QPoint, place);
    ProgramRun program;
    program.writeProfile("DEFAULT");
    Form1& form = program.form();
    QVERIFY(form.Form_Load("DEFAULT"));
    form.move(place);
    QSignalSpy unloaded(&form, &Form1::unloaded);
    program.desktop.answerNext(QMessageBox::Yes);
    form.mnuExit_Click();
    QCOMPARE(unloaded.count(), 1);
    // Twips per pixel is 1440 / dpi. At 96 dpi that is 15, so an x of 100 is stored as 1500.
    const double twips = 1440.0 / form.logicalDpiX();
    QCOMPARE(program.stored("DEFAULT", "WIN-X"), QString::number(qRound(form.pos().x() * twips)));
    QCOMPARE(program.stored("DEFAULT", "WIN-Y"), QString::number(qRound(form.pos().y() * twips)));
    // Exiting removes the tray icon and stops the timer.
    QVERIFY(!form.trayIcon().isVisible());
    QVERIFY(!form.mailCheck().isTicking());

    // The next start puts the window back where it was.
    ProgramRun next(program.files->fileName());
    QVERIFY(next.form().Form_Load("DEFAULT"));
    QCOMPARE(next.form().x(), form.x());
    // x always comes back. y comes back only when it was not negative, matching the negative rows
    // of storedPositionOffScreenIgnored.
    QCOMPARE(next.form().y() == form.y(), place.y() >= 0);
}

void TestForm1::terminateSignalEndsLikeExit()
{
    ProgramRun program;
    // Where the real program looks for its settings under XDG_CONFIG_HOME.
    const QTemporaryDir home;
    program.files =
        std::make_unique<TemporaryStore>(TemporaryStore::AtFile{home.filePath("POSTOWL/POSTOWL.conf")});
    program.writeProfile("DEFAULT");
    // Syncs so the child process reads the profile from disk.
    program.files->settings.sync();

    QProcess postowl;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", home.path());
    // The offscreen platform lets the executable run without a display.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // Points the program's checks at this test's server, whose connection count shows when the
    // program is up.
    environment.insert("POSTOWL_POP3_PORT", QString::number(program.server.port()));
    postowl.setProcessEnvironment(environment);
    postowl.start(POSTOWL_EXECUTABLE, QStringList());
    QVERIFY(postowl.waitForStarted());
    // Its first check shows the run is up, signal handling included.
    QTRY_COMPARE_WITH_TIMEOUT(program.server.connections, 1, 10000);
    postowl.terminate(); // SIGTERM, as a logout sends it
    QVERIFY(postowl.waitForFinished(10000));
    // A normal exit with code 0 and both coordinates stored as integers shows that SIGTERM took
    // the saving exit path.
    QCOMPARE(postowl.exitStatus(), QProcess::NormalExit);
    QCOMPARE(postowl.exitCode(), 0);
    bool number = false;
    program.stored("DEFAULT", "WIN-X").toInt(&number);
    QVERIFY(number);
    program.stored("DEFAULT", "WIN-Y").toInt(&number);
    QVERIFY(number);
}

void TestForm1::endingMinimisedKeepsStoredPosition()
{
    ProgramRun program;
    program.writeProfile("DEFAULT", "WIN-X=300;WIN-Y=450");
    Form1& form = program.form();
    QVERIFY(form.Form_Load("DEFAULT"));
    form.showMinimized();
    QTRY_VERIFY(form.isMinimized());
    // A move while minimised must not change what Form_Unload stores, so 300 and 450 survive.
    form.move(200, 200);
    form.Form_Unload();
    QCOMPARE(program.stored("DEFAULT", "WIN-X"), QString("300"));
    QCOMPARE(program.stored("DEFAULT", "WIN-Y"), QString("450"));
}

void TestForm1::storedPositionOffScreenIgnored_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("moved");

    // At 96 dpi, 1500 twips is 100 px.
    QTest::newRow("on screen") << "WIN-X=1500;WIN-Y=1500" << true;
    QTest::newRow("far beyond the screen") << "WIN-X=32000;WIN-Y=32000" << false;
    // The offscreen screen is 800 x 800 pixels: the corner is on it, the title bar is not.
    QTest::newRow("title bar beyond the right edge") << "WIN-X=11850;WIN-Y=1500" << false;
    QTest::newRow("title bar below the bottom edge") << "WIN-X=1500;WIN-Y=11925" << false;
    // 99999 does not fit in 16 bits.
    QTest::newRow("outside 16 bits") << "WIN-X=99999;WIN-Y=99999" << false;
    QTest::newRow("negative") << "WIN-X=-1500;WIN-Y=-1500" << false;
    // A negative value on one axis still lets the other axis move the window.
    QTest::newRow("one edge only") << "WIN-X=1500;WIN-Y=-1" << true;
    QTest::newRow("top edge only") << "WIN-X=-600;WIN-Y=1500" << true;
}

void TestForm1::storedPositionOffScreenIgnored()
{
    QFETCH(QString, stored);
    QFETCH(bool, moved);

    ProgramRun program;
    program.writeProfile("DEFAULT", stored);
    Form1& form = program.form();
    // Taken before loading, to show that an ignored position leaves the window where it was.
    const QPoint before = form.pos();
    QVERIFY(form.Form_Load("DEFAULT"));
    // The pixel value of 1500 twips at this dpi, for example 100 at 96 dpi.
    const int expected = qRound(1500 / (1440.0 / form.logicalDpiX()));
    // An axis matches only when the row moves the window and that axis was not negative.
    QCOMPARE(form.x() == expected, moved && !stored.contains("WIN-X=-"));
    QCOMPARE(form.y() == expected, moved && !stored.contains("WIN-Y=-"));
    if (!moved)
        QCOMPARE(form.pos(), before);
}

void TestForm1::mailboxMenuFollowsReader()
{
    ProgramRun program;
    // An empty reader command disables the Mailbox menu item.
    program.writeProfile("DEFAULT", "MailReader=");
    Form1& form = program.form();
    QVERIFY(form.Form_Load("DEFAULT"));
    QVERIFY(!form.findChild<QAction*>("mnuReader")->isEnabled());

    ProgramRun withReader;
    withReader.writeProfile("DEFAULT", "MailReader=/usr/bin/reader --inbox 'my mail'");
    QVERIFY(withReader.form().Form_Load("DEFAULT"));
    QVERIFY(withReader.form().findChild<QAction*>("mnuReader")->isEnabled());
    withReader.form().findChild<QAction*>("mnuReader")->trigger();
    // The command line reaches the desktop unchanged, quotes included.
    QCOMPARE(withReader.desktop.startedPrograms, QStringList("/usr/bin/reader --inbox 'my mail'"));
}

void TestForm1::readerReallyStartsWithArgument_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("commandLine"); // %1: the reader's path
    QTest::addColumn<QByteArray>("ran");

    QTest::newRow("path and argument") << "reader"
                                       << "%1 inbox" << QByteArray("ran:inbox");
    QTest::newRow("path with blanks alone") << "mail reader"
                                            << "%1" << QByteArray("ran:");
    QTest::newRow("quoted path with blanks and argument") << "mail reader"
                                                          << "\"%1\" inbox" << QByteArray("ran:inbox");
}

void TestForm1::readerReallyStartsWithArgument()
{
    QFETCH(QString, folder);
    QFETCH(QString, commandLine);
    QFETCH(QByteArray, ran);

    // The folder name becomes part of the path, so "mail reader" puts a blank into the script's
    // path.
    QTemporaryDir dir(QDir::tempPath() + "/" + folder + "-XXXXXX");
    const QString script = dir.filePath(folder + ".sh");
    const QString output = dir.filePath("reader ran");
    QFile file(script);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The script writes "ran:" followed by its first argument into a file beside itself, which
    // shows what argument arrived.
    file.write("#!/bin/sh\nprintf 'ran:%s' \"$1\" > \"$(dirname \"$0\")/reader ran\"\n");
    file.close();
    file.setPermissions(file.permissions() | QFile::ExeOwner);

    QtDesktop desktop;
    // The three rows cover an unquoted path with an argument, a path with blanks and nothing else,
    // and a quoted path with blanks followed by an argument.
    QVERIFY(desktop.startProgram(commandLine.arg(script)));
    auto written = [&output] {
        QFile file(output);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // QTRY, because the started program runs on its own and writes the file later.
    QTRY_COMPARE(written(), ran);
    // A reader that is not there is no error the user hears about.
    QVERIFY(!desktop.startProgram(dir.filePath("no such reader")));
    // An empty command line also starts nothing.
    QVERIFY(!desktop.startProgram(QString()));
}

void TestForm1::messageBoxShowsMarkupAsText()
{
    QtDesktop desktop;
    Qt::TextFormat format = Qt::AutoText;
    QTimer closer;
    // Polls every 20 ms for the modal message box, records its text format and accepts it, which
    // lets message() return.
    connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            format = box->textFormat();
            box->accept();
        }
    });
    closer.start(20);
    desktop.message(nullptr, QMessageBox::Warning, "PostOwl 1.5",
                    "No valid configuration for profile <img src=\"/x.png\"> found.", QMessageBox::Ok,
                    QMessageBox::NoButton);
    // The markup in the text is shown literally rather than interpreted.
    QCOMPARE(format, Qt::PlainText);
}

void TestForm1::alwaysOnTop()
{
    ProgramRun program;
    program.writeProfile("DEFAULT", "AlwaysOnTop=1");
    Form1& form = program.form();
    QVERIFY(form.Form_Load("DEFAULT"));
    QVERIFY(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(form.isVisible());
    // Clearing the flag calls for setWindowFlags, which in Qt hides a shown widget, so the
    // visibility check below matters.
    form.SetTopMost(0);
    QVERIFY(!form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(form.isVisible());
}

QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
