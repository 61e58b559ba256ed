// A class in the browser is a class folder of the server's own account: `tutor serve` runs
// every student's menu as itself, so a class of login names would make every student that one
// account, and folders other accounts made are refused to it.
#pragma once

#include <string>

// Whether `tutor serve` may serve the class folder (`data_dir`, or the menu's default); when
// not, or when some students' folders are of other accounts, it says why on standard error.
bool browser_class_usable(const std::string& data_dir);
