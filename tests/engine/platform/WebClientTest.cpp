/*
 * Fetches text and pictures from a local test server and checks what the returned handles report.
 * The fixture registers its routes before starting the server. Each fetch gives a WebRequest that
 * is polled until done() and then asked for its text, picture, status or error. Failures are
 * expected as an error text on the handle, which stays readable after its client is gone. The
 * address check at the end needs neither server nor request.
 */
#include "engine/platform/WebClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "LoopbackHttpServer.h"
#include "engine/platform/PictureCodec.h"

using engine::platform::Picture;
using engine::platform::PictureCodec;
using engine::platform::WebClient;
using engine::platform::WebRequest;
using enginetest::LoopbackHttpServer;

namespace {

// Polls like the main loop does, a bounded number of times.
bool waitDone(const WebRequest& r) {
    // 2000 sleeps of 5 ms bound the wait to roughly 10 s, so a request that never ends fails an
    // assertion and does not hang the run.
    for (int i = 0; i < 2000 && !r.done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return r.done();
}

std::string asText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

class WebClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        Picture pic = Picture::filled(3, 2, 0x11223344);
        // The last pixel of the 3 x 2 picture differs from the rest, so a mix-up of rows, columns
        // or channels shows in the comparison.
        pic.setPixel(2, 1, 0xff0000ff);
        png = asText(PictureCodec::encodePng(pic));
        server.route("/feed.xml", {200, "text/xml", "<promo date=\"7\">Привет</promo>", false});
        server.route("/banner.png", {200, "image/png", png, false});
        server.route("/broken.png", {200, "image/png", "not a picture at all", false});
        server.route("/gone", {404, "text/plain", "missing", false});
        // The one route with its last field set: the tests count on its request not completing by
        // itself.
        server.route("/stall", {200, "text/plain", "", true});
        server.route("/big", {200, "text/plain", std::string(5000, 'x'), false});
        server.start();
    }
    std::string png;
    LoopbackHttpServer server;
};

TEST_F(WebClientTest, FetchesTextAndPicture) {
    WebClient client;
    WebRequest text = client.fetchText(server.url("/feed.xml"));
    WebRequest picture = client.fetchPicture(server.url("/banner.png"));
    ASSERT_TRUE(waitDone(text));
    ASSERT_TRUE(waitDone(picture));
    EXPECT_TRUE(text.succeeded()) << text.error();
    EXPECT_EQ(text.text(), "<promo date=\"7\">Привет</promo>");
    EXPECT_EQ(text.status(), 200);
    ASSERT_TRUE(picture.succeeded()) << picture.error();
    ASSERT_TRUE(picture.picture().has_value());
    EXPECT_EQ(picture.picture()->width, 3);
    EXPECT_EQ(picture.picture()->height, 2);
    EXPECT_EQ(picture.picture()->pixel(0, 0), 0x11223344u);
    EXPECT_EQ(picture.picture()->pixel(2, 1), 0xff0000ffu);
    EXPECT_EQ(picture.text(), png); // the raw file too, for the picture cache
}

TEST_F(WebClientTest, FailuresCarryAnErrorText) {
    WebClient::Options opt;
    // Far below the limit in waitDone, so the stalled request ends by its own timeout while it is
    // being polled. The 1000 byte limit likewise sits between the short bodies and the 5000 bytes
    // of /big.
    opt.totalTimeoutMs = 300;
    opt.maxBytes = 1000;
    WebClient client(opt);
    struct Case {
        std::string url;
        bool picture;
        std::string errorStart;
    };
    const Case cases[] = {
        {server.url("/gone"), false, "HTTP 404"},
        {server.url("/stall"), false, "timed out"},
        {server.url("/big"), false, "response larger than 1000 bytes"},
        {server.url("/broken.png"), true, "not a PNG or JPEG picture"},
        {"ftp://127.0.0.1/file", false, "refused address"},
        {"file:///etc/passwd", true, "refused address"},
        {"http://127.0.0.1:1/refused", false, ""}, // nothing listens on port 1: curl's own text
    };
    for (const Case& c : cases) {
        WebRequest r = c.picture ? client.fetchPicture(c.url) : client.fetchText(c.url);
        ASSERT_TRUE(waitDone(r)) << c.url;
        EXPECT_FALSE(r.succeeded()) << c.url;
        EXPECT_FALSE(r.error().empty()) << c.url;
        // rfind with position 0 can match only at the start, which makes this a prefix test. An
        // empty errorStart matches any text, so for the refused port the check that the error is
        // not empty does the work.
        EXPECT_EQ(r.error().rfind(c.errorStart, 0), 0u) << c.url << ": " << r.error();
        EXPECT_TRUE(r.text().empty()) << c.url;
        EXPECT_FALSE(r.picture().has_value()) << c.url;
    }
}

TEST_F(WebClientTest, DestroyingTheClientEndsRunningRequests) {
    // Declared outside the block so that the handle outlives the client.
    WebRequest r;
    {
        WebClient client;
        r = client.fetchText(server.url("/stall"));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Checked without waiting: the client's destructor must have ended the request before it
    // returned.
    EXPECT_TRUE(r.done());
    EXPECT_EQ(r.error(), "cancelled");
}

TEST(WebAddress, OnlyHttpAndHttpsWithAHost) {
    struct Case {
        const char* url;
        bool ok;
    };
    const Case cases[] = {
        {"http://example.org/a", true},
        {"HTTPS://example.org", true},
        {"https://", false},
        {"ftp://example.org", false},
        {"file:///tmp/x", false},
        {"javascript:alert(1)", false},
        {"example.org", false},
        {"http://a b", false},
        {"http://a\nb", false},
        {"", false},
    };
    // The scheme may be in either case but must be followed by a host, and a space or line break
    // in the address rules it out.
    for (const Case& c : cases) EXPECT_EQ(WebClient::isWebAddress(c.url), c.ok) << c.url;
}

} // namespace
