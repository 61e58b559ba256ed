/*
 * Runs the class server from its arguments to its exit status. The options are parsed and checked,
 * a Server is built on one io_context, and io.run() then does the work on the calling thread. The
 * first SIGINT or SIGTERM ends the sessions, and a timer polls until they are gone or the grace is
 * over, then stops the loop. Status 2 means bad arguments, 1 a class or an address that cannot be
 * used, 0 a stop by signal.
 */
#include "web/serve_main.h"

#include <signal.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <cstdio>

#include "menu/browser_class.h"
#include "platform/files/standard_output.h"
#include "web/menu_process.h"
#include "web/server.h"

namespace web {

namespace {

constexpr auto kStopGrace = std::chrono::seconds(10);

// After a stop: waits (without spinning: a timer a tenth of a second) until the sessions have
// ended or the grace period is over.
void wait_for_sessions(Server& server, boost::asio::steady_timer& timer, std::chrono::steady_clock::time_point deadline,
                       boost::asio::io_context& io) {
  if (server.sessions() == 0 || std::chrono::steady_clock::now() >= deadline) {
    server.log(server.sessions() > 0 ? "stopped with " + std::to_string(server.sessions()) + " sessions not ended"
                                     : "stopped");
    server.stop_reaping();
    // Makes run() return even if other handlers, such as those of connections still open, are
    // pending.
    io.stop();
    return;
  }
  timer.expires_after(std::chrono::milliseconds(100));
  // The references stay valid because they name locals of serve_main, which is still inside
  // io.run().
  timer.async_wait([&server, &timer, deadline, &io](boost::system::error_code e) {
    if (!e) wait_for_sessions(server, timer, deadline, io);
  });
}

std::string url_host(const std::string& address) {
  return address.find(':') != std::string::npos ? "[" + address + "]" : address;
}

}  // namespace

int serve_main(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    // Help wins wherever it stands, even in the place of a value: `--data -h` prints the usage.
    if (arg == "--help" || arg == "-h") {
      return platform::print_text("tutor serve", kServeUsage);
    }
  }
  std::string error;
  std::optional<ServeOptions> options = parse_serve_options(args, &error);
  if (!options) {
    std::fprintf(stderr, "tutor serve: %s\n%s", error.c_str(), kServeUsage);
    return 2;
  }
  if (!browser_class_usable(options->data_dir)) return 1;
  // Writing to a socket whose peer has gone then fails with EPIPE instead of killing the whole
  // server.
  signal(SIGPIPE, SIG_IGN);
  close_inherited_descriptors_on_exec();
  boost::asio::io_context io;
  std::optional<Server> server;
  try {
    server.emplace(io, *options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tutor serve: cannot listen on %s:%u: %s\n", options->address.c_str(), options->port, e.what());
    return 1;
  }
  // The port comes from the server, not the options: with port 0 the system picks one at bind.
  std::string url = "http://" + url_host(options->address) + ":" + std::to_string(server->port()) + "/";
  std::printf("Serving the class at %s (Ctrl-C stops the server)\n", url.c_str());
  if (options->class_code.empty()) std::printf("No class code is asked for.\n");
  // Into a pipe or file stdout is buffered, and io.run() would hold these lines back until the
  // exit.
  std::fflush(stdout);
  boost::asio::signal_set stops(io, SIGINT, SIGTERM);
  boost::asio::steady_timer timer(io);
  stops.async_wait([&](boost::system::error_code e, int sig) {
    if (e) return;
    server->log(std::string("stopping on ") + (sig == SIGINT ? "SIGINT" : "SIGTERM") + ": " +
                std::to_string(server->sessions()) + " sessions hung up");
    server->stop(says::kStopping);
    wait_for_sessions(*server, timer, std::chrono::steady_clock::now() + kStopGrace, io);
  });
  io.run();
  return 0;
}

}  // namespace web
