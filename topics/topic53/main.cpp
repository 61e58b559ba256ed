/*
 * Runs the tutor program with topic53's module as its subject.
 */
#include "shell/program.h"
#include "topics/topic53/topic53.h"

int main(int argc, char** argv) { return tutor_main(argc, argv, topic53_module()); }
