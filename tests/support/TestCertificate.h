#pragma once
// A self-signed certificate for 127.0.0.1 and its key, made for one test with OpenSSL and written
// as PEM files: what a self-hosted HTTPS server would use.
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace lexiloop::testing {

struct TestCertificate {
    std::filesystem::path cert;
    std::filesystem::path key;

    // Writes `name`.pem and `name`.key into `dir`.
    static TestCertificate Make(const std::filesystem::path& dir, const char* name = "server") {
        TestCertificate out{dir / (std::string(name) + ".pem"), dir / (std::string(name) + ".key")};
        std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
        std::unique_ptr<X509, decltype(&X509_free)> x509(X509_new(), X509_free);
        if (!key || !x509) throw std::runtime_error("cannot make a key");
        X509_set_version(x509.get(), 2);
        ASN1_INTEGER_set(X509_get_serialNumber(x509.get()), 1);
        X509_gmtime_adj(X509_getm_notBefore(x509.get()), -3600);
        X509_gmtime_adj(X509_getm_notAfter(x509.get()), 24 * 3600);
        X509_set_pubkey(x509.get(), key.get());
        X509_NAME* subject = X509_get_subject_name(x509.get());
        X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        X509_set_issuer_name(x509.get(), subject);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, x509.get(), x509.get(), nullptr, nullptr, 0);
        for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                  std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
            if (!ext) throw std::runtime_error("cannot make a certificate extension");
            X509_add_ext(x509.get(), ext, -1);
            X509_EXTENSION_free(ext);
        }
        if (!X509_sign(x509.get(), key.get(), EVP_sha256())) throw std::runtime_error("cannot sign the certificate");
        auto write = [](const std::filesystem::path& path, auto&& body) {
            FILE* f = std::fopen(path.c_str(), "w");
            if (!f) throw std::runtime_error("cannot write " + path.string());
            const bool ok = body(f);
            std::fclose(f);
            if (!ok) throw std::runtime_error("cannot write " + path.string());
        };
        write(out.cert, [&](FILE* f) { return PEM_write_X509(f, x509.get()) == 1; });
        write(out.key, [&](FILE* f) {
            return PEM_write_PrivateKey(f, key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
        });
        std::filesystem::permissions(out.key, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        return out;
    }
};

}  // namespace lexiloop::testing
