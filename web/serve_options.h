// What `tutor serve` is told on its command line and in its environment.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace web {

struct ServeOptions {
  std::string data_dir;                 // handed to every menu it starts
  std::string address = "127.0.0.1";    // loopback unless told otherwise
  unsigned short port = 8080;
  std::string class_code;               // empty: no code asked
  std::string teacher_code;             // empty: no teacher's page
  int max_sessions = 200;
  std::chrono::seconds idle_limit{30 * 60};
  std::string page_dir;                 // the page's files; empty: found beside the program
  std::string menu_program;             // what each connection runs; empty: `tutor` beside us
  std::vector<std::string> allowed_origins;  // besides the server's own
  std::vector<std::string> public_urls;      // where the students open the page, e.g. behind a proxy
  std::vector<std::string> trusted_proxies;  // peers whose X-Forwarded-For names the client
  std::string metrics_address;               // empty: no metrics listener
  unsigned short metrics_port = 0;
  int max_connections = 0;                   // 0: from the sessions and the descriptor limit
};

// Reads the arguments after "serve". On a mistake: nothing, and `error` says what is wrong.
std::optional<ServeOptions> parse_serve_options(const std::vector<std::string>& args, std::string* error);

// "ADDR:PORT", "[v6addr]:PORT" or ":PORT"; false for anything else.
bool parse_listen_address(const std::string& text, std::string* address, unsigned short* port);

extern const char kServeUsage[];

}  // namespace web
