// The command line: one conversion from its numbers, or many from standard
// input (CHOIX -), as a sentence or as numbers alone (-n); -- to end the
// options; --help; --version.
#pragma once

#include <optional>
#include <span>
#include <string>

class Sortie;

// Called once the console is prepared, before anything is read or written,
// with the arguments in UTF-8, the program's name left out. Returns nothing
// when there is no argument, or only --: the dialogue runs. Otherwise the
// dialogue never runs and standard input is left unread (but by CHOIX -);
// the result is the exit status:
//   CHOIX NOMBRE...: a choice of the menu, by its number, then exactly the
//     numbers that the dialogue asks for after that choice, in its order;
//     each argument must be a whole number by itself (lireMot). The result
//     line alone on standard output, 0;
//   CHOIX -: the numbers read from standard input instead, in groups of
//     those that the choice takes, one result line per group: 0 at the end
//     of the input; a refused word, a group cut short or a total refused as
//     below, 2; a failed read, 1;
//   -n or --nombres, then a conversion: its computed numbers alone;
//   --, before the choice (after -n if any): the end of the options, so
//     that what follows is the choice and its numbers, even -n or --help;
//   --help, -h (and /? on Windows): the usage text on standard output, 0;
//   --version: "durees VERSION", then the copyright and licence line, 0;
//   anything else: an unknown choice, a count of numbers that the choice
//     does not take, a number refused, an unknown word or one argument too
//     many: nothing on standard output, one line on standard error saying
//     what was wrong with the first fault found and what was expected, 2.
// Standard output is `sortie`; output that cannot be written ends the
// program as the dialogue's would.
std::optional<int> traiterArguments(std::span<const std::string> arguments, Sortie& sortie);
