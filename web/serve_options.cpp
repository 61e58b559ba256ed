#include "web/serve_options.h"

#include <cstdlib>

namespace web {

const char kServeUsage[] =
    "usage: tutor serve [--data DIR] [--listen ADDR:PORT] [--class-code CODE] [--max-sessions N]\n"
    "                   [--idle-minutes N] [--allow-origin ORIGIN]...\n"
    "Serves the class menu to browsers. Listens on 127.0.0.1:8080 unless told otherwise;\n"
    "ALGEBRA_TUTOR_CLASS_CODE sets the class code too (better than the command line, where\n"
    "other users of the machine can read it).\n";

namespace {

bool parse_count(const std::string& text, int low, int high, int* out) {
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
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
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
      options.allowed_origins.push_back(text);
    } else if (arg == "--page") {
      if (!value(&options.page_dir)) return std::nullopt;
    } else if (arg == "--menu") {
      if (!value(&options.menu_program)) return std::nullopt;
    } else {
      *error = "unknown argument \"" + arg + "\"";
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace web
