/*
 * Turns the tutor's arguments into a MenuOptions, or into the first error found. The parser reads
 * all the words first and checks afterwards which options and how many operands fit the command,
 * so an option may stand before its command. serve_arguments is a separate scan that looks only
 * for the word "serve".
 */
#include "menu/options.h"

#include <optional>

namespace {

using Command = MenuOptions::Command;

std::optional<Command> command_word(const std::string& w) {
  if (w == "report") return Command::report;
  if (w == "init") return Command::init;
  if (w == "remove") return Command::remove;
  if (w == "rename") return Command::rename;
  return std::nullopt;
}

const char* command_name(Command c) {
  switch (c) {
    case Command::report: return "report";
    case Command::init: return "init";
    case Command::remove: return "remove";
    case Command::rename: return "rename";
    default: return "the menu";
  }
}

// An option's value: "--data DIR" or "--data=DIR"; nothing (and an error) when it has none.
bool take_value(const std::vector<std::string>& args, size_t& i, const std::string& name, std::string* value,
                std::string* error) {
  const std::string& a = args[i];
  // Compares the name together with its "=", so for --data the first seven characters must be
  // "--data=".
  if (a.size() > name.size() && a.compare(0, name.size() + 1, name + "=") == 0) {
    *value = a.substr(name.size() + 1);
  } else if (i + 1 < args.size()) {
    *value = args[++i];
  } else {
    *value = "";
  }
  // Catches both "--data=" and a "--data" that ends the line.
  if (value->empty()) *error = name + " needs a value";
  return !value->empty();
}

// "--database" is not --data: the name must be the whole word or be followed by "=".
bool option_is(const std::string& a, const std::string& name) { return a == name || a.rfind(name + "=", 0) == 0; }

}  // namespace

MenuOptions parse_menu_options(const std::vector<std::string>& args) {
  MenuOptions o;
  bool command_seen = false, help = false, version = false;
  std::vector<std::string> flags;  // options that belong to one command, checked at the end
  bool options_end = false;
  for (size_t i = 0; i < args.size() && o.error.empty(); ++i) {
    const std::string& a = args[i];
    if (!options_end && a == "--") {
      options_end = true;
    } else if (!options_end && a.size() > 1 && a[0] == '-') {
      if (a == "--help" || a == "-h") {
        help = true;
      } else if (a == "--version") {
        version = true;
      } else if (option_is(a, "--data")) {
        take_value(args, i, "--data", &o.data, &o.error);
      } else if (option_is(a, "--group")) {
        if (take_value(args, i, "--group", &o.group, &o.error)) flags.push_back("--group");
      } else if (option_is(a, "--names")) {
        std::string v;
        if (take_value(args, i, "--names", &v, &o.error)) {
          if (v == "login")
            o.login_names = true;
          else if (v != "typed")
            o.error = "--names takes \"login\" or \"typed\", not \"" + v + "\"";
          // Recorded even when the value was wrong; the error then ends the parse before the flags
          // are looked at.
          flags.push_back("--names");
        }
      } else if (a == "--csv") {
        o.csv = true;
        flags.push_back(a);
      } else if (a == "--long") {
        o.long_view = true;
        flags.push_back(a);
      } else if (a == "--mistakes") {
        o.mistakes = true;
        flags.push_back(a);
      } else if (a == "--yes" || a == "-y") {
        o.yes = true;
        flags.push_back("--yes");
      } else {
        o.error = "unknown option \"" + a + "\"";
      }
    } else if (!command_seen && !options_end && command_word(a)) {
      o.command = *command_word(a);
      command_seen = true;
    } else {
      o.operands.push_back(a);
    }
  }
  if (!o.error.empty()) return o;
  // Comes before the checks below, so "remove --help" works without a name. Help wins over
  // version.
  if (help || version) {
    o.command = help ? Command::help : Command::version;
    return o;
  }
  // Each option with the command it belongs to.
  for (const std::string& f : flags) {
    // The last arm covers --group and --names, the only other flags recorded, and these belong to
    // init.
    bool fits = (f == "--csv" || f == "--long" || f == "--mistakes") ? o.command == Command::report
                : f == "--yes"                 ? o.command == Command::remove || o.command == Command::rename
                                               : o.command == Command::init;
    if (!fits) {
      o.error = f + " does not go with " + command_name(o.command);
      return o;
    }
  }
  if (o.csv && o.long_view) o.error = "--csv and --long do not go together";
  if (o.mistakes && o.long_view) o.error = "--mistakes and --long do not go together";
  // The range of operands the command takes; both stay 0 for the menu, which takes none.
  size_t least = 0, most = 0;
  switch (o.command) {
    case Command::menu: break;
    case Command::report: most = 1; break;
    case Command::init:
    case Command::remove: least = most = 1; break;
    case Command::rename: least = most = 2; break;
    default: break;
  }
  // operands[most] is the first one too many: for "rename A B C" the limit is 2 and the message
  // names "C".
  if (o.error.empty() && o.operands.size() > most) {
    o.error = o.command == Command::menu ? "unexpected argument \"" + o.operands[most] + "\""
                                         : std::string("too many arguments for ") + command_name(o.command) +
                                               " (\"" + o.operands[most] + "\")";
  } else if (o.error.empty() && o.operands.size() < least) {
    o.error = std::string(command_name(o.command)) +
              (o.command == Command::init     ? " needs the class folder: tutor init DIR"
               : o.command == Command::rename ? " needs two names: tutor rename OLD NEW"
                                              : " needs the student's name");
  }
  // Runs after the count checks, so a wrong number of operands is reported before an empty one.
  for (const std::string& v : o.operands)
    if (o.error.empty() && v.empty())
      o.error = o.command == Command::init ? "the class folder is empty" : "the student's name is empty";
  return o;
}

std::optional<std::vector<std::string>> serve_arguments(const std::vector<std::string>& args) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Behind "--" the word would be an operand, so it is no longer looked for.
    if (a == "--") return std::nullopt;
    if (a == "--data" || a == "--group" || a == "--names") {
      // In "--data serve" the word is a folder. The form "--data=DIR" needs no skip, being one
      // argument. If the option comes last, this steps past the end and the loop stops.
      ++i;  // its value, whatever it is
    } else if (a == "serve") {
      // Everything but the word itself is kept in order: "--data d serve x" returns "--data d x".
      std::vector<std::string> rest(args.begin(), args.begin() + static_cast<long>(i));
      rest.insert(rest.end(), args.begin() + static_cast<long>(i) + 1, args.end());
      return rest;
    } else if (a[0] != '-' && command_word(a)) {
      // An earlier command word claims what follows, so in "report serve" the second word is a
      // student's name.
      return std::nullopt;
    }
  }
  return std::nullopt;
}
