/*
 * Runs the tutor shell on topic62's module; tutor_main's result becomes the exit status.
 */
#include "shell/program.h"
#include "topics/topic62/topic62.h"

int main(int argc, char** argv) { return tutor_main(argc, argv, topic62_module()); }
