/*
 * Decides whether a class folder suits a server that runs every student's menu under one account.
 * A class of login names is refused outright, while student folders owned by other accounts bring
 * only a warning. The message goes to standard error and the caller gets just the yes or no.
 */
#include "menu/browser_class.h"

#include <unistd.h>

#include <cstdio>
#include <optional>

#include "menu/class_folder.h"
#include "menu/names.h"

bool browser_class_usable(const std::string& data_dir) {
  std::string error;
  std::optional<std::string> data = data_folder(data_dir, &error);
  // Whatever else is wrong with the folder, each session's menu says it to its student.
  std::optional<ClassFolder> c = data ? ClassFolder::open(*data, false, &error) : std::nullopt;
  // A folder that cannot be opened counts as usable here, and the error text is dropped.
  if (!c) return true;
  const std::string me = account_name(::geteuid());
  if (c->login_names()) {
    std::fprintf(stderr,
                 "tutor serve: %s is a class of login names (tutor init --names login), but in the browser every\n"
                 "student would be this server's account \"%s\". A class in the browser is a class folder of the\n"
                 "server's own account, apart from a class of accounts: prepare one as \"%s\" (tutor init DIR,\n"
                 "without --names login) and serve that (tutor serve --data DIR).\n",
                 printable(*data).c_str(), printable(me).c_str(), printable(me).c_str());
    return false;
  }
  std::vector<std::string> others;
  // Links count here by the owner of the entry that is found under the name, and a list of names
  // that cannot be read just leaves out the warning.
  if (std::optional<std::vector<std::string>> names = c->student_names(&error))
    for (const std::string& n : *names)
      if (std::optional<struct stat> st = c->students().entry(n); st && st->st_uid != ::geteuid()) others.push_back(n);
  if (!others.empty()) {
    std::string list;
    // At most eight names are spelt out; with ten, eight are shown and then ", ...", while the
    // count in the message stays ten.
    for (size_t i = 0; i < others.size() && i < 8; ++i) list += (i ? ", " : "") + printable(others[i]);
    if (others.size() > 8) list += ", ...";
    const bool one = others.size() == 1;
    std::fprintf(stderr,
                 "tutor serve: note: in %s, %s of %zu student%s to another account than this\n"
                 "server's (\"%s\"): %s. In the browser those names are refused as taken: a class in the\n"
                 "browser is a class folder of the server's own account.\n",
                 printable(c->students().path()).c_str(), one ? "the folder" : "the folders", others.size(),
                 one ? " belongs" : "s belong", printable(me).c_str(), list.c_str());
  }
  return true;
}
