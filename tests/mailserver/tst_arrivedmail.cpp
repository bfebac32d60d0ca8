/*
 * Checks, row by row, that ArrivedMail::fromHeader and ArrivedMail::notificationBody turn raw
 * header blocks into the exact text of a new-mail notification. Each row gives header blocks
 * newest first, the number of new messages and the expected body; the test parses each block and
 * compares the joined result. Single-message rows cover encoded words, bare 8-bit bytes, folding,
 * address forms, removal of control and invisible characters and length cuts. The last rows cover
 * how several messages, and a count above the headers given, are summed up.
 */
#include "arrivedmail.h"

#include <QtTest>

class TestArrivedMail : public QObject
{
    Q_OBJECT

private slots:
    void notificationBody_data();
    void notificationBody();
};

void TestArrivedMail::notificationBody_data()
{
    QTest::addColumn<QList<QByteArray>>("headers"); // newest first
    QTest::addColumn<int>("newCount");
    QTest::addColumn<QString>("body");
    // Adds a row with one header and a new count of 1, so the body is that single line.
    const auto one = [](const char* name, const QByteArray& header, const QString& line) {
        QTest::newRow(name) << QList<QByteArray>{header} << 1 << line;
    };

    one("B, UTF-8", "From: =?UTF-8?B?SsO2cmc=?= <j@x>\r\nSubject: =?utf-8?b?R3LDvMOfZQ==?=\r\n",
        u"Jörg — Grüße"_qs);
    one("Q, ISO-8859-1", "Subject: =?iso-8859-1?q?Caf=E9_cr=E8me?=\r\nFrom: bob@x\r\n",
        u"bob@x — Café crème"_qs);
    one("Q, ISO-8859-2", "From: a@x\r\nSubject: =?ISO-8859-2?Q?=A3=F3d=BC?=\r\n", u"a@x — Łódź"_qs);
    // Encoded words next to each other join with no space between them, and a character whose
    // bytes are split over two words still comes out whole.
    one("adjacent words, a character split across them, folded",
        "From: a@x\r\nSubject: =?utf-8?q?=C3?=\r\n =?UTF-8?Q?=A9t=C3=A9?= x =?utf-8?q?y?==?utf-8?q?z?=\r\n",
        u"a@x — été x yz"_qs);
    one("words in two charsets", "From: a@x\r\nSubject: =?utf-8?q?=C3=A9?= =?iso-8859-1?q?=E9?=\r\n",
        u"a@x — éé"_qs);
    // A word in a charset that cannot be decoded stays as raw text, and the space before the next
    // word is still dropped.
    one("unknown charset left as it came", "From: a@x\r\nSubject: =?x-klingon?q?abc?= =?utf-8?q?d?=\r\n",
        u"a@x — =?x-klingon?q?abc?=d"_qs);
    one("bare Latin-1 and UTF-8 bytes", "From: J\xf6rg <j@x>\r\nSubject: Gr\xc3\xbc\xc3\x9f\x65\r\n",
        u"Jörg — Grüße"_qs);
    // Header names match in any case, a folded line joins with one space, a quoted name keeps its
    // comma, only the first mailbox counts, and the Subject after the blank line that ends the
    // header is ignored.
    one("folded, names in any case, quoted name with a comma, first mailbox",
        "subject: Hello\r\n\tworld\r\nFROM: \"Doe, Jane\"\r\n <jane@x>, bob@y\r\n\r\nSubject: late",
        u"Doe, Jane — Hello world"_qs);
    one("escaped quote in a name", "From: \"Jane \\\"JD\\\" Doe\" <jane@x>\r\nSubject: s\r\n",
        u"Jane \"JD\" Doe — s"_qs);
    one("address only, in brackets", "From: <jane@x>\r\nSubject: s\r\n", u"jane@x — s"_qs);
    one("old style name in a comment", "From: jane@x (Jane Doe)\r\nSubject: s\r\n", u"Jane Doe — s"_qs);
    one("comment beside a name", "From: Jane (at work, (really)) <jane@x>\r\nSubject: s\r\n", u"Jane — s"_qs);
    // The group name and its colon are dropped; the display name of the first member is decoded
    // and used.
    one("group name skipped", "From: Team: =?utf-8?q?Ann?= <ann@x>, bob@x;\r\nSubject: s\r\n", u"Ann — s"_qs);
    // After the controls are removed, the "[31m" that followed one of them stays as plain text,
    // and trailing spaces and tabs are trimmed.
    one("controls, C1 and bidi formatting removed",
        "From: \xe2\x80\x8f\xe2\x81\xa6"
        "Eve\xe2\x81\xa9 <e@x>\r\nSubject: Invoice\x01\x7f \xe2\x80\xae "
        "gpj.exe\xe2\x80\xac\xc2\x85\xd8\x9c"
        "end\xc2\x9b[31m \t\r\n",
        u"Eve — Invoice gpj.exe end[31m"_qs);
    // Zero-width space and joiners, word joiner, invisible times, BOM, soft hyphen, tags, Hangul fillers.
    one("invisible format characters removed",
        "From: T\xe2\x80\x8bo\xe2\x80\x8c\xe2\x80\x8dm <t@x>\r\nSubject: "
        "p\xe2\x81\xa0q\xe2\x81\xa2r\xef\xbb\xbf\xc2\xads\xf3\xa0\x80\x81\xf3\xa0\x81\xa1\xf3\xa0\x81\xbf"
        "t\xe1\x85\x9f\xe1\x85\xa0\xe3\x85\xa4\xef\xbe\xa0",
        u"Tom — pqrst"_qs);
    // Lines are cut to 80 characters, ellipsis included: "a@x — " is 6, then 73 x, then one
    // ellipsis.
    one("long subject cut on the line", "From: a@x\r\nSubject: " + QByteArray(100, 'x'),
        u"a@x — "_qs + QString(73, u'x') + u'…');
    // The character after the 72 x is a surrogate pair; keeping it would leave no room for the
    // ellipsis, so the whole pair goes and the line ends at 79.
    one("cut never splits a surrogate pair",
        "From: a@x\r\nSubject: " + QByteArray(72, 'x') + "\xf0\x9f\x98\x80" + QByteArray(20, 'y'),
        u"a@x — "_qs + QString(72, u'x') + u'…');
    // The sender part is capped at 40 characters, 39 s and an ellipsis, so the subject still fits.
    one("long sender keeps room for the subject", "From: " + QByteArray(60, 's') + "\r\nSubject: hi",
        QString(39, u's') + u"… — hi"_qs);
    one("neither From nor Subject", "X-Other: x\r\n", u"(unknown sender) — (no subject)"_qs);
    // 200000 copies of the 6-byte opener make about 1.2 MB; none of them finishes, so the expected
    // line is the raw text cut like any long subject.
    const QByteArray starts = QByteArray("=?a?q?").repeated(200000);
    one("a megabyte of unfinished words", "From: a@x\r\nSubject: " + starts,
        u"a@x — "_qs + QString::fromLatin1(starts.left(73)) + u'…');

    const QList<QByteArray> five{"From: e@x\r\nSubject: 5", "From: d@x\r\nSubject: 4",
                                 "From: c@x\r\nSubject: 3", "From: b@x\r\nSubject: 2",
                                 "From: a@x\r\nSubject: 1"};
    QTest::newRow("three of three") << five.mid(2) << 3 << u"c@x — 3\nb@x — 2\na@x — 1"_qs;
    // At most three lines are listed; the rest of the new count is summed up as "and N more", here
    // 5 - 3 = 2.
    QTest::newRow("three of five") << five << 5 << u"e@x — 5\nd@x — 4\nc@x — 3\nand 2 more"_qs;
    // The remainder counts against newCount, not the headers given: one line listed of 4 leaves
    // "and 3 more".
    QTest::newRow("one header of four") << five.mid(0, 1) << 4 << u"e@x — 5\nand 3 more"_qs;
    // With no headers only the count is given.
    QTest::newRow("no header") << QList<QByteArray>() << 2 << u"2 new message(s)"_qs;
}

void TestArrivedMail::notificationBody()
{
    QFETCH(QList<QByteArray>, headers);
    QFETCH(int, newCount);
    QFETCH(QString, body);

    QList<ArrivedMail> mails;
    for (const QByteArray& header : headers)
        mails += ArrivedMail::fromHeader(header);
    QCOMPARE(ArrivedMail::notificationBody(mails, newCount), body);
}

QTEST_GUILESS_MAIN(TestArrivedMail)
#include "tst_arrivedmail.moc"
