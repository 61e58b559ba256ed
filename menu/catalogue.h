// The topics of the course, and which of their programs are installed. The menu lists what it
// finds, so a program that is built later appears without a change here.
#pragma once

#include <string>
#include <vector>

struct TopicEntry {
  const char* program;  // "topic53"
  int chapter;
  int section;
  const char* title;    // as the program shows it, without the surrounding blanks
};

// The topics of the registry (topics/registry.h) in course order.
const std::vector<TopicEntry>& course_topics();
const TopicEntry* find_topic(const std::string& program);

struct InstalledTopic {
  TopicEntry topic;
  std::string path;  // the executable
};

// The topics whose program is an executable file in one of `folders`, the first found winning.
std::vector<InstalledTopic> installed_topics(const std::vector<std::string>& folders);

// Where the programs are looked for: the folders of ALGEBRA_TUTOR_PROGRAMS (colon-separated),
// if set, then the folder of the running executable.
std::vector<std::string> program_folders();
