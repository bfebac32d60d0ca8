#include "fakeclock.h"
#include "fakedesktop.h"
#include "networkaccess.h"
#include "oauthflow.h"
#include "redirectlistener.h"
#include "standinauthserver.h"
#include "standingateway.h"
#include "tokenendpoint.h"
#include "tokenrefresher.h"

#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrlQuery>

namespace {

// A stand-in provider, the flow, and a "browser" that fetches what the flow
// opens and follows the provider's redirect back to the listener.
struct SignInRig
{
    SignInRig()
    {
        // The server takes a free port, so its URLs exist only after listen. If listening fails,
        // the run aborts, since no case could work.
        if (!server.listen())
            qFatal("the stand-in authorization server cannot listen");
        // The blank and + in the scope must survive the authorization request; signIn checks the
        // decoded value equals this string.
        config = {
            server.clientId, {}, server.url("/authorize"), server.url("/token"), "https://mail/ offline+"};
        // This policy follows redirects except from https to http, so the server's redirect to the
        // local listener is followed as a browser would.
        browser.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        // Each address the flow opens is fetched at once, standing in for the user. Rows may
        // replace or clear this hook.
        desktop.whenUrlOpened = [this](const QUrl& url) { visit(url); };
    }

    void visit(const QUrl& url, std::function<void()> then = nullptr)
    {
        // then runs after the page has finished, which lets the forged-state row chain the genuine
        // visit behind the forged one.
        QNetworkReply* reply = browser.get(QNetworkRequest(url));
        // Using the reply as context drops the connection if the reply goes first. It is freed
        // with deleteLater because deleting it inside its own finished handler is not allowed.
        QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, then] {
            pageStatuses.append(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
            reply->deleteLater();
            if (then)
                then();
        });
    }

    StandInAuthServer server;
    NetworkAccess network;
    QNetworkAccessManager browser;
    FakeDesktop desktop;
    // Members are built in declaration order, so flow must follow network and desktop, and the
    // spies must follow flow.
    OAuthFlow flow{network, desktop};
    QSignalSpy signedIn{&flow, &OAuthFlow::signedIn};
    QSignalSpy failed{&flow, &OAuthFlow::failed};
    OAuthConfig config;
    // HTTP status codes of the browser's pages, in the order they finished.
    QList<int> pageStatuses;
};

} // namespace

class TestSignIn : public QObject
{
    Q_OBJECT

private slots:
    void signIn_data();
    void signIn();
    void refresh_data();
    void refresh();
    void redirectOnLocalhost();
};

void TestSignIn::signIn_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QList<int>>("pageStatuses"); // as the browser saw them
    QTest::addColumn<QString>("message");         // empty: signed in

    // An empty fault is the plain path: one page, status 200, no message.
    QTest::newRow("signed in, verifier matches challenge") << QString() << QList<int>{200} << QString();
    QTest::newRow("client secret sent when set") << "secret" << QList<int>{200} << QString();
    // The forged redirect's page is refused with 400, then the genuine one loads with 200.
    QTest::newRow("only 127.0.0.1, wrong state refused, right one signs in")
        << "forged state" << QList<int>{400, 200} << QString();
    QTest::newRow("error in redirect shown") << "redirect error" << QList<int>{200} << "(access_denied)";
    QTest::newRow("token error shown")
        << "token error" << QList<int>{200} << "(invalid_client: Client unknown)";
    // No page loads at all, so the flow has to fail on its own timeout.
    QTest::newRow("browser never comes back") << "no browser" << QList<int>{} << "not come back in time";
    QTest::newRow("no browser opened: the address is shown, the sign-in waits")
        << "address shown" << QList<int>{200} << QString();
    QTest::newRow("administrator's approval asked at the redirect")
        << "consent_required" << QList<int>{200} << "has to approve PostOwl for reading mail";
    QTest::newRow("administrator's approval asked at the token endpoint")
        << "AADSTS65001" << QList<int>{200} << "has to approve PostOwl for reading mail";
    QTest::newRow("token answer that never ends") << "endless" << QList<int>{200} << "too large";
    QTest::newRow("token header section that never ends")
        << "endless headers" << QList<int>{200} << "in time";
    // None of them is a lifetime: the token lives as long as an unstated one.
    QTest::newRow("expires_in 1e300") << "expires_in=1e300" << QList<int>{200} << QString();
    QTest::newRow("expires_in inf") << "expires_in=inf" << QList<int>{200} << QString();
    QTest::newRow("expires_in nan") << "expires_in=nan" << QList<int>{200} << QString();
}

