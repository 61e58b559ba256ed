// The tutor's command: the class menu (the default), and the teacher's report.
#pragma once

// Returns the exit status.
int menu_main(int argc, char** argv);
