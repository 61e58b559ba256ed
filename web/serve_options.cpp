/*
 * Turns the environment and the command line into one ServeOptions, or into nothing and a message
 * for the user. The environment is read first and the arguments then overwrite or add to it, so
 * the command line wins where both set a value. Each argument is checked for form as it is met;
 * the codes and the listening addresses are checked once at the end, on the values that finally
 * hold. The first mistake ends the parse.
 */
#include "web/serve_options.h"

#include <boost/asio/ip/address.hpp>
#include <cstdlib>

#include "web/http_rules.h"
#include "web/teacher_access.h"

namespace web {

// The header's extern declaration gives this const array external linkage, so the header must stay
// included here. serve_main prints it for --help and after each parsing error.
const char kServeUsage[] =
    "usage: tutor serve [--data DIR] [--listen ADDR:PORT] [--class-code CODE] [--max-sessions N]\n"
    "                   [--idle-minutes N] [--public-url URL]... [--allow-origin ORIGIN]...\n"
    "                   [--trusted-proxy ADDR]... [--max-connections N] [--metrics-listen ADDR:PORT]\n"
    "Serves the class menu to browsers. Listens on 127.0.0.1:8080 unless told otherwise;\n"
    "ALGEBRA_TUTOR_CLASS_CODE sets the class code too (better than the command line, where\n"
    "other users of the machine can read it). ALGEBRA_TUTOR_TEACHER_CODE opens the teacher's\n"
    "page at /teacher/ (read-only: who is working now, the class grid, each student's\n"
    "progress and mistakes, CSV downloads) to whoever gives that code; unset, there is none.\n"
    "  --public-url URL        where students open the page when it is not the listen address,\n"
    "                          e.g. https://tutor.school.example/ behind a proxy (only pages\n"
    "                          from these places, the listen address and --allow-origin may\n"
    "                          open a session)\n"
    "  --trusted-proxy ADDR    a proxy in front of the server: for its requests, the client is\n"
    "                          the address it puts in X-Forwarded-For (wrong class codes are\n"
    "                          counted per client address)\n"
    "  --max-connections N     connections at once (default: twice the sessions and 100 more,\n"
    "                          never more than the open-file limit allows)\n"
    "  --metrics-listen ADDR:PORT  Prometheus metrics at http://ADDR:PORT/metrics, health at\n"
    "                          /health (also on the page's address): keep it off the public\n"
    "                          network, e.g. 127.0.0.1:9100. The metrics: tutor_sessions_open,\n"
    "                          tutor_connections_open, tutor_sessions_started_total,\n"
    "                          tutor_refused_total{reason}, tutor_class_code_failures_total,\n"
    "                          tutor_keys_relayed_total, tutor_relayed_bytes_total{direction},\n"
    "                          tutor_key_to_screen_seconds (histogram),\n"
    "                          tutor_programs_ended_abnormally_total.\n"
    "Logs (starts, stops, refusals with the client address, errors) go to standard error.\n";

namespace {

// Reads a plain decimal number within [low, high]; `out` is written only on success. Signs, spaces
// and an empty text are refused, while leading zeros pass: "0080" is 80.
bool parse_count(const std::string& text, int low, int high, int* out) {
  // Six digits make at most 999999, so atoi below cannot overflow an int.
  if (text.empty() || text.size() > 6) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  int value = std::atoi(text.c_str());
  if (value < low || value > high) return false;
  *out = value;
  return true;
}

}  // namespace

bool parse_listen_address(const std::string& text, std::string* address, unsigned short* port) {
  size_t colon = text.rfind(':');
  if (colon == std::string::npos) return false;
  std::string host = text.substr(0, colon);
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  int number = 0;
  if (!parse_count(text.substr(colon + 1), 0, 65535, &number)) return false;
  *address = host.empty() ? "0.0.0.0" : host;
  *port = static_cast<unsigned short>(number);
  return true;
}

std::optional<ServeOptions> parse_serve_options(const std::vector<std::string>& args, std::string* error) {
  ServeOptions options;
  if (const char* data = std::getenv("ALGEBRA_TUTOR_DATA")) options.data_dir = data;
  if (const char* code = std::getenv("ALGEBRA_TUTOR_CLASS_CODE")) options.class_code = code;
  // From the environment only: a command line is there for every user of the machine to read.
  if (const char* code = std::getenv("ALGEBRA_TUTOR_TEACHER_CODE")) options.teacher_code = code;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next argument as the value and moves `i` onto it, so the loop's own ++i steps past
    // it. Whatever stands there is taken, even a text that starts with "--". `arg` still names the
    // option afterwards, because it was bound before `i` moved.
    auto value = [&](std::string* out) {
      if (i + 1 >= args.size()) {
        *error = arg + " needs a value";
        return false;
      }
      *out = args[++i];
      return true;
    };
    std::string text;
    if (arg == "--data") {
      if (!value(&options.data_dir)) return std::nullopt;
    } else if (arg == "--listen") {
      if (!value(&text)) return std::nullopt;
      if (!parse_listen_address(text, &options.address, &options.port)) {
        *error = "--listen takes ADDR:PORT, e.g. 127.0.0.1:8080, not \"" + text + "\"";
        return std::nullopt;
      }
    } else if (arg == "--class-code") {
      if (!value(&options.class_code)) return std::nullopt;
    } else if (arg == "--max-sessions") {
      int n = 0;
      if (!value(&text)) return std::nullopt;
      if (!parse_count(text, 1, 100000, &n)) {
        *error = "--max-sessions takes a whole number from 1 to 100000";
        return std::nullopt;
      }
      options.max_sessions = n;
    } else if (arg == "--idle-minutes") {
      int n = 0;
      if (!value(&text)) return std::nullopt;
      if (!parse_count(text, 1, 24 * 60, &n)) {
        *error = "--idle-minutes takes a whole number from 1 to 1440";
        return std::nullopt;
      }
      // Shares idle_limit with --idle-seconds, so the later of the two wins: `--idle-minutes 5
      // --idle-seconds 20` leaves 20 seconds.
      options.idle_limit = std::chrono::minutes(n);
    } else if (arg == "--idle-seconds") {  // for tests
      int n = 0;
      if (!value(&text)) return std::nullopt;
      if (!parse_count(text, 1, 24 * 3600, &n)) {
        *error = "--idle-seconds takes a whole number from 1 to 86400";
        return std::nullopt;
      }
      options.idle_limit = std::chrono::seconds(n);
    } else if (arg == "--allow-origin") {
      if (!value(&text)) return std::nullopt;
      // This option, --public-url and --trusted-proxy add to a list each time they are given; the
      // other options keep their last value.
      options.allowed_origins.push_back(text);
    } else if (arg == "--public-url") {
      if (!value(&text)) return std::nullopt;
      std::string why;
      // Called only to learn whether the URL has an origin and, if not, why. The URL itself is
      // stored, and the Server hands it to served_origins later.
      if (!origin_of_url(text, &why)) {
        *error = "--public-url \"" + text + "\": " + why;
        return std::nullopt;
      }
      options.public_urls.push_back(text);
    } else if (arg == "--trusted-proxy") {
      if (!value(&text)) return std::nullopt;
      boost::system::error_code bad;
      // The parsed address is dropped: this call only tests the form, and the text is kept as
      // typed.
      boost::asio::ip::make_address(text, bad);
      if (bad) {
        *error = "--trusted-proxy takes an IP address, e.g. 127.0.0.1, not \"" + text + "\"";
        return std::nullopt;
      }
      options.trusted_proxies.push_back(text);
    } else if (arg == "--max-connections") {
      int n = 0;
      if (!value(&text)) return std::nullopt;
      if (!parse_count(text, 1, 1000000, &n)) {
        *error = "--max-connections takes a whole number from 1 to 1000000";
        return std::nullopt;
      }
      // The lower bound of 1 keeps 0 free to mean "not given", which makes the Server work out a
      // cap itself.
      options.max_connections = n;
    } else if (arg == "--metrics-listen") {
      if (!value(&text)) return std::nullopt;
      if (!parse_listen_address(text, &options.metrics_address, &options.metrics_port)) {
        *error = "--metrics-listen takes ADDR:PORT, e.g. 127.0.0.1:9100, not \"" + text + "\"";
        return std::nullopt;
      }
    } else if (arg == "--page") {
      // A directory that cannot be loaded is not refused here: the Server logs the problem and
      // starts all the same.
      if (!value(&options.page_dir)) return std::nullopt;
    } else if (arg == "--menu") {
      if (!value(&options.menu_program)) return std::nullopt;
    } else {
      *error = "unknown argument \"" + arg + "\"";
      return std::nullopt;
    }
  }
  // Waits until the loop is over, so that a class code from the environment is checked only if no
  // --class-code replaced it.
  if (auto problem = class_code_problem(options.class_code)) {
    *error = *problem + ": choose another";
    return std::nullopt;
  }
  // Needs both final codes, as the teacher's code is judged together with the class code.
  if (auto problem = teacher_code_problem(options.teacher_code, options.class_code)) {
    *error = "ALGEBRA_TUTOR_TEACHER_CODE: " + *problem + ": choose another";
    return std::nullopt;
  }
  // The Server parses these again with the throwing make_address, so a bad one is caught here,
  // where it still gets a plain message. An empty metrics address means no listener and is
  // skipped; `bad` is new in each round and stays clear then.
  for (const std::string* address : {&options.address, &options.metrics_address}) {
    boost::system::error_code bad;
    if (!address->empty()) boost::asio::ip::make_address(*address, bad);
    if (bad) {
      *error = "\"" + *address + "\" is not an IP address to listen on";
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace web
