// Students' names as the class sees them: which names can be a student (the programs' rule and
// no path tricks), when two spellings are one student (case does not matter), and the order in
// which people expect a list of names (case and accents folded).
#pragma once

#include <optional>
#include <string>
#include <vector>

// Why `name` (UTF-8, as typed) cannot be a student, or nothing.
std::optional<std::string> name_problem(const std::string& name);

// `text` (a folder's name, or a message naming one) as it may be printed to a terminal or put
// in a file: bytes that are not UTF-8 and control characters (C0, DEL, C1, and those that turn
// the direction of text) written as \xHH or \uHHHH, a backslash as \\; the rest as it is.
std::string printable(const std::string& text);

// The name with its case folded (Zo\u00eb and ZO\u00cb are one student; \u00e9 and e are not).
std::string folded_case(const std::string& name);
// The name as a sort key: case and accents folded ("\u00c9mile" sorts with "emile", before "Zo\u00eb").
std::string sort_key(const std::string& name);
// Sorts names as people do; equal keys keep a fixed order by their bytes.
void sort_names(std::vector<std::string>& names);
bool name_before(const std::string& a, const std::string& b);
