/*
 * Hands topic54's module to tutor_main, whose result becomes the exit status.
 */
#include "shell/program.h"
#include "topics/topic54/topic54.h"

int main(int argc, char** argv) { return tutor_main(argc, argv, topic54_module()); }
