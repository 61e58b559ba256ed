/*
 * Walks the page folder once, reads each file it accepts into memory with its tag and type, and
 * afterwards answers lookups from that map alone. Paths are resolved before they are compared with
 * the folder, so a link is judged by where it leads but stored under its own name. One unreadable
 * file is reported and skipped; the rest still load.
 */
#include "web/page_files.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include "web/http_rules.h"

namespace web {

namespace fs = std::filesystem;

namespace {

// Compares whole path components, so /srv/page2 is not inside /srv/page although the text begins
// alike. Both paths must be canonical already.
bool inside(const fs::path& base, const fs::path& file) {
  auto [end_of_base, unused] = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
  (void)unused;
  return end_of_base == base.end();
}

}  // namespace

std::string entity_tag(const std::string& bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
  char text[48];
  std::snprintf(text, sizeof text, "\"%zx-%016llx\"", bytes.size(), static_cast<unsigned long long>(hash));
  return text;
}

PageFiles PageFiles::load(const fs::path& root, std::string* problem) {
  PageFiles page;
  std::error_code error;
  fs::path base = fs::canonical(root, error);
  if (error) {
    *problem = "the page folder " + root.string() + " cannot be read: " + error.message();
    return page;
  }
  size_t total = 0;
  // Links to folders are not followed: a loop of them must not hang the start.
  fs::recursive_directory_iterator it(base, fs::directory_options::skip_permission_denied, error), end;
  for (; !error && it != end; it.increment(error)) {
    std::string name = it->path().lexically_relative(base).generic_string();  // a link's own name
    if (it->path().filename().string().front() == '.') {
      if (it->is_directory(error)) it.disable_recursion_pending();
      continue;
    }
    fs::path file = fs::canonical(it->path(), error);
    if (error || !inside(base, file) || !fs::is_regular_file(file, error)) {
      // Cleared so that one broken link is not taken for a failure of the walk, which would end
      // the loop.
      error.clear();
      continue;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    if (in.is_open()) bytes << in.rdbuf();
    // Only the input stream is checked: inserting an empty file sets the fail bit on `bytes`, yet
    // such a file is valid and is kept with no bytes.
    if (!in.is_open() || in.bad()) {
      *problem = "the page file " + file.string() + " cannot be read";
      continue;
    }
    total += bytes.str().size();
    // Checked before the file is stored, so the one that passes the limit is left out; exactly
    // kMostBytes still fits.
    if (total > kMostBytes) {
      *problem = "the page folder " + root.string() + " holds more than 64 MB; only part of it is served";
      return page;
    }
    auto shared = std::make_shared<const std::string>(bytes.str());
    page.files_[name] = PageFile{shared, entity_tag(*shared), content_type(name)};
  }
  if (error) *problem = "the page folder " + root.string() + " cannot be read whole: " + error.message();
  return page;
}

const PageFile* PageFiles::find(std::string_view target) const {
  std::optional<std::string> name = page_file_name(target);
  if (!name) return nullptr;
  auto it = files_.find(*name);
  return it == files_.end() ? nullptr : &it->second;
}

}  // namespace web
