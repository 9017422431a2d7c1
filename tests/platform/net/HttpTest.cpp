/*
 * Sends real requests through the HTTP client to a local server and checks the code, status, body
 * and content type that come back. The server starts once before the first fixture test and stops
 * after the last one. Failures to get an answer show in the response's code, while a status such
 * as 404 still counts as an answer. The echo address returns the method, the query and, for a
 * post, the content type, body length and body on separate lines, so the tests can compare exactly
 * what was sent. The encoding test at the end needs no server.
 */
#include "common/TestServers.h"
#include "platform/net/Http.h"

#include <gtest/gtest.h>

using namespace ks::net;
using ks::test::SuiteHttpServer;

namespace {

class HttpTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SuiteHttpServer::Start(); }
    static void TearDownTestSuite() { SuiteHttpServer::Stop(); }
    void SetUp() override
    {
        // A non-empty reason means there is no server to talk to. Skipping in SetUp keeps the test
        // body from running, so the test is reported as skipped and not as failed.
        if (!SuiteHttpServer::Why().isEmpty())
            GTEST_SKIP() << SuiteHttpServer::Why().toStdString();
    }
    static QString url(const QString& path) { return SuiteHttpServer::Url(path); }
    static QString silentUrl() { return SuiteHttpServer::SilentUrl(QStringLiteral("/")); }
};

} // namespace

TEST_F(HttpTest, GetSendsTheQueryAndReturnsStatusAndBody)
{
    // The update check's query, given whole in the address or as fields to encode.
    const HttpResponse whole = HttpGet(url("/echo?DATE=20171213&FULLVERSION=4.2Cc&VERSION=42&SUBVERSION=Cc"));
    ASSERT_TRUE(whole.ok()) << whole.message.toStdString();
    EXPECT_EQ(whole.status, 200);
    EXPECT_EQ(whole.body, QByteArray("GET\nDATE=20171213&FULLVERSION=4.2Cc&VERSION=42&SUBVERSION=Cc\n"));
    EXPECT_TRUE(whole.contentType.startsWith(QStringLiteral("text/plain")));

    // The address already has a query, so the fields must follow with & and not with a second ?.
    // The & inside the licence name becomes %26; left bare, it would end the License value and
    // begin another field.
    const HttpResponse fields = HttpGet(url("/echo?Product=KSRN"), {{"License", "Lincoln High & Co"}, {"Version", "4.2Cc"}});
    ASSERT_TRUE(fields.ok());
    EXPECT_EQ(fields.body, QByteArray("GET\nProduct=KSRN&License=Lincoln%20High%20%26%20Co&Version=4.2Cc\n"));

    // The client follows the redirect, so status and body are those of the address it leads to.
    const HttpResponse moved = HttpGet(url("/redirect"));
    EXPECT_EQ(moved.status, 200);
    EXPECT_EQ(moved.body, QByteArray("GET\nmoved=1\n"));

    const HttpResponse current = HttpGet(url("/current"));
    EXPECT_TRUE(current.body.contains("current."));
}

// The program names itself at start-up; until then the requests name nobody.
TEST_F(HttpTest, RequestsCarryTheUserAgentTheProgramSet)
{
    SetUserAgent(QStringLiteral("Kestrun/4.2"));
    EXPECT_EQ(HttpGet(url("/agent")).body, QByteArray("Kestrun/4.2"));
    // The name belongs to no single request and stays set for later ones, so it is cleared before
    // the test ends.
    SetUserAgent(QString());
    EXPECT_EQ(HttpGet(url("/agent")).body, QByteArray());
}

TEST_F(HttpTest, NotFoundIsAnAnswerNotAFailure)
{
    const HttpResponse r = HttpGet(url("/Updates/TF4-2AutoUpdatesFTP.asp"));
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(r.body, QByteArray("not found"));
}

TEST_F(HttpTest, PostSendsFormFields)
{
    const HttpResponse r =
        HttpPostForm(url("/echo?Product=KSRN&License=LincolnHigh&Version=4.2Cc"), {{"Citizen", "CAN"}, {"State", "Québec"}});
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(r.status, 200);
    // 29 is the length after encoding: "Citizen=CAN&State=" is 18 characters, and "Qu%C3%A9bec" is
    // 11 because é is two bytes in UTF-8 and each byte takes three characters.
    EXPECT_EQ(r.body, QByteArray("POST\nProduct=KSRN&License=LincolnHigh&Version=4.2Cc\n"
                                 "application/x-www-form-urlencoded\n29\nCitizen=CAN&State=Qu%C3%A9bec"));

    // The team service's requests: every value in the query, no body.
    const HttpResponse empty = HttpPostForm(url("/echo?License=K1"), {});
    EXPECT_EQ(empty.body, QByteArray("POST\nLicense=K1\napplication/x-www-form-urlencoded\n0\n"));
}

