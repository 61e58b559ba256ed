// The page's files, read once when the server starts and kept in memory: a request costs no
// disk read, so no client loading files in a loop slows the students' keys. Restart the server
// to serve a changed page.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace web {

struct PageFile {
  std::shared_ptr<const std::string> bytes;
  std::string etag;  // quoted, as it goes in the header
  std::string_view type;
};

// A strong entity tag of the bytes (FNV-1a), quoted: the same bytes give the same tag in every run.
std::string entity_tag(const std::string& bytes);

class PageFiles {
 public:
  inline static constexpr size_t kMostBytes = 64 * 1024 * 1024;  // the whole page; ours is well under 1 MB

  // Every regular file under `root` but hidden ones, and links only where they stay inside it.
  // `problem` says what could not be read (the folder missing, too much), or stays empty.
  static PageFiles load(const std::filesystem::path& root, std::string* problem);

  // The file a request target names, or nullptr.
  const PageFile* find(std::string_view target) const;
  size_t count() const { return files_.size(); }

 private:
  std::map<std::string, PageFile, std::less<>> files_;  // by name relative to the folder, '/' between
};

}  // namespace web
