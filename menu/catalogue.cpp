#include "menu/catalogue.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

const std::vector<TopicEntry>& course_topics() {
  static const std::vector<TopicEntry> topics = {
      {"topic41", 4, 1, "SOLUTIONS OF A LINEAR EQUATION IN TWO VARIABLES"},
      {"topic44", 4, 4, "THE EQUATION OF A LINE"},
      {"topic51", 5, 1, "SOLVING SYSTEMS OF LINEAR EQUATIONS BY GRAPHING"},
      {"topic52", 5, 2, "SOLVING SYSTEMS OF LINEAR EQUATIONS BY ADDITION"},
      {"topic53", 5, 3, "SOLVING SYSTEMS OF LINEAR EQUATIONS BY SUBSTITUTION"},
      {"topic54", 5, 4, "DETERMINANTS AND CRAMER'S RULE"},
      {"topic61", 6, 1, "SOLVING QUADRATIC EQUATIONS BY ROOT EXTRACTION"},
      {"topic62", 6, 2, "SOLVING QUADRATIC EQUATIONS BY FACTORING"},
      {"topic63", 6, 3, "COMPLETING THE SQUARE"},
  };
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
