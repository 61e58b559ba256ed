/*
 * Turns the topic registry into menu entries and finds the program of each on disk.
 * program_folders gives the search order, and installed_topics walks the course order with it, so
 * the result follows the course and not the folders.
 */
#include "menu/catalogue.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "topics/registry.h"

// Both lists are built once, on the first call. The entries point into the strings of titles, so
// that vector must outlive them and never change after it is filled.
const std::vector<TopicEntry>& course_topics() {
  // The registry of topics in course order, with the titles bare for the menu's columns.
  static const std::vector<std::string> titles = [] {
    std::vector<std::string> bare;
    for (const TopicIdentity* t : topic_registry()) bare.push_back(bare_title(*t));
    return bare;
  }();
  static const std::vector<TopicEntry> topics = [] {
    std::vector<TopicEntry> entries;
    for (size_t n = 0; n < topic_registry().size(); ++n) {
      const TopicIdentity& t = *topic_registry()[n];
      entries.push_back({t.program, t.chapter, t.section, titles[n].c_str()});
    }
    return entries;
  }();
  return topics;
}

const TopicEntry* find_topic(const std::string& program) {
  for (const TopicEntry& t : course_topics())
    if (program == t.program) return &t;
  return nullptr;
}

std::vector<InstalledTopic> installed_topics(const std::vector<std::string>& folders) {
  std::vector<InstalledTopic> found;
  for (const TopicEntry& t : course_topics()) {
    for (const std::string& folder : folders) {
      std::string path = (std::filesystem::path(folder) / t.program).string();
      std::error_code ec;
      // A missing path or an error counts as not installed, and the search goes on to the next
      // folder.
      if (std::filesystem::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0) {
        found.push_back({t, path});
        break;
      }
    }
  }
  return found;
}

std::vector<std::string> program_folders() {
  std::vector<std::string> folders;
  if (const char* setting = std::getenv("ALGEBRA_TUTOR_PROGRAMS")) {
    std::string list = setting;
    size_t at = 0;
    // Empty pieces are skipped: "a::b" gives "a" and "b". After the last piece, at is one past the
    // size, which ends the loop.
    while (at <= list.size()) {
      size_t end = list.find(':', at);
      if (end == std::string::npos) end = list.size();
      if (end > at) folders.push_back(list.substr(at, end - at));
      at = end + 1;
    }
  }
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) folders.push_back(self.parent_path().string());
  return folders;
}
