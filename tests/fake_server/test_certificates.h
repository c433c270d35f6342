#pragma once

#include <string>

namespace tests::fake_server {

// A throw-away certificate authority and a server certificate it signed for 127.0.0.1 and
// localhost, made afresh in memory, all as PEM text.
struct TestCertificates {
  std::string ca_certificate;
  std::string server_certificate;
  std::string server_key;
};

TestCertificates make_test_certificates();

}  // namespace tests::fake_server
