/*
 * Pure functions on text that decide what a request may have: which file a target names, which
 * origins may open a session, which address a client counts as, and whether a code is right. They
 * keep no state and use no network. Most comparisons are of plain strings, so the values are first
 * brought to one spelling: parse_address() for addresses, origin_of_url() and with_port() for
 * origins. client_address() comes before address_group(), whose result is the key under which
 * failed codes are counted.
 */
#include "web/http_rules.h"

#include <boost/asio/ip/address.hpp>
#include <algorithm>
#include <cctype>

namespace web {

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Percent-decoding; nothing for a broken escape or a decoded NUL, slash or backslash (a name
// must not smuggle a separator past the segment check).
std::optional<std::string> decode_segment(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '%') {
      // Both digits must be there: in "a%4" the sign is at 1 and the size is 3, so 3 >= 3 refuses
      // it, while "%41" passes with 2 < 3.
      if (i + 2 >= text.size()) return std::nullopt;
      int high = hex_value(text[i + 1]), low = hex_value(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      c = static_cast<char>(high * 16 + low);
      if (c == '/' || c == '\\' || c == '\0') return std::nullopt;
      // Skips the two digits, and the result is not decoded again: "%252e" gives the text "%2e",
      // not a dot.
      i += 2;
    } else if (c == '\\' || c == '\0') {
      return std::nullopt;
    }
    out.push_back(c);
  }
  return out;
}

std::string lower(std::string_view text) {
  std::string out(text);
  // tolower is undefined for negative values, which a plain char above 0x7f may have, hence the
  // cast.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The address in its usual text, an IPv4 client seen through an IPv6 socket as plain IPv4.
std::optional<boost::asio::ip::address> parse_address(std::string_view text) {
  // With the error argument, make_address reports bad text instead of throwing; the text may come
  // straight from a client's header.
  boost::system::error_code error;
  auto address = boost::asio::ip::make_address(std::string(text), error);
  if (error) return std::nullopt;
  if (address.is_v6() && address.to_v6().is_v4_mapped()) {
    return boost::asio::ip::make_address_v4(boost::asio::ip::v4_mapped, address.to_v6());
  }
  return address;
}

// Text that is no address is returned as it is, so it can still be compared with an equal text.
std::string normalized(const std::string& text) {
  auto address = parse_address(text);
  return address ? address->to_string() : text;
}

// An IPv6 address stands in brackets in an origin, so that its colons are not taken for the one
// before the port.
std::string origin_host(const boost::asio::ip::address& address) {
  return address.is_v6() ? "[" + address.to_string() + "]" : address.to_string();
}

// Browsers leave the scheme's usual port out of the Origin header: http on 80 gets no port here,
// on 8080 it ends in ":8080".
std::string with_port(const std::string& scheme_and_host, unsigned short port, unsigned short usual) {
  return port == usual ? scheme_and_host : scheme_and_host + ":" + std::to_string(port);
}

bool is_blank_at(std::string_view code, size_t at) {
  unsigned char c = static_cast<unsigned char>(code[at]);
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Lead bytes and lengths only: enough to refuse a code given in another encoding.
bool valid_utf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    size_t extra = 0;
    // 0xc0 and 0xc1 are left out, as they could only begin an overlong form of an ASCII character.
    if (c >= 0xc2 && c <= 0xdf) {
      extra = 1;
    } else if ((c & 0xf0) == 0xe0) {
      extra = 2;
    } else if (c >= 0xf0 && c <= 0xf4) {
      extra = 3;
    } else if (c >= 0x80) {
      return false;
    }
    // A lead byte with extra = 2 needs three bytes in all, so with two left 2 <= 2 refuses the
    // cut-off character. i is below the size here, so the subtraction cannot wrap.
    if (text.size() - i <= extra) return false;
    for (size_t k = 1; k <= extra; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) return false;
    }
    i += extra + 1;
  }
  return true;
}

}  // namespace

std::optional<std::string> page_file_name(std::string_view target) {
  target = target.substr(0, target.find_first_of("?#"));
  if (target.empty() || target.front() != '/') return std::nullopt;
  std::string name;
  size_t at = 1;
  // The <= lets the loop see the empty segment after a last slash. For "/xterm/" the size is 7:
  // the first pass takes "xterm" and sets at to 7, the second finds an empty segment at the end.
  // Empty segments elsewhere and "." are dropped, so "/a//./b" gives "a/b".
  while (at <= target.size()) {
    size_t end = target.find('/', at);
    if (end == std::string_view::npos) end = target.size();
    std::optional<std::string> segment = decode_segment(target.substr(at, end - at));
    if (!segment) return std::nullopt;
    // Checked after decoding, so "%2e%2e" is refused as well. A step up is never resolved:
    // "/a/../b" names nothing.
    if (*segment == "..") return std::nullopt;
    if (!segment->empty() && *segment != ".") {
      if (segment->front() == '.') return std::nullopt;  // no hidden files
      if (!name.empty()) name += '/';
      name += *segment;
    } else if (end == target.size() && !name.empty()) {
      name += '/';  // "/xterm/" names the folder, which is no file
    }
    at = end + 1;
  }
  if (name.empty()) name = "index.html";
  return name;
}

