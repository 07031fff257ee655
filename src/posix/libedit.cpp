// libedit, loaded when a person edits at a terminal: see libedit.hpp.

#include "libedit.hpp"

#include "sortie.hpp"

#include <dlfcn.h>
#include <link.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

Libedit libedit{};

namespace {

// A function of the library, or nullptr. It is looked up as the dynamic
// linker would have bound it: a library loaded first (LD_PRELOAD) may stand
// in for libedit's own, as for any other library.
template <typename Fonction>
bool trouver(const char* nom, Fonction& fonction)
{
    void* const symbole = dlsym(RTLD_DEFAULT, nom);
    static_assert(sizeof symbole == sizeof fonction);
    std::memcpy(&fonction, &symbole, sizeof fonction);
    return symbole != nullptr;
}

// The faults that a damaged file may raise inside the loader (one cut
// short is mapped past its end: SIGBUS), where the program could neither
// report them nor go on.
constexpr struct {
    int signal;
    const char* nom;
} fautes[] = {{SIGBUS, "SIGBUS"}, {SIGSEGV, "SIGSEGV"}, {SIGILL, "SIGILL"}, {SIGFPE, "SIGFPE"},
              {SIGABRT, "SIGABRT"}, {SIGTRAP, "SIGTRAP"}, {SIGSYS, "SIGSYS"}};

// The load tried first in a child, those faults at their default action and
// without a core file, which loads the library and ends. The reason when
// the child died of a signal; empty otherwise, the program's own load then
// failing cleanly, if at all, with the loader's words. What it costs at
// start-up: CONTRIBUTING.md.
std::string essayerAPart()
{
    const pid_t enfant = fork();
    if (enfant == 0) {
        for (const auto& faute : fautes)
            std::signal(faute.signal, SIG_DFL);
        const rlimit sansCore{0, 0};
        setrlimit(RLIMIT_CORE, &sansCore);
        _exit(dlopen(DUREES_LIBEDIT, RTLD_NOW) != nullptr ? 0 : 1);
    }
    int statut = 0;
    if (enfant < 0)
        return {};
    while (waitpid(enfant, &statut, 0) < 0 && errno == EINTR) {
    }
    if (!WIFSIGNALED(statut))
        return {};
    std::string nom = "SIG" + std::to_string(WTERMSIG(statut));
    for (const auto& faute : fautes)
        if (faute.signal == WTERMSIG(statut))
            nom = faute.nom;
    return "son chargement se termine par le signal " + nom;
}

// What the loader says of a function not found, with the library's file
// in place of the object it names: the look-up went through the whole
// program, which it names instead. `raison` is a copy: dlinfo frees the
// loader's own.
std::string fonctionManquante(void* bibliotheque, std::string raison)
{
    const link_map* carte = nullptr;
    const auto fin = raison.find(": ");
    if (dlinfo(bibliotheque, RTLD_DI_LINKMAP, &carte) != 0 || carte == nullptr || fin == std::string::npos)
        return raison;
    return carte->l_name + raison.substr(fin);
}

}  // namespace

bool chargerLibedit()
{
    std::string pourquoi = essayerAPart();
    void* const bibliotheque = pourquoi.empty() ? dlopen(DUREES_LIBEDIT, RTLD_NOW | RTLD_GLOBAL) : nullptr;
    const bool trouvee = bibliotheque != nullptr && trouver("el_init", libedit.el_init) &&
                         trouver("el_end", libedit.el_end) &&
                         trouver("el_gets", libedit.el_gets) &&
                         trouver("el_set", libedit.el_set) &&
                         trouver("el_get", libedit.el_get) &&
                         trouver("el_line", libedit.el_line) &&
                         trouver("el_wline", libedit.el_wline) &&
                         trouver("el_cursor", libedit.el_cursor) &&
                         trouver("el_deletestr", libedit.el_deletestr) &&
                         trouver("el_resize", libedit.el_resize) &&
                         trouver("history_init", libedit.history_init) &&
                         trouver("history_end", libedit.history_end) &&
                         trouver("history", libedit.history);
    if (trouvee)
        return true;
    // What the loader says (a file too short, a version or a function
    // missing), taken before dlclose, which may say something else.
    if (const char* const raison = dlerror(); pourquoi.empty() && raison != nullptr)
        pourquoi = bibliotheque != nullptr ? fonctionManquante(bibliotheque, raison) : raison;
    if (bibliotheque != nullptr)
        dlclose(bibliotheque);
    ecrireErreur("la bibliothèque " DUREES_LIBEDIT " ne peut pas être chargée" +
                 (pourquoi.empty() ? std::string() : " (" + pourquoi + ")") +
                 " : les réponses se tapent sans édition (ni flèches, ni rappel des lignes)");
    return false;
}
