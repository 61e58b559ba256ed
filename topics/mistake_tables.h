// Every topic's table of mistakes, for those who read the answers without running a topic:
// the menu, the report and the teacher's page. The build lists the tables of the topic folders
// it finds (topics/CMakeLists.txt), as it lists their identities.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "shell/mistakes.h"

// The table of a program ("topic53"), or nothing.
const TopicMistakes* topic_mistakes(std::string_view program);
// In the registry's folder order.
const std::vector<const TopicMistakes*>& registered_mistakes();

// The text of a mistake of a program for people: the table's text, else the key itself.
std::string_view mistake_text(std::string_view program, std::string_view key);