// Answers go out with nosniff, so browsers keep to the type given here. A new kind of page file
// needs its own line, or it is served as plain bytes.
std::string_view content_type(std::string_view file_name) {
  size_t dot = file_name.rfind('.');
  std::string ext = dot == std::string_view::npos ? "" : lower(file_name.substr(dot));
  if (ext == ".html") return "text/html; charset=utf-8";
  if (ext == ".js" || ext == ".mjs") return "text/javascript; charset=utf-8";
  if (ext == ".css") return "text/css; charset=utf-8";
  if (ext == ".json" || ext == ".map") return "application/json";
  if (ext == ".txt") return "text/plain; charset=utf-8";
  if (ext == ".png") return "image/png";
  if (ext == ".svg") return "image/svg+xml";
  if (ext == ".ico") return "image/x-icon";
  if (ext == ".woff2") return "font/woff2";
  if (ext == ".wasm") return "application/wasm";
  return "application/octet-stream";
}

bool origin_allowed(std::string_view origin, const std::vector<std::string>& served) {
  if (origin.empty()) return false;
  // An exact comparison, case included, so each served entry must be spelt as a browser sends it.
  return std::find(served.begin(), served.end(), origin) != served.end();
}

std::vector<std::string> served_origins(const ServedPlaces& places) {
  std::vector<std::string> out;
  auto add = [&](std::string origin) {
    if (std::find(out.begin(), out.end(), origin) == out.end()) out.push_back(std::move(origin));
  };
  auto add_address = [&](const boost::asio::ip::address& address) {
    add(with_port("http://" + origin_host(address), places.port, 80));
    // "localhost" never leaves the machine: no other site can rebind it.
    if (address.is_loopback()) add(with_port("http://localhost", places.port, 80));
  };
  if (auto listen = parse_address(places.listen_address)) {
    // Listening on all interfaces gives no address that a browser could name, so each address of
    // the machine is served instead.
    if (listen->is_unspecified()) {
      for (const std::string& text : places.local_addresses) {
        auto local = parse_address(text);
        if (!local || (local->is_v6() && local->to_v6().scope_id() != 0)) continue;  // no browser takes a zone
        // A listener on IPv4 cannot be reached at an IPv6 address. The reverse is kept, as an IPv6
        // socket can take IPv4 clients too.
        if (listen->is_v4() && !local->is_v4()) continue;
        add_address(*local);
      }
      // Added outside the loop, so localhost is served even when the list of local addresses holds
      // no loopback.
      add(with_port("http://localhost", places.port, 80));
    } else {
      add_address(*listen);
    }
  }
  for (const std::string& url : places.public_urls) {
    std::string ignored;
    if (auto origin = origin_of_url(url, &ignored)) add(*origin);
  }
  // Taken as given, without the clean-up that public URLs get, so they must already have the
  // browser's form.
  for (const std::string& origin : places.allowed_origins) add(origin);
  return out;
}

// Keeps scheme, host and port, in the form of an Origin header; path and query are dropped. For
// https, the host Tutor.Example with port 443 comes out as tutor.example with no port. error must
// not be null, as it is written on each failure.
std::optional<std::string> origin_of_url(std::string_view url, std::string* error) {
  std::string scheme;
  unsigned short usual = 0;
  for (auto [name, port] : {std::pair<std::string_view, unsigned short>{"http", 80}, {"https", 443}}) {
    std::string prefix = std::string(name) + "://";
    if (url.size() > prefix.size() && lower(url.substr(0, prefix.size())) == prefix) {
      scheme = name;
      usual = port;
      url.remove_prefix(prefix.size());
    }
  }
  if (scheme.empty()) {
    *error = "a public URL begins with http:// or https://";
    return std::nullopt;
  }
  std::string_view authority = url.substr(0, url.find_first_of("/?#"));
  if (authority.find('@') != std::string_view::npos) {
    *error = "a public URL holds no user name or password";
    return std::nullopt;
  }
  std::string_view host = authority, port_text;
  // Handled before the plain case, where the search for the last colon would cut an IPv6 address
  // in two.
  if (!authority.empty() && authority.front() == '[') {
    size_t close = authority.find(']');
    if (close == std::string_view::npos) {
      *error = "an IPv6 address in a URL ends with ]";
      return std::nullopt;
    }
    host = authority.substr(0, close + 1);
    std::string_view rest = authority.substr(close + 1);
    if (!rest.empty() && rest.front() != ':') {
      *error = "after an IPv6 address in a URL, only :PORT may follow";
      return std::nullopt;
    }
    if (!rest.empty()) port_text = rest.substr(1);
  } else if (size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    port_text = authority.substr(colon + 1);
  }
  bool host_ok = !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '[' || c == ']' || c == ':';
  });
  if (!host_ok) {
    *error = "a public URL names its host, e.g. https://tutor.school.example";
    return std::nullopt;
  }
  unsigned port = usual;
  // A colon with nothing after it counts as no port, and the usual one stays.
  if (!port_text.empty()) {
    // The length and the digits are tested first, so stoul only sees up to five digits and can
    // neither throw nor overflow.
    if (port_text.size() > 5 || !std::all_of(port_text.begin(), port_text.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        std::stoul(std::string(port_text)) == 0 || std::stoul(std::string(port_text)) > 65535) {
      *error = "the port of a public URL is a number from 1 to 65535";
      return std::nullopt;
    }
    port = static_cast<unsigned>(std::stoul(std::string(port_text)));
  }
  return with_port(scheme + "://" + lower(host), static_cast<unsigned short>(port), usual);
}