TEST_F(HttpTest, PostSendsABinaryBodyWithItsContentType)
{
    QByteArray zipped("PK\x03\x04", 4);
    for (int i = 0; i < 70000; ++i)
        zipped.append(char(i % 256)); // zero bytes and all others, past any small buffer
    const HttpResponse r = HttpPostBody(url("/echo"), zipped, QStringLiteral("application/zip"));
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    // The empty second line is the query, which this address lacks. The length is 4 + 70000 =
    // 70004 bytes.
    const QByteArray head = "POST\n\napplication/zip\n" + QByteArray::number(zipped.size()) + "\n";
    ASSERT_TRUE(r.body.startsWith(head));
    EXPECT_EQ(r.body.mid(head.size()), zipped);
    EXPECT_EQ(r.contentType, QStringLiteral("application/octet-stream"));
}

TEST_F(HttpTest, TimeOutsRefusalsAndCancel)
{
    HttpOptions quick;
    quick.timeoutMs = 400;
    const HttpResponse slow = HttpGet(url("/slow"), {}, quick);
    EXPECT_EQ(slow.code, netTimedOut);
    EXPECT_EQ(slow.status, 0);
    EXPECT_TRUE(slow.body.isEmpty());
    EXPECT_FALSE(slow.message.isEmpty());

    // A server that takes the connection and never answers.
    EXPECT_EQ(HttpGet(silentUrl(), {}, quick).code, netTimedOut);

    const int closed = ks::test::FreeLoopbackPort();
    EXPECT_EQ(HttpGet(QStringLiteral("http://127.0.0.1:%1/").arg(closed)).code, netCouldNotConnect);

    // The progress callback runs while the request waits, so the caller may cancel it.
    HttpOptions cancel;
    int calls = 0;
    // The first and second calls return true and the third returns false. A count of exactly 3
    // shows that the callback is not asked again once it has refused.
    cancel.progress = [&](const TransferProgress&) { return ++calls < 3; };
    EXPECT_EQ(HttpGet(url("/slow"), {}, cancel).code, netCancelled);
    EXPECT_EQ(calls, 3);
}

TEST_F(HttpTest, OnlyHttpAddressesWithoutLineBreaks)
{
    for (const QString& bad : {QStringLiteral("file:///etc/passwd"), QStringLiteral("ftp://127.0.0.1/x"),
                               url("/echo?a=1\r\nX-Injected: 1"), QStringLiteral("not a url")}) {
        const HttpResponse r = HttpGet(bad);
        EXPECT_EQ(r.code, netBadRequest) << bad.toStdString();
    }
    // The content type becomes a header line, so a line break in it would start a header of the
    // caller's making.
    EXPECT_EQ(HttpPostBody(url("/echo"), "x", QStringLiteral("text/xml\r\nX-Injected: 1")).code, netBadRequest);
}

TEST_F(HttpTest, CredentialsAreSentButNeverTraced)
{
    EXPECT_EQ(HttpGet(url("/private")).status, 401);

    HttpOptions o;
    o.user = QStringLiteral("coach");
    o.password = QStringLiteral("s3cret pass");
    QStringList trace;
    o.trace = [&](TraceKind, const QString& line) { trace << line; };
    const HttpResponse r = HttpGet(url("/private"), {}, o);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, QByteArray("welcome"));
    ASSERT_FALSE(trace.isEmpty());
    const QString all = trace.join(QLatin1Char('\n'));
    // Basic authentication sends name and password joined and encoded, so a search for the plain
    // words is not enough; the encoded form is looked for as well.
    EXPECT_FALSE(all.contains(QStringLiteral("s3cret")));
    EXPECT_FALSE(all.contains(QStringLiteral("coach")));
    EXPECT_FALSE(all.contains(QStringLiteral("Y29hY2g6"))); // the start of the encoded pair
    EXPECT_TRUE(all.contains(QStringLiteral("Authorization: ******"))) << all.toStdString();
}

TEST(UrlEncoding, FieldsAreEncodedAsUtf8)
{
    EXPECT_EQ(UrlEncode(QStringLiteral("3.1")), QStringLiteral("3.1"));
    // A space is written as %20, and a plus sign must be encoded too, since form decoders read a
    // bare + as a space.
    EXPECT_EQ(UrlEncode(QStringLiteral("a b+c&d=e/f")), QStringLiteral("a%20b%2Bc%26d%3De%2Ff"));
    EXPECT_EQ(UrlEncode(QStringLiteral("Müller\t")), QStringLiteral("M%C3%BCller%09"));
    EXPECT_EQ(QueryString({{"Citizen", "USA"}, {"State", ""}}), QStringLiteral("Citizen=USA&State="));
}
