// wss: the server's certificate is checked against the bundle found through
// FileUtils (or the system store), host name included.
#include <cstdlib>
#include <string>

#include "support/TempDir.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Ref.h"
#include "sio_test_util.h"

namespace siotest {
namespace {

// A self-signed certificate and key in dir with the given subjectAltName;
// false when the openssl tool is missing or fails.
bool makeCertificate(const testsupport::TempDir& dir, const std::string& name, const std::string& san) {
    // The command goes through the shell with only the file paths quoted, so san must not contain
    // spaces or shell characters. The host identity lies in subjectAltName; the CN is the same for
    // every certificate.
    const std::string command = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes"
                                " -days 2 -subj /CN=vevi-test -addext subjectAltName=" + san +
                                " -keyout '" + dir.file(name + ".key") + "' -out '" + dir.file(name + ".pem") +
                                "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// Gives each test its own directory with two self-signed certificates and an asset bundle that
// trusts just the "good" one. The server is not started here, as the tests choose which
// certificate it presents.
class SioTlsTest : public SioFixture {
protected:
    void SetUp() override {
        SioFixture::SetUp();
        const std::string why = SioTestServer::whyUnavailable();
        if (!why.empty()) VEVI_PEER_MISSING("socket.io server unavailable: " << why);
        if (!makeCertificate(dir, "good", "IP:127.0.0.1") || !makeCertificate(dir, "other", "DNS:other.example")) {
            VEVI_PEER_MISSING("the openssl tool could not make a test certificate");
        }
        // The good certificate is its own authority; the assets hold it.
        dir.write("assets/img/cacert.pem", engine::FileUtils::getInstance()->getStringFromFile(dir.file("good.pem")));
        // From here the relative name "img/cacert.pem" refers to the copy in the temporary
        // directory.
        engine::FileUtils::getInstance()->setResourceRoot(dir.file("assets"));
    }

    void TearDown() override {
        // The base class goes first: it shuts SocketIO down and runs the last frames while the
        // resource root is still in place.
        SioFixture::TearDown();
        engine::FileUtils::getInstance()->resetForTests();
    }

    void startServer(const std::string& cert) {
        std::string error;
        // A failed assert leaves only this helper, which is why the tests wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(server.start({"--tls", dir.file(cert + ".pem"), dir.file(cert + ".key")}, error)) << error;
    }

    testsupport::TempDir dir;
    SioTestServer server;
};

TEST_F(SioTlsTest, ConnectsWithTheAssetBundle) {
    ASSERT_NO_FATAL_FAILURE(startServer("good"));
    for (const char* scheme : {"https", "wss"}) {
        RecordingDelegate d;
        engine::RefPtr<SIOClient> c(SocketIO::connect(server.url(scheme), d, "img/cacert.pem"));
        EventLog echoes;
        c->on("echo", echoes.callback());
        // Also stops on a close or error, so a refused handshake fails on the next line with the
        // recorded calls instead of using up all 3000 frames.
        ASSERT_TRUE(pump([&] { return c->isConnected() || d.ended(); })) << scheme;
        ASSERT_TRUE(c->isConnected()) << scheme << " " << ::testing::PrintToString(d.calls);
        c->emit("echo", R"({"secure":true})");
        ASSERT_TRUE(pump([&] { return !echoes.data_.empty(); })) << scheme;
        EXPECT_EQ(echoes.data_, (std::vector<std::string>{R"({"secure":true})"}));
        c->disconnect();
        ASSERT_TRUE(pump([&] { return d.ended(); }));
        EXPECT_EQ(d.calls.back(), "close");
    }
}

TEST_F(SioTlsTest, RefusesAServerItCannotVerify) {
    struct Case {
        const char* name;
        const char* cert;     // what the server presents
        std::string caFile;   // what the client trusts
    };
    // A fresh name per run: a missing bundle is logged once per name.
    static int run = 0;
    // The counter covers repeated runs within one process, giving "img/missing-1.pem", then
    // "img/missing-2.pem".
    const std::string missing = "img/missing-" + std::to_string(++run) + ".pem";
    // The first two rows present a certificate with the right host but no trust in it, and a
    // missing bundle must not weaken the check. The third trusts the certificate, so the host name
    // alone has to cause the refusal. The fourth fails on both counts.
    const Case cases[] = {
        {"system store only", "good", ""},
        {"bundle not in the assets", "good", missing},
        {"certificate for another host", "other", dir.file("other.pem")},
        {"unrelated bundle", "other", "img/cacert.pem"},
    };
    SioTestServer other;
    std::string error;
    ASSERT_NO_FATAL_FAILURE(startServer("good"));
    ASSERT_TRUE(other.start({"--tls", dir.file("other.pem"), dir.file("other.key")}, error)) << error;
    for (const Case& k : cases) {
        // Converted to std::string because comparing two const char* would compare addresses, not
        // text.
        SioTestServer& tlsServer = std::string(k.cert) == "good" ? server : other;
        RecordingDelegate d;
        engine::RefPtr<SIOClient> c(SocketIO::connect(tlsServer.url("https"), d, k.caFile));
        ASSERT_TRUE(pump([&] { return d.ended(); })) << k.name;
        // Exactly one call: the error arrives without a connect before it or a close so far.
        ASSERT_EQ(d.calls.size(), 1u) << k.name;
        // rfind with position 0 tests for a prefix, leaving the detail after it free to vary.
        EXPECT_EQ(d.calls[0].rfind("error:TLS handshake failed", 0), 0u) << k.name << ": " << d.calls[0];
        // The refusal must come before any Socket.IO session: the server has reported no
        // connection.
        EXPECT_EQ(tlsServer.countLines("CONNECT "), 0u) << k.name;
    }
    // Just one row uses the missing name, so its single connection attempt must log exactly one
    // line.
    EXPECT_EQ(driver->logCount("CA file " + missing + " not found"), 1u);
}

}  // namespace
}  // namespace siotest
