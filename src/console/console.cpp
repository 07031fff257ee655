#include "console.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <unistd.h>  // read, which MinGW's C library has too

void preparerConsole()
{
    // The output's own buffer is the only one: each line, or each block of
    // `durees CHOIX -`, goes out in one write, whatever the output is. A
    // buffer of the C library's would cut each block in two writes.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    // Input is read in large blocks (a terminal still hands over one line
    // at a time). The C library may ignore a size without a buffer, and uses
    // this one for as long as the program runs.
    static char tamponEntree[1 << 16];
    std::setvbuf(stdin, tamponEntree, _IOFBF, sizeof tamponEntree);
}

long lireEntree(char* tampon, std::size_t taille)
{
    // The count fits the narrower parameter of MinGW's read; a signal
    // handler installed without SA_RESTART must not look like a failure.
    const auto compte = static_cast<unsigned>(std::min<std::size_t>(taille, 1u << 30));
    for (;;) {
        const auto lu = read(0, tampon, compte);
        if (lu >= 0 || errno != EINTR)
            return static_cast<long>(lu);
    }
}
