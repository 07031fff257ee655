// Loaded before libedit (LD_PRELOAD) by one case of the terminal test: the
// editor's el_gets sets the terminal as libedit does for a line, then
// overflows the stack, so that the case sees what the program does when a
// fault leaves its handlers no stack to run on.

#include <termios.h>
#include <unistd.h>

namespace {

// Deeper without end, in practice: the stack overflows long before.
volatile long limite = -1;

long descendre(long profondeur)
{
    volatile char bloc[1024];
    bloc[0] = static_cast<char>(profondeur);
    if (profondeur == limite)
        return 0;
    return descendre(profondeur + 1) + bloc[0];
}

}  // namespace

extern "C" const char* el_gets(void*, int* longueur)
{
    termios reglages{};
    tcgetattr(STDIN_FILENO, &reglages);
    reglages.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &reglages);
    *longueur = static_cast<int>(descendre(0));
    return nullptr;
}
