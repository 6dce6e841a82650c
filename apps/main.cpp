/*
 * The process entry point; all of its work is done by SuiteMain.
 */
#include "apps/dispatcher.h"

int main(int argc, char** argv) { return korvel::SuiteMain(argc, argv); }
