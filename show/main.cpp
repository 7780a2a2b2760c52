// VQ_SHOW: previews a tag template, first as written, then expanded.
#include "lib/platform/program.h"
#include "show/preview.h"

int main(int argc, char** argv) { EndProgram(RunPreview(argc, argv)); }
