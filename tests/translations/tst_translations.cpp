// PostOwl in C and in each language that has a .ts file: the words a user
// meets first, and Qt's own buttons beside them.

#include "newmailnotification.h"
#include "programrun.h"
#include "recordingview.h"
#include "translations.h"

#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void firstWords_data();
    void firstWords();
};

void TestTranslations::firstWords_data()
{
    // The menu's five captions, Apply, the exit question, a notification, and Qt's Yes.
    QTest::addColumn<QStringList>("words");
    // clang-format off
    const QMap<QString, QStringList> expected{
        {"C", {"E&xit", "&Account", "&Mailbox", "&Refresh", "&?",
                "&Apply", "Do you really want to terminate PostOwl ?", "Home - 3 message(s)", "&Yes"}},
        {"de", {"&Beenden", "&Konto", "&Postfach", "&Abrufen", "&?",
                "&Anwenden", "Möchten Sie PostOwl wirklich beenden?", "Home - 3 Nachrichten", "&Ja"}},
        {"fr", {"&Quitter", "&Compte", "C&ourrier", "&Relever", "&?",
                "&Appliquer", "Voulez-vous vraiment quitter PostOwl ?", "Home - 3 messages", "&Oui"}},
        {"es", {"&Salir", "&Cuenta", "&Buzón", "&Actualizar", "&?",
                "&Aplicar", "¿Realmente desea salir de PostOwl?", "Home - 3 mensajes", "&Sí"}}};
    // clang-format on
    // A language without its row here fails until it has one.
    for (const QString& language : QString("C," POSTOWL_LANGUAGES).split(',', Qt::SkipEmptyParts))
        QTest::newRow(qPrintable(language)) << expected.value(language);
}

void TestTranslations::firstWords()
{
    QFETCH(QStringList, words);
    Translations translations;
    QVERIFY(QTest::currentDataTag() == QLatin1String("C") || translations.install({QTest::currentDataTag()}));

    ProgramRun program;
    QStringList shown;
    for (QAction* action : program.form().menuBar()->actions())
        shown.append(action->text());
    program.desktop.handleNextDialog([&](QDialog& dialog) {
        shown.append(dialog.findChild<QPushButton*>("Command1")->text());
        return int(QDialog::Rejected);
    });
    program.form().mnuAccount_Click();
    program.desktop.answerNext(QMessageBox::No);
    program.form().mnuExit_Click();
    shown.append(program.desktop.messages.last().text);
    program.run.ProfileSettings.NameInBar = "Home";
    RecordingView view;
    NewMailNotification(program.run, program.clock, program.desktop, view).handleCount(3);
    shown << view.announcements
          << QMessageBox(QMessageBox::Question, "", "", QMessageBox::Yes).button(QMessageBox::Yes)->text();
    QCOMPARE(shown, words);
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
