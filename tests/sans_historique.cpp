// Loaded before libedit (LD_PRELOAD) by one case of the terminal test: the
// editor's history cannot be made, as when memory runs out, so that the case
// sees what the program does when its editor cannot be set up.

struct history;

extern "C" history* history_init()
{
    return nullptr;
}
