#ifndef CONV_PROGRAM_H_
#define CONV_PROGRAM_H_

/// The whole run of VQ_CONV for the command line: the banner, then the
/// usage or the conversion that the argument's extension calls for, and
/// the runtime error report when a file operation failed. Returns the exit
/// code.
int RunConverter(int argc, char** argv);

#endif  // CONV_PROGRAM_H_
