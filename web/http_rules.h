// The server's rules for what a browser may ask: which page file a path names, which pages may
// open a session, where a request comes from, and whether a class code matches. Kept apart from
// the networking to be tested alone.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace web {

// The page file that the request target names, as a path relative to the page folder with '/'
// between names ("/" is "index.html"), or nothing when the target is malformed or would leave
// the folder (.., an encoded slash) or name a hidden file. The query string is ignored.
std::optional<std::string> page_file_name(std::string_view target);

// The Content-Type for a file name's ending.
std::string_view content_type(std::string_view file_name);

// A WebSocket may be opened only by a page whose origin is one of `served` (exactly as the
// browser sends it: "http://host:port" or "https://host"). The request's own Host header plays
// no part: after a DNS rebinding it names the attacker's site. No Origin: refused.
bool origin_allowed(std::string_view origin, const std::vector<std::string>& served);

// Where the server was told it serves, as the origins a browser sends for its pages.
struct ServedPlaces {
  std::string listen_address;              // as given: "127.0.0.1", "::1", "0.0.0.0", "::"
  unsigned short port = 0;                 // the bound port
  std::vector<std::string> local_addresses;  // the machine's addresses, for a wildcard listen address
  std::vector<std::string> public_urls;    // --public-url, already checked
  std::vector<std::string> allowed_origins;  // --allow-origin, taken as they stand
};
std::vector<std::string> served_origins(const ServedPlaces& places);

// The origin of an http or https URL ("https://tutor.school.example/class" gives
// "https://tutor.school.example"); nothing, with `error` saying why, for anything else.
std::optional<std::string> origin_of_url(std::string_view url, std::string* error);

// The client's address: the peer's, or, when the peer is one of the trusted proxies, the last
// address of the X-Forwarded-For header that is not itself a trusted proxy (what the nearest
// proxy saw). A header that does not parse leaves the peer's address.
std::string client_address(const std::string& peer, std::string_view forwarded_for,
                           const std::vector<std::string>& trusted_proxies);

// What attempts are counted under: the address itself, or for IPv6 its /64 network (one
// household or machine usually holds a whole /64).
std::string address_group(const std::string& address);

// Compares in time that does not depend on where the texts differ.
bool codes_match(std::string_view given, std::string_view expected);

// Why a class code could never be typed into the page, or nothing when it is fine: the page
// trims blanks at both ends, and a control character cannot be typed.
std::optional<std::string> class_code_problem(std::string_view code);

}  // namespace web
