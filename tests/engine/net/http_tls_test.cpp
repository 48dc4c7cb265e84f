// HttpClient verifies TLS peers: a local HTTPS server with a certificate made
// for the test is trusted only through the CA file and only for its own name.
#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <string>

#include "engine/assets/FileUtils.h"
#include "engine/base/MainThreadQueue.h"
#include "http_test_util.h"
#include "local_http_server.h"
#include "support/TempDir.h"

namespace {

using namespace httptest;

// These deleters let Key and Cert free their OpenSSL objects on each path out of a function,
// including the early null returns in makeCertificate.
struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
    void operator()(X509* c) const { X509_free(c); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

// A self-signed certificate whose subject alternative name is `san`
// (e.g. "IP:127.0.0.1"); null on any failure.
Cert makeCertificate(EVP_PKEY* key, const std::string& san) {
    Cert cert(X509_new());
    if (!cert) return nullptr;
    // The version field counts from zero, so 2 means X.509 v3, the version that allows the
    // extensions added below.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Both ends are offsets in seconds from now, so the certificate is valid from an hour ago to
    // an hour ahead whenever the test runs.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("vevi test"), -1,
                               -1, 0);
    // Issuer equals subject because the certificate signs itself; the same PEM can then serve as
    // the CA file.
    X509_set_issuer_name(cert.get(), name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate is passed as both issuer and subject, matching the self-signature.
    X509V3_set_ctx(&ctx, cert.get(), cert.get(), nullptr, nullptr, 0);
    // The alternative name is what the host is checked against; CA:TRUE marks the certificate as a
    // CA, so it can vouch for itself.
    for (const auto& [nid, value] : {std::pair<int, std::string>{NID_subject_alt_name, san},
                                     std::pair<int, std::string>{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
        if (!ext) return nullptr;
        // X509_add_ext stores a copy, so the extension made here still has to be freed.
        X509_add_ext(cert.get(), ext, -1);
        X509_EXTENSION_free(ext);
    }
    // Signing comes last because the signature covers the fields and extensions set above; a later
    // change would invalidate it. X509_sign returns 0 on failure.
    if (X509_sign(cert.get(), key, EVP_sha256()) == 0) return nullptr;
    return cert;
}

std::string toPem(X509* cert) {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    char* data = nullptr;
    // The pointer refers to the BIO's own buffer, so the text is copied into the string before
    // BIO_free.
    long n = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<size_t>(n));
    BIO_free(bio);
    return pem;
}

// A test calls serve(), chooses what the client trusts, then calls fetch(), which steps frames
// until the recorder has an answer. The route handlers capture the fixture, so the servers are
// stopped in TearDown while its members still exist.
class HttpTlsTest : public ::testing::Test {
protected:
    // Serves "secure" over TLS with a certificate for `san`.
    void serve(const std::string& san) {
        key.reset(EVP_EC_gen("P-256"));
        ASSERT_TRUE(key);
        cert = makeCertificate(key.get(), san);
        ASSERT_TRUE(cert);
        // Stored under img/ so that a test can name it relative to the resource root or by its
        // full path.
        tmp.write("img/cacert.pem", toPem(cert.get()));
        server = std::make_unique<testsupport::LocalHttpServer>(
            std::make_unique<httplib::SSLServer>(cert.get(), key.get()), "https");
        server->server().Get("/secure", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("secure", "text/plain");
        });
        // The target URL is built when a request arrives, by which time both servers have been
        // started.
        server->server().Get("/to-plain", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(plain.url("/plain"));
        });
        server->server().Get("/to-secure", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(server->url("/secure"));
        });
        plain.server().Get("/plain", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("plain", "text/plain");
        });
        ASSERT_TRUE(plain.start());
        ASSERT_TRUE(server->start());
    }

    // Answers are released before the client is destroyed, and tasks still queued for the main
    // thread run while the recorder exists. The server pointer is null if serve() stopped before
    // creating it.
    void TearDown() override {
        engine::FileUtils::getInstance()->setResourceRoot(savedRoot);
        recorder.answers.clear();
        HttpClient::destroyInstance();
        engine::MainThreadQueue::getInstance().runPending();
        if (server) server->stop();
        plain.stop();
    }

    // The reference points into answers[0] and dies when answers is cleared. Clear before a second
    // fetch: otherwise the pump ends at once and the first response comes back again. With no
    // answer, at(0) throws.
    const HttpResponse& fetch(const std::string& path = "/secure") {
        HttpClient::getInstance()->send(recorder.request(server->url(path)));
        EXPECT_TRUE(pumpUntil(driver, [this] { return !recorder.answers.empty(); }));
        return *recorder.answers.at(0).response;
    }

    engine::testing::Driver driver;
    testsupport::TempDir tmp;
    std::string savedRoot = engine::FileUtils::getInstance()->getResourceRoot();
    // Key and certificate are declared before the server, so they are destroyed after it.
    Key key;
    Cert cert;
    std::unique_ptr<testsupport::LocalHttpServer> server;
    testsupport::LocalHttpServer plain;
    Recorder recorder;
};

TEST_F(HttpTlsTest, TrustedThroughTheCaFileFoundInTheAssets) {
    serve("IP:127.0.0.1");
    // The root must be set first, since the relative name below is resolved against it.
    engine::FileUtils::getInstance()->setResourceRoot(tmp.path());
    HttpClient::getInstance()->setSSLVerification("img/cacert.pem");
    EXPECT_EQ(HttpClient::getInstance()->getSSLVerification(), tmp.file("img/cacert.pem"));
    const HttpResponse& res = fetch();
    EXPECT_TRUE(res.isSucceed()) << res.getErrorText();
    EXPECT_EQ(res.getResponseCode(), 200);
    EXPECT_EQ(res.getResponseDataString(), "secure");
}

TEST_F(HttpTlsTest, UnknownIssuerIsRefused) {
    serve("IP:127.0.0.1");
    const HttpResponse& res = fetch();  // the system store does not know it
    EXPECT_FALSE(res.isSucceed());
    // The handshake fails before any HTTP exchange, so there is no status and the code stays 0.
    EXPECT_EQ(res.getResponseCode(), 0);
    EXPECT_TRUE(res.getResponseData().empty());
}

TEST_F(HttpTlsTest, CertificateForAnotherNameIsRefused) {
    serve("DNS:elsewhere.invalid");
    // The issuer is trusted here, which leaves the name mismatch as the reason for refusal.
    HttpClient::getInstance()->setSSLVerification(tmp.file("img/cacert.pem"));
    const HttpResponse& res = fetch();
    EXPECT_FALSE(res.isSucceed());
    EXPECT_EQ(res.getResponseCode(), 0);
}

TEST_F(HttpTlsTest, RedirectsFromHttpsStayOnHttps) {
    serve("IP:127.0.0.1");
    HttpClient::getInstance()->setSSLVerification(tmp.file("img/cacert.pem"));
    const HttpResponse& kept = fetch("/to-secure");
    EXPECT_TRUE(kept.isSucceed()) << kept.getErrorText();
    EXPECT_EQ(kept.getResponseDataString(), "secure");
    // Needed so that the next fetch waits for its own answer; `kept` must not be used after this.
    recorder.answers.clear();
    const HttpResponse& down = fetch("/to-plain");
    EXPECT_FALSE(down.isSucceed());
    EXPECT_TRUE(down.getResponseData().empty());
}

}  // namespace
