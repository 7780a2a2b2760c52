#ifndef SHOW_PREVIEW_H_
#define SHOW_PREVIEW_H_

/// The whole preview run for the command line; returns the exit code.
int RunPreview(int argc, char** argv);

#endif  // SHOW_PREVIEW_H_
