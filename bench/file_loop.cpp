// One student's key echo through the real `tutor serve` while other clients load the page's
// largest file (the terminal emulator) in a loop: the time from sending a key to its echo, alone
// alone, with one client looping and with LOOPS. Prints the rows of the README's table.
//
//   file_loop [LOOPS [KEYS]]
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include "bench/key_echo.h"
#include "web/tests/serve_process.h"

namespace {

using namespace serve_test;

struct Figures {
  double p50, p99;
  long files;
};

Figures measure(const ServeProcess& server, int loops, int keys) {
  std::atomic<bool> done = false;
  std::atomic<long> files = 0;
  std::vector<std::thread> loaders;
  for (int i = 0; i < loops; ++i) {
    loaders.emplace_back([&] {
      // One keep-alive connection each, as a browser reloading in a loop would use.
      asio::io_context io;
      beast::tcp_stream stream(io);
      beast::error_code e;
      stream.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), server.port()), e);
      beast::flat_buffer buffer;
      while (!done && !e) {
        http::request<http::empty_body> request(http::verb::get, "/xterm/xterm.js", 11);
        request.set(http::field::host, server.host());
        http::write(stream, request, e);
        http::response<http::string_body> response;
        if (!e) http::read(stream, buffer, response, e);
        if (!e) ++files;
      }
    });
  }
  const std::vector<double> times = key_echo_times(server, keys);
  done = true;
  for (auto& loader : loaders) loader.join();
  if (times.empty()) return {0, 0, files};
  return {percentile(times, 50), percentile(times, 99), files};
}

}  // namespace

int main(int argc, char** argv) {
  int loops = argc > 1 ? std::atoi(argv[1]) : 4;
  int keys = argc > 2 ? std::atoi(argv[2]) : 2000;
  ScratchFolder folder;
  ServeProcess::Setup setup;
  // The menu echoes through the terminal itself: the time is the server's relay, both ways.
  setup.args = {"--menu", folder.script("menu.sh", "echo ready; exec cat >/dev/null").string()};
  ServeProcess server(folder.path, setup);
  if (!server.started()) {
    std::fprintf(stderr, "file_loop: the server did not start:\n%s", server.log().c_str());
    return 1;
  }
  std::vector<int> counts = {0, 1};
  if (loops > 1) counts.push_back(loops);
  for (int n : counts) {
    Figures f = measure(server, n, keys);
    std::printf("| %d | %d | %.2f ms | %.2f ms | %ld |\n", n, keys, f.p50, f.p99, f.files);
  }
  return 0;
}
