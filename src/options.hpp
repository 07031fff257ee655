// The command line: --help, --version, and nothing else.
#pragma once

#include <optional>

// Called once the console is prepared, before anything is read or written.
// Returns nothing when there is no argument: the dialogue runs. Otherwise the
// dialogue never runs and standard input is left unread; the result is the
// exit status:
//   --help, -h (and /? on Windows): the usage text on standard output, 0;
//   --version: "durees VERSION", then the copyright and licence line, 0;
//   anything else, an unknown word or one argument too many: nothing on
//   standard output, one line on standard error naming the argument, 2.
// Output that cannot be written ends the program as the dialogue's would.
std::optional<int> traiterArguments(int argc, const char* const argv[]);
