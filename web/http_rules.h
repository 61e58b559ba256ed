// The server's rules for what a browser may ask: which file a path names, which pages may open
// a session, and whether a class code matches. Kept apart from the networking to be tested alone.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace web {

// The file of `root` that the request target names ("/" is index.html), or nothing when the
// target is malformed, leaves the folder (.., an encoded slash, a link pointing out) or names no
// regular file. The query string is ignored.
std::optional<std::filesystem::path> static_file(const std::filesystem::path& root, std::string_view target);

// The Content-Type for a file name's ending.
std::string_view content_type(const std::filesystem::path& file);

// A WebSocket may be opened only by the page this server served (Origin http(s)://HOST, where
// HOST is the request's own Host header) or by an origin the teacher allowed. No Origin: refused.
bool origin_allowed(std::string_view origin, std::string_view host, const std::vector<std::string>& allowed);

// Compares in time that does not depend on where the texts differ.
bool codes_match(std::string_view given, std::string_view expected);

}  // namespace web
