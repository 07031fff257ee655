// One tmux command on a test's own server, whose socket is in `dossier`: in
// a UTF-8 locale whatever the test runs in, and out of any tmux that runs the
// test. What it writes; `reussi` tells whether it ended well. For the tmux
// test and the randomized one.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

inline std::string commandeTmux(const std::string& dossier, const std::string& arguments, bool* reussi = nullptr)
{
    const std::string ligne = "env -u TMUX LC_ALL=C.UTF-8 '" DUREES_TMUX "' -f /dev/null -S '" + dossier +
                              "/serveur' " + arguments + " 2>&1";
    std::FILE* tube = popen(ligne.c_str(), "r");
    std::string sortie;
    char bloc[4096];
    for (std::size_t n; tube != nullptr && (n = std::fread(bloc, 1, sizeof bloc, tube)) > 0;)
        sortie.append(bloc, n);
    const int statut = tube != nullptr ? pclose(tube) : -1;
    if (reussi != nullptr)
        *reussi = WIFEXITED(statut) && WEXITSTATUS(statut) == 0;
    return sortie;
}