std::string client_address(const std::string& peer, std::string_view forwarded_for,
                           const std::vector<std::string>& trusted_proxies) {
  std::string client = normalized(peer);
  auto trusted = [&](const std::string& address) {
    return std::any_of(trusted_proxies.begin(), trusted_proxies.end(),
                       [&](const std::string& t) { return normalized(t) == address; });
  };
  // Anyone can write this header, so it counts only when the connection itself comes from a listed
  // proxy.
  if (!trusted(client)) return client;
  // From the right: each proxy appends the address it saw.
  while (!forwarded_for.empty()) {
    // With the entries X, A, Q and Q a listed proxy, Q is passed over and A is returned. X is
    // never looked at, since the client could have sent it itself.
    size_t comma = forwarded_for.rfind(',');
    std::string_view entry = comma == std::string_view::npos ? forwarded_for : forwarded_for.substr(comma + 1);
    forwarded_for = comma == std::string_view::npos ? std::string_view() : forwarded_for.substr(0, comma);
    while (!entry.empty() && entry.front() == ' ') entry.remove_prefix(1);
    while (!entry.empty() && entry.back() == ' ') entry.remove_suffix(1);
    auto address = parse_address(entry);
    // Past an unreadable entry nothing further left can be relied on, so the last address found
    // stands.
    if (!address) return client;
    client = address->to_string();
    if (!trusted(client)) return client;
  }
  return client;
}

std::string address_group(const std::string& address) {
  auto parsed = parse_address(address);
  if (!parsed || parsed->is_v4()) return parsed ? parsed->to_string() : address;
  auto bytes = parsed->to_v6().to_bytes();
  // The first 8 of the 16 bytes stay. One network usually has such a whole /64 to itself, and a
  // client changing its address within it would otherwise start with a new count each time.
  std::fill(bytes.begin() + 8, bytes.end(), 0);
  return boost::asio::ip::address_v6(bytes).to_string() + "/64";
}

bool codes_match(std::string_view given, std::string_view expected) {
  // A different length is noted at once but does not end the work. The loop always runs over the
  // whole expected code, so the time taken does not show how many leading bytes were right. Given
  // "abcd" for "abc", all three bytes agree and the 1 set here still refuses it.
  unsigned char difference = given.size() == expected.size() ? 0 : 1;
  for (size_t i = 0; i < expected.size(); ++i) {
    unsigned char g = i < given.size() ? static_cast<unsigned char>(given[i]) : 0;
    difference |= static_cast<unsigned char>(g ^ static_cast<unsigned char>(expected[i]));
  }
  return difference == 0;
}

std::optional<std::string> class_code_problem(std::string_view code) {
  // No code at all is a valid setting: the page is then told that none is asked.
  if (code.empty()) return std::nullopt;
  if (code.size() > 200) return "the class code is longer than 200 characters";
  if (!valid_utf8(code)) return "the class code is not UTF-8 text";
  for (char c : code) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "the class code holds a control character";
  }
  // A no-break space is two bytes in UTF-8, which is_blank_at, looking at one byte, cannot see.
  bool nbsp_at_end = code.size() >= 2 && code.substr(code.size() - 2) == "\xc2\xa0";
  bool nbsp_at_start = code.substr(0, 2) == "\xc2\xa0";
  // The page strips blanks from what is typed, so a code with one at either end could never be
  // matched. The empty code has returned above, so both positions exist.
  if (is_blank_at(code, 0) || is_blank_at(code, code.size() - 1) || nbsp_at_start || nbsp_at_end) {
    return "the class code begins or ends with a blank, which the page leaves out";
  }
  return std::nullopt;
}

}  // namespace web