void TestSignIn::signIn()
{
    QFETCH(QString, fault);
    SignInRig rig;
    if (fault == "secret")
        rig.config.clientSecret = QStringLiteral("not+so secret");
    if (fault == "redirect error")
        rig.server.redirectError = QStringLiteral("access_denied");
    if (fault == "token error")
        rig.server.tokenError = QStringLiteral("invalid_client");
    // Set in every row, though only token-error rows show it. The expected message turns its CR LF
    // into one blank.
    rig.server.tokenErrorDescription = QStringLiteral("Client\r\nunknown");
    if (fault == "no browser")
        rig.desktop.whenUrlOpened = nullptr;
    // The user copies the address shown into a browser of their own.
    rig.desktop.browser = fault != "address shown";
    if (fault == "consent_required")
        rig.server.redirectError = fault;
    if (fault == "AADSTS65001") {
        rig.server.tokenError = QStringLiteral("invalid_grant");
        rig.server.tokenErrorDescription = QStringLiteral("AADSTS65001: The user or administrator has not "
                                                          "consented to use the application.");
    }
    // 200 ms makes the no-browser row end quickly; 10 s gives the others room.
    rig.flow.setTimeout(fault == "no browser" ? 200 : 10000);
    // The gateway listens only for the endless rows, yet its abandoned count is checked in every
    // row and must stay 0 elsewhere.
    StandInGateway flood;
    if (fault.startsWith("endless")) {
        QVERIFY(flood.listen());
        flood.setEndlessBody(fault == "endless");
        flood.setEndlessHeaders(fault == "endless headers");
        rig.config.tokenUrl = flood.url("/token");
        // Pointing the token URL at the gateway makes it the token endpoint. The 300 ms header
        // deadline ends the endless-headers row.
        rig.network.setHeaderDeadline(300);
    }
    if (fault.startsWith("expires_in="))
        rig.server.expiresIn = fault.mid(11); // as text, which JSON allows for inf and nan
    if (fault == "forged state") {
        rig.desktop.whenUrlOpened = [&rig](const QUrl& url) {
            // The redirect_uri in the opened address tells which port the listener took.
            QUrl forged(QUrlQuery(url).queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
            // Another address of this machine: a listener on every interface would take it.
            QTcpSocket elsewhere;
            elsewhere.connectToHost(QHostAddress(QStringLiteral("127.0.0.2")), quint16(forged.port()));
            QVERIFY(!elsewhere.waitForConnected(5000));
            // The wrong state must be refused, with neither signal fired, before the genuine
            // address is visited.
            forged.setQuery(QStringLiteral("code=forged&state=wrong"));
            rig.visit(forged, [&rig, url] {
                QCOMPARE(rig.signedIn.count() + rig.failed.count(), 0);
                rig.visit(url);
            });
        };
    }

    rig.flow.start(rig.config);
    // Exactly one of the two signals must fire within 10 s.
    QTRY_COMPARE_WITH_TIMEOUT(rig.signedIn.count() + rig.failed.count(), 1, 10000);
    QFETCH(QList<int>, pageStatuses);
    // QTRY waits because the last page can finish after the flow's signal.
    QTRY_COMPARE(rig.pageStatuses, pageStatuses);
    QFETCH(QString, message);
    // value(0) on an empty spy gives an empty QVariant, so shown is empty when the flow signed in.
    const QString shown = rig.failed.value(0).value(0).toString();
    QVERIFY2(message.isEmpty() ? shown.isEmpty() : shown.contains(message), qPrintable(shown));
    // The address stays shown while the sign-in waits, and goes when it ends.
    QCOMPARE(rig.desktop.addressWindows.size(), fault == "address shown" ? 1 : 0);
    // value(0) avoids indexing an empty list. The shown entry must turn null once the sign-in
    // ends.
    QTRY_VERIFY(rig.desktop.addressWindows.value(0).isNull());
    // Not only given up: the connection is closed, so nothing more is read.
    QTRY_COMPARE_WITH_TIMEOUT(flood.abandonedRequests(), fault.startsWith("endless") ? 1 : 0, 1000);
    if (!message.isEmpty())
        return;
    const OAuthTokens tokens = rig.signedIn.value(0).value(0).value<OAuthTokens>();
    QCOMPARE(tokens.expiresInSeconds, TokenEndpoint::AssumedLifetimeSeconds); // the stand-in's hour too
    QCOMPARE(tokens.accessToken, rig.server.lastAccessToken);
    QCOMPARE(tokens.refreshToken, rig.server.refreshToken);
    const QUrlQuery opened(rig.desktop.openedUrls.value(0));
    QCOMPARE(opened.queryItemValue(QStringLiteral("scope"), QUrl::FullyDecoded), rig.config.scope);
    const StandInAuthServer::Fields request = rig.server.tokenRequests.value(0);
    // 43 characters is the length of unpadded base64url text for 32 bytes, and the shortest
    // verifier PKCE allows.
    QCOMPARE(request.value(QStringLiteral("code_verifier")).size(), 43);
    // none stands in for an absent field. A secret is sent only when one is configured.
    QCOMPARE(request.value(QStringLiteral("client_secret"), "none"),
             fault == "secret" ? rig.config.clientSecret : "none");
}

void TestSignIn::refresh_data()
{
    QTest::addColumn<qint64>("lifetime");
    QTest::addColumn<qint64>("advance");
    QTest::addColumn<int>("refusals");
    QTest::addColumn<int>("refreshes");
    QTest::addColumn<QString>("outcome");

    // For a 3600 s token, 3299 s elapsed leaves 301 s, over five minutes, so it is held. 3300 s
    // leaves exactly 300, so it refreshes.
    QTest::newRow("more than 5 min left: token held") << 3600LL << 3299LL << 0 << 0 << "token";
    QTest::newRow("5 min left: refreshed, rotated refresh token stored")
        << 3600LL << 3300LL << 0 << 1 << "token";
    // A 300 s token would always be within five minutes, so it is held until half its life: held
    // at 149 s, refreshed at 150 s.
    QTest::newRow("short token before half life: held") << 300LL << 149LL << 0 << 0 << "token";
    QTest::newRow("short token at half life: refreshed") << 300LL << 150LL << 0 << 1 << "token";
    // refusals counts tokenRefused calls. One refusal of a fresh token costs one refresh.
    QTest::newRow("refused: refreshed once") << 3600LL << 0LL << 1 << 1 << "token";
    // A second refusal straight after the refresh asks for a new sign-in instead of refreshing
    // again.
    QTest::newRow("refused right after refresh: sign in again") << 3600LL << 0LL << 2 << 1 << "asked";
    // Age triggers the one refresh, and the later refusal goes straight to sign-in.
    QTest::newRow("refreshed token refused later: sign in again, no refresh")
        << 3600LL << 3300LL << 1 << 1 << "asked";
    // The server answers invalid_grant to the refresh, so signInRequired is emitted.
    QTest::newRow("invalid_grant: sign in again") << 3600LL << 3300LL << 0 << 1 << "again";
}

void TestSignIn::refresh()
{
    QFETCH(qint64, lifetime);
    QFETCH(qint64, advance);
    QFETCH(int, refusals);
    QFETCH(QString, outcome);
    SignInRig rig;
    rig.server.lastAccessToken = QStringLiteral("signed-in access token");
    rig.server.refreshToken = QStringLiteral("signed-in refresh token");
    FakeClock clock;
    QStringList stored;
    TokenRefresher refresher(rig.network, clock);
    refresher.setConfig(rig.config);
    refresher.setStoreRefreshToken([&stored](const QString& token) { stored.append(token); });
    // The clock advances only after the tokens are taken, so advance is the token's age when it is
    // asked for.
    refresher.takeTokens({rig.server.lastAccessToken, lifetime, rig.server.refreshToken});
    rig.server.tokenError = outcome == "again" ? QStringLiteral("invalid_grant") : QString();
    clock.advanceSeconds(advance);

    QSignalSpy ready(&refresher, &TokenRefresher::accessTokenReady);
    QSignalSpy again(&refresher, &TokenRefresher::signInRequired);
    QSignalSpy failed(&refresher, &TokenRefresher::failed);
    refresher.requestAccessToken();
    // Each answer is awaited before the next refusal. With one refusal there are two answers: the
    // held token, then the refreshed one.
    for (int answers = 1; answers <= 1 + refusals; ++answers) {
        QTRY_COMPARE(ready.count() + again.count() + failed.count(), answers);
        if (answers <= refusals)
            refresher.tokenRefused();
    }

    QFETCH(int, refreshes);
    QCOMPARE(rig.server.tokenRequests.size(), refreshes);
    QCOMPARE(again.count(), outcome == "again" || outcome == "asked" ? 1 : 0);
    QCOMPARE(failed.count(), outcome == "failed" ? 1 : 0);
    if (outcome != "token")
        return;
    QCOMPARE(ready.last().first().toString(), rig.server.lastAccessToken);
    // takeTokens stores one token, and each refresh stores one more. The last must be the rotated
    // token the server now holds.
    QCOMPARE(stored.size(), 1 + refreshes);
    QCOMPARE(stored.last(), rig.server.refreshToken);
}

// Microsoft's redirect: http://localhost on one port for 127.0.0.1 and ::1, nothing else.
void TestSignIn::redirectOnLocalhost()
{
    RedirectListener listener;
    QVERIFY(listener.listen(QStringLiteral("state"), QStringLiteral("localhost")));
    const QUrl uri = listener.redirectUri();
    QCOMPARE(uri.host(), QStringLiteral("localhost"));
    // A machine without IPv6 has no ::1 to listen on.
    const bool hasIpv6 = QTcpServer().listen(QHostAddress::LocalHostIPv6);
    for (const char* address : {"127.0.0.1", "::1", "127.0.0.2"}) {
        const QHostAddress host{QLatin1String(address)};
        if (host.protocol() == QAbstractSocket::IPv6Protocol && !hasIpv6)
            continue;
        QTcpSocket socket;
        socket.connectToHost(host, quint16(uri.port()));
        QCOMPARE(socket.waitForConnected(5000), host != QHostAddress(QStringLiteral("127.0.0.2")));
    }
}

// QTEST_MAIN supplies main with an application object and runs every slot.
QTEST_MAIN(TestSignIn)
#include "tst_signin.moc"
