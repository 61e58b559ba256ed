// What a teacher's page needs of a class folder, as JSON, read as the report reads it: the grid
// of students against topics (state, level, set, problems, answers), the class's mistakes per
// topic, and one student's sessions and mistakes with an example each. Names of fields are
// camelCase for the page's script; times are ISO 8601 with their offset.
#pragma once

#include <string>

#include "menu/class_folder.h"

// {"topics": [...], "students": [...], "mistakes": [...], "problems": [...]}
std::string class_json(const ClassFolder& c);
// {"name", "topics", "sessions", "mistakes", "problems"}; `name` as the class spells it (see
// existing_student). A student who cannot be read has "unreadable" with the reason.
std::string student_json(const ClassFolder& c, const std::string& name);
