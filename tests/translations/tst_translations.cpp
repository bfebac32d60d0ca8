// PostOwl in each language that has a .ts file, and in C: the words a user
// meets first, Qt's own buttons beside them, and which language a desktop's
// locale settings choose.

#include "fakeclock.h"
#include "fakedesktop.h"
#include "form1.h"
#include "generalstuff.h"
#include "newmailnotification.h"
#include "programrun.h"
#include "recordingview.h"
#include "translations.h"

#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void languagesOfTheDesktop_data();
    void languagesOfTheDesktop();
    void firstWords_data();
    void firstWords();
};

void TestTranslations::languagesOfTheDesktop_data()
{
    QTest::addColumn<QString>("messagesLocale");
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QStringList>("languages");

    QTest::newRow("German") << "de_DE.UTF-8" << QStringList{"de-DE", "de-Latn-DE", "de"} << QStringList{"de"};
    QTest::newRow("unset") << "" << QStringList{"C"} << QStringList();
    QTest::newRow("C") << "C.UTF-8" << QStringList{"C"} << QStringList();
    QTest::newRow("POSIX") << "POSIX" << QStringList{"C"} << QStringList();
    QTest::newRow("C ignores LANGUAGE") << "C" << QStringList{"de", "de-DE"} << QStringList();
    QTest::newRow("English with LANGUAGE") << "en_GB.UTF-8" << QStringList{"fr", "de"} << QStringList();
    QTest::newRow("LANGUAGE in order")
        << "de_DE.UTF-8" << QStringList{"pt-BR", "pt", "de-DE"} << QStringList{"pt", "de"};
    QTest::newRow("English preferred") << "de_DE.UTF-8" << QStringList{"en-US", "de"} << QStringList();
}

void TestTranslations::languagesOfTheDesktop()
{
    QFETCH(QString, messagesLocale);
    QFETCH(QStringList, uiLanguages);
    QFETCH(QStringList, languages);
    QCOMPARE(Translations::languagesFor(messagesLocale, uiLanguages), languages);
}

void TestTranslations::firstWords_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("menu");
    QTest::addColumn<QString>("apply");
    QTest::addColumn<QString>("exitQuestion");
    QTest::addColumn<QString>("notification");
    QTest::addColumn<QString>("yes"); // Qt's own

    const QMap<QString, QStringList> expected{
        {"C",
         {"E&xit", "&Account", "&Mailbox", "&Refresh", "&?", "&Apply",
          "Do you really want to terminate PostOwl ?", "Home - 3 message(s)", "&Yes"}},
        {"de",
         {"&Beenden", "&Konto", "&Postfach", "&Abrufen", "&?", "&Anwenden",
          "Möchten Sie PostOwl wirklich beenden?", "Home - 3 Nachrichten", "&Ja"}},
        {"fr",
         {"&Quitter", "&Compte", "C&ourrier", "&Relever", "&?", "&Appliquer",
          "Voulez-vous vraiment quitter PostOwl ?", "Home - 3 messages", "&Oui"}},
        {"es",
         {"&Salir", "&Cuenta", "&Buzón", "&Actualizar", "&?", "&Aplicar", "¿Realmente desea cerrar PostOwl?",
          "Home - 3 mensajes", "&Sí"}},
    };
    for (const QString& language : QString("C," POSTOWL_LANGUAGES).split(',', Qt::SkipEmptyParts)) {
        // A new language needs its row here.
        const QStringList words = expected.value(language, QStringList(9));
        QTest::newRow(qPrintable(language))
            << language << words.mid(0, 5) << words.at(5) << words.at(6) << words.at(7) << words.at(8);
    }
}

void TestTranslations::firstWords()
{
    QFETCH(QString, language);
    QFETCH(QStringList, menu);
    QFETCH(QString, apply);
    QFETCH(QString, exitQuestion);
    QFETCH(QString, notification);
    QFETCH(QString, yes);

    Translations translations;
    if (language != "C")
        QVERIFY(translations.install({language}));
    ProgramRun program;
    Form1& form = program.form();
    QStringList captions;
    for (QAction* action : form.menuBar()->actions())
        captions.append(action->text());
    QCOMPARE(captions, menu);

    QString applyCaption;
    program.desktop.handleNextDialog([&](QDialog& dialog) {
        applyCaption = dialog.findChild<QPushButton*>("Command1")->text();
        return int(QDialog::Rejected);
    });
    form.mnuAccount_Click();
    QCOMPARE(applyCaption, apply);

    program.desktop.answerNext(QMessageBox::No);
    form.mnuExit_Click();
    QCOMPARE(program.desktop.messages.last().text, exitQuestion);

    GeneralStuff run;
    run.ProfileSettings.NameInBar = "Home";
    FakeClock clock;
    FakeDesktop desktop;
    RecordingView view;
    NewMailNotification(run, clock, desktop, view).handleCount(3);
    QCOMPARE(view.announcements, QStringList{notification});

    const QMessageBox question(QMessageBox::Question, "PostOwl", exitQuestion,
                               QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(question.button(QMessageBox::Yes)->text(), yes);
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
