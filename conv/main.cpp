// VQ_CONV: converts a tag text file to a tag record file, or back.
#include "conv/program.h"
#include "lib/platform/program.h"

int main(int argc, char** argv) { EndProgram(RunConverter(argc, argv)); }
