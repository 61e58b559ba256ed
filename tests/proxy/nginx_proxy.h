// Debian's nginx in front of several `tutor serve`, as the README tells an administrator to set
// it up, run by a test or a benchmark as a child of its own: its own folder (made with mkdtemp),
// configuration, logs and temporary files, a free loopback port, and TLS with a certificate made
// on the spot with openssl. Never the system's nginx service, never its configuration.
//
// The site is the README's own example, read from README.md: its upstream lists these servers
// instead of the example's, and it answers as "localhost" on the chosen port with the new
// certificate. So what the README shows is what runs.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace proxy {

// The nginx program, or "" when it is not installed.
std::string find_nginx();
// The openssl program, or "".
std::string find_openssl();
// A loopback port nobody listens on now (whoever binds it a moment later may find it taken).
unsigned short free_port();

// The README's proxy example (the "upstream tutor" block and the "server" block after it) made
// to serve `upstreams` on `port` as localhost with the given certificate; "" and `error` when
// the README has no such example or it lacks a line this needs.
std::string site_from_readme(const std::string& readme, const std::vector<unsigned short>& upstreams,
                             unsigned short port, const std::string& certificate, const std::string& key,
                             std::string* error);

class NginxProxy {
 public:
  struct Options {
    std::vector<unsigned short> upstreams;  // the `tutor serve` ports on 127.0.0.1
    unsigned short port = 0;  // where it listens; 0: a free one (another, if that is taken at once)
    int workers = 1;
    int connections = 1024;  // worker_connections; each student takes two (browser and server)
    bool access_log = true;  // off for a benchmark
  };
  // Makes the certificate and the configuration and starts nginx; throws std::runtime_error
  // (with what nginx said) when it cannot. Returns once nginx accepts connections.
  explicit NginxProxy(const Options& options);
  // Stops nginx (fast shutdown: it closes every connection) and removes its folder.
  ~NginxProxy();
  NginxProxy(const NginxProxy&) = delete;
  NginxProxy& operator=(const NginxProxy&) = delete;

  unsigned short port() const { return port_; }
  // What a browser opens and sends as its Origin: "https://localhost:PORT".
  std::string origin() const;
  const std::string& certificate() const { return certificate_; }  // to trust, in the clients
  pid_t pid() const { return pid_; }  // the master process; its workers are its children
  std::string error_log() const;
  // Stops nginx now; false if it had ended already by itself.
  bool stop();

 private:
  bool start_once(const Options& options, std::string* why);

  std::string folder_;
  std::string certificate_, key_;
  unsigned short port_ = 0;
  pid_t pid_ = -1;
};

}  // namespace proxy
